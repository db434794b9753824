// tests/ui/prompt_boxes_test.cpp — every message box of the order form and the web link
// shows the program's own glyphs on its buttons, never the platform's bitmaps.
#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include "ui/kit/dialog_kit.h"
#include "ui/kit/prompt_boxes.h"

namespace {

// Opens each kind of message box in turn and compares the icon on its button with the picture that
// the glyph's name leads to. Show holds the test until the box is closed, so the look at the
// button and the click that ends the box both happen in a timer callback. Both icons are rendered
// at 16 by 16 so that the images can be compared pixel by pixel.
QImage Glyph(const QIcon& icon) { return icon.pixmap(QSize(16, 16)).toImage(); }

}  // namespace

class PromptBoxesTest : public QObject {
    Q_OBJECT
private slots:
    void EveryBoxWearsTheProgramsGlyphs() {
        using promptbox::Kind;
        struct Case {
            Kind kind;
            const char* name;
            QMessageBox::StandardButton button;
            const char* glyph;
        };
        const Case cases[] = {
            {Kind::Plain, "plain", QMessageBox::Ok, "ok"},
            {Kind::Information, "information", QMessageBox::Ok, "ok"},
            {Kind::Question, "question", QMessageBox::No, "no"},
            {Kind::Error, "error", QMessageBox::Ok, "ok"},
        };
        for (const Case& c : cases) {
            QImage shown;
            // Queued before Show, because the box's own event loop is what runs it. If no message
            // box is the active modal widget, shown stays null and the first check below reports
            // the kind.
            QTimer::singleShot(0, [&shown, &c] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box) return;
                shown = Glyph(box->button(c.button)->icon());
                box->button(c.button)->click();
            });
            promptbox::Show(nullptr, c.kind, QStringLiteral("Some text"));
            QVERIFY2(!shown.isNull(), c.name);
            QVERIFY2(shown == Glyph(QIcon(dialogs::ArtPath(QString::fromLatin1(c.glyph)))), c.name);
        }
    }
};

QTEST_MAIN(PromptBoxesTest)
#include "prompt_boxes_test.moc"
