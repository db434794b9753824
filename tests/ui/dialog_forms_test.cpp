// tests/ui/dialog_forms_test.cpp — the forms of the auxiliary windows: the names the host
// finds them and their controls by, captions and client sizes, texts that fit their
// controls in the fonts the program resolves, the bold removal, and the way to quick help.
#include <QAbstractButton>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "ui/dialogs/about_box.h"
#include "ui/dialogs/about_jig_dlg.h"
#include "ui/dialogs/congrats_dlg.h"
#include "ui/kit/dialog_kit.h"
#include "ui/dialogs/mouse_dlg.h"
#include "ui/dialogs/order_dlg.h"
#include "ui/dialogs/overlay_form.h"
#include "ui/dialogs/piece_size_dlg.h"
#include "ui/dialogs/quick_help_dlg.h"
#include "ui/dialogs/solve_dlg.h"
#include "ui/dialogs/splash_form.h"
#include "ui/dialogs/zoom_form.h"

namespace {

// One row per window, checked against a live instance by the name, size and text tests. Those
// tests walk the table, build a window from each row, show it and compare what it then reports
// with the row. The text test takes only the factory and the name from a row and measures the
// labels and buttons itself. Font resolution, bold removal and the help and Esc keys have tests
// with their own windows and tables.
struct Form {
    // Returns a new window at each call, owned by the caller. A factory rather than a ready window
    // lets one row serve several passes that must not see each other's changes.
    std::function<FormDialog*()> make;
    const char* name;
    const char* caption;
    QSize client;  // empty: the window sizes itself (full screen, sizeable)
    // Object names looked up at any depth below the window. Only absence fails: a control that is
    // on the form but not in this list goes unnoticed.
    QStringList controls;
};

const std::vector<Form>& Forms() {
    static const std::vector<Form> forms = {
        {[] { return new ZoomForm; }, "ZoomForm", "", {}, {}},
        {[] { return new MouseDlg; }, "MouseDlg", "Choose mouse action", {294, 134},
         {"OKBtn", "CancelBtn", "HelpBtn", "MouseAction"}},
        {[] { return new OverlayForm; }, "OverlayForm", "Picture", {}, {"PaintBox1"}},
        {[] { return new SolveDlg; }, "SolveDlg", "Set speed", {182, 94},
         {"OKBtn", "ScrollBar1", "Gauge1"}},
        {[] { return new PieceSizeDlg; }, "PieceSizeDlg", "Set Piece Size", {351, 220},
         {"Label1", "OKBtn", "CancelBtn", "HelpBtn", "PaintBox1", "LabelScale", "ScrollBarScale"}},
        {[] { return new CongratsDlg; }, "CongratsDlg", "You solved it!", {373, 266},
         {"ProgramIcon", "ProductName", "Label1", "JigStatus", "OKButton"}},
        {[] { return new AboutBox; }, "AboutBox", "", {397, 216},
         {"ProgramIcon", "ProductShad", "ProductName", "Version", "Copyright", "Comment",
          "OKButton"}},
        {[] { return new SplashForm; }, "SplashForm", "", {434, 394},
         {"Panel1", "ProductShad", "Product", "Version", "Copyrite", "GiftLab", "WebBtn",
          "OrderBtn", "OkBtn", "Memo1"}},
        {[] { return new QuickHelpDlg; }, "QuickHelpDlg", "Quick help", {390, 384}, {"OKBtn"}},
        {[] { return new AboutJigDlg; }, "AboutJigDlg", "About this jigsaw", {390, 442},
         {"TitleName", "CreatorName", "PuzzleStats", "CreationStats", "JigStatus", "Memo1",
          "OKBtn"}},
    };
    return forms;
}

// Widths a text needs beyond what its control offers, for every one-line label and
// every button of the window.
QStringList ClippedTexts(QWidget* window) {
    // Holds one line of text per control that is too small, so an empty list means everything fits
    // and a failure names all the offenders of a window at once.
    QStringList clipped;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        // A wrapping label breaks its text over several lines, so measuring it as one line would
        // report an overflow that isn't there.
        if (label->wordWrap() || label->text().isEmpty()) continue;
        const int need = label->fontMetrics().horizontalAdvance(label->text());
        // The contents rectangle leaves out the label's frame and margins, which the text cannot
        // use.
        if (need > label->contentsRect().width())
            clipped << QString("%1 \"%2\" needs %3 of %4").arg(label->objectName(), label->text())
                           .arg(need).arg(label->contentsRect().width());
    }
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        // The size hint covers the text plus the room the style wants around it, so both
        // directions count: a 75x25 button whose hint is 80x25 is listed for its width alone.
        const QSize need = button->sizeHint();
        if (need.width() > button->width() || need.height() > button->height())
            clipped << QString("%1 \"%2\" needs %3x%4 of %5x%6").arg(button->objectName(), button->text())
                           .arg(need.width()).arg(need.height()).arg(button->width()).arg(button->height());
    }
    return clipped;
}

}  // namespace

// QtTest runs each private slot as a test of its own, so a failed check ends only the slot it
// stands in.
class DialogFormsTest : public QObject {
    Q_OBJECT
private slots:
    void NamesCaptionsAndClientSizes();
    void TextsFitTheirControls();
    void FormFontsResolveToMetricCompatibleFamilies();
    void BoldRemovalKeepsTheTitlesBold();
    void HelpButtonsAndF1AskForQuickHelp();
    void F1AndEscFollowTheWindowsHelpAndButtons();
};

void DialogFormsTest::NamesCaptionsAndClientSizes() {
    for (const Form& f : Forms()) {
        // A failed check returns from the slot at once; the owning pointer still deletes the
        // window then.
        std::unique_ptr<FormDialog> window(f.make());
        window->show();
        QCOMPARE(window->objectName(), QString(f.name));
        // Converting to QString compares the characters, not the two pointers. AboutBox is left
        // out because its caption is not the empty one in its row; it is checked after the loop.
        if (f.name != QString("AboutBox")) QCOMPARE(window->windowTitle(), QString(f.caption));
        // A row with {} holds a default QSize of -1 by -1, which counts as empty and skips the
        // check. The size is read after show(), without the window frame, so a resize on showing
        // would be caught too.
        if (!f.client.isEmpty()) QVERIFY2(window->size() == f.client, f.name);
        for (const QString& control : f.controls)
            QVERIFY2(window->findChild<QWidget*>(control),
                     qPrintable(QString("%1.%2").arg(f.name, control)));
    }
    AboutBox about;
    about.show();
    QCOMPARE(about.windowTitle(), QString("About Tesselle Gift"));  // set when shown
}

void DialogFormsTest::TextsFitTheirControls() {
    for (const Form& f : Forms()) {
        // Each pass builds its own window, since the removal changes the fonts of the instance it
        // is given.
        for (bool bold : {true, false}) {  // as the forms say, and after the bold removal
            std::unique_ptr<FormDialog> window(f.make());
            if (!bold) dialogs::RemoveBoldStyle(window.get());
            window->show();
            const QStringList clipped = ClippedTexts(window.get());
            QVERIFY2(clipped.isEmpty(), qPrintable(QString(f.name) + ": " + clipped.join("; ")));
        }
    }
}

void DialogFormsTest::FormFontsResolveToMetricCompatibleFamilies() {
    struct Case {
        const char* named;
        const char* resolved;
    };
    const Case cases[] = {
        {"MS Sans Serif", "Liberation Sans"},
        {"System", "Liberation Sans"},
        {"Arial", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
    };
    for (const Case& c : cases) {
        // QFontInfo tells which family was really matched, where QFont would only repeat the name
        // asked for. The Liberation fonts must therefore be installed where this test runs.
        const QFontInfo info(dialogs::FormFont(c.named, 14));
        QVERIFY2(info.family() == c.resolved, qPrintable(QString(c.named) + " -> " + info.family()));
    }
    // A font a gift names goes through the same substitutes.
    dialogs::RegisterFontSubstitutes();
    QFont gift("MS Sans Serif");
    gift.setPixelSize(13);
    QCOMPARE(QFontInfo(gift).family(), QString("Liberation Sans"));
}

void DialogFormsTest::BoldRemovalKeepsTheTitlesBold() {
    CongratsDlg congrats;
    auto* status = congrats.findChild<QLabel*>("JigStatus");
    auto* title = congrats.findChild<QLabel*>("Label1");
    // Without this the check after the removal would also pass for a label that was never bold.
    QVERIFY(status->font().bold());
    dialogs::RemoveBoldStyle(&congrats);
    QVERIFY(!status->font().bold());
    QVERIFY(!congrats.findChild<QPushButton*>("OKButton")->font().bold());
    QVERIFY(title->font().bold());
    // The title must keep its size as well as its weight.
    QCOMPARE(title->font().pixelSize(), 30);

    MouseDlg mouse;
    dialogs::RemoveBoldStyle(&mouse);
    QVERIFY(!mouse.findChild<QGroupBox*>("MouseAction")->font().bold());
}

void DialogFormsTest::HelpButtonsAndF1AskForQuickHelp() {
    MouseDlg mouse;
    PieceSizeDlg size;
    for (FormDialog* dialog : {static_cast<FormDialog*>(&mouse), static_cast<FormDialog*>(&size)}) {
        // Counts the requests from this dialog only: one for the click and one for F1 make the 2
        // expected below.
        QSignalSpy help(dialog, &FormDialog::helpRequested);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        dialog->findChild<QPushButton*>("HelpBtn")->click();
        QTest::keyClick(dialog, Qt::Key_F1);
        QVERIFY2(help.count() == 2, qPrintable(dialog->objectName()));
        QVERIFY(dialog->isVisible());  // help opens beside the dialog, which stays open
    }
}

// F1 asks for the quick help exactly where a window has a help context; Esc closes a
// window that has a cancel button (or whose one button is also its cancel button) and
// leaves a window whose only button is OK open.
void DialogFormsTest::F1AndEscFollowTheWindowsHelpAndButtons() {
    struct Case {
        std::function<FormDialog*()> make;
        const char* name;
        bool f1AsksForHelp;
        bool escCloses;
    };
    // SolveDlg, for example, has true and false: F1 must give exactly one help request, and Esc
    // must leave the window visible.
    const Case cases[] = {
        {[] { return new ZoomForm; }, "ZoomForm", false, true},
        {[] { return new MouseDlg; }, "MouseDlg", true, true},
        {[] { return new OverlayForm; }, "OverlayForm", false, true},
        {[] { return new SolveDlg; }, "SolveDlg", true, false},
        {[] { return new PieceSizeDlg; }, "PieceSizeDlg", true, true},
        {[] { return new CongratsDlg; }, "CongratsDlg", false, false},
        {[] { return new OrderDlg; }, "OrderDlg", true, true},
        {[] { return new AboutBox; }, "AboutBox", false, false},
        {[] { return new SplashForm; }, "SplashForm", false, true},
        {[] { return new QuickHelpDlg; }, "QuickHelpDlg", false, true},
        {[] { return new AboutJigDlg; }, "AboutJigDlg", false, false},
    };
    for (const Case& c : cases) {
        std::unique_ptr<FormDialog> window(c.make());
        QSignalSpy help(window.get(), &FormDialog::helpRequested);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Keys go where a user's would, to the control with the focus, or to the window itself if
        // none has it. The focus is looked up again for Esc in case F1 moved it.
        QWidget* keys = window->focusWidget() ? window->focusWidget() : window.get();
        QTest::keyClick(keys, Qt::Key_F1);
        QVERIFY2(help.count() == (c.f1AsksForHelp ? 1 : 0), c.name);
        // Shows that F1 closed nothing, so a window hidden at the last check was closed by Esc.
        QVERIFY2(window->isVisible(), c.name);
        QTest::keyClick(window->focusWidget() ? window->focusWidget() : window.get(), Qt::Key_Escape);
        QVERIFY2(window->isVisible() == !c.escCloses, c.name);
    }
}

// Creates the application object before any slot runs; the windows and fonts need one.
QTEST_MAIN(DialogFormsTest)
#include "dialog_forms_test.moc"
