// tests/ui/overlay_form_test.cpp — the picture window: its close box and Esc report that
// Picture must be unchecked (hiding it from the menu does not), and it snaps to the picture's shape.
#include <QtTest>

#include "ui/dialogs/overlay_form.h"

class OverlayFormTest : public QObject {
    Q_OBJECT
private slots:
    void CloseBoxReportsHidingDoesNot();
    void ClientSnapsToThePictureProportions();
};

void OverlayFormTest::CloseBoxReportsHidingDoesNot() {
    OverlayForm overlay;
    QSignalSpy closed(&overlay, &OverlayForm::closedByUser);
    overlay.show();
    overlay.hide();  // Picture unchecked from the menu
    QCOMPARE(closed.count(), 0);
    overlay.show();
    overlay.close();  // the close box
    QVERIFY(!overlay.isVisible());
    QCOMPARE(closed.count(), 1);
    overlay.show();
    QVERIFY(QTest::qWaitForWindowExposed(&overlay));
    QTest::keyClick(&overlay, Qt::Key_Escape);  // any way the user closes it
    QVERIFY(!overlay.isVisible());
    QCOMPARE(closed.count(), 2);
    overlay.close();  // already closed: nothing more to report
    QCOMPARE(closed.count(), 2);
}

void OverlayFormTest::ClientSnapsToThePictureProportions() {
    // A picture of 400 x 100: the painter answers the largest 4:1 box that fits.
    OverlayForm overlay;
    overlay.SetPainter([](gfx::Bitmap32& box) {
        const int w = std::min(box.Width(), box.Height() * 4);
        return gfx::Point{w, w / 4};
    });
    overlay.FitClientHeight(400, 100);
    QCOMPARE(overlay.height(), overlay.width() / 4);
    overlay.show();
    QVERIFY(QTest::qWaitForWindowExposed(&overlay));
    overlay.resize(300, 200);  // the user drags the border
    QTRY_COMPARE(overlay.size(), QSize(300, 75));
}

QTEST_MAIN(OverlayFormTest)
#include "overlay_form_test.moc"
