// tests/ui/main_form_sound_test.cpp — the main window's sounds and the gift's tune.
//
// Where what is heard matters, the player plays into SDL's disk audio driver and the
// test reads back the samples written (the main window opens the output when it is
// created and closes it when it is destroyed, so each player makes one whole file).
// Where only the windows' answers matter, the silent dummy driver is used, and a driver
// that cannot open stands for a machine without any audio device.
#include <QCheckBox>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

#include "disk_output.h"
#include "game/gift_fixture.h"
#include "pieces/geometry.h"
#include "tune_fixtures.h"
#include "ui/order_boxes.h"
#include "ui/dialogs/order_dlg.h"
#include "ui/player_fixture.h"

using tg_test::ModalAnswers;
using tg_test::Player;
using namespace testing_audio;

namespace {

const QString kNoMusic = "InformBox: No music was included in this jigsaw gift file.";
constexpr double kClickSeconds = 1010 / 11025.0;     // the join click's data at its rate
constexpr double kFanfareSeconds = 82303 / 22050.0;  // and the completion fanfare's

// True when the stretch lasts as long as an effect of `seconds` (its last milliseconds
// fade out below one 8-bit step).
bool LastsAbout(const Span& s, double seconds) {
    return s.Length() > 0.9 * seconds && s.Length() < seconds + 0.01;
}

// The audio driver SDL opens the next output with.
void UseDriver(const char* name) { qputenv("SDL_AUDIODRIVER", name); }

// A payload-only gift of the cat picture with these tune bytes (none when empty).
std::unique_ptr<fixture::TempFile> CatGift(const fixture::Bytes& tune) {
    const fixture::Bytes picture = fixture::ReadFile(TG_ASSETS_DIR "/cat.jpg");
    return std::make_unique<fixture::TempFile>(fixture::MakeGift(picture, tune, fixture::SampleRecord()));
}

void StartOn(Player& p, const fixture::TempFile& gift) { p.Start(QString::fromStdString(gift.Path())); }

// Closes and destroys the player's windows, which closes the audio output: after this
// every sample is in the disk driver's file.
void EndPlayer(Player& p) {
    p.Close();
    delete p.form;
    p.form = nullptr;
}

// Drags a piece with the mouse onto its place beside one of its grid neighbours and
// lets go there. False when no piece offers such a drag inside the play area.
bool DragOntoANeighbour(QWidget* box, TJigsaw& game) {
    const int cols = game.FCols, count = game.FPieceCount;
    for (int y = 5; y < game.FBoardHeight; y += 7) {
        for (int x = 5; x < game.FBoardWidth; x += 7) {
            const TFormPiece* p = game.PieceAt(x, y, true);
            if (!p) continue;
            const int i = p->FIndex;
            for (int n : {i - cols, i + cols, i % cols ? i - 1 : -1, (i + 1) % cols ? i + 1 : -1}) {
                if (n < 0 || n >= count) continue;
                const gfx::Point e = ExpectedPosition(*game.FPieces[std::size_t(n)], *p);
                const QPoint from(x, y), to = from + QPoint(e.X - p->FLeft, e.Y - p->FTop);
                if (!box->rect().contains(to)) continue;
                QTest::mousePress(box, Qt::LeftButton, {}, from);
                QTest::mouseMove(box, from);  // the first move takes hold of the piece
                QTest::mouseMove(box, (from + to) / 2);
                QTest::mouseMove(box, to);
                QTest::mouseRelease(box, Qt::LeftButton, {}, to);
                return true;
            }
        }
    }
    return false;
}

}  // namespace

class MainFormSound : public QObject {
    Q_OBJECT
private slots:
    // A join dragged with the mouse is heard as one click of its own length while Sound
    // is on, and not at all while it is off; switching Sound on is heard as a click too.
    void AJoinClicksWhileSoundIsOn_data() {
        QTest::addColumn<QStringList>("switches");
        QTest::addColumn<int>("clicks");
        QTest::newRow("sound on") << QStringList{} << 1;
        QTest::newRow("sound off") << QStringList{"Sound"} << 0;
        QTest::newRow("off, then on again") << QStringList{"Sound", "Sound"} << 2;
    }
    void AJoinClicksWhileSoundIsOn() {
        QFETCH(QStringList, switches);
        QFETCH(int, clicks);
        UseDriver("disk");
        const auto gift = CatGift({});  // no tune: nothing else is heard
        DiskCapture capture(std::string("join-") + QTest::currentDataTag());
        Player p;
        StartOn(p, *gift);
        QTRY_VERIFY_WITH_TIMEOUT(p.Playing(), 10000);
        QVERIFY(capture.WaitForMore(0.2));
        const double before = capture.SecondsWritten();
        for (const QString& item : switches) {
            p.form->RunItem(item);
            QVERIFY(capture.WaitForMore(0.3));  // each click has ended before the next sound
        }
        QVERIFY(DragOntoANeighbour(p.form->findChild<QWidget*>("PaintBox1"), p.Game()));
        QCOMPARE(int(p.Game().FJoinedCount), 2);
        QVERIFY(capture.WaitForMore(0.5));
        EndPlayer(p);

        const DiskAudio audio = capture.Read();
        const auto spans = Sounding(audio);
        QCOMPARE(spans.size(), std::size_t(clicks));
        for (const Span& s : spans) {
            QVERIFY(s.Start >= before);
            QVERIFY2(LastsAbout(s, kClickSeconds), qPrintable(QString("sounded %1 s").arg(s.Length())));
        }
        QVERIFY(audio.Seconds(audio.Frames()) > before + 0.5);
    }

    // Completing the puzzle (here the solver does it, each of its joins a click but the
    // last) sounds the fanfare, whole, before the congratulations.
    void CompletionSoundsTheFanfare() {
        UseDriver("disk");
        const auto gift = CatGift({});
        DiskCapture capture("fanfare");
        Player p;
        StartOn(p, *gift);
        QTRY_VERIFY_WITH_TIMEOUT(p.Playing(), 10000);
        p.answers.Then("CongratsDlg", ModalAnswers::Accept);
        p.answers.Then("ZoomForm", ModalAnswers::Reject);
        QTimer::singleShot(0, p.form, [&p] { p.form->RunItem("Solve2"); });
        QTRY_VERIFY_WITH_TIMEOUT(p.answers.Done(), 60000);
        QCOMPARE(p.Game().FJoinedCount, p.Game().FPieceCount);
        QVERIFY(capture.WaitForMore(kFanfareSeconds + 0.5));
        EndPlayer(p);

        // The solver's clicks come so fast that they run together; the fanfare follows
        // at the next tick, and only a click ended within 30 ms of it would join it.
        const auto spans = Sounding(capture.Read());
        QVERIFY(spans.size() >= 2);
        const double last = spans.back().Length();
        QVERIFY2(last > 0.9 * kFanfareSeconds && last < kFanfareSeconds + kClickSeconds + 0.03,
                 qPrintable(QString("the last sound lasted %1 s").arg(last)));
    }

    // Printing the order form sounds the fanfare even while Sound is off.
    void PrintingTheOrderFormSoundsTheFanfareWithSoundOff() {
        UseDriver("disk");
        QTemporaryDir folder;
        const auto gift = CatGift({});
        DiskCapture capture("order");
        BoxRecorder boxes;  // the thank-you box
        Player p;
        StartOn(p, *gift);
        QTRY_VERIFY_WITH_TIMEOUT(p.Playing(), 10000);
        p.form->RunItem("Sound");
        QVERIFY(!p.Item("Sound")->isChecked());
        p.answers.Then("OrderDlg", [&folder](QWidget* w) {
            auto* form = static_cast<OrderDlg*>(w);
            form->Printer().setOutputFileName(folder.filePath("order.pdf"));
            for (const char* field : {"Name", "Address", "City", "Zip", "Country", "Email", "Source"})
                form->findChild<QLineEdit*>(field)->setText("x");
            form->findChild<QCheckBox*>("CheckBox3")->click();
            form->findChild<QPushButton*>("PrintBtn")->click();
        });
        QVERIFY(capture.WaitForMore(0.2));
        const double before = capture.SecondsWritten();
        p.form->RunItem("HelpOrderItem");
        QVERIFY(p.answers.Done());
        QVERIFY2(QFile::exists(folder.filePath("order.pdf")),
                 qPrintable(boxes.Texts().join(" / ") + " | " + p.answers.seen.join(" / ")));
        QVERIFY(capture.WaitForMore(kFanfareSeconds + 0.5));
        EndPlayer(p);

        const auto spans = Sounding(capture.Read());
        QCOMPARE(spans.size(), std::size_t(1));
        QVERIFY(spans[0].Start >= before);
        QVERIFY2(LastsAbout(spans[0], kFanfareSeconds), qPrintable(QString("sounded %1 s").arg(spans[0].Length())));
    }

    // The tune starts when the user leaves the start window and, each time it has played
    // to its end, at once again; switching Music off silences it for good. In real time,
    // so that the pause between two passes is what a listener would hear.
    void TheTuneLoopsUntilMusicIsSwitchedOff() {
        const double length = 0.75;  // three notes of a quarter second
        UseDriver("disk");
        const QByteArray fast = qgetenv("SDL_DISKAUDIODELAY");
        qputenv("SDL_DISKAUDIODELAY", "23");
        auto restore = qScopeGuard([&] { qputenv("SDL_DISKAUDIODELAY", fast); });
        const auto gift = CatGift(OrganTune({60, 64, 67}, 0.25));
        DiskCapture capture("tune");
        Player p;
        StartOn(p, *gift);
        QTRY_VERIFY_WITH_TIMEOUT(p.Playing(), 10000);
        QVERIFY(p.Item("Music")->isChecked());
        const double started = capture.SecondsWritten();  // the tune has been started
        QVERIFY(capture.WaitForMore(3 * length));
        p.form->RunItem("Music");
        QVERIFY(!p.Item("Music")->isChecked());
        QVERIFY(!p.form->findChild<QToolButton*>("SpeedMusic")->isChecked());
        // What was written before the stop, give or take a buffer on its way to the file.
        const double stoppedAt = capture.SecondsWritten() + 0.1;
        QVERIFY(capture.WaitForMore(2 * length));
        EndPlayer(p);

        const DiskAudio audio = capture.Read();
        // From its start to the stop the tune sounds with no pause of 0.3 s: each pass
        // follows the one before as soon as it has played its length.
        const auto spans = Sounding(audio, 128, 0.3);
        QCOMPARE(spans.size(), std::size_t(1));
        QVERIFY(spans[0].Start < started + 0.1);
        QVERIFY2(spans[0].End > stoppedAt - 0.25,
                 qPrintable(QString("sounded %1 s to %2 s, stopped at %3 s")
                                .arg(spans[0].Start).arg(spans[0].End).arg(stoppedAt)));
        QCOMPARE(PeakAfter(audio, stoppedAt), 0);
        QVERIFY(audio.Seconds(audio.Frames()) > stoppedAt + 1.5 * length);  // and it stayed silent
    }

    // A gift without a tune starts with Music unchecked but usable; checking it says
    // there is no music and unchecks it again.
    void AGiftWithoutATuneSaysSoWhenMusicIsChecked() {
        UseDriver("dummy");
        const auto gift = CatGift({});
        Player p;
        StartOn(p, *gift);
        QTRY_VERIFY_WITH_TIMEOUT(p.Playing(), 10000);
        QAction* music = p.Item("Music");
        QVERIFY(!music->isChecked());
        QVERIFY(music->isEnabled());
        QCOMPARE(p.answers.seen, QStringList{"SplashForm"});  // nothing said at the start
        p.answers.Then("InformBox", ModalAnswers::Click(QMessageBox::Ok));
        p.form->RunItem("Music");
        QVERIFY(p.answers.Done());
        QCOMPARE(p.answers.seen.count(kNoMusic), 1);
        QVERIFY(!music->isChecked());
        QVERIFY(!p.form->findChild<QToolButton*>("SpeedMusic")->isChecked());
        QVERIFY(music->isEnabled());
    }

    // A tune whose bytes are not a MIDI file: the error box says why when the tune should
    // start, and play goes on.
    void AGarbageTuneReachesTheErrorBoxAndPlayGoesOn() {
        UseDriver("dummy");
        const std::string text = "This is not a tune at all, only a sentence.";
        const auto gift = CatGift(fixture::Bytes(text.begin(), text.end()));
        Player p;
        StartOn(p, *gift);
        p.answers.Then("ErrorBox", ModalAnswers::Click(QMessageBox::Ok));
        QTRY_VERIFY_WITH_TIMEOUT(p.Playing(), 10000);
        QCOMPARE(p.answers.seen,
                 (QStringList{"SplashForm", "ErrorBox: The gift's tune cannot be played. It is not a MIDI file."}));
        QVERIFY(p.form->Started());
        const int elapsed = p.Game().ElapsedSeconds;
        QTRY_VERIFY_WITH_TIMEOUT(p.Game().ElapsedSeconds > elapsed, 3000);  // the clock runs on
    }

    // Without an audio device Music and SpeedMusic are off and disabled from the first
    // show on, even for a gift with a tune, and nothing is said.
    void WithoutAnAudioDeviceMusicIsOffFromTheFirstShow() {
        UseDriver("no-such-driver");
        Player p;
        p.Start();
        auto* speedMusic = p.form->findChild<QToolButton*>("SpeedMusic");
        auto musicIsOff = [&] {
            return !p.Item("Music")->isChecked() && !p.Item("Music")->isEnabled() &&
                   !speedMusic->isChecked() && !speedMusic->isEnabled();
        };
        QVERIFY(musicIsOff());
        QTRY_VERIFY_WITH_TIMEOUT(p.Playing(), 10000);
        QVERIFY(musicIsOff());
        QVERIFY(!p.Game().TuneFileName().empty());
        QTest::qWait(100);
        QCOMPARE(p.answers.seen, QStringList{"SplashForm"});
    }
};

QTEST_MAIN(MainFormSound)
#include "main_form_sound_test.moc"
