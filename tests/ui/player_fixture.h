// tests/ui/player_fixture.h — the real player's windows in a test, and answers for the
// modal windows it opens.
//
// Modal windows run their own event loop, so a test cannot answer them in line. Instead
// it queues answers beforehand: a timer looks at the active modal window every few
// milliseconds, records it ("SplashForm", "InformBox: text") and carries out the next
// answer queued for that window. A modal window nobody expected is recorded and
// cancelled, so that a failing test ends instead of hanging.
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>

#include "game/jigsaw.h"
#include "ui/main_window/main_form.h"
#include "ui/main_window/player_windows.h"

namespace tg_test {

inline QString SampleGift() { return QStringLiteral(TG_BINARY_DIR "/tools/sample-gift"); }

// What a modal window shows: its name, and for a message box also its text.
inline QString Describe(QWidget* w) {
    if (auto* box = qobject_cast<QMessageBox*>(w)) return w->objectName() + ": " + box->text();
    return w->objectName();
}

class ModalAnswers : public QObject {
public:
    using Act = std::function<void(QWidget*)>;

    ModalAnswers() {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, [this] { Look(); });
        m_timer.start();
    }
    // The next time `window` is the active modal window, act on it (it must close it);
    // "Popup <menu>" acts on that pop-up menu while it is open.
    void Then(const QString& window, Act act) { m_steps.push_back({window, std::move(act)}); }
    bool Done() const { return m_steps.empty(); }
    QStringList seen;  // every modal window met, in order

    static void Accept(QWidget* w) { static_cast<QDialog*>(w)->accept(); }
    static void Reject(QWidget* w) { static_cast<QDialog*>(w)->reject(); }
    static Act Click(QMessageBox::StandardButton which) {
        return [which](QWidget* w) { static_cast<QMessageBox*>(w)->button(which)->click(); };
    }
    static Act ClickNamed(const QString& button) {
        return [button](QWidget* w) {
            if (auto* b = w->findChild<QAbstractButton*>(button)) b->click();
            else static_cast<QDialog*>(w)->reject();
        };
    }

private:
    struct Step {
        QString window;
        Act act;
    };
    void Look() {
        if (QWidget* popup = QApplication::activePopupWidget(); popup && !m_busy) {
            const QString name = "Popup " + popup->objectName();
            seen << name;
            if (!m_steps.empty() && m_steps.front().window == name) {  // "Popup PopupPlay"
                Act act = std::move(m_steps.front().act);
                m_steps.pop_front();
                act(popup);
            } else {
                popup->close();  // menus nobody expected are closed unanswered
            }
            return;
        }
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || m_busy) return;
        m_busy = true;
        seen << Describe(w);
        if (!m_steps.empty() && m_steps.front().window == w->objectName()) {
            Act act = std::move(m_steps.front().act);
            m_steps.pop_front();
            act(w);
        } else if (auto* d = qobject_cast<QDialog*>(w)) {
            d->reject();  // not expected: end it so the test can fail instead of hang
        }
        m_busy = false;
    }
    std::deque<Step> m_steps;
    QTimer m_timer;
    bool m_busy = false;
};

// The twelve windows on a gift; Start() shows them and, unless told not to, presses
// Play on the start window once the puzzle is built.
struct Player {
    ModalAnswers answers;
    MainForm* form = nullptr;

    void Start(const QString& gift = SampleGift(), bool play = true) {
        form = CreatePlayerWindows(gift.toStdString());
        if (play) answers.Then("SplashForm", ModalAnswers::Accept);
        form->show();
    }
    bool Playing() const { return form && form->Started() && answers.Done(); }
    TJigsaw& Game() const { return dynamic_cast<TJigsaw&>(*form->Game()); }
    QAction* Item(const char* name) const { return form->FindItem(name); }

    // Closes the main window, answering the closing message, and waits until it is done.
    void Close() {
        if (!form) return;
        answers.Then("SplashForm", ModalAnswers::Accept);
        form->close();
    }
    ~Player() {
        if (form && !form->IsClosing()) {
            answers.Then("SplashForm", ModalAnswers::Accept);
            form->close();
        }
        delete form;
    }
};

}  // namespace tg_test
