// ui/main_window/menu_trail.cpp — the repaint under a menu as it hides.
#include "ui/main_window/menu_trail.h"

#include <QEvent>
#include <QMenu>
#include <QWidget>

namespace tg_ui {

MenuTrail::MenuTrail(QWidget& window) : QObject(&window), m_window(window) {}

void MenuTrail::Watch(QMenu* menu) { menu->installEventFilter(this); }

bool MenuTrail::eventFilter(QObject* watched, QEvent* event) {
    // The hide event comes after the menu's window was unmapped; the repaint's pixels go
    // to the window system after that request, so they land on the uncovered area.
    if (event->type() == QEvent::Hide && m_window.isVisible()) {
        if (auto* menu = qobject_cast<QMenu*>(watched)) {
            const QRect covered(m_window.mapFromGlobal(menu->geometry().topLeft()), menu->size());
            const QRect shown = covered.intersected(m_window.rect());
            if (!shown.isEmpty()) m_window.repaint(shown);
        }
    }
    return false;
}

}  // namespace tg_ui
