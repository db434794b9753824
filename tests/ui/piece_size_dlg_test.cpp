// tests/ui/piece_size_dlg_test.cpp — the piece scale: a refused scale snaps back to the last
// one that drew, Cancel leaves the bar where the user put it, the preview shows the sample.
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include "ui/dialogs/piece_size_dlg.h"

namespace {

constexpr std::uint32_t kRed = 0x00FF0000;

// A preview that accepts scales up to `largest` percent, as the sample piece of a picture
// whose pieces outgrow the limit above that scale; it marks the canvas where it draws.
struct FakePreview {
    int largest = 200;
    std::vector<int> asked;
    bool operator()(gfx::Bitmap32& canvas, int percent) {
        asked.push_back(percent);
        if (percent > largest) return false;
        canvas.SetPixel(10, 10, kRed);
        return true;
    }
};

int RedPixels(const gfx::Bitmap32& canvas) {
    int n = 0;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) n += canvas.Pixel(x, y) == kRed;
    return n;
}

}  // namespace

class PieceSizeDlgTest : public QObject {
    Q_OBJECT
private slots:
    void RefusedScaleSnapsBackToTheLastThatDrew();
    void CancelLeavesTheBarWhereItWas();
    void RefusedOpeningScaleLeavesThePreviewEmpty();
};

void PieceSizeDlgTest::RefusedScaleSnapsBackToTheLastThatDrew() {
    PieceSizeDlg dialog;
    FakePreview preview;
    dialog.SetPreview(std::ref(preview));
    auto* bar = dialog.findChild<QScrollBar*>("ScrollBarScale");
    auto* label = dialog.findChild<QLabel*>("LabelScale");
    QVERIFY(bar && label);
    dialog.show();
    QCOMPARE(label->text(), QString("100%"));

    struct Step {
        int moveTo;
        int rests;
    };
    // 300 and 250 are refused: the bar goes back to the last scale that drew each time.
    const Step steps[] = {{150, 150}, {300, 150}, {200, 200}, {250, 200}, {10, 10}};
    for (const Step& s : steps) {
        bar->setValue(s.moveTo);
        QCOMPARE(bar->value(), s.rests);
        QCOMPARE(dialog.Scale(), s.rests);
        QCOMPARE(dialog.LastGoodScale(), s.rests);
        QCOMPARE(label->text(), QString("%1%").arg(s.rests));
        QCOMPARE(RedPixels(dialog.PreviewImage()), 1);  // the restored scale is drawn again
    }
    // The refused scale was tried, then the restored one drawn.
    QVERIFY(std::find(preview.asked.begin(), preview.asked.end(), 300) != preview.asked.end());
}

void PieceSizeDlgTest::CancelLeavesTheBarWhereItWas() {
    PieceSizeDlg dialog;
    FakePreview preview;
    dialog.SetPreview(std::ref(preview));
    dialog.show();
    dialog.SetScale(170);
    dialog.findChild<QPushButton*>("CancelBtn")->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());

    dialog.show();
    QCOMPARE(dialog.Scale(), 170);
    QCOMPARE(dialog.findChild<QLabel*>("LabelScale")->text(), QString("170%"));
    dialog.findChild<QPushButton*>("OKBtn")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.Scale(), 170);
}

void PieceSizeDlgTest::RefusedOpeningScaleLeavesThePreviewEmpty() {
    // The scale the dialog opens with is not checked again: a new picture may refuse it,
    // and then the preview stays empty while the bar stays put.
    PieceSizeDlg dialog;
    FakePreview preview;
    preview.largest = 1000;
    dialog.SetPreview(std::ref(preview));
    dialog.SetScale(280);
    preview.largest = 200;
    dialog.show();
    QCOMPARE(dialog.Scale(), 280);
    QCOMPARE(RedPixels(dialog.PreviewImage()), 0);
    QCOMPARE(dialog.findChild<QLabel*>("LabelScale")->text(), QString("280%"));
}

QTEST_MAIN(PieceSizeDlgTest)
#include "piece_size_dlg_test.moc"
