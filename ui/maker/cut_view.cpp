// ui/maker/cut_view.cpp — CutView: the preview image, centred and fitted.
#include "ui/maker/cut_view.h"

#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

#include "ui/maker/maker_document.h"

// Shows the document's preview and repaints whenever the document reports a change to it. A resize
// goes the other way: the view hands its new size to the document, which may ask for a new image.
// Until that arrives, the old one is drawn fitted to the new size.
CutView::CutView(MakerDocument& document, QWidget* parent) : QWidget(parent), m_document(document) {
    setObjectName(QStringLiteral("CutView"));
    setToolTip(tr("The picture cut as the player will cut it"));
    connect(&document, &MakerDocument::previewChanged, this, qOverload<>(&QWidget::update));
}

void CutView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // At a ratio of 2, a view of 640 by 520 asks for 1280 by 1040.
    m_document.SetPreviewSize(event->size() * devicePixelRatioF());
}

void CutView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Dark));
    const QImage& image = m_document.Preview();
    QString note;
    // The first reason that applies wins. An image still held from the last setting stays without
    // a note while a new one is made.
    if (!m_document.HasPicture()) {
        note = tr("Open a photo or a gift (Ctrl+O), or drop one here.");
    } else if (!m_document.CutRefusal().isEmpty()) {
        note = m_document.CutRefusal();
    } else if (image.isNull()) {
        note = tr("Cutting…");
    }
    if (!image.isNull() && m_document.CutRefusal().isEmpty()) {
        // The image is made for the view's device pixels; a picture smaller than the view
        // is enlarged by whole device pixels only, so its lines stay crisp.
        const qreal dpr = devicePixelRatioF();
        const QSizeF device = QSizeF(size()) * dpr;
        const qreal fit = std::min(device.width() / image.width(), device.height() / image.height());
        // An image of 500 by 400 in 1280 by 1040 device pixels fits 2.56 times and is drawn 2
        // times, as 1000 by 800. Below 1 the exact factor is kept, so the whole image shows.
        const qreal factor = fit >= 1 ? std::floor(fit) : fit;
        const QSizeF shown = QSizeF(image.size()) * factor / dpr;
        const QRectF target(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, fit < 1);
        painter.drawImage(target, image);
    }
    if (!note.isEmpty()) {
        painter.setPen(palette().color(QPalette::BrightText));
        painter.drawText(rect().adjusted(16, 16, -16, -16), Qt::AlignCenter | Qt::TextWordWrap, note);
    }
}
