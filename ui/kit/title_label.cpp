// ui/kit/title_label.cpp — the raised titles of the start window, about box and congratulations.
#include "ui/kit/title_label.h"

#include "ui/kit/dialog_kit.h"

namespace dialogs {

// Builds both labels through one lambda, so they share text, font, size and alignment and differ
// only in name, colour and position. The parent owns them, and the coloured one is raised last to
// lie on top.
void MakeShadowedTitle(QWidget* parent, const QString& shadowName, const QString& name,
                       const QString& text, const QFont& font, const QColor& colour,
                       QPoint at, QPoint offset, int width, Qt::Alignment align) {
    // Two pixels more than the font's line height, so the title has room for one line.
    const int height = QFontMetrics(font).height() + 2;
    auto make = [&](const QString& objectName, const QColor& c, QPoint where) {
        QLabel* label = MakeLabel(parent, objectName, text, QRect(where, QSize(width, height)));
        label->setFont(font);
        label->setAlignment(align);
        label->setAttribute(Qt::WA_TranslucentBackground);
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, c);
        label->setPalette(pal);
        return label;
    };
    make(shadowName, Qt::white, at);
    make(name, colour, at + offset)->raise();
}

}  // namespace dialogs
