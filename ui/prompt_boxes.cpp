// ui/prompt_boxes.cpp — the real boxes, or the answers a test gave in their place.
#include "ui/prompt_boxes.h"

#include <QFileDialog>
#include <QMessageBox>

#include "ui/maker_info.h"

namespace promptbox {
namespace {

// Shows message boxes and the save dialog, or lets an installed function answer in their place.
// Both answerers live in function-local statics, so they are shared by the whole program and stay
// until replaced.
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
    // Tested before a box is made, so an answered prompt never waits for a user.
    if (BoxAnswerer()) return BoxAnswerer()(Box{kind, text});
    const QString product = QString::fromUtf8(maker::kProduct);
    switch (kind) {
        case Kind::Plain:
            QMessageBox(QMessageBox::NoIcon, product, text, QMessageBox::Ok, parent).exec();
            return true;
        case Kind::Information:
            QMessageBox::information(parent, QObject::tr("Information"), text);
            return true;
        case Kind::Question:
            // Only a question can give false here: No or Escape does, while the other kinds return
            // true once closed.
            return QMessageBox::question(parent, QObject::tr("Confirm"), text,
                                         QMessageBox::Yes | QMessageBox::No,
                                         QMessageBox::Yes) == QMessageBox::Yes;
        case Kind::Error:
            QMessageBox::critical(parent, product, text);
            return true;
    }
    return true;
}

QString AskSaveFileName(QWidget* parent, const QString& caption, const QString& proposed,
                        const QString& filter) {
    // The answerer sees just the caption, not the proposed name or filter.
    if (FileAnswerer()) return FileAnswerer()(caption);
    return QFileDialog::getSaveFileName(parent, caption, proposed, filter);
}

// Setting an empty function brings the real boxes back.
void SetBoxAnswerer(std::function<bool(const Box&)> answer) { BoxAnswerer() = std::move(answer); }

void SetFileAnswerer(std::function<QString(const QString&)> answer) {
    FileAnswerer() = std::move(answer);
}

}  // namespace promptbox
