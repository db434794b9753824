// tests/ui/find_browser_test.cpp — the browser found the XDG way in a scratch desktop, its
// command split into words, and the web link starting exactly that program with the
// address as one argument that no shell ever sees.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "order_boxes.h"
#include "ui/desktop/find_browser.h"
#include "ui/desktop/web_page.h"

namespace {

using Files = std::vector<std::pair<QString, QString>>;  // path under the scratch root, contents

// Each line is weight, MIME type and pattern. Both types claim *.htm, and text/html must win with
// 80 against 50.
const QString kHtmlGlobs = QStringLiteral("80:text/html:*.htm\n50:application/xhtml+xml:*.htm\n");

// A scratch desktop: the XDG variables point into a fresh folder holding the given files.
// "config/" is $XDG_CONFIG_HOME, "etc/" $XDG_CONFIG_DIRS, "data/" $XDG_DATA_HOME and
// "share/" $XDG_DATA_DIRS. "{root}" in a file's contents stands for the root folder.
class ScratchDesktop {
public:
    // The variables belong to the whole process and are not restored afterwards; the next desktop
    // sets or clears all five again. An object must outlive the lookups made in it, because its
    // folder is deleted with it.
    explicit ScratchDesktop(const Files& files, const QByteArray& desktops = {}) {
        for (const auto& [path, contents] : files) Write(path, contents);
        // Creates the four base folders even when no file was given for them, so that the
        // variables name folders that exist.
        for (const char* dir : {"config", "etc", "data", "share"}) QDir(m_root.path()).mkpath(QString::fromLatin1(dir));
        qputenv("XDG_CONFIG_HOME", Path("config").toUtf8());
        qputenv("XDG_CONFIG_DIRS", Path("etc").toUtf8());
        qputenv("XDG_DATA_HOME", Path("data").toUtf8());
        qputenv("XDG_DATA_DIRS", Path("share").toUtf8());
        // Cleared rather than left alone, or the desktop session the test runs in would decide
        // which lists are read.
        if (desktops.isEmpty()) qunsetenv("XDG_CURRENT_DESKTOP");
        else qputenv("XDG_CURRENT_DESKTOP", desktops);
    }
    QString Path(const QString& relative) const { return m_root.filePath(relative); }
    QString Root() const { return m_root.path(); }
    // Takes the contents by value because the placeholder is replaced in place. An existing file
    // at the same path is overwritten.
    void Write(const QString& relative, QString contents) {
        contents.replace(QStringLiteral("{root}"), m_root.path());
        const QString path = Path(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents.toUtf8());
    }

private:
    // Creates the folder before the constructor's body uses it and removes it with everything
    // inside on destruction.
    QTemporaryDir m_root;
};

// Ends with a line break inside the group, so a caller can append further keys such as
// "Hidden=true". The command is inserted as it is: "prog %1" gives "Exec=prog %1", since inserted
// text is not searched for placeholders again.
QString Entry(const QString& exec) {
    return QStringLiteral("[Desktop Entry]\nType=Application\nName=Browser\nExec=%1\n").arg(exec);
}

// The IDs may be a list in order of preference, as in "gone.desktop;other.desktop". As the text
// ends within the group, a caller can append a default for a second type.
QString Defaults(const QString& ids, const QString& type = QStringLiteral("text/html")) {
    return QStringLiteral("[Default Applications]\n%1=%2\n").arg(type, ids);
}

// The fake browser writes each argument it was given on a line of its own to {root}/argv.out.
const QString kFakeBrowser = QStringLiteral(
    "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '{root}/argv.tmp' && mv '{root}/argv.tmp' '{root}/argv.out'\n");

// Compared with the box's text character for character, including the two blanks after the first
// sentence.
const QString kUnableText = QStringLiteral(
    "I'm unable to find your Internet Browser.  If you have an Internet connection, please "
    "connect to www.tesselle.example yourself, otherwise you can print and mail in the order "
    "form with a check.");

}  // namespace

// Covers the way from a web link to a running program in stages: finding the command for a file
// extension, splitting it into words, completing the address, and starting the program. The
// lookups and starts run in a ScratchDesktop, so the browsers installed on the machine play no
// part. When nothing can be started, the box shown instead is checked.
class FindBrowserTest : public QObject {
    Q_OBJECT

private slots:
    // Each row lays out a desktop and names the command expected from it: the Exec value up to its
    // field code, with the blank before the code kept. So "/path/other %U" gives "/path/other ".
    // An empty string is expected when no usable entry is found.
    void findsTheDefaultBrowsersCommand() {
        const QString fake = QStringLiteral("/path/fakebrowser --new-window %u");
        const QString other = QStringLiteral("/path/other %U");
        struct Case {
            const char* name;
            Files files;
            QByteArray desktops;
            std::string want;
            QByteArray dataDirs = {};  // $XDG_DATA_DIRS in place of "share/", "{root}" for the root
        };
        // The two browsers lie in different folders, fake.desktop in the user's and other.desktop
        // in the system's, so the command found tells which entry was taken.
        const Files apps = {{"data/applications/fake.desktop", Entry(fake)},
                            {"share/applications/other.desktop", Entry(other)},
                            {"share/mime/globs2", kHtmlGlobs}};
        // Adds the shared files after the row's own. They are written last, so a row that uses
        // this cannot replace one of them; it has to use another path, or list its files in full.
        auto with = [&apps](Files more) {
            more.insert(more.end(), apps.begin(), apps.end());
            return more;
        };
        // The rows put a competing choice beside the right one, so that a wrong order of
        // precedence gives the other browser and not merely nothing. With "Tessel:GNOME", no list
        // exists for the first name, so gnome-mimeapps.list decides and other.desktop wins over
        // the general list's fake.desktop.
        const Case cases[] = {
            {"the user's default, cut before its field code",
             with({{"config/mimeapps.list", Defaults("fake.desktop")}}), {}, "/path/fakebrowser --new-window "},
            {"the desktop's own list comes first",
             with({{"config/mimeapps.list", Defaults("fake.desktop")},
                   {"config/gnome-mimeapps.list", Defaults("other.desktop")}}),
             "Tessel:GNOME", "/path/other "},
            {"another desktop's list is not read",
             with({{"config/mimeapps.list", Defaults("fake.desktop")},
                   {"config/kde-mimeapps.list", Defaults("other.desktop")}}),
             "GNOME", "/path/fakebrowser --new-window "},
            {"the user's configuration before the system's",
             with({{"config/mimeapps.list", Defaults("fake.desktop")},
                   {"etc/mimeapps.list", Defaults("other.desktop")}}), {}, "/path/fakebrowser --new-window "},
            {"configuration before the applications folders",
             with({{"etc/mimeapps.list", Defaults("other.desktop")},
                   {"data/applications/mimeapps.list", Defaults("fake.desktop")}}), {}, "/path/other "},
            {"a default that is not installed is passed over",
             with({{"config/mimeapps.list", Defaults("gone.desktop;other.desktop")},
                   {"share/applications/mimeapps.list", Defaults("fake.desktop")}}), {}, "/path/other "},
            {"the heavier glob's type wins",
             with({{"config/mimeapps.list",
                    Defaults("fake.desktop") + "application/xhtml+xml=other.desktop\n"}}), {},
             "/path/fakebrowser --new-window "},
            {"an association when there is no default",
             with({{"share/applications/mimeinfo.cache", "[MIME Cache]\ntext/html=other.desktop;\n"}}), {},
             "/path/other "},
            {"an association the user removed is not used",
             with({{"config/mimeapps.list", "[Removed Associations]\ntext/html=other.desktop\n"},
                   {"share/applications/mimeinfo.cache", "[MIME Cache]\ntext/html=other.desktop;\n"}}), {}, ""},
            {"a program and %1 keep the blank between them",
             {{"config/mimeapps.list", Defaults("b.desktop")}, {"share/mime/globs2", kHtmlGlobs},
              {"data/applications/b.desktop", Entry("prog %1")}}, {}, "prog "},
            {"a command without a field code stays whole",
             {{"config/mimeapps.list", Defaults("b.desktop")}, {"share/mime/globs2", kHtmlGlobs},
              {"data/applications/b.desktop", Entry("/opt/web/browse -private")}}, {}, "/opt/web/browse -private"},
            {"an entry in a sub-folder is found by its ID",
             {{"config/mimeapps.list", Defaults("web-b.desktop")}, {"share/mime/globs2", kHtmlGlobs},
              {"share/applications/web/b.desktop", Entry("/opt/web/b %u")}}, {}, "/opt/web/b "},
            {"no MIME type for the extension",
             {{"config/mimeapps.list", Defaults("b.desktop")}, {"share/mime/globs2", "80:text/plain:*.txt\n"},
              {"data/applications/b.desktop", Entry("prog %u")}}, {}, ""},
            {"nothing chosen for the type", apps, {}, ""},
            {"equal weight and length: the folder read first, the user's own",
             {{"data/mime/globs2", "50:text/x-mine:*.htm\n"}, {"share/mime/globs2", "50:text/html:*.htm\n"},
              {"config/mimeapps.list", Defaults("fake.desktop", "text/x-mine") + "text/html=other.desktop\n"},
              {"data/applications/fake.desktop", Entry(fake)}, {"share/applications/other.desktop", Entry(other)}},
             {}, "/path/fakebrowser --new-window "},
            {"a hidden entry is passed over",
             with({{"config/mimeapps.list", Defaults("gone.desktop;other.desktop")},
                   {"data/applications/gone.desktop", Entry("/path/gone %u") + "Hidden=true\n"}}), {}, "/path/other "},
            {"a hidden entry hides the same ID in the folders below",
             with({{"config/mimeapps.list", Defaults("other.desktop")},
                   {"data/applications/other.desktop", Entry("/path/other %u") + "Hidden=true\n"}}), {}, ""},
            {"a relative folder in an XDG variable is ignored",
             with({{"config/mimeapps.list", Defaults("other.desktop")},
                   {"rel/mime/globs2", "90:text/x-rel:*.htm\n"},
                   {"rel/applications/mimeapps.list", Defaults("fake.desktop", "text/x-rel")}}), {}, "/path/other ",
             "rel:{root}/share"},
        };
        // Kept because a row may move the current folder into its scratch root, which is deleted
        // at the end of that row.
        const QString home = QDir::currentPath();
        for (const Case& c : cases) {
            ScratchDesktop desktop(c.files, c.desktops);
            if (!c.dataDirs.isEmpty()) {
                // Relative to the scratch root, where "rel/" would be found if it were read.
                qputenv("XDG_DATA_DIRS", QByteArray(c.dataDirs).replace("{root}", desktop.Root().toUtf8()));
                // Makes "rel" a folder that could really be found. Its globs2 gives *.htm to
                // text/x-rel with weight 90, above the 80 of text/html, so reading it would lead
                // to fake.desktop instead of the expected other.desktop.
                QVERIFY(QDir::setCurrent(desktop.Root()));
            }
            const std::string found = FindBrowser(".htm");
            // Comes before the check, since a failed check leaves the slot and would skip it.
            QDir::setCurrent(home);
            QVERIFY2(found == c.want, c.name);
        }
    }

    void splitsCommandsByTheQuotingRules() {
        using Words = std::vector<std::string>;
        // Blanks outside quotes separate words, however many there are, and add no empty word at
        // the end; a quoted "" does make an empty word. Inside quotes a backslash is dropped
        // before a double quote, a dollar sign, a backtick or another backslash, but stays before
        // other characters, as in a\b. An open quote, or a command with no word in it, gives no
        // result at all.
        const std::pair<std::string, std::optional<Words>> cases[] = {
            {"prog --new-window ", Words{"prog", "--new-window"}},
            {"prog  a", Words{"prog", "a"}},
            {"\"/opt/My Browser/run\" -x ", Words{"/opt/My Browser/run", "-x"}},
            {"prog \"say \\\"hi\\\" \\$HOME \\\\ \\`x\\`\" \"a\\b\"",
             Words{"prog", "say \"hi\" $HOME \\ `x`", "a\\b"}},
            {"prog \"\"", Words{"prog", ""}},
            {"prog \"left open", std::nullopt},
            {"   ", std::nullopt},
        };
        for (const auto& [command, want] : cases) QVERIFY2(SplitExecCommand(command) == want, command.c_str());
    }

    // Runs the whole way with a real script in the browser's place. The addresses carry blanks,
    // quotes, field codes and shell commands, and each must arrive unchanged but for the added
    // scheme.
    void startsTheBrowserWithTheAddressAsOneArgument() {
        // The blank in "my apps" makes the quotes in the entry matter: without them the program's
        // path would fall into two words.
        ScratchDesktop desktop({{"my apps/fakebrowser", kFakeBrowser},
                                {"config/mimeapps.list", Defaults("fake.desktop")},
                                {"share/mime/globs2", kHtmlGlobs},
                                {"data/applications/fake.desktop",
                                 Entry("\"{root}/my apps/fakebrowser\" --new-window %u")}});
        // The script was written as an ordinary file and can be started only once its owner may
        // execute it.
        QVERIFY(QFile::setPermissions(desktop.Path("my apps/fakebrowser"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // The touch commands inside the addresses would create this file if a shell ever
        // interpreted them.
        const QString marker = desktop.Path("shell-was-here");
        const QString out = desktop.Path("argv.out");
        // Given and handed over: an address without a scheme gets "https://".
        const std::pair<std::string, std::string> addresses[] = {
            {"https://www.tesselle.example/order", "https://www.tesselle.example/order"},
            {"https://www.tesselle.example/a page with blanks", "https://www.tesselle.example/a page with blanks"},
            {"https://x.example/?q=\"double\"&r='single'", "https://x.example/?q=\"double\"&r='single'"},
            {"https://x.example/; touch " + marker.toStdString(), "https://x.example/; touch " + marker.toStdString()},
            {"https://x.example/$(touch " + marker.toStdString() + ")`touch " + marker.toStdString() + "`",
             "https://x.example/$(touch " + marker.toStdString() + ")`touch " + marker.toStdString() + "`"},
            {"%u %1 \\\" \\$HOME", "https://%u %1 \\\" \\$HOME"},
            {"www.tesselle.example", "https://www.tesselle.example"},
        };
        BoxRecorder boxes;
        for (const auto& [given, address] : addresses) {
            // Otherwise the wait below would be satisfied at once by the output for the previous
            // address.
            QFile::remove(out);
            OpenWebPage(nullptr, given);
            // The browser runs as a separate process, so its output is waited for. The script
            // writes under another name and renames the file when done, so once argv.out exists it
            // is complete.
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out), 10000);
            QFile file(out);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QList<QByteArray> argv = file.readAll().split('\n');
            // The last element is empty because the output ends with a line break. An address
            // split at its blanks would give more lines than these.
            const QList<QByteArray> want{"--new-window", QByteArray::fromStdString(address), ""};
            QVERIFY2(argv == want, file.fileName().toUtf8() + ": " + argv.join("|"));
        }
        QVERIFY2(!QFile::exists(marker), "a shell ran part of an address");
        QVERIFY(boxes.shown.empty());
    }

    // The address a browser is handed: as it is with a scheme, else with "https://".
    void addressesWithoutASchemeGetHttps() {
        // A colon alone does not make a scheme: "localhost:8080/page" gets the prefix while
        // "mailto:" is kept. Nor can a scheme begin with a digit, hence the row with "1http".
        // Capitals in a scheme are accepted and left as they are.
        const std::pair<std::string, std::string> cases[] = {
            {"www.tesselle.example", "https://www.tesselle.example"},
            {"www.tesselle.example/order?x=1", "https://www.tesselle.example/order?x=1"},
            {"localhost:8080/page", "https://localhost:8080/page"},
            {"https://www.tesselle.example", "https://www.tesselle.example"},
            {"http://www.tesselle.example", "http://www.tesselle.example"},
            {"HTTPS://X.EXAMPLE", "HTTPS://X.EXAMPLE"},
            {"mailto:sales@tesselle.example", "mailto:sales@tesselle.example"},
            {"svn+ssh://host/repo", "svn+ssh://host/repo"},
            {"1http://x", "https://1http://x"},
        };
        for (const auto& [given, want] : cases) QVERIFY2(WithScheme(given) == want, given.c_str());
    }

    // Three different failures must end in the same single box: no entry chosen, a program that
    // does not exist, and a command that cannot be split.
    void withoutABrowserTheBoxExplainsAndNothingStarts() {
        const Files browser = {{"fakebrowser", kFakeBrowser}, {"share/mime/globs2", kHtmlGlobs}};
        struct Case {
            const char* name;
            Files files;
        };
        // In the last row the closing quote stands after %u. Cutting the command before the field
        // code leaves the quote open, which the splitting rules refuse.
        const Case cases[] = {
            {"no entry for HTML documents", browser},
            {"an entry whose program is missing",
             {{"config/mimeapps.list", Defaults("gone.desktop")}, {"share/mime/globs2", kHtmlGlobs},
              {"data/applications/gone.desktop", Entry("{root}/no-such-browser %u")}}},
            {"an entry whose command cannot be split",
             {{"config/mimeapps.list", Defaults("bad.desktop")}, {"share/mime/globs2", kHtmlGlobs},
              {"data/applications/bad.desktop", Entry("\"{root}/fakebrowser %u\"")}}},
        };
        for (const Case& c : cases) {
            ScratchDesktop desktop(c.files);
            // Only the first row has this file; for the others the call fails and its result is
            // not used.
            QFile::setPermissions(desktop.Path("fakebrowser"), QFile::ReadOwner | QFile::ExeOwner);
            BoxRecorder boxes;
            OpenWebPage(nullptr, "https://www.tesselle.example/order");
            // Comparing the whole list also rules out a second box, and it makes sure that there
            // is a first element for the next check.
            QVERIFY2(boxes.Texts() == QStringList{kUnableText}, c.name);
            QVERIFY2(boxes.shown[0].kind == promptbox::Kind::Information, c.name);
            // That something does not happen cannot be polled for, so a program started by mistake
            // gets this long to leave its output.
            QTest::qWait(200);
            QVERIFY2(!QFile::exists(desktop.Path("argv.out")), c.name);
        }
    }
};

// Supplies main() with an application object, then runs the slots in the order they are declared.
QTEST_MAIN(FindBrowserTest)
#include "find_browser_test.moc"
