// ui/kit/control_style.cpp — texts, colours, fonts and hiding, as a gift asks for them.
#include "ui/kit/control_style.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <algorithm>
#include <cmath>

#include "ui/kit/qt_colour.h"
#include "ui/kit/qt_text.h"

namespace controls {
// Applies text, background and font settings to a plain QWidget, finding its kind by cast where
// the setter differs. A widget of another kind keeps its text, without an error. Colour and font
// each edit a copy of the current palette in separate roles, so they can be called in either
// order.
void SetText(QWidget& w, std::string_view text) {
    const QString s = QtText(text);
    if (auto* label = qobject_cast<QLabel*>(&w)) label->setText(s);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(&w)) memo->setPlainText(s);
    else if (auto* rich = qobject_cast<QTextEdit*>(&w)) rich->setPlainText(s);
    else if (auto* edit = qobject_cast<QLineEdit*>(&w)) edit->setText(s);
    else if (auto* button = qobject_cast<QAbstractButton*>(&w)) button->setText(s);
}

void SetColour(QWidget& w, std::uint32_t rgb) {
    QPalette p = w.palette();
    p.setColor(QPalette::Base, ToQColor(rgb));
    p.setColor(QPalette::Window, ToQColor(rgb));
    w.setPalette(p);
    // Without this a label would not paint its own Window colour and its parent would show
    // through.
    w.setAutoFillBackground(true);
}

// Height 12 gives 10 pixels, -12 gives 12, and 0 keeps the widget's present size; an empty name
// keeps its family.
void SetFont(QWidget& w, const ControlFont& style) {
    QFont font = w.font();
    if (!style.Name.empty()) font.setFamily(QString::fromStdString(style.Name));
    // Negative heights are character heights; positive ones are cell heights, of which
    // the character takes about five sixths.
    if (style.Height < 0) font.setPixelSize(-style.Height);
    else if (style.Height > 0) font.setPixelSize(std::max(1, int(std::lround(style.Height * 5.0 / 6.0))));
    if (style.Pitch == 2) font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(style.Pitch == 2);
    font.setBold(style.Bold);
    font.setItalic(style.Italic);
    font.setUnderline(style.Underline);
    font.setStrikeOut(style.StrikeOut);
    w.setFont(font);
    QPalette p = w.palette();
    // Edits and memos draw with Text, labels with WindowText.
    p.setColor(QPalette::Text, ToQColor(style.Colour));
    p.setColor(QPalette::WindowText, ToQColor(style.Colour));
    w.setPalette(p);
}

}  // namespace controls
