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
#include "ui/kit/hint_text.h"
#include "ui/kit/paint_box.h"

using dialogs::Bevel;

namespace {

constexpr int kPreviewWidth = 213;
constexpr int kPreviewHeight = 194;

}  // namespace

PieceSizeDlg::PieceSizeDlg(QWidget* parent)
    : FormDialog(items::PieceSizeDlg, parent, {.centred = true, .helpContext = 23}),
      m_canvas(gfx::Bitmap32::Create(kPreviewWidth, kPreviewHeight).value()) {
    setWindowTitle(QStringLiteral("Set Piece Size"));
    setFont(dialogs::FormFont(QStringLiteral("MS Sans Serif"), 14, true));
    dialogs::SetFixedClientSize(this, 351, 220);

    auto* panel = new dialogs::Panel(this, QStringLiteral("Panel1"), Bevel::Lowered);
    panel->setGeometry(8, 12, kPreviewWidth + 2, kPreviewHeight + 2);
    // The preview: the sample piece for the scroll bar's position, redrawn at every paint.
    m_paintBox = new kit::PaintBox(panel, QStringLiteral("PaintBox1"), [this](QWidget& box) { PaintBox1Paint(box); });
    m_paintBox->setGeometry(1, 1, kPreviewWidth, kPreviewHeight);

    const int x = 234, w = 109;
    dialogs::MakeLabel(this, QStringLiteral("Label1"), QStringLiteral("Set size:"),
                       QRect(x, 12, w, 20), true);
    m_scaleLabel = dialogs::MakeLabel(this, QStringLiteral("LabelScale"), QStringLiteral("100%"),
                                      QRect(x, 36, w, 20));
    m_scaleLabel->setAlignment(Qt::AlignCenter);
    kit::ApplyHint(m_scaleLabel, QStringLiteral("Piece size|Change piece scale factor"));
    m_scrollBar = new QScrollBar(Qt::Horizontal, this);
    m_scrollBar->setObjectName(NameOf(items::PieceSizeScale));
    m_scrollBar->setRange(10, 300);
    m_scrollBar->setSingleStep(10);
    m_scrollBar->setPageStep(20);
    m_scrollBar->setValue(100);
    m_scrollBar->setFocusPolicy(Qt::NoFocus);
    m_scrollBar->setGeometry(x, 60, w, 18);

    auto* ok = dialogs::MakeButton(this, QStringLiteral("OKBtn"), QStringLiteral("OK"),
                                   QStringLiteral("ok"), QRect(x, 110, w, 30));
    kit::ApplyHint(ok, QStringLiteral("|Press OK to apply the new size"));
    auto* cancel = dialogs::MakeButton(this, QStringLiteral("CancelBtn"), QStringLiteral("Cancel"),
                                       QStringLiteral("cancel"), QRect(x, 146, w, 30));
    auto* help = m_helpBtn = dialogs::MakeButton(this, QStringLiteral("HelpBtn"), QStringLiteral("&Help"),
                                     QStringLiteral("help"), QRect(x, 182, w, 30));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, &FormDialog::helpRequested);
    connect(m_scrollBar, &QScrollBar::valueChanged, this, &PieceSizeDlg::ScrollBarScaleChange);
}

void PieceSizeDlg::PaintBox1Paint(QWidget& box) {
    DrawSample(Scale());
    QPainter painter(&box);
    if (m_canvas.IsNull()) return;
    // One canvas pixel to one screen pixel, as the board shows its pieces.
    QImage view(reinterpret_cast<const uchar*>(m_canvas.Row(0)), m_canvas.Width(), m_canvas.Height(),
                qsizetype(m_canvas.Stride() * 4), QImage::Format_RGB32);
    view.setDevicePixelRatio(qreal(m_canvas.Width()) / box.width());
    painter.drawImage(QPointF(0, 0), view);
}

void PieceSizeDlg::HideHelpButton() { m_helpBtn->hide(); }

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
