// tests/ui/zoom_form_test.cpp — the full-screen picture: which keys close it, and what it
// asks its painter to fill.
#include <QtTest>

#include "ui/dialogs/zoom_form.h"

// Shows the full-screen picture window and checks what closes it and how often its painter runs.
// The input tests send one key or click to an exposed window and look at its visibility. The
// painter test installs a callback before showing, then compares the bitmap size it was given and
// the pixels that reach the screen.
class ZoomFormTest : public QObject {
    Q_OBJECT
private slots:
    void KeysThatWriteACharacterClose();
    void ClickCloses();
    void PainterFillsTheWholeScreenOnce();
};

void ZoomFormTest::KeysThatWriteACharacterClose() {
    struct Case {
        const char* name;
        Qt::Key key;
        bool closes;
    };
    // Esc and Enter belong with the closing keys because they carry control characters (27 and
    // 13), while arrows, Shift and F2 carry no text.
    const Case cases[] = {
        {"left arrow", Qt::Key_Left, false}, {"down arrow", Qt::Key_Down, false},
        {"shift", Qt::Key_Shift, false},     {"F2", Qt::Key_F2, false},
        {"Esc", Qt::Key_Escape, true},       {"Enter", Qt::Key_Return, true},
        {"space", Qt::Key_Space, true},      {"a letter", Qt::Key_Q, true},
    };
    for (const Case& c : cases) {
        ZoomForm zoom;
        zoom.show();
        QVERIFY(QTest::qWaitForWindowExposed(&zoom));
        QTest::keyClick(&zoom, c.key);
        QVERIFY2(zoom.isVisible() != c.closes, c.name);
    }
}

void ZoomFormTest::ClickCloses() {
    ZoomForm zoom;
    zoom.show();
    QVERIFY(QTest::qWaitForWindowExposed(&zoom));
    QTest::keyClick(&zoom, Qt::Key_Right);
    QVERIFY(zoom.isVisible());
    QTest::mouseClick(&zoom, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!zoom.isVisible());
}

void ZoomFormTest::PainterFillsTheWholeScreenOnce() {
    ZoomForm zoom;
    int calls = 0;
    QSize seen;
    zoom.SetPainter([&](gfx::Bitmap32& box) {
        ++calls;
        seen = QSize(box.Width(), box.Height());
        box.SetPixel(box.Width() / 2, box.Height() / 2, 0x00FF8000);
    });
    zoom.show();
    QVERIFY(QTest::qWaitForWindowExposed(&zoom));
    const QRect screen = zoom.screen()->geometry();
    QCOMPARE(zoom.geometry(), screen);
    const QImage shown = zoom.grab().toImage();
    QCOMPARE(calls, 1);
    // The painter's bitmap is measured in device pixels: at a ratio of 2, a 1920 x 1080 screen
    // geometry needs 3840 x 2160.
    QCOMPARE(seen, screen.size() * zoom.devicePixelRatioF());
    QCOMPARE(shown.pixel(shown.width() / 2, shown.height() / 2), qRgb(0xFF, 0x80, 0x00));
    // The callback set only the middle pixel, so the corner shows that whatever the painter leaves
    // alone comes out black.
    QCOMPARE(shown.pixel(0, 0), qRgb(0, 0, 0));
    zoom.repaint();
    QCOMPARE(calls, 1);  // the picture is drawn once per opening, not at every paint
}

QTEST_MAIN(ZoomFormTest)
#include "zoom_form_test.moc"
