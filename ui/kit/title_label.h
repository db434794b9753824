// ui/kit/title_label.h — the big titles drawn twice: a white copy under a coloured one that
// sits a pixel off it, so the title looks raised from its panel.
#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPoint>
#include <QRect>

namespace dialogs {

// Makes the pair as two transparent labels, `shadowName` in white at `at` and `name` in
// `colour` at `at + offset`, both `width` wide and aligned as `align`.
void MakeShadowedTitle(QWidget* parent, const QString& shadowName, const QString& name,
                       const QString& text, const QFont& font, const QColor& colour,
                       QPoint at, QPoint offset, int width, Qt::Alignment align);

}  // namespace dialogs
