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
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QApplication>
#include <algorithm>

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

QMargins FrameMargins(const QWidget* window) {
    // The window system's own answer: a widget's frameGeometry() can keep a frame it
    // read before the window manager had framed the window.
    const QWindow* handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

QMargins GuessFrame(const QWidget* window) {
    if (window->windowFlags() & Qt::FramelessWindowHint) return {};
    if (const QMargins own = FrameMargins(window); !own.isNull()) return own;
    // Not framed yet: like another framed window of the program, with a bottom border
    // as thin as its sides (the guess is for windows that are not resized).
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other == window || !other->isVisible() || (other->windowFlags() & Qt::FramelessWindowHint)) continue;
        const QMargins m = FrameMargins(other);
        if (!m.isNull()) return {m.left(), m.top(), m.right(), m.left()};
    }
    return {};
}

void CentreOnScreen(QWidget* window, const QMargins& frame) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect outer(QPoint(0, 0), window->size().grownBy(frame));
    outer.moveCenter(screen->availableGeometry().center());
    // The client's own rectangle: its meaning does not change once the frame is known,
    // as a move()'s does (before, the client's place; after, the frame's).
    window->setGeometry(outer.marginsRemoved(frame));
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

namespace {

// Centres a box over its parent's window once it has its final size: Qt places a
// message box while it is still sizing itself, and over a borderless or hidden parent
// that place can be the screen's corner. Until the window system has framed the box its
// frame is a guess; when the real frame differs, the box is centred once more with it.
class CentreOverParentOnShow : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = static_cast<QWidget*>(watched);
        const QWidget* parent = box->parentWidget();
        if (!parent) return false;
        if (event->type() == QEvent::Show) {
            m_framed = false;
            QTimer::singleShot(0, box, [this, box] {
                if (const QWidget* over = box->parentWidget()) m_used = CentreOver(box, over->window());
            });
        } else if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && !m_framed &&
                   !FrameMargins(box).isNull()) {
            m_framed = true;
            if (FrameMargins(box) != m_used) m_used = CentreOver(box, parent->window());
        }
        return false;
    }

private:
    QMargins m_used;
    bool m_framed = false;
};

}  // namespace

QMargins CentreOver(QWidget* window, const QWidget* over) {
    const QScreen* screen = over->screen() ? over->screen() : QGuiApplication::primaryScreen();
    if (!screen) return {};
    const QMargins frame = GuessFrame(window);
    QRect outer(QPoint(0, 0), window->size().grownBy(frame));
    outer.moveCenter(over->geometry().marginsAdded(FrameMargins(over)).center());
    const QRect area = screen->availableGeometry();  // all of it on the screen
    outer.moveLeft(std::clamp(outer.left(), area.left(), std::max(area.left(), area.right() - outer.width() + 1)));
    outer.moveTop(std::clamp(outer.top(), area.top(), std::max(area.top(), area.bottom() - outer.height() + 1)));
    window->setGeometry(outer.marginsRemoved(frame));
    return frame;
}

void DressMessageBox(QMessageBox& box, const QString& picture) {
    if (box.parentWidget()) box.installEventFilter(new CentreOverParentOnShow(&box));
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
