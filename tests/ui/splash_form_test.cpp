// tests/ui/splash_form_test.cpp — the start window: Play and Esc leave it, its buttons can be
// held off while the puzzle is built, and the closing variant's close button answers Esc.
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "ui/kit/maker_info.h"
#include "ui/dialogs/splash_form.h"

// Drives the start window by button clicks and key presses, then reads back its visibility, dialog
// result and signals. Each test builds its own SplashForm and finds buttons by object name; those
// that send keys first wait until the window is exposed. The web test never shows the window: it
// puts a script in the browser's place and reads the address from the file the script writes.
class SplashFormTest : public QObject {
    Q_OBJECT
private slots:
    void PlayAndEscLeaveTheStartWindow();
    void DisabledButtonsIgnoreEsc();
    void ClosingVariantHasACloseButtonAnsweringEsc();
    void WebButtonAsksForTheSiteItShows();
};

void SplashFormTest::PlayAndEscLeaveTheStartWindow() {
    const std::function<void(SplashForm&)> leaves[] = {
        [](SplashForm& s) { s.findChild<QPushButton*>("OkBtn")->click(); },
        [](SplashForm& s) { QTest::keyClick(&s, Qt::Key_Escape); },
        [](SplashForm& s) { QTest::keyClick(&s, Qt::Key_Return); },
    };
    for (const auto& leave : leaves) {
        SplashForm splash;
        auto* ok = splash.findChild<QPushButton*>("OkBtn");
        QCOMPARE(ok->text(), QString("&Play..."));
        QVERIFY(ok->isDefault());
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        leave(splash);
        QVERIFY(!splash.isVisible());
        // A plain QDialog rejects on Esc; here Esc has to give the same Accepted result as Play.
        QCOMPARE(splash.result(), int(QDialog::Accepted));
    }
}

void SplashFormTest::DisabledButtonsIgnoreEsc() {
    SplashForm splash;
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    splash.SetButtonsEnabled(false);
    for (const char* name : {"OkBtn", "OrderBtn", "WebBtn"})
        QVERIFY2(!splash.findChild<QPushButton*>(name)->isEnabled(), name);
    QTest::keyClick(&splash, Qt::Key_Escape);
    QVERIFY(splash.isVisible());
    // The same key works once the buttons are back, so it was the disabled state that held the
    // first Esc off.
    splash.SetButtonsEnabled(true);
    QTest::keyClick(&splash, Qt::Key_Escape);
    QVERIFY(!splash.isVisible());
}

void SplashFormTest::ClosingVariantHasACloseButtonAnsweringEsc() {
    for (bool byEsc : {false, true}) {
        SplashForm splash;
        splash.MakeClosingVariant();
        QVERIFY(splash.IsClosingVariant());
        auto* close = splash.findChild<QPushButton*>("OkBtn");
        QCOMPARE(close->text(), QString("&Close"));
        // finished is emitted for any result, accepted only for Accepted: counts of one and zero
        // mean the window ended once and not as Play.
        QSignalSpy accepted(&splash, &QDialog::accepted);
        QSignalSpy finished(&splash, &QDialog::finished);
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        if (byEsc) QTest::keyClick(&splash, Qt::Key_Escape);
        else close->click();
        QVERIFY(!splash.isVisible());
        QCOMPARE(finished.count(), 1);
        QCOMPARE(accepted.count(), 0);  // closing is not playing
    }
}

namespace {

// The file closes as it goes out of scope, so the text is written out before the caller sets
// permissions or starts the script.
void WriteFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

}  // namespace

void SplashFormTest::WebButtonAsksForTheSiteItShows() {
    // A desktop of our own whose browser for ".htm" documents writes down its arguments.
    QTemporaryDir desktop;
    QVERIFY(desktop.isValid());
    const QString root = desktop.path();
    QDir().mkpath(root + "/data/mime");
    QDir().mkpath(root + "/data/applications");
    QDir().mkpath(root + "/config");
    // First link of a chain: *.htm maps to text/html, mimeapps.list maps that type to
    // test-browser.desktop, and its Exec line runs the script with the address in place of %u.
    WriteFile(root + "/data/mime/globs2", "50:text/html:*.htm\n");
    // The script writes its arguments, one per line, to its own path plus ".args", which is why
    // the expected text below ends in a newline.
    WriteFile(root + "/browser.sh", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n");
    QFile::setPermissions(root + "/browser.sh", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    WriteFile(root + "/data/applications/test-browser.desktop",
              "[Desktop Entry]\nType=Application\nName=Browser\nExec=" + root.toUtf8() +
                  "/browser.sh %u\n");
    WriteFile(root + "/config/mimeapps.list",
              "[Default Applications]\ntext/html=test-browser.desktop\n");
    // Must precede the click that looks for a browser. The two _DIRS variables name a folder that
    // is not created, which keeps the machine's own file types and browsers out of the search.
    qputenv("XDG_DATA_HOME", (root + "/data").toUtf8());
    qputenv("XDG_DATA_DIRS", (root + "/none").toUtf8());
    qputenv("XDG_CONFIG_HOME", (root + "/config").toUtf8());
    qputenv("XDG_CONFIG_DIRS", (root + "/none").toUtf8());

    SplashForm splash;
    QSignalSpy order(&splash, &SplashForm::orderRequested);
    auto* web = splash.findChild<QPushButton*>("WebBtn");
    QCOMPARE(web->text(), QString::fromUtf8(maker::kWebSite));
    QCOMPARE(web->palette().color(QPalette::ButtonText), QColor(0, 0, 0xFF));
    web->click();
    QFile args(root + "/browser.sh.args");
    // The browser is a separate process, so its file turns up some time after the click. The size
    // is checked too, since the shell creates the file empty before printf fills it.
    QTRY_VERIFY(args.exists() && args.size() > 0);
    QVERIFY(args.open(QIODevice::ReadOnly));
    // The button shows the address as it is; the browser gets it with its scheme.
    QCOMPARE(QString::fromUtf8(args.readAll()), "https://" + QString::fromUtf8(maker::kWebSite) + "\n");
    // The web button must not count as an order; the click that follows shows the spy does hear
    // the signal.
    QCOMPARE(order.count(), 0);
    splash.findChild<QPushButton*>("OrderBtn")->click();
    QCOMPARE(order.count(), 1);
}

QTEST_MAIN(SplashFormTest)
#include "splash_form_test.moc"
