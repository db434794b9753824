// ui/main_window/menu_trail.h — MenuTrail: the window repaints what a closing menu uncovers, at once.
//
// A menu command may run for a while without the event loop (a hint's flashes, the glide
// of a fetched neighbour). On an X server without a compositor the window under a menu
// that has just closed is repainted only when its expose event is handled, so the closed
// menu would seem to stay on the screen until the command ends. As a watched menu hides,
// the window repaints the rectangle it covered from its own state.
#pragma once

#include <QObject>

class QMenu;
class QWidget;

namespace tg_ui {

class MenuTrail : public QObject {
public:
    explicit MenuTrail(QWidget& window);
    void Watch(QMenu* menu);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_window;
};

}  // namespace tg_ui
