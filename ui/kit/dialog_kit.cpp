// ui/kit/dialog_kit.cpp — fonts, panels, buttons and placement shared by the auxiliary windows.
#include "ui/kit/dialog_kit.h"

#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QStringList>
#include <QStyle>
#include <QSvgRenderer>
#include <QHelpEvent>
#include <QToolTip>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QWidget>

// The art resources live in this static library; naming them here keeps the linker from
// dropping them from the programs that use the windows.
static void InitArtResources() { Q_INIT_RESOURCE(art); }

namespace dialogs {

namespace {

struct Substitute {
    const char* family;
    const char* installed;
};

// Families of the forms and the metric-compatible ones shipped with the program.
constexpr Substitute kSubstitutes[] = {
    {"MS Sans Serif", "Liberation Sans"},
    {"System", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
    {"Helvetica", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
};

QString InstalledFamily(const QString& family) {
    for (const Substitute& s : kSubstitutes)
        if (family.compare(QLatin1String(s.family), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(s.installed);
    return family;
}

// A button with its picture right of the caption ("&Play..." with an arrow after it). The
// caption keeps the left-to-right order of its characters.
class GlyphRightButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter p(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        p.drawControl(QStyle::CE_PushButtonBevel, option);
        const QRect content = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
        const int gap = 6;
        const QSize glyph = iconSize();
        const int textWidth = option.fontMetrics.horizontalAdvance(QString(text()).remove(u'&'));
        const int total = textWidth + gap + glyph.width();
        const int left = content.left() + (content.width() - total) / 2;
        const QRect textRect(left, content.top(), textWidth, content.height());
        const QRect glyphRect(left + textWidth + gap, content.center().y() - glyph.height() / 2 + 1,
                              glyph.width(), glyph.height());
        const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
        icon().paint(&p, glyphRect, Qt::AlignCenter, mode);
        p.drawItemText(textRect, Qt::AlignCenter | Qt::TextShowMnemonic, option.palette,
                       isEnabled(), text(), QPalette::ButtonText);
    }
};

}  // namespace

void RegisterFontSubstitutes() {
    static const bool done = [] {
        InitArtResources();
        for (const Substitute& s : kSubstitutes)
            QFont::insertSubstitution(QString::fromLatin1(s.family), QString::fromLatin1(s.installed));
        return true;
    }();
    (void)done;
}

QFont FormFont(const QString& family, int pixelSize, bool bold, bool italic) {
    RegisterFontSubstitutes();
    QFont font;
    font.setFamilies({InstalledFamily(family), family});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

void SetFixedClientSize(QWidget* window, int width, int height) {
    window->setFixedSize(width, height);
}

void CentreOnScreen(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    QRect frame = window->frameGeometry();
    frame.moveCenter(area.center());
    window->move(frame.topLeft());
}

Panel::Panel(QWidget* parent, const QString& name, Bevel bevel, int bevelWidth)
    : QFrame(parent), m_bevel(bevel), m_bevelWidth(bevelWidth) {
    setObjectName(name);
}

void Panel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    const QColor light = pal.color(QPalette::Light);
    const QColor dark = pal.color(QPalette::Dark);
    auto frame = [&p](QRect r, const QColor& topLeft, const QColor& bottomRight, int width) {
        for (int i = 0; i < width; ++i) {
            p.setPen(topLeft);
            p.drawLine(r.topLeft(), r.topRight());
            p.drawLine(r.topLeft(), r.bottomLeft());
            p.setPen(bottomRight);
            p.drawLine(r.bottomLeft(), r.bottomRight());
            p.drawLine(r.topRight(), r.bottomRight());
            r.adjust(1, 1, -1, -1);
        }
        return r;
    };
    QRect r = rect();
    if (m_bevel == Bevel::Lowered) {
        frame(r, dark, light, m_bevelWidth);
    } else {
        r = frame(r, light, dark, m_bevelWidth);
        if (m_bevel == Bevel::RaisedLowered) frame(r.adjusted(2, 2, -2, -2), dark, light, 1);
    }
}

SvgPicture::SvgPicture(QWidget* parent, const QString& name, const QString& art)
    : QWidget(parent), m_path(ArtPath(art)) {
    RegisterFontSubstitutes();
    setObjectName(name);
}

void SvgPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QSvgRenderer renderer(m_path);
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    renderer.render(&p, QRectF(rect()));
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption,
                        const QString& glyph, const QRect& geometry, bool glyphRight) {
    RegisterFontSubstitutes();
    QPushButton* button = glyphRight ? new GlyphRightButton(caption, parent)
                                     : new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    if (!glyph.isEmpty()) {
        button->setIcon(QIcon(ArtPath(glyph)));
        button->setIconSize(QSize(16, 16));
    }
    return button;
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text,
                  const QRect& geometry, bool autoSize) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setProperty("autoSize", autoSize);
    if (autoSize) label->adjustSize();
    return label;
}

bool ElidingLabel::IsElided() const {
    return fontMetrics().horizontalAdvance(text()) > contentsRect().width();
}

void ElidingLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect area = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    style()->drawItemText(&p, area, int(alignment()), palette(), isEnabled(), shown,
                          foregroundRole());
}

bool ElidingLabel::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        if (IsElided()) {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QLabel::event(event);
}

void RefreshAutoSize(QWidget* window) {
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->property("autoSize").toBool()) label->adjustSize();
}

void RemoveBoldStyle(QWidget* window) {
    QFont font = window->font();
    font.setBold(false);
    window->setFont(font);
}

void DressMessageBox(QMessageBox& box, const QString& picture) {
    RegisterFontSubstitutes();  // also makes the art resources available
    if (!picture.isEmpty()) {
        const qreal ratio = box.devicePixelRatioF();
        QPixmap pixmap = QIcon(ArtPath(picture)).pixmap(QSize(32, 32), ratio);
        pixmap.setDevicePixelRatio(ratio);
        box.setIconPixmap(pixmap);
    }
    const struct {
        QMessageBox::StandardButton button;
        const char* glyph;
    } glyphs[] = {{QMessageBox::Ok, "ok"}, {QMessageBox::Yes, "ok"}, {QMessageBox::No, "no"},
                  {QMessageBox::Cancel, "cancel"}};
    for (const auto& g : glyphs)
        if (QAbstractButton* button = box.button(g.button))
            button->setIcon(QIcon(ArtPath(QString::fromLatin1(g.glyph))));
}

QString ArtPath(const QString& name) { return QStringLiteral(":/art/%1.svg").arg(name); }

}  // namespace dialogs
