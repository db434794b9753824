// ui/kit/prompt_boxes.cpp — the real boxes, or the answers a test gave in their place.
#include "ui/kit/prompt_boxes.h"

#include <QFileDialog>
#include <QMessageBox>

#include "ui/kit/dialog_kit.h"
#include "ui/kit/maker_info.h"

namespace promptbox {
namespace {

// Each request first looks for an installed answer function and, finding none, builds a Qt dialog
// on the stack and runs it modally. The two answer functions live in function-local statics,
// shared by the whole program, and stay until they are set again.
std::function<bool(const Box&)>& BoxAnswerer() {
    static std::function<bool(const Box&)> answer;
    return answer;
}

std::function<QString(const QString&)>& FileAnswerer() {
    static std::function<QString(const QString&)> answer;
    return answer;
}

}  // namespace

bool Show(QWidget* parent, Kind kind, const QString& text) {
    // Returns before any widget exists, and the function's answer is passed on for every kind, so
    // even an Error can yield false here.
    if (BoxAnswerer()) return BoxAnswerer()(Box{kind, text});
    const QString product = QString::fromUtf8(maker::kProduct);
    switch (kind) {
        case Kind::Plain: {
            QMessageBox box(QMessageBox::NoIcon, product, text, QMessageBox::Ok, parent);
            dialogs::DressMessageBox(box, QString());  // no picture, but our OK glyph
            box.exec();
            return true;
        }
        case Kind::Information: {
            QMessageBox box(QMessageBox::Information, QObject::tr("Information"), text, QMessageBox::Ok, parent);
            dialogs::DressMessageBox(box, QStringLiteral("information"));
            box.exec();
            return true;
        }
        case Kind::Question: {
            QMessageBox box(QMessageBox::Question, QObject::tr("Confirm"), text,
                            QMessageBox::Yes | QMessageBox::No, parent);
            box.setDefaultButton(QMessageBox::Yes);
            dialogs::DressMessageBox(box, QStringLiteral("question"));
            // Closing the box with Escape counts as No, so it gives false.
            return box.exec() == QMessageBox::Yes;
        }
        case Kind::Error: {
            QMessageBox box(QMessageBox::Critical, product, text, QMessageBox::Ok, parent);
            dialogs::DressMessageBox(box, QStringLiteral("error"));
            box.exec();
            return true;
        }
    }
    // Reached only if kind holds a value outside the enumeration.
    return true;
}

QString AskSaveFileName(QWidget* parent, const QString& caption, const QString& proposed,
                        const QString& filter, const QString& suffix) {
    // The function gets just the caption, and its answer is returned as it is, without the suffix
    // added.
    if (FileAnswerer()) return FileAnswerer()(caption);
    QFileDialog dialog(parent, caption, proposed, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // With the suffix "txt", a typed "order" comes back as "order.txt".
    dialog.setDefaultSuffix(suffix);
    dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

// An empty std::function tests as false, which is what sends Show back to the real box.
void SetBoxAnswerer(std::function<bool(const Box&)> answer) { BoxAnswerer() = std::move(answer); }

void SetFileAnswerer(std::function<QString(const QString&)> answer) {
    FileAnswerer() = std::move(answer);
}

}  // namespace promptbox
