// ui/kit/paint_box.h — a paint box: a plain widget its window paints (PaintBox1).
//
// The window gives it the paint handler; the box covers itself completely in it.
#pragma once

#include <QWidget>
#include <functional>
#include <utility>

namespace kit {

class PaintBox : public QWidget {
public:
    using Paint = std::function<void(QWidget& box)>;
    PaintBox(QWidget* parent, const QString& name, Paint paint) : QWidget(parent), m_paint(std::move(paint)) {
        setObjectName(name);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override { m_paint(*this); }

private:
    Paint m_paint;
};

}  // namespace kit
