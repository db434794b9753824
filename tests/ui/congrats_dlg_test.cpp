// tests/ui/congrats_dlg_test.cpp — the congratulations text: fetched at every opening and
// cut to 255 characters, never inside a character.
#include <QLabel>
#include <QtTest>

#include "ui/dialogs/congrats_dlg.h"

// Feeds texts to one congratulations window through a callback and compares, after each show(),
// both the window's own status text and its label with the expected cut.
class CongratsDlgTest : public QObject {
    Q_OBJECT
private slots:
    void TextIsCutTo255Characters();
};

void CongratsDlgTest::TextIsCutTo255Characters() {
    struct Case {
        const char* name;
        std::string text;
        QString shown;
    };
    const QString e = QString::fromUtf8("\u00E9");
    const Case cases[] = {
        {"short", "You solved all 4 pieces", "You solved all 4 pieces"},
        {"exactly 255", std::string(255, 'x'), QString(255, u'x')},
        {"longer", std::string(300, 'x'), QString(255, u'x')},
        {"two-byte characters", [] {
             std::string s;
             for (int i = 0; i < 300; ++i) s += "\u00E9";
             return s;
         }(),
         e.repeated(255)},
    };
    CongratsDlg dialog;
    std::string text;
    // The callback reads `text` by reference, so each case must assign it before show().
    dialog.SetTextSource([&] { return text; });
    for (const Case& c : cases) {
        text = c.text;
        dialog.show();
        QVERIFY2(dialog.StatusText() == c.shown, c.name);
        QVERIFY2(dialog.findChild<QLabel*>("JigStatus")->text() == c.shown, c.name);
        dialog.accept();
    }
}

QTEST_MAIN(CongratsDlgTest)
#include "congrats_dlg_test.moc"
