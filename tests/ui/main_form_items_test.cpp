// tests/ui/main_form_items_test.cpp — the main window's items, toolbar, layout and the
// enabling rules before and during play, found by their names.
#include <QAbstractButton>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

#include "game/items.h"
#include "ui/player_fixture.h"

using tg_test::Player;

namespace {

QString Text(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// The items whose enabling or visibility changes when play begins.
const char* const kPlayingItems[] = {"PieceSize", "ArrangeAtEdge", "ArrangeInGrid", "Disarrange",
                                     "Zoompicture", "SpeedSize", "SpeedEdge", "SpeedGrid"};
const char* const kCheatItems[] = {"Hint1", "Hint2", "RightWayUp1", "Solve1", "Solve2"};

}  // namespace

class MainFormItems : public QObject {
    Q_OBJECT
private slots:
    // Every menu and pop-up item of the table is one action with the table's caption,
    // status text, check mark, enabling and visibility; every toolbar button sits at its
    // place with its tool tip and status text and the state of the item it stands for.
    void ItemsBeforePlay() {
        Player p;
        p.Start(tg_test::SampleGift(), false);
        for (const items::Item& item : items::kItems) {
            const QString name = Text(item.Name);
            if (item.Kind == items::ItemKind::Command || item.Kind == items::ItemKind::Option) {
                QAction* a = p.form->findChild<QAction*>(name);
                QVERIFY2(a, qPrintable(name));
                QCOMPARE(a->text(), Text(item.Caption));
                QCOMPARE(a->isCheckable(), item.Kind == items::ItemKind::Option);
                QCOMPARE(a->isChecked(), item.Checked);
                QCOMPARE(a->isVisible(), item.Visible);
                if (!item.Hint.empty()) QCOMPARE(a->statusTip(), Text(item.Hint));
                // The game sets these as it is created: the piece menu's turns follow
                // Rotation, and the idle session disables the information item.
                if (name != "RotateRight" && name != "RotateLeft" && name != "HelpAboutJigItem")
                    QVERIFY2(a->isEnabled() == item.Enabled, qPrintable(name));
            } else if (item.Kind == items::ItemKind::Button) {
                auto* b = p.form->findChild<QToolButton*>(name);
                QVERIFY2(b, qPrintable(name));
                QCOMPARE(b->size(), QSize(31, 31));
                const QString hint = Text(item.Hint);
                QCOMPARE(b->toolTip(), hint.section('|', 0, 0));
                QCOMPARE(b->statusTip(), hint.section('|', 1));
                QCOMPARE(b->isEnabled(), item.Enabled);
                QCOMPARE(b->isChecked(), item.Checked);
            } else if (item.Kind == items::ItemKind::Separator) {
                QVERIFY2(p.form->findChild<QAction*>(name), qPrintable(name));
            }
        }
        QCOMPARE(p.Item("Zoompicture")->shortcut(), QKeySequence(Qt::Key_F2));
        QVERIFY(!p.Item("RotateRight")->isEnabled());  // Rotation starts unchecked
        const int lefts[] = {8, 38, 68, 98, 138, 168, 208};
        const char* buttons[] = {"SpeedPicture", "SpeedSize", "SpeedEdge", "SpeedGrid",
                                 "SpeedSound", "SpeedMusic", "SpeedHelp"};
        for (int i = 0; i < 7; ++i)
            QCOMPARE(p.form->findChild<QToolButton*>(buttons[i])->x(), lefts[i]);
        // The menu bar's captions, with their access keys.
        QStringList menus;
        for (QAction* a : p.form->menuBar()->actions()) menus << a->text();
        QCOMPARE(menus, QStringList({"&File", "&View", "&Tools", "&Options", "&Cheat", "&Help"}));
        QTRY_VERIFY_WITH_TIMEOUT(p.Playing(), 10000);
    }

    // Layout: 577 x 501, toolbar 41 pixels, status line 28 with its two panels at the right.
    void Layout() {
        Player p;
        p.Start();
        // 577 x 501 is the whole window, frame included (a frameless platform: the client).
        QTRY_COMPARE(p.form->frameGeometry().size(), QSize(577, 501));
        QCOMPARE(p.form->findChild<QWidget*>("SpeedBar")->height(), 41);
        auto* status = p.form->findChild<QWidget*>("StatusLine");
        QCOMPARE(status->height(), 28);
        auto* solved = p.form->findChild<QLabel*>("SolvedStatus");
        auto* timer = p.form->findChild<QLabel*>("TimerStatus");
        // 128 pixels, unless its longest text needs more: then just as wide as that.
        const QString widest("Solved 65535 of 65535");
        const int room = solved->contentsRect().width();
        const int needs = solved->fontMetrics().horizontalAdvance(widest);
        QVERIFY2(needs <= room, qPrintable(QString("%1 of %2").arg(needs).arg(room)));
        QVERIFY(solved->width() >= 128);
        if (solved->width() > 128) QVERIFY(room - needs <= 8);
        QCOMPARE(timer->width(), 46);
        QVERIFY(solved->isHidden() && timer->isHidden());
        QTRY_VERIFY_WITH_TIMEOUT(p.Playing(), 10000);
        QVERIFY(solved->isVisible() && timer->isVisible());
        QVERIFY(solved->x() < timer->x());
        QVERIFY(status->width() - (timer->geometry().right() + 1) <= 4);  // flush right, inside the border
        QCOMPARE(solved->statusTip(), QString("Number of pieces solved out of total"));
        // The window's font is Arial bold; the menu bar keeps the desktop's regular font.
        QVERIFY(p.form->font().bold());
        QCOMPARE(p.form->menuBar()->font().weight(), QApplication::font().weight());
        QCOMPARE(p.form->menuBar()->font().family(), QApplication::font().family());
    }

    void EnablingDuringPlay() {
        Player p;
        p.Start();
        for (const char* name : kPlayingItems) QVERIFY2(!p.Item(name)->isEnabled(), name);
        QVERIFY(!p.Item("HelpAboutJigItem")->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(p.Playing(), 10000);
        for (const char* name : kPlayingItems) QVERIFY2(p.Item(name)->isEnabled(), name);
        for (const char* name : kCheatItems) QVERIFY2(p.Item(name)->isEnabled(), name);
        QVERIFY(p.Item("HelpAboutJigItem")->isVisible());
        // Cheating off disables the cheats at once; on again enables them.
        p.form->RunItem("AllowCheating");
        QVERIFY(!p.Item("AllowCheating")->isChecked());
        for (const char* name : kCheatItems) QVERIFY2(!p.Item(name)->isEnabled(), name);
        p.form->RunItem("AllowCheating");
        for (const char* name : kCheatItems) QVERIFY2(p.Item(name)->isEnabled(), name);
        // A toolbar button and its menu item are one: unchecking Sound raises SpeedSound.
        auto* speedSound = p.form->findChild<QToolButton*>("SpeedSound");
        QVERIFY(speedSound->isChecked());
        speedSound->click();
        QVERIFY(!p.Item("Sound")->isChecked());
        QVERIFY(!speedSound->isChecked());
    }

    // Hiding the toolbar and the status line gives the play area their height, and the
    // board is laid out again for it.
    void ToolbarAndStatusLineToggles() {
        Player p;
        p.Start();
        QTRY_VERIFY_WITH_TIMEOUT(p.Playing(), 10000);
        const int before = p.Game().FBoardHeight;
        QCOMPARE(before, p.form->PlayAreaPixels().Y);
        p.form->RunItem("Toolbar");
        QVERIFY(!p.Item("Toolbar")->isChecked());
        QVERIFY(p.form->findChild<QWidget*>("SpeedBar")->isHidden());
        QCOMPARE(int(p.Game().FBoardHeight), before + 41);
        p.form->RunItem("Statusbar");
        QCOMPARE(int(p.Game().FBoardHeight), before + 41 + 28);
        QCOMPARE(int(p.Game().FBoardHeight), p.form->PlayAreaPixels().Y);
        p.form->RunItem("Toolbar");
        p.form->RunItem("Statusbar");
        QCOMPARE(int(p.Game().FBoardHeight), before);
    }

    // A hovered item's status text goes to the status line.
    void HintsReachTheStatusLine() {
        Player p;
        p.Start();
        QTRY_VERIFY_WITH_TIMEOUT(p.Playing(), 10000);
        p.Item("ArrangeAtEdge")->showStatusText(p.form);
        QCOMPARE(p.form->findChild<QLabel*>("StatusCaption")->text(),
                 QString("Arrange pieces around edge of window"));
    }
};

QTEST_MAIN(MainFormItems)
#include "main_form_items_test.moc"
