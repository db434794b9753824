// ui/dialogs/piece_size_dlg.cpp — PieceSizeDlg: the piece scale with a preview of one piece.
#include "ui/dialogs/piece_size_dlg.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <cmath>

#include "gfx/raster.h"
#include "ui/kit/dialog_kit.h"

using dialogs::Bevel;

namespace {

constexpr int kPreviewWidth = 213;
constexpr int kPreviewHeight = 194;

}  // namespace

// The preview: the sample piece for the scroll bar's position, redrawn at every paint.
class SamplePaintBox : public QWidget {
public:
    explicit SamplePaintBox(PieceSizeDlg* dialog, QWidget* parent)
        : QWidget(parent), m_dialog(dialog) {
        setObjectName(QStringLiteral("PaintBox1"));
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        m_dialog->DrawSample(m_dialog->Scale());
        const gfx::Bitmap32& canvas = m_dialog->m_canvas;
        QPainter painter(this);
        if (canvas.IsNull()) return;
        // One canvas pixel to one screen pixel, as the board shows its pieces.
        QImage view(reinterpret_cast<const uchar*>(canvas.Row(0)), canvas.Width(), canvas.Height(),
                    qsizetype(canvas.Stride() * 4), QImage::Format_RGB32);
        view.setDevicePixelRatio(qreal(canvas.Width()) / width());
        painter.drawImage(QPointF(0, 0), view);
    }

private:
    PieceSizeDlg* m_dialog;
};

PieceSizeDlg::PieceSizeDlg(QWidget* parent)
    : FormDialog(QStringLiteral("PieceSizeDlg"), parent, true),
      m_canvas(gfx::Bitmap32::Create(kPreviewWidth, kPreviewHeight).value()) {
    setWindowTitle(QStringLiteral("Set Piece Size"));
    setFont(dialogs::FormFont(QStringLiteral("MS Sans Serif"), 14, true));
    dialogs::SetFixedClientSize(this, 351, 220);

    auto* panel = new dialogs::Panel(this, QStringLiteral("Panel1"), Bevel::Lowered);
    panel->setGeometry(8, 12, kPreviewWidth + 2, kPreviewHeight + 2);
    m_paintBox = new SamplePaintBox(this, panel);
    m_paintBox->setGeometry(1, 1, kPreviewWidth, kPreviewHeight);

    const int x = 234, w = 109;
    dialogs::MakeLabel(this, QStringLiteral("Label1"), QStringLiteral("Set size:"),
                       QRect(x, 12, w, 20), true);
    m_scaleLabel = dialogs::MakeLabel(this, QStringLiteral("LabelScale"), QStringLiteral("100%"),
                                      QRect(x, 36, w, 20));
    m_scaleLabel->setAlignment(Qt::AlignCenter);
    m_scaleLabel->setToolTip(QStringLiteral("Piece size"));
    m_scaleLabel->setStatusTip(QStringLiteral("Change piece scale factor"));
    m_scrollBar = new QScrollBar(Qt::Horizontal, this);
    m_scrollBar->setObjectName(QStringLiteral("ScrollBarScale"));
    m_scrollBar->setRange(10, 300);
    m_scrollBar->setSingleStep(10);
    m_scrollBar->setPageStep(20);
    m_scrollBar->setValue(100);
    m_scrollBar->setFocusPolicy(Qt::NoFocus);
    m_scrollBar->setGeometry(x, 60, w, 18);

    auto* ok = dialogs::MakeButton(this, QStringLiteral("OKBtn"), QStringLiteral("OK"),
                                   QStringLiteral("ok"), QRect(x, 110, w, 30));
    ok->setToolTip(QString());
    ok->setStatusTip(QStringLiteral("Press OK to apply the new size"));
    auto* cancel = dialogs::MakeButton(this, QStringLiteral("CancelBtn"), QStringLiteral("Cancel"),
                                       QStringLiteral("cancel"), QRect(x, 146, w, 30));
    auto* help = dialogs::MakeButton(this, QStringLiteral("HelpBtn"), QStringLiteral("&Help"),
                                     QStringLiteral("help"), QRect(x, 182, w, 30));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, &FormDialog::helpRequested);
    connect(m_scrollBar, &QScrollBar::valueChanged, this, &PieceSizeDlg::ScrollBarScaleChange);
}

int PieceSizeDlg::Scale() const { return m_scrollBar->value(); }

void PieceSizeDlg::SetScale(int percent) { m_scrollBar->setValue(percent); }

void PieceSizeDlg::showEvent(QShowEvent* event) {
    dialogs::RefreshAutoSize(this);
    ShowScaleText();
    DrawSample(Scale());  // the opening position is not checked: a refused one stays empty
    FormDialog::showEvent(event);
}

bool PieceSizeDlg::DrawSample(int percent) {
    // The canvas covers the preview in device pixels: the sample piece then has the size
    // the board's pieces have on the screen (the board is drawn in device pixels too).
    const qreal ratio = m_paintBox->devicePixelRatioF();
    const int w = int(std::lround(kPreviewWidth * ratio)), h = int(std::lround(kPreviewHeight * ratio));
    if (m_canvas.Width() != w || m_canvas.Height() != h) m_canvas = gfx::Bitmap32::Create(w, h).value();
    const QColor face = m_paintBox->palette().color(QPalette::Window);
    gfx::Fill(m_canvas, m_canvas.Bounds(), std::uint32_t(face.rgb()) & 0x00FFFFFFu);
    return m_preview && m_preview(m_canvas, percent);
}

void PieceSizeDlg::ScrollBarScaleChange() {
    // Setting the bar back runs this handler again for the restored value, which draws
    // it; LastGoodScale therefore only ever holds a scale that drew (or the restored one).
    if (!DrawSample(Scale())) m_scrollBar->setValue(m_lastGoodScale);
    m_lastGoodScale = std::int16_t(Scale());
    ShowScaleText();
    m_paintBox->update();
}

void PieceSizeDlg::ShowScaleText() {
    m_scaleLabel->setText(QStringLiteral("%1%").arg(Scale()));
}
