// tests/ui/about_jig_dlg_test.cpp — the information window: the description's colour follows
// the desktop's window colour, and the game's statistics are filled at every opening.
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QtTest>

#include "ui/dialogs/about_jig_dlg.h"

// Opens a real information window repeatedly with show() and accept() and checks what each opening
// leaves in its child widgets. One test changes the application's palette before each opening, the
// other counts calls of the fill callback. The palette is shared by the whole application, so the
// first test saves it and puts it back after its last case.
class AboutJigDlgTest : public QObject {
    Q_OBJECT
private slots:
    void DescriptionColourFollowsTheWindowColour();
    void StatisticsAreFilledWhenShown();
};

void AboutJigDlgTest::DescriptionColourFollowsTheWindowColour() {
    struct Case {
        const char* name;
        QColor base, text, want;
    };
    // The last case differs from white by one step of blue (0xFE for 0xFF) and already expects the
    // text colour, so only exact white gives navy here.
    const Case cases[] = {
        {"white window: navy", Qt::white, Qt::black, QColor(0, 0, 0x80)},
        {"dark window: its text colour", QColor(0x20, 0x20, 0x28), QColor(0xE0, 0xE0, 0xE0),
         QColor(0xE0, 0xE0, 0xE0)},
        {"nearly white: its text colour", QColor(0xFF, 0xFF, 0xFE), QColor(0x10, 0x20, 0x30),
         QColor(0x10, 0x20, 0x30)},
    };
    const QPalette original = QApplication::palette();
    AboutJigDlg dialog;  // made once: the rule is applied at every opening
    for (const Case& c : cases) {
        QPalette desktop = original;
        desktop.setColor(QPalette::Base, c.base);
        desktop.setColor(QPalette::Text, c.text);
        QApplication::setPalette(desktop);
        dialog.show();
        const auto* memo = dialog.findChild<QPlainTextEdit*>("Memo1");
        QVERIFY2(memo->palette().color(QPalette::Text) == c.want, c.name);
        QVERIFY2(dialog.DescriptionColour() == c.want, c.name);
        dialog.accept();
    }
    QApplication::setPalette(original);
}

void AboutJigDlgTest::StatisticsAreFilledWhenShown() {
    AboutJigDlg dialog;
    int fills = 0;
    dialog.SetFillOnShow([&] {
        ++fills;
        dialog.findChild<QLabel*>("JigStatus")->setText(QString("solved %1").arg(fills));
    });
    for (int opening = 1; opening <= 2; ++opening) {
        dialog.show();
        // Checked straight after show(), with no event loop run between: the callback must have
        // run exactly once inside that call. The second opening expects "solved 2", so text left
        // from the first would fail.
        QCOMPARE(fills, opening);
        QCOMPARE(dialog.findChild<QLabel*>("JigStatus")->text(), QString("solved %1").arg(opening));
        dialog.accept();
    }
}

QTEST_MAIN(AboutJigDlgTest)
#include "about_jig_dlg_test.moc"
