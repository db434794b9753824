// tests/ui/order_dlg_test.cpp — the order form: its amount, its checks in their order,
// the download edition, and printing to a PDF page that shows what was entered.
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <dlfcn.h>
#include <functional>

#include "order_boxes.h"
#include "ui/kit/maker_info.h"
#include "ui/dialogs/order_dlg.h"

namespace {

using promptbox::Kind;

// The recorded box texts are compared with these constants in full, so spacing and punctuation
// count, including the two spaces after "ordering!".
const QString kThanks = QStringLiteral("Thank you for ordering!  We greatly value your support.");
const QString kNoProduct = QStringLiteral("But you haven't selected a product!");
const QString kEmailQuestion = QStringLiteral(
    "If you have an email address we can notify you of any new versions and jigsaw sets. We "
    "will not pass on your address to any 3rd party. Would you like to enter your email address?");
const QString kSourceQuestion = QStringLiteral(
    "It would be very useful for us to know where you obtained this software.  Would you like "
    "to tell us?");

// Puts the source text into the question exactly as typed, so "the INTERNET" must come back in the
// box with its capitals unchanged.
QString InternetQuestion(const QString& source) {
    return QStringLiteral("\"%1\" is not very useful!  I don't suppose you remember the particular "
                          "site where you found it, do you?")
        .arg(source);
}

// Builds the whole amount line from whole dollars: 49 gives "Please enclose $49 payable to" and
// the payee. Comparing the full line checks the wording together with the sum.
QString AmountLine(int dollars) {
    return QStringLiteral("Please enclose $%1 payable to \"Tesselle Software\"").arg(dollars);
}

// The lookup goes by object name and widget type together and yields nullptr when either differs.
// The helpers' callers use the result directly, so a widget renamed in the form must be renamed
// here too.
QLineEdit* Edit(OrderDlg& dlg, const char* name) { return dlg.findChild<QLineEdit*>(QString::fromLatin1(name)); }
QCheckBox* Box(OrderDlg& dlg, const char* name) { return dlg.findChild<QCheckBox*>(QString::fromLatin1(name)); }
QLabel* Label(OrderDlg& dlg, const char* name) { return dlg.findChild<QLabel*>(QString::fromLatin1(name)); }
QPushButton* Button(OrderDlg& dlg, const char* name) {
    return dlg.findChild<QPushButton*>(QString::fromLatin1(name));
}

// A form filled in completely, with the Collector's Edition ticked.
void FillIn(OrderDlg& dlg) {
    // Phone is left out on purpose: the form must print without it, and the printing test relies
    // on that field being empty on the page.
    Edit(dlg, "Name")->setText(QStringLiteral("Zebediah Quill"));
    Edit(dlg, "Address")->setText(QStringLiteral("7 Harbour Road"));
    Edit(dlg, "City")->setText(QStringLiteral("Portsmouth"));
    Edit(dlg, "Zip")->setText(QStringLiteral("PO1 2AB"));
    Edit(dlg, "Country")->setText(QStringLiteral("UK"));
    Edit(dlg, "Email")->setText(QStringLiteral("zq@mail.example"));
    Edit(dlg, "Source")->setText(QStringLiteral("A friend"));
    // A click toggles, so this ticks the edition on a fresh form only. Tests that want a filled-in
    // form without a product click the same box once more.
    QTest::mouseClick(Box(dlg, "CheckBox3"), Qt::LeftButton);
}

// The click is delivered before this returns, and the checks, boxes and printing run inside it.
// Answers must therefore be queued beforehand, and the outcome can be tested on the next line
// without waiting.
void ClickPrint(OrderDlg& dlg) { QTest::mouseClick(Button(dlg, "PrintBtn"), Qt::LeftButton); }

// For a window, Qt's focusWidget() is the child that has the focus or would get it on activation,
// so the answer does not depend on the test window being the active one.
QString FocusName(OrderDlg& dlg) { return dlg.focusWidget() ? dlg.focusWidget()->objectName() : QString(); }

// The page as pdftoppm renders it at 100 dots per inch.
QImage RenderPage(const QString& pdf, const QString& folder) {
    // pdftoppm adds the ".png" itself, and with -singlefile it adds no page number, so the result
    // is page.png in the folder. A later call writes over it.
    const QString prefix = folder + QStringLiteral("/page");
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"),
                                                QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                                pdf, prefix});
    // A program that cannot be started, takes longer than 30 seconds or ends with an error code
    // gives a null image, which the caller has to check before reading pixels.
    if (!pdftoppm.waitForFinished(30000) || pdftoppm.exitCode() != 0) return {};
    return QImage(prefix + QStringLiteral(".png"));
}

// Points this thread's print system requests at a server that cannot be reached, so that a
// job for the desktop's printer is refused without anything reaching paper; the real
// server is used again afterwards. Only possible once Qt has loaded the print library.
class UnreachablePrintServer {
public:
    UnreachablePrintServer() {
        // RTLD_NOLOAD gives a handle only if the library is already in the process, so the server
        // is changed in the very copy Qt uses. The handle still counts as a reference, which the
        // destructor gives back.
        m_cups = dlopen("libcups.so.2", RTLD_NOW | RTLD_NOLOAD);
        if (m_cups) m_setServer = reinterpret_cast<void (*)(const char*)>(dlsym(m_cups, "cupsSetServer"));
        // A name that begins with a slash is taken as a local socket path, so no host is looked up
        // or contacted.
        if (m_setServer) m_setServer("/nonexistent/print-server.sock");
    }
    ~UnreachablePrintServer() {
        // Passing nullptr returns CUPS to its default server. This has to come before dlclose,
        // because the function pointer belongs to the library.
        if (m_setServer) m_setServer(nullptr);
        if (m_cups) dlclose(m_cups);
    }
    // A copy would restore the server early and close the same library handle twice.
    UnreachablePrintServer(const UnreachablePrintServer&) = delete;
    UnreachablePrintServer& operator=(const UnreachablePrintServer&) = delete;

    // Tests the effect and not just the call: with the server out of reach no printer may be
    // listed any more. If names still appear, the caller must skip, since a job could reach a real
    // printer.
    bool Active() const { return m_setServer && QPrinterInfo::availablePrinterNames().isEmpty(); }

private:
    void* m_cups = nullptr;
    // Stays null when the library is not loaded or lacks the function; the destructor then leaves
    // the server alone and Active() is false.
    void (*m_setServer)(const char*) = nullptr;
};

}  // namespace

// The usual course of a test is to install a BoxRecorder, show a form, fill it in, click Print,
// and then look at the boxes, focus, dialog result and output file. Where a recorder is used it is
// declared before the form, so the form is destroyed while the answers are still in place.
class OrderDlgTest : public QObject {
    Q_OBJECT

private:
    // Shared by the whole run and deleted with the test object. An order.pdf printed by one test
    // is still there for the next, so a test that expects no file must run before the printing
    // ones or remove it first.
    QTemporaryDir m_folder;

    // A form shown on screen that prints into a PDF file of this test's folder.
    std::unique_ptr<OrderDlg> ShownForm(OrderDlg::Variant variant = OrderDlg::Variant::Download) {
        auto dlg = std::make_unique<OrderDlg>(nullptr, variant);
        // A file name ending in .pdf switches QPrinter to PDF output, which keeps these tests away
        // from a real printer. Tests that need another target set it afterwards or build the form
        // themselves.
        dlg->Printer().setOutputFileName(m_folder.filePath(QStringLiteral("order.pdf")));
        dlg->show();
        return dlg;
    }

private slots:
    // Qt Test runs this before the other slots and runs none of them if it fails, so the file
    // paths used later can rely on the folder.
    void initTestCase() { QVERIFY(m_folder.isValid()); }

    void showingFillsTheFormAndFocusesName() {
        OrderDlg dlg;
        // Set before the form is shown, so the empty text expected below proves that showing
        // clears the field.
        Label(dlg, "ProdCode")->setText(QStringLiteral("left over"));
        dlg.show();
        QCOMPARE(Label(dlg, "Product")->text(), QStringLiteral("Tesselle Gift"));
        QCOMPARE(Label(dlg, "ProductShad")->text(), QStringLiteral("Tesselle Gift"));
        QCOMPARE(Label(dlg, "Version")->text(), QStringLiteral("v1.0"));
        QCOMPARE(Label(dlg, "ProdCode")->text(), QString());
        // No edition is ticked yet, so the amount is the $4 for shipping alone.
        QCOMPARE(Label(dlg, "TotalText")->text(), AmountLine(4));
        QCOMPARE(FocusName(dlg), QStringLiteral("Name"));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Order Form"));
        QCOMPARE(dlg.size(), QSize(595, 598));
        // A hint's "|" ends the tool tip; nothing is left for the status line.
        QCOMPARE(Button(dlg, "PrintBtn")->toolTip(),
                 QStringLiteral("Either complete, print and mail\nin this order form with a check\n"
                                "or visit our secure online mall\nto pay by credit card."));
        QCOMPARE(Button(dlg, "PrintBtn")->statusTip(), QString());
        // The doubled ampersand is Qt's way to show a single one; text() returns it still doubled.
        QCOMPARE(Box(dlg, "CheckBoxSH")->text(), QStringLiteral("Shipping && Handling $4"));
    }

    void shippingOnlyAsksForAProduct() {
        BoxRecorder boxes;
        auto dlg = ShownForm();
        FillIn(*dlg);
        QTest::mouseClick(Box(*dlg, "CheckBox3"), Qt::LeftButton);  // untick the edition again
        QCOMPARE(Label(*dlg, "TotalText")->text(), AmountLine(4));
        ClickPrint(*dlg);
        QCOMPARE(boxes.Texts(), QStringList{kNoProduct});
        QCOMPARE(boxes.shown[0].kind, Kind::Information);
        QCOMPARE(FocusName(*dlg), QStringLiteral("CheckBox3"));
        QVERIFY(dlg->isVisible());
        // This holds because no slot declared earlier prints to order.pdf. A printing test moved
        // above this one would leave its file behind and fail the check.
        QVERIFY(!QFile::exists(dlg->Printer().outputFileName()));
    }

    void shippingAndHandlingCannotBeUnticked() {
        BoxRecorder boxes;
        auto dlg = ShownForm();
        QTest::mouseClick(Box(*dlg, "CheckBox3"), Qt::LeftButton);
        const QString amount = Label(*dlg, "TotalText")->text();
        // The edition costs 45 and shipping 4, which makes the 49 that Total() must also report
        // below.
        QCOMPARE(amount, AmountLine(45 + 4));
        QCheckBox* shipping = Box(*dlg, "CheckBoxSH");
        QTest::mouseClick(shipping, Qt::LeftButton);
        QVERIFY(shipping->isChecked());
        shipping->setFocus();
        // Space toggles a focused check box without the mouse, so the keyboard path needs its own
        // check.
        QTest::keyClick(shipping, Qt::Key_Space);
        QVERIFY(shipping->isChecked());
        QCOMPARE(Label(*dlg, "TotalText")->text(), amount);
        QCOMPARE(dlg->Total(), 49);
        QVERIFY(boxes.shown.empty());
    }

    // Each case changes a completely filled-in form and answers the questions; the boxes
    // must come in the checks' order, the first failing check ending the round.
    void checksRunInTheirOrder() {
        // The change runs on a form that is already filled in, and the answers are used up by
        // questions in the order they appear. The name is what a failed check reports, since the
        // cases share one loop.
        struct Case {
            const char* name;
            std::function<void(OrderDlg&)> change;
            std::deque<bool> answers;
            QStringList boxes;
            const char* focus;  // where the focus goes; nullptr when the form is printed
        };
        // Copies the field names into a vector that the returned function owns. The initializer
        // list's own array is gone once the call ends, long before the case runs; the names
        // themselves are literals and last.
        auto clear = [](std::initializer_list<const char*> fields) {
            return [fields = std::vector<const char*>(fields)](OrderDlg& dlg) {
                for (const char* f : fields) Edit(dlg, f)->clear();
            };
        };
        const Case cases[] = {
            {"no name", clear({"Name"}), {}, {"Please enter your full name."}, "Name"},
            {"no address", clear({"Address"}), {}, {"Please enter your street address."}, "Address"},
            {"no city", clear({"City"}), {}, {"Please enter your city or town."}, "City"},
            {"no zip", clear({"Zip"}), {}, {"Please enter your zip or postal code."}, "Zip"},
            {"no country", clear({"Country"}), {}, {"Please enter your country."}, "Country"},
            {"zip is checked before country", clear({"Country", "Zip"}), {},
             {"Please enter your zip or postal code."}, "Zip"},
            {"the first missing field only", clear({"Source", "Email", "Country", "City", "Name"}), {},
             {"Please enter your full name."}, "Name"},
            {"no product", [](OrderDlg& d) { QTest::mouseClick(Box(d, "CheckBox3"), Qt::LeftButton); },
             {}, {kNoProduct}, "CheckBox3"},
            {"the address comes before the product",
             [](OrderDlg& d) {
                 // Two checks would fail here, the product and the country. Getting just the
                 // country box shows which comes first.
                 QTest::mouseClick(Box(d, "CheckBox3"), Qt::LeftButton);
                 Edit(d, "Country")->clear();
             },
             {}, {"Please enter your country."}, "Country"},
            {"blanks are text",
             [](OrderDlg& d) {
                 // One blank in each field is enough to pass the empty-field checks, and also
                 // keeps the email and source questions from being asked.
                 for (const char* f : {"Name", "Address", "City", "Zip", "Country", "Email", "Source"})
                     Edit(d, f)->setText(QStringLiteral(" "));
             },
             {}, {kThanks}, nullptr},
            {"no email, and the user will give one", clear({"Email"}), {true}, {kEmailQuestion}, "Email"},
            {"no email, and none given", clear({"Email"}), {false}, {kEmailQuestion, kThanks}, nullptr},
            {"no source, and the user will tell", clear({"Source"}), {true}, {kSourceQuestion}, "Source"},
            {"neither email nor source", clear({"Email", "Source"}), {false, false},
             {kEmailQuestion, kSourceQuestion, kThanks}, nullptr},
            {"the phone is never asked for", clear({"Phone"}), {}, {kThanks}, nullptr},
        };
        for (const Case& c : cases) {
            BoxRecorder boxes;
            boxes.answers = c.answers;
            auto dlg = ShownForm();
            // The cases print to the same path, so a file from an earlier case would make one that
            // stops at a check look printed.
            QFile::remove(dlg->Printer().outputFileName());
            FillIn(*dlg);
            c.change(*dlg);
            ClickPrint(*dlg);
            QVERIFY2(boxes.Texts() == c.boxes, c.name);
            // A case without a focus target is one that prints. The form must then be closed, the
            // file present and the result Accepted; otherwise the form stays open, no file exists
            // and the named field has the focus.
            const bool printed = c.focus == nullptr;
            QVERIFY2(dlg->isVisible() != printed, c.name);
            QVERIFY2(QFile::exists(dlg->Printer().outputFileName()) == printed, c.name);
            if (printed) QVERIFY2(dlg->result() == QDialog::Accepted, c.name);
            else QVERIFY2(FocusName(*dlg) == QLatin1String(c.focus), c.name);
        }
    }

    void internetInAnyCaseAsksForTheSite() {
        for (const QString& source : {QStringLiteral("Internet"), QStringLiteral("the INTERNET"),
                                     QStringLiteral("some iNtErNeT site")}) {
            {  // Yes: back to the source, its whole text selected for typing over
                BoxRecorder boxes;
                boxes.answers = {true};
                auto dlg = ShownForm();
                FillIn(*dlg);
                Edit(*dlg, "Source")->setText(source);
                ClickPrint(*dlg);
                QCOMPARE(boxes.Texts(), QStringList{InternetQuestion(source)});
                QCOMPARE(boxes.shown[0].kind, Kind::Question);
                QCOMPARE(FocusName(*dlg), QStringLiteral("Source"));
                QCOMPARE(Edit(*dlg, "Source")->selectedText(), source);
                QVERIFY(dlg->isVisible());
            }
            {  // No: the form is printed
                BoxRecorder boxes;
                boxes.answers = {false};
                auto dlg = ShownForm();
                FillIn(*dlg);
                Edit(*dlg, "Source")->setText(source);
                ClickPrint(*dlg);
                // The extra parentheses keep the comma between the braces from being read by the
                // macro as the start of another argument.
                QCOMPARE(boxes.Texts(), (QStringList{InternetQuestion(source), kThanks}));
                QCOMPARE(dlg->result(), int(QDialog::Accepted));
            }
        }
    }

    void downloadEditionIsOrderedOnlineOnly() {
        BoxRecorder boxes;
        auto dlg = ShownForm();
        QCheckBox* download = Box(*dlg, "CheckBox1");
        QVERIFY(!Box(*dlg, "CheckBox2")->isVisible());
        // The download box stands at the height of the hidden CheckBox2, so no gap shows in the
        // list.
        QCOMPARE(download->y(), Box(*dlg, "CheckBox2")->y());
        QCOMPARE(download->text(), QStringLiteral("Full-Version by download  $19"));
        QTest::mouseClick(download, Qt::LeftButton);
        // The click is taken back: the box ends unticked, the amount stays at $4 and the message
        // explains where to order.
        QVERIFY(!download->isChecked());
        QCOMPARE(Label(*dlg, "TotalText")->text(), AmountLine(4));
        QCOMPARE(boxes.Texts(),
                 QStringList{"The download edition is only available from our secure online mall: "
                             "please order it with the button marked \"Online Mall\"."});
        QCOMPARE(boxes.shown[0].kind, Kind::Plain);
        QVERIFY(Box(*dlg, "CheckBox3")->toolTip().contains(QStringLiteral("download")));
    }

    void classicFormAddsEveryEdition() {
        auto dlg = ShownForm(OrderDlg::Variant::Classic);
        for (const char* box : {"CheckBox1", "CheckBox2", "CheckBox3"}) {
            QVERIFY(Box(*dlg, box)->isVisible());
            QTest::mouseClick(Box(*dlg, box), Qt::LeftButton);
        }
        // All three editions and shipping make 29 + 25 + 45 + 4 = 103. Unticking CheckBox2
        // afterwards must take off exactly its 25, leaving 78.
        QCOMPARE(Label(*dlg, "TotalText")->text(), AmountLine(29 + 25 + 45 + 4));
        QTest::mouseClick(Box(*dlg, "CheckBox2"), Qt::LeftButton);
        QCOMPARE(Label(*dlg, "TotalText")->text(), AmountLine(29 + 45 + 4));
    }

    void printsTheFilledInFormOnAWhitePage() {
        BoxRecorder boxes;
        auto dlg = ShownForm();
        std::vector<int> sounds;
        dlg->SetSoundPlayer([&sounds](int n) { sounds.push_back(n); });
        // Noted before printing, to prove afterwards that the white used for the page did not stay
        // on the form.
        const QColor formColour = dlg->palette().color(QPalette::Window);
        FillIn(*dlg);
        ClickPrint(*dlg);

        QCOMPARE(boxes.Texts(), QStringList{kThanks});
        QVERIFY2(!boxes.shown[0].busyCursor, "the cursor is normal again before the thank-you box");
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QCOMPARE(sounds, std::vector<int>{2});
        QCOMPARE(dlg->result(), int(QDialog::Accepted));
        QCOMPARE(dlg->palette().color(QPalette::Window), formColour);

        const QImage page = RenderPage(dlg->Printer().outputFileName(), m_folder.path());
        QVERIFY(!page.isNull());
        // Where the form's own pixel (x, y) lands on the page at 100 dots per inch.
        const QRectF paint = dlg->Printer().pageLayout().paintRect(QPageLayout::Point);
        // Points on paper for each form pixel. The smaller of the two ratios is the one at which
        // the whole form fits both ways.
        const double scale = std::min(paint.width() / dlg->width(), paint.height() / dlg->height());
        auto onPage = [&](QPoint p) {
            // Points are 1/72 inch and the page is rendered at 100 dots per inch, the figure
            // RenderPage uses, so the two must change together. With a left margin of 36 and a
            // scale of 0.9, x = 100 lands at (36 + 90) * 100 / 72 = 175.
            return QPoint(int((paint.left() + p.x() * scale) * 100 / 72),
                          int((paint.top() + p.y() * scale) * 100 / 72));
        };
        auto darkPixels = [&](const char* field) {
            QLineEdit* e = Edit(*dlg, field);
            // Five pixels are cut from each side so that the field's frame is not counted as text;
            // without that an empty field would not give 0.
            const QRect inner = QRect(e->mapTo(dlg.get(), QPoint(0, 0)), e->size()).adjusted(5, 5, -5, -5);
            const QRect area(onPage(inner.topLeft()), onPage(inner.bottomRight()));
            int dark = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x) dark += qGray(page.pixel(x, y)) < 128;
            return dark;
        };
        // The form's background between its buttons is printed white, not in its colour.
        const QColor between = page.pixelColor(onPage({534, 300}));
        // Testing the lowest of the three channels rules out a tint as well as a grey, while 250
        // leaves a little room for rendering.
        QVERIFY2(std::min({between.red(), between.green(), between.blue()}) >= 250,
                 qPrintable(between.name()));
        // Were the form itself white, the check above would pass without proving anything.
        QVERIFY(formColour != Qt::white);
        QVERIFY2(darkPixels("Name") > 60, "the entered name is on the page");
        QCOMPARE(darkPixels("Phone"), 0);
    }

    void aFailedPrintStillThanksThenReports() {
        BoxRecorder boxes;
        auto dlg = ShownForm();
        std::vector<int> sounds;
        dlg->SetSoundPlayer([&sounds](int n) { sounds.push_back(n); });
        // The folder does not exist, so the PDF cannot be created and printing fails without a
        // printer being involved.
        dlg->Printer().setOutputFileName(m_folder.filePath(QStringLiteral("no such folder/order.pdf")));
        FillIn(*dlg);
        ClickPrint(*dlg);
        QCOMPARE(boxes.shown.size(), std::size_t(2));
        QCOMPARE(boxes.shown[0].text, kThanks);
        QCOMPARE(boxes.shown[1].kind, Kind::Error);
        QVERIFY(boxes.shown[1].text.contains(QStringLiteral("no such folder/order.pdf")));
        // The sound belongs to a successful print: that test expects one call, this one none. The
        // dialog is accepted either way.
        QVERIFY(sounds.empty());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QCOMPARE(dlg->result(), int(QDialog::Accepted));
    }

    void withoutAPrinterTheFormIsSavedAsPdf() {
        // The counterpart of aJobThePrintSystemRefusesIsReported, which needs a printer; on a
        // given machine at least one of the two is skipped.
        if (!QPrinterInfo::availablePrinters().isEmpty()) QSKIP("this machine has a printer");
        const QString file = m_folder.filePath(QStringLiteral("chosen.pdf"));
        {
            BoxRecorder boxes;
            boxes.files = {file};
            // Built directly and not by ShownForm, since a preset output file would keep the form
            // from asking for one.
            OrderDlg dlg;
            dlg.show();
            FillIn(dlg);
            ClickPrint(dlg);
            QCOMPARE(boxes.fileQuestions, 1);
            QCOMPARE(boxes.Texts(), QStringList{kThanks});
            QFile pdf(file);
            QVERIFY(pdf.open(QIODevice::ReadOnly));
            QVERIFY(pdf.read(5) == "%PDF-");
            QCOMPARE(dlg.Printer().outputFileName(), QString());  // the next order asks again
        }
        {  // cancelling the file question is a printing error the user chose
            // No file is queued, so the recorder answers the question with an empty name, which
            // stands for cancel.
            BoxRecorder boxes;
            OrderDlg dlg;
            std::vector<int> sounds;
            dlg.SetSoundPlayer([&sounds](int n) { sounds.push_back(n); });
            dlg.show();
            FillIn(dlg);
            ClickPrint(dlg);
            QCOMPARE(boxes.fileQuestions, 1);
            QCOMPARE(boxes.shown.size(), std::size_t(2));
            QCOMPARE(boxes.shown[0].text, kThanks);
            QCOMPARE(boxes.shown[1].kind, Kind::Error);
            QVERIFY(sounds.empty());
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
        }
    }

    // The desktop's printer is the default target, and a job the print system turns down
    // is reported after the thank-you box instead of being lost without a word.
    void aJobThePrintSystemRefusesIsReported() {
        if (QPrinterInfo::availablePrinters().isEmpty()) QSKIP("this machine has no printer");
        BoxRecorder boxes;
        OrderDlg dlg;
        std::vector<int> sounds;
        dlg.SetSoundPlayer([&sounds](int n) { sounds.push_back(n); });
        QCOMPARE(dlg.Printer().printerName(), QPrinterInfo::defaultPrinterName());
        // Made after the default printer was compared, because the printer list is empty while
        // this object lives, and after Qt has been asked for printers, so that its print library
        // is loaded.
        UnreachablePrintServer unreachable;
        if (!unreachable.Active()) QSKIP("the print server could not be set aside; nothing printed");
        dlg.show();
        FillIn(dlg);
        ClickPrint(dlg);
        QCOMPARE(boxes.fileQuestions, 0);
        QCOMPARE(boxes.shown.size(), std::size_t(2));
        QCOMPARE(boxes.shown[0].text, kThanks);
        QCOMPARE(boxes.shown[1].kind, Kind::Error);
        // The reason that follows the colon comes from the print system and may vary, so the test
        // looks for the part up to it.
        const QString printedOn = QStringLiteral("could not be printed on \"%1\": ").arg(dlg.Printer().printerName());
        QVERIFY2(boxes.shown[1].text.contains(printedOn), qPrintable(boxes.shown[1].text));
        QVERIFY(sounds.empty());
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
    }
};

// Supplies main() with a QApplication and runs the private slots in the order they are declared.
// The .moc include below is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(OrderDlgTest)
#include "order_dlg_test.moc"
