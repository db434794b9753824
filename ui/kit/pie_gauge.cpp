// ui/kit/pie_gauge.cpp — the pie-shaped progress display.
#include "ui/kit/pie_gauge.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

// Computes the filled angle from the bar's value on each paint and layers the picture: background
// disc, wedge, rim, then the label in two colours. The constructor's range of 0 to 100 lets the
// value serve directly as the percentage, and the colour setters repaint.
PieGauge::PieGauge(QWidget* parent)
    : QProgressBar(parent), m_fore(0x00, 0x80, 0x80), m_back(palette().color(QPalette::Button)) {
    setRange(0, 100);
    setValue(0);
    setTextVisible(true);
}

void PieGauge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), palette().color(QPalette::Window));
    const int side = std::min(width(), height()) - 4;
    if (side <= 0) return;
    const QRectF disc((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    // Qt counts pie angles in sixteenths of a degree, so a value of 25 gives 25 * 5760 / 100 =
    // 1440, a quarter turn. The 64-bit product cannot overflow on a wide range.
    const int span = maximum() > minimum()
                         ? int(std::int64_t(value() - minimum()) * 360 * 16 / (maximum() - minimum()))
                         : 0;
    p.setPen(QPen(palette().color(QPalette::Dark), 1));
    p.setBrush(m_back);
    p.drawEllipse(disc);
    if (span > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(m_fore);
        if (span >= 360 * 16) p.drawEllipse(disc);
        else p.drawPie(disc, 90 * 16, -span);  // clockwise from twelve o'clock
        // The wedge covers the inner part of the rim, so the rim is drawn again.
        p.setPen(QPen(palette().color(QPalette::Dark), 1));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(disc);
    }
    if (isTextVisible()) {
        // Black on the light part, white on the filled part, as the text crosses the pie.
        const QString label = QStringLiteral("%1%").arg(value());
        // The wedge once more as a clip path; arcTo takes whole degrees, hence the division by 16.
        QPainterPath filled;
        filled.moveTo(disc.center());
        filled.arcTo(disc, 90, -span / 16.0);
        filled.closeSubpath();
        p.setPen(Qt::black);
        p.drawText(rect(), Qt::AlignCenter, label);
        if (span > 0) {
            p.save();
            p.setClipPath(filled);
            p.setPen(Qt::white);
            p.drawText(rect(), Qt::AlignCenter, label);
            p.restore();
        }
    }
}
