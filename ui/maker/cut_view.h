// ui/maker/cut_view.h — CutView, the picture with the cut on it, fitted to the view.
//
// Paints the document's preview image (already scaled, in device pixels, so the lines
// stay one pixel wide and sharp at 200 %) in the middle of the view; tells the document
// its size in device pixels so the next preview is made for it. Passive: it only paints
// what the document holds.
#pragma once

#include <QWidget>

class MakerDocument;

class CutView : public QWidget {
    Q_OBJECT
public:
    explicit CutView(MakerDocument& document, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {640, 520}; }
    QSize minimumSizeHint() const override { return {240, 200}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    MakerDocument& m_document;
};
