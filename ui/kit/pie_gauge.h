// ui/kit/pie_gauge.h — a progress bar drawn as a pie: a disc that fills clockwise from twelve
// o'clock, with the percentage written across it.
//
// It is a QProgressBar, so whoever sets a progress bar's value by the control's name sets
// this one too (the game sets the solve dialog's "Gauge1" to the solved percentage).
#pragma once

#include <QColor>
#include <QProgressBar>

class PieGauge : public QProgressBar {
    Q_OBJECT
public:
    explicit PieGauge(QWidget* parent = nullptr);
    void SetForeColor(const QColor& colour) { m_fore = colour; update(); }
    void SetBackColor(const QColor& colour) { m_back = colour; update(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fore;
    QColor m_back;
};
