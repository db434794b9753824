// ui/main_window/main_form_items.cpp — the main window's menus, pop-up menus and toolbar.
//
// Built from the one item table (game/items.h): every menu and pop-up item is one QAction
// named after its item ("Hint1", "ArrangeAtEdge2") with the table's caption, hint, check
// mark, enabling and short cut; a toolbar button carries its own name ("SpeedEdge") and
// shares the action of the main-menu item with its command, so menu and button never
// disagree. A hint "Tooltip|Status text" gives the tool tip and the status text; a hint
// without "|" is both.
//
// An item's check mark is the option's stored value. Qt flips a checkable action before
// it reports the trigger, so the flip is taken back at once and the command (the game's,
// or the window's own handler) decides the new mark.
#include <QAbstractButton>
#include <QAction>
#include <QActionEvent>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

#include "ui/kit/dialog_kit.h"
#include "ui/kit/hint_text.h"
#include "ui/kit/qt_text.h"
#include "ui/main_window/board_view.h"
#include "ui/main_window/main_form.h"
#include "ui/main_window/menu_trail.h"

namespace {

using items::ItemKind;

// The toolbar's buttons: their left edges on the bar, in the table's order.
struct ButtonPlace {
    const items::Item& button;
    int left;
};
const ButtonPlace kSpeedButtons[] = {
    {items::SpeedPicture, 8}, {items::SpeedSize, 38}, {items::SpeedEdge, 68},
    {items::SpeedGrid, 98},   {items::SpeedSound, 138}, {items::SpeedMusic, 168},
    {items::SpeedHelp, 208},
};

constexpr int kSpeedBarHeight = 41;
constexpr int kButtonSize = 31;
constexpr int kButtonTop = 5;
constexpr int kIconSize = 24;


// A toolbar button shows its item's state but keeps its own picture and hint: the shared
// action would otherwise give it the menu item's text and status text at every change.
class SpeedButton : public QToolButton {
public:
    SpeedButton(QWidget* parent, QIcon icon, const QString& hint, QAction* action)
        : QToolButton(parent), m_icon(std::move(icon)), m_hint(hint) {
        setToolButtonStyle(Qt::ToolButtonIconOnly);
        setDefaultAction(action);
        Own();
    }

protected:
    void actionEvent(QActionEvent* e) override {
        QToolButton::actionEvent(e);
        Own();
    }

private:
    void Own() {
        setIcon(m_icon);
        kit::ApplyHint(this, m_hint);
    }

private:
    QIcon m_icon;
    QString m_hint;
};

// The main-menu item a toolbar button stands for: the first with the same command.
const items::Item* MenuItemFor(const items::Item& button) {
    for (const items::Item& item : items::kItems)
        if ((item.Kind == ItemKind::Command || item.Kind == ItemKind::Option) &&
            item.Command == button.Command)
            return &item;
    return nullptr;
}

}  // namespace

void MainForm::BuildItems() {
    for (const items::Item& item : items::kItems) {
        if (item.Kind != ItemKind::Command && item.Kind != ItemKind::Option) continue;
        auto* action = new QAction(QtText(item.Caption), this);
        action->setObjectName(QtText(item.Name));
        if (!item.Hint.empty()) kit::ApplyHint(action, QtText(item.Hint));
        action->setCheckable(item.Kind == ItemKind::Option);
        action->setChecked(item.Checked);
        action->setEnabled(item.Enabled);
        action->setVisible(item.Visible);
        if (!item.Shortcut.empty()) action->setShortcut(QKeySequence(QtText(item.Shortcut)));
        m_items.insert(action->objectName(), action);
        connect(action, &QAction::triggered, this, [this, action] { ItemTriggered(action); });
    }
    // F1 opens the quick help, as the dialogs' Help buttons do.
    m_items.value(QtText(items::HelpQuickItem))->setShortcut(QKeySequence(Qt::Key_F1));
}

void MainForm::BuildMenus() {
    QHash<QString, QMenu*> menus;
    auto* trail = new tg_ui::MenuTrail(*this);  // owned by the window
    for (const items::Item& item : items::kItems) {
        QMenu* parent = menus.value(QtText(item.Parent));
        switch (item.Kind) {
            case ItemKind::Menu: {
                QMenu* menu = nullptr;
                if (parent) menu = parent->addMenu(QtText(item.Caption));
                else if (!item.Caption.empty()) menu = menuBar()->addMenu(QtText(item.Caption));
                else menu = new QMenu(this);  // a pop-up menu
                menu->setObjectName(QtText(item.Name));
                menu->menuAction()->setObjectName(QtText(item.Name));
                trail->Watch(menu);
                menus.insert(menu->objectName(), menu);
                break;
            }
            case ItemKind::Separator:
                if (parent) parent->addSeparator()->setObjectName(QtText(item.Name));
                break;
            case ItemKind::Command:
            case ItemKind::Option:
                if (parent) parent->addAction(m_items.value(QtText(item.Name)));
                break;
            default: break;
        }
    }
    m_popupPlay = menus.value(QtText(items::PopupPlay));
    m_popupPiece = menus.value(QtText(items::PopupPiece));
}

void MainForm::BuildSpeedBar() {
    auto* bar = new QFrame(this);
    bar->setObjectName(QtText(items::SpeedBar.Name));
    bar->setFixedHeight(kSpeedBarHeight);
    bar->setFrameStyle(QFrame::Panel | QFrame::Raised);
    for (const ButtonPlace& place : kSpeedButtons) {
        const items::Item* menuItem = MenuItemFor(place.button);
        Q_ASSERT(menuItem);
        auto* button = new SpeedButton(bar, QIcon(dialogs::ArtPath(QtText(place.button.Name))),
                                       QtText(place.button.Hint), m_items.value(QtText(menuItem->Name)));
        button->setObjectName(QtText(place.button.Name));
        button->setIconSize(QSize(kIconSize, kIconSize));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(place.left, kButtonTop, kButtonSize, kButtonSize);
        m_buttons.insert(button->objectName(), button);
    }
    m_speedBar = bar;
}

QAction* MainForm::FindItem(std::string_view name) const {
    const QString key = QtText(name);
    if (QAction* a = m_items.value(key)) return a;
    if (QAbstractButton* b = m_buttons.value(key)) return static_cast<QToolButton*>(b)->defaultAction();
    return nullptr;
}

QAbstractButton* MainForm::FindButton(std::string_view name) const {
    return m_buttons.value(QtText(name));
}

void MainForm::ItemTriggered(QAction* action) {
    if (action->isCheckable()) {
        // Take Qt's flip back: the command sets the stored value.
        const QSignalBlocker block(action);
        action->setChecked(!action->isChecked());
    }
    // A pop-up menu's choice runs after the press that opened the menu is dealt with.
    if (m_popupOpen) return;
    RunItem(action->objectName());
}

bool MainForm::MouseHoldsPieces() const { return m_game && m_game->MouseHoldsPieces(); }

void MainForm::RunItem(const QString& name) {
    if (!m_game || m_closeRequested) return;
    if (MouseHoldsPieces()) {  // held until the button is released
        m_heldItem = name;
        return;
    }
    const std::string item = name.toStdString();
    const items::Item* entry = items::Find(item);
    if (!entry) return;
    switch (entry->Command) {
        case items::CommandId::FileExit: close(); break;
        case items::CommandId::Music: Call([this] { MusicClick(); }); break;
        case items::CommandId::BackgroundColor: Call([this] { BackgroundColorClick(); }); break;
        case items::CommandId::RightMouseButton: Call([this] { RightMouseButtonClick(); }); break;
        default: Call([&] { m_game->RunItem(item); }); break;
    }
}
