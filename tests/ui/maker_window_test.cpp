// tests/ui/maker_window_test.cpp — the gift maker's window against the command-line maker:
// the same fields give the same record, a refused cut keeps Save off with the player's
// words, an opened gift fills every field and saves back the same bytes, and a save
// that fails leaves the old file alone.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

#include "game/gift_file.h"
#include "gift/payload.h"
#include "tools/maker/field_options.h"
#include "tools/maker/files.h"
#include "tools/maker/upright_photo.h"
#include "ui/maker/font_choice.h"
#include "ui/maker/maker_window.h"
#include "ui/maker/splash_preview.h"
#include "ui/player_fixture.h"

using tg_test::ModalAnswers;

namespace {

const QString kCat = QStringLiteral(TG_ASSETS_DIR "/cat.jpg");
const char* const kCreated = "2024-05-01 12:00:00";

gift::TGiftRecord RecordOf(const QString& path) {
    return gift::ParseRecord(gift::ReadRecordTail(path.toStdString()));
}

// The command-line maker, run for real; its exit status and its error output.
std::pair<int, QString> Make(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(TG_MAKER), QStringList{"make"} + args);
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

template <typename T> T* Find(QWidget& w, const QString& name) {
    T* found = w.findChild<T*>(name);
    if (!found) qFatal("no control %s", qPrintable(name));
    return found;
}

// Types into a control as a person would leave it: the whole text replaced.
void Type(MakerWindow& w, const QString& name, const QString& text) {
    QWidget* edit = Find<QWidget>(w, name);
    if (auto* memo = qobject_cast<QPlainTextEdit*>(edit)) memo->setPlainText(text);
    else if (auto* line = qobject_cast<QLineEdit*>(edit)) line->setText(text);
}

}  // namespace

class MakerWindowTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString Path(const QString& name) const { return m_dir.filePath(name); }

    // A window with the picture opened and its cut checked.
    std::unique_ptr<MakerWindow> Opened(const QString& picture) {
        auto w = std::make_unique<MakerWindow>();
        w->SetPlayerPath(TG_PLAYER);
        w->show();
        if (!w->OpenPath(picture)) qFatal("cannot open %s", qPrintable(picture));
        return w;
    }
    static bool Checked(MakerWindow& w) { return w.Document().CutChecked(); }

private slots:
    // Each case: the options of `make`, and the same settings made in the window. The
    // window's gift file and make's must hold the same record, or both refuse with the
    // same message (the window's beside the field, make's after the option's name).
    void TheFormGivesMakesRecord_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("form");  // control, text, control, text ...
        QTest::addColumn<QString>("refusal");   // the record writer's message, or empty
        QTest::addColumn<QString>("problemControl");
        const QString longest = QString(64, u'x');
        const QString tooLongLines = QString(1023, u'a') + QStringLiteral("\nb");  // CR LF: 1026
        QTest::newRow("defaults") << QStringList{} << QStringList{} << QString() << QString();
        QTest::newRow("every text")
            << QStringList{"--title", "Grandma’s garden", "--creator", "Ann & Bo", "--description",
                           "Line one\nLine two", "--opening-text", "Hello!\n\nHave fun.", "--closing-text", "Bye — ¡adiós!"}
            << QStringList{"Title", "Grandma’s garden", "Creator", "Ann & Bo", "Description", "Line one\nLine two",
                           "OpeningText", "Hello!\n\nHave fun.", "ClosingText", "Bye — ¡adiós!"}
            << QString() << QString();
        QTest::newRow("title at its limit") << QStringList{"--title", longest} << QStringList{"Title", longest}
                                            << QString() << QString();
        QTest::newRow("empty texts") << QStringList{"--opening-text", "", "--closing-text", "", "--description", ""}
                                     << QStringList{"OpeningText", "", "ClosingText", "", "Description", ""}
                                     << QString() << QString();
        QTest::newRow("cut settings") << QStringList{"--pieces", "100", "--irregularity", "12"}
                                      << QStringList{"Pieces", "100", "Irregularity", "12"} << QString() << QString();
        QTest::newRow("character outside Windows ANSI")
            << QStringList{"--creator", "Zoë ✓"} << QStringList{"Creator", "Zoë ✓"}
            << QStringLiteral("Creator: the character \"✓\" (U+2713) has no Windows ANSI form") << "CreatorProblem";
        QTest::newRow("line breaks count twice")
            << QStringList{"--opening-text", tooLongLines} << QStringList{"OpeningText", tooLongLines}
            << QStringLiteral("OpeningText is too long: 1026 characters, at most 1024 fit") << "OpeningTextProblem";
    }
    void TheFormGivesMakesRecord() {
        QFETCH(QStringList, options);
        QFETCH(QStringList, form);
        QFETCH(QString, refusal);
        QFETCH(QString, problemControl);
        auto w = Opened(kCat);
        const QString seed = QString::number(w->Document().Draft().Record.Seed);
        for (int i = 0; i + 1 < form.size(); i += 2) {
            if (auto* spin = w->findChild<QSpinBox*>(form[i])) spin->setValue(form[i + 1].toInt());
            else Type(*w, form[i], form[i + 1]);
        }
        const auto [code, err] = Make(QStringList{"--picture", kCat, "--payload-only", "-o", Path("cli.tgift"),
                                                  "--seed", seed, "--created", kCreated} + options);
        if (!refusal.isEmpty()) {
            QCOMPARE(code, 1);
            QVERIFY2(err.contains(refusal), qPrintable(err));
            QCOMPARE(Find<QLabel>(*w, problemControl)->text(), refusal);
            QVERIFY(!Find<QLabel>(*w, problemControl)->isHidden());
            QTRY_VERIFY(Checked(*w));
            QVERIFY(!Find<QPushButton>(*w, "SaveButton")->isEnabled());
            return;
        }
        QCOMPARE(code, 0);
        QTRY_VERIFY_WITH_TIMEOUT(w->Document().CanSave(), 20000);
        ModalAnswers answers;
        const double created = maker::ParseTimeOption(kCreated, "--created");
        MakerDocument::WriteFile(Path("window.tgift").toStdString(), w->Document().Draft(), created, {});
        const gift::TGiftRecord cli = RecordOf(Path("cli.tgift")), window = RecordOf(Path("window.tgift"));
        QVERIFY(cli.IsValid());
        QCOMPARE(gift::WriteRecord(window), gift::WriteRecord(cli));
        QVERIFY(answers.seen.isEmpty());
    }

    // The player's own message beside the cut, and no Save, until the cut is one it plays.
    void ARefusedCutKeepsSaveOff() {
        QImage tiny(1, 1, QImage::Format_RGB32);
        tiny.fill(Qt::darkCyan);
        QVERIFY(tiny.save(Path("tiny.jpg"), "JPEG"));
        auto w = Opened(Path("tiny.jpg"));
        for (int pieces : {36, 1}) {
            Find<QSpinBox>(*w, "Pieces")->setValue(pieces);
            const QString message =
                QStringLiteral("A picture of 1 x 1 pixels is too small to be cut into %1 pieces").arg(pieces);
            QTRY_COMPARE(Find<QLabel>(*w, "CutProblem")->text(), message);
            QVERIFY(!Find<QLabel>(*w, "CutProblem")->isHidden());
            QVERIFY(!Find<QPushButton>(*w, "SaveButton")->isEnabled());
            QVERIFY(!Find<QPushButton>(*w, "TryItButton")->isEnabled());
            QVERIFY(!w->findChild<QAction*>("FileSaveAs")->isEnabled());
            const auto [code, err] = Make({"--picture", Path("tiny.jpg"), "--pieces", QString::number(pieces),
                                           "--payload-only", "-o", Path("x.tgift")});
            QCOMPARE(code, 1);
            QVERIFY2(err.contains("the player could not play this gift: " + message), qPrintable(err));
        }
        // Another picture, one the player cuts: Save comes on, the message goes.
        QVERIFY(w->OpenPath(kCat));
        QTRY_VERIFY(w->Document().CanSave());
        QVERIFY(Find<QLabel>(*w, "CutProblem")->isHidden());
        QVERIFY(Find<QPushButton>(*w, "SaveButton")->isEnabled());
    }

    // Changes faster than the cut: only the newest settings' cut is shown.
    void TheNewestChangeWins() {
        auto w = Opened(kCat);
        QSpinBox* pieces = Find<QSpinBox>(*w, "Pieces");
        for (int n : {50, 200, 12, 300, 80}) pieces->setValue(n);
        QTRY_VERIFY(Checked(*w));
        const gift::TGiftRecord& g = w->Document().Draft().Record;
        QCOMPARE(g.PieceCount, 80);
        const maker::OutlinePreview direct = maker::PreviewOutlines(
            game::DecodePicture(w->Document().Draft().Picture), {}, w->Document().Cut(), {});
        // The outlines are drawn on a thread of their own, apart from the player's check.
        QTRY_COMPARE(Find<QLabel>(*w, "GridText")->text(), QString::fromStdString(maker::GridText(direct.Grid)));
        QVERIFY(!w->Document().Preview().isNull());
    }

    // A self-contained gift with a tune: every field comes into the form, and saving it
    // unchanged, self-contained or as a gift file, stores the same picture, tune and
    // record, the creation time aside.
    void AnOpenedGiftSavesBackTheSame() {
        const QString sample = QStringLiteral(TG_BINARY_DIR "/tools/sample-gift");
        auto w = Opened(sample);
        const gift::TGiftRecord g = RecordOf(sample);
        QCOMPARE(Find<QLineEdit>(*w, "Title")->text(), QString::fromStdString(g.Title));
        QCOMPARE(Find<QLineEdit>(*w, "Creator")->text(), QString::fromStdString(g.Creator));
        for (const char* name : {"Description", "OpeningText", "ClosingText"}) {
            const auto& info = *std::find_if(maker::TextFields().begin(), maker::TextFields().end(),
                                             [&](const auto& f) { return QLatin1String(f.RecordName) == name; });
            QCOMPARE(Find<QPlainTextEdit>(*w, name)->toPlainText(),
                     QString::fromStdString(g.*info.Member).replace("\r\n", "\n"));
        }
        QCOMPARE(Find<QSpinBox>(*w, "Pieces")->value(), int(g.PieceCount));
        QCOMPARE(Find<QSpinBox>(*w, "Irregularity")->value(), int(g.Irregularity));
        QCOMPARE(Find<QLineEdit>(*w, "Seed")->text(), QString::number(g.Seed));
        QVERIFY(Find<QPushButton>(*w, "PlayTune")->isEnabled());
        QCOMPARE(w->Document().Draft().Record.OpeningFont, g.OpeningFont);
        QCOMPARE(w->Document().Draft().Record.ClosingFont, g.ClosingFont);
        QVERIFY(!w->isWindowModified());
        QTRY_VERIFY(w->Document().CanSave());

        std::ifstream original(sample.toStdString(), std::ios::binary);
        const auto picture = gift::ReadStretch(original, g.PictureOffset, g.PictureLength);
        const auto tune = gift::ReadStretch(original, g.TuneOffset, g.TuneLength);
        for (const QString& name : {QStringLiteral("again"), QStringLiteral("again.tgift")}) {
            QVERIFY(w->SaveTo(Path(name)));
            const gift::TGiftRecord saved = RecordOf(Path(name));
            std::ifstream file(Path(name).toStdString(), std::ios::binary);
            QVERIFY(gift::ReadStretch(file, saved.PictureOffset, saved.PictureLength) == picture);
            QVERIFY(gift::ReadStretch(file, saved.TuneOffset, saved.TuneLength) == tune);
            gift::TGiftRecord expected = g;
            expected.CreatedAt = saved.CreatedAt;
            if (name.endsWith(".tgift")) {  // no player in front
                expected.PictureOffset = 0;
                expected.TuneOffset = g.PictureLength;
            }
            QCOMPARE(gift::WriteRecord(saved), gift::WriteRecord(expected));
            QCOMPARE(QFileInfo(Path(name)).isExecutable(), !name.endsWith(".tgift"));
        }
        // The gift file opens again with every field.
        MakerWindow again;
        again.show();
        QVERIFY(again.OpenPath(Path("again.tgift")));
        gift::TGiftRecord reopened = again.Document().Draft().Record;
        QCOMPARE(QByteArray::fromStdString(std::string(again.Document().Draft().Picture.begin(),
                                                        again.Document().Draft().Picture.end())),
                 QByteArray::fromStdString(std::string(picture.begin(), picture.end())));
        QVERIFY(again.Document().Draft().Tune == tune);
        reopened.CreatedAt = g.CreatedAt;
        reopened.PictureOffset = g.PictureOffset;
        reopened.TuneOffset = g.TuneOffset;
        QCOMPARE(gift::WriteRecord(reopened), gift::WriteRecord(g));
    }

    // Saving into a folder it cannot write, and onto a disk with no room: the message box
    // gives the system's reason, the old gift is as it was, nothing is left beside it.
    void AFailedSaveKeepsTheOldFile() {
        auto w = Opened(kCat);
        QTRY_VERIFY(w->Document().CanSave());
        QDir folder(Path("shelf"));
        QVERIFY(QDir().mkpath(folder.path()));
        const QString old = folder.filePath("gift.tgift");
        QFile f(old);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("the old gift");
        f.close();
        const auto unchanged = [&] {
            QFile again(old);
            return again.open(QIODevice::ReadOnly) && again.readAll() == "the old gift" &&
                   folder.entryList(QDir::Files | QDir::Hidden).size() == 1;
        };
        const auto saveFails = [&](const QString& reason, const std::function<void()>& before,
                                   const std::function<void()>& after) {
            ModalAnswers answers;
            QString shown;
            answers.Then("FailureBox", [&](QWidget* box) {
                shown = static_cast<QMessageBox*>(box)->text();
                static_cast<QDialog*>(box)->accept();
            });
            before();
            const bool saved = w->SaveTo(old);
            after();
            QVERIFY(!saved);
            QVERIFY2(shown.contains(reason), qPrintable(shown));
            QVERIFY2(unchanged(), qPrintable(folder.entryList(QDir::Files | QDir::Hidden).join(' ')));
        };

        // Read-only: as root the folder's mode would not stop the write, so the save runs
        // as another user meanwhile (the folders above it let that user through).
        const auto open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                          QFileDevice::ReadOther | QFileDevice::ExeOther;
        QVERIFY(QFile::setPermissions(m_dir.path(), open));
        QVERIFY(QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                         QFileDevice::ReadOther | QFileDevice::ExeOther));
        const bool root = geteuid() == 0;
        saveFails("Permission denied", [&] { if (root) QCOMPARE(seteuid(65534), 0); },
                  [&] { if (root) QCOMPARE(seteuid(0), 0); });
        QVERIFY(QFile::setPermissions(folder.path(), open));

        // A full disk, as the system reports a write that finds no room: the process may
        // write files of a few kilobytes only.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit before{};
        getrlimit(RLIMIT_FSIZE, &before);
        rlimit tight = before;
        tight.rlim_cur = 4096;
        saveFails("File too large", [&] { QCOMPARE(setrlimit(RLIMIT_FSIZE, &tight), 0); },
                  [&] { setrlimit(RLIMIT_FSIZE, &before); });
        QVERIFY(w->SaveTo(old));  // with room again it saves
        QVERIFY(RecordOf(old).IsValid());

        // Never over the photo the gift is made from.
        QVERIFY(QFile::copy(kCat, Path("photo.jpg")));
        auto fromPhoto = Opened(Path("photo.jpg"));
        QTRY_VERIFY(fromPhoto->Document().CanSave());
        ModalAnswers answers;
        QString shown;
        answers.Then("FailureBox", [&](QWidget* box) {
            shown = static_cast<QMessageBox*>(box)->text();
            static_cast<QDialog*>(box)->accept();
        });
        QVERIFY(!fromPhoto->SaveTo(Path("photo.jpg")));
        QVERIFY2(shown.contains("is the picture"), qPrintable(shown));
        QFile photo(Path("photo.jpg")), original(kCat);
        QVERIFY(photo.open(QIODevice::ReadOnly) && original.open(QIODevice::ReadOnly));
        QVERIFY(photo.readAll() == original.readAll());
    }

    // Every control takes the keyboard focus by Tab, and no two access keys of the window
    // are the same letter (a second one would never be reached).
    void EveryControlIsReachableByKeyboard() {
        auto w = Opened(kCat);
        for (QWidget* c : w->findChildren<QWidget*>()) {
            const bool control = qobject_cast<QAbstractButton*>(c) || qobject_cast<QLineEdit*>(c) ||
                                 qobject_cast<QAbstractSpinBox*>(c) || qobject_cast<QPlainTextEdit*>(c) ||
                                 qobject_cast<QAbstractSlider*>(c);
            if (control && !c->objectName().isEmpty() && !c->objectName().startsWith("qt_") &&
                c->window() == w.get() && !c->inherits("QScrollBar"))
                QVERIFY2(c->focusPolicy() & Qt::TabFocus, qPrintable(c->objectName()));
        }
        QMap<QChar, QString> keys;
        for (QWidget* c : w->findChildren<QWidget*>()) {
            QString text;
            if (auto* label = qobject_cast<QLabel*>(c); label && label->buddy()) text = label->text();
            else if (auto* button = qobject_cast<QAbstractButton*>(c)) text = button->text();
            const qsizetype at = text.indexOf(u'&');
            if (at < 0 || at + 1 >= text.size()) continue;
            const QChar key = text[at + 1].toLower();
            QVERIFY2(!keys.contains(key), qPrintable(text + " and " + keys.value(key) + " share Alt+" + key));
            keys.insert(key, text);
        }
        QVERIFY(keys.size() >= 15);
    }

    // The start window without an opening text closes up over its memo, as the player's
    // does: the preview is the player's own window filled by the player's own code.
    void TheStartPreviewIsThePlayers() {
        gift::TGiftRecord g = RecordOf(QStringLiteral(TG_BINARY_DIR "/tools/sample-gift"));
        const QPixmap full = RenderSplash(g, SplashKind::Opening, 1.0);
        g.OpeningText.clear();
        const QPixmap shortened = RenderSplash(g, SplashKind::Opening, 1.0);
        QCOMPARE(full.width(), 434);
        QCOMPARE(full.height() - shortened.height(), 193 + 6);
        QCOMPARE(RenderSplash(g, SplashKind::Opening, 2.0).size(), shortened.size() * 2);
    }

    // A photo over 8 megapixels: the smaller size is offered, named, and taken when chosen.
    void ALargePhotoIsOfferedSmaller() {
        QImage large(4000, 2500, QImage::Format_RGB32);
        large.fill(Qt::darkGreen);
        QVERIFY(large.save(Path("large.jpg"), "JPEG"));
        const maker::Size2 smaller = maker::ScaledDownSize(4000, 2500, MakerDocument::kQuickPixels);
        QVERIFY(std::int64_t(smaller.Width) * smaller.Height <= MakerDocument::kQuickPixels);
        MakerWindow w;
        w.show();
        ModalAnswers answers;
        answers.Then("ScaleDownBox", ModalAnswers::Click(QMessageBox::Yes));
        QVERIFY(w.OpenPath(Path("large.jpg")));
        // (A slow machine may show the progress window too.)
        const QStringList asked = answers.seen.filter(QStringLiteral("ScaleDownBox"));
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked[0].contains(QStringLiteral("%1 × %2 pixels").arg(smaller.Width).arg(smaller.Height)),
                 qPrintable(asked[0]));
        QCOMPARE(w.Document().PictureSize(), QSize(smaller.Width, smaller.Height));
        answers.Then("ScaleDownBox", ModalAnswers::Click(QMessageBox::No));
        QVERIFY(w.OpenPath(Path("large.jpg")));
        QCOMPARE(w.Document().PictureSize(), QSize(4000, 2500));
    }

    // Closing with changes asks first: Cancel keeps the window, Discard closes it.
    void UnsavedChangesAreAskedAbout() {
        auto w = Opened(kCat);
        QVERIFY(!w->isWindowModified());
        Type(*w, "Title", "A new title");
        QVERIFY(w->isWindowModified());
        ModalAnswers answers;
        answers.Then("UnsavedBox", ModalAnswers::Click(QMessageBox::Cancel));
        QVERIFY(!w->close());
        QVERIFY(w->isVisible());
        answers.Then("UnsavedBox", ModalAnswers::Click(QMessageBox::Discard));
        QVERIFY(w->close());
        QCOMPARE(answers.seen, QStringList({"UnsavedBox: The gift has changes that are not saved.",
                                            "UnsavedBox: The gift has changes that are not saved."}));
    }

    // A gift dropped on the window opens in it.
    void ADroppedGiftOpens() {
        auto w = Opened(kCat);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QStringLiteral(TG_BINARY_DIR "/tools/sample-gift"))});
        const QPoint at = w->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.get(), &drop);
        QTRY_COMPARE(Find<QLineEdit>(*w, "Title")->text(), QStringLiteral("Chelsea the cat"));
    }

    // A tune the player would refuse is refused with the player's reason, as make does.
    void ARefusedTuneGivesThePlayersReason() {
        QFile bad(Path("bad.mid"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write(QByteArray("MThd\0\0\0\6\0\0\0\1\0\x60MTrk\0\0\0\4\0\xFF\x2F\0", 26));  // no note
        bad.close();
        auto w = Opened(kCat);
        QString refusal;
        try {
            w->Document().SetTune(Path("bad.mid").toStdString());
        } catch (const std::exception& e) {
            refusal = QString::fromStdString(e.what());
        }
        QVERIFY(!refusal.isEmpty());
        QVERIFY(!w->Document().HasTune());
        const auto [code, err] = Make({"--picture", kCat, "--tune", Path("bad.mid"), "--payload-only", "-o", Path("t.tgift")});
        QCOMPARE(code, 1);
        QVERIFY2(err.contains(refusal), qPrintable(err + " / " + refusal));
    }

    // A gift's font through the font dialog's QFont and back is the same description.
    void FontsSurviveTheFontDialog() {
        const gift::TFontDescription fonts[] = {
            {0x80000008u, -13, gift::PitchDefault, 0, 0, "Arial"},
            {0x000080u, -24, gift::PitchVariable, 0, gift::StyleBold | gift::StyleItalic, "Times New Roman"},
            {0x00FF00u, -11, gift::PitchFixed, 0, gift::StyleUnderline | gift::StyleStrikeOut, "Courier New"},
        };
        for (const gift::TFontDescription& d : fonts)
            QCOMPARE(DescriptionOf(QFontOf(d), d), d);
    }
};

QTEST_MAIN(MakerWindowTest)
#include "maker_window_test.moc"
