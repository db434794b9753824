// ui/dialogs/splash_form.cpp — SplashForm: the start and closing window.
#include "ui/dialogs/splash_form.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

#include "ui/kit/dialog_kit.h"
#include "ui/kit/maker_info.h"
#include "ui/kit/title_label.h"
#include "ui/desktop/web_page.h"

using dialogs::Bevel;

namespace {

// The panel's content column, 397 pixels wide, and the memo at its bottom. The memo's
// top lies 6 pixels below the buttons, so hiding it and shortening the panel by its
// height plus 6 leaves the same margin under the buttons as above the memo's bottom.
constexpr int kLeft = 10;
constexpr int kWidth = 397;
constexpr int kButtonsTop = 134;
constexpr int kButtonsHeight = 37;
constexpr int kMemoTop = kButtonsTop + kButtonsHeight + 6;
constexpr int kMemoHeight = 193;
constexpr int kPanelHeight = kMemoTop + kMemoHeight + 8;
constexpr int kMargin = 8;

}  // namespace

SplashForm::SplashForm(QWidget* parent) : FormDialog(items::SplashForm, parent, {.centred = true}) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFont(dialogs::FormFont(QStringLiteral("MS Sans Serif"), 14));
    resize(418 + 2 * kMargin, kPanelHeight + 2 * kMargin);

    auto* panel = new dialogs::Panel(this, QStringLiteral("Panel1"), Bevel::Raised, 4);
    panel->setGeometry(kMargin, kMargin, 418, kPanelHeight);
    panel->setAutoFillBackground(true);

    const QString product = QString::fromUtf8(maker::kProduct);
    dialogs::MakeShadowedTitle(panel, QStringLiteral("ProductShad"), QStringLiteral("Product"),
                               product,
                               dialogs::FormFont(QStringLiteral("Times New Roman"), 33, true, true),
                               QColor(0xFF, 0x00, 0x00), QPoint(kLeft + 1, 7), QPoint(-1, -1),
                               kWidth, Qt::AlignCenter);

    auto* copyrite = dialogs::MakeLabel(panel, QStringLiteral("Copyrite"),
                                        QString::fromUtf8(maker::kNotice),
                                        QRect(kLeft, 50, kWidth - 60, 18));
    copyrite->setFont(dialogs::FormFont(QStringLiteral("MS Sans Serif"), 12));
    auto* version = dialogs::MakeLabel(panel, QStringLiteral("Version"),
                                       QString::fromUtf8(maker::kVersion),
                                       QRect(kLeft + kWidth - 60, 50, 60, 18));
    version->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* giftPanel = new dialogs::Panel(panel, QStringLiteral("Panel2"), Bevel::Lowered);
    giftPanel->setGeometry(kLeft, 71, kWidth, 57);
    auto* giftLab = dialogs::MakeLabel(giftPanel, NameOf(items::SplashGiftLab), QString(),
                                       QRect(4, 2, kWidth - 8, 53));
    giftLab->setWordWrap(true);
    giftLab->setAlignment(Qt::AlignCenter);

    const QString site = QString::fromUtf8(maker::kWebSite);
    m_webBtn = dialogs::MakeButton(panel, QStringLiteral("WebBtn"), site, QStringLiteral("web"),
                                   QRect(kLeft, kButtonsTop, 178, kButtonsHeight));
    QPalette blue = m_webBtn->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})  // greyed when off
        blue.setColor(group, QPalette::ButtonText, QColor(0x00, 0x00, 0xFF));
    m_webBtn->setPalette(blue);
    m_webBtn->setAutoDefault(false);
    m_orderBtn = dialogs::MakeButton(panel, QStringLiteral("OrderBtn"), QStringLiteral("Order"),
                                     QStringLiteral("order"),
                                     QRect(kLeft + 188, kButtonsTop, 98, kButtonsHeight));
    m_orderBtn->setAutoDefault(false);
    m_okBtn = dialogs::MakeButton(panel, QStringLiteral("OkBtn"), QStringLiteral("&Play..."),
                                  QStringLiteral("play"),
                                  QRect(kLeft + 296, kButtonsTop, kWidth - 296, kButtonsHeight),
                                  true);
    m_okBtn->setDefault(true);

    auto* memo = new QPlainTextEdit(panel);
    memo->setObjectName(NameOf(items::SplashMemo));
    memo->setGeometry(kLeft, kMemoTop, kWidth, kMemoHeight);
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setFocusPolicy(Qt::ClickFocus);  // not a tab stop, but a click lets keys scroll it
    memo->installEventFilter(this);          // the window closes up over a hidden memo
    m_memo = memo;
    m_panel = panel;

    connect(m_webBtn, &QPushButton::clicked, this, &SplashForm::WebBtnClick);
    connect(m_orderBtn, &QPushButton::clicked, this, &SplashForm::orderRequested);
    connect(m_okBtn, &QPushButton::clicked, this, [this] {
        if (m_closing) close();
        else accept();
    });
    m_okBtn->setFocus();
}

bool SplashForm::eventFilter(QObject* watched, QEvent* event) {
    // Only the memo's own hiding counts (isHidden), not the window's going out of view.
    if (watched == m_memo && (event->type() == QEvent::Hide || event->type() == QEvent::Show))
        FollowMemo();
    return FormDialog::eventFilter(watched, event);
}

void SplashForm::FollowMemo() {
    const bool shown = !m_memo->isHidden();
    if (shown == m_memoRoom) return;
    m_memoRoom = shown;
    // The memo's height and the gap above it.
    const int by = (shown ? 1 : -1) * (kMemoHeight + kMemoTop - kButtonsTop - kButtonsHeight);
    m_panel->resize(m_panel->width(), m_panel->height() + by);
    resize(width(), height() + by);
}

void SplashForm::paintEvent(QPaintEvent*) {
    // Black around the panel; the panel and its controls keep the desktop's colours.
    QPainter(this).fillRect(rect(), Qt::black);
}

void SplashForm::MakeOrdinaryWindow() {
    setWindowFlag(Qt::WindowStaysOnTopHint, false);  // takes effect when next shown
}

void SplashForm::SetButtonsEnabled(bool enabled) {
    m_webBtn->setEnabled(enabled);
    m_orderBtn->setEnabled(enabled);
    m_okBtn->setEnabled(enabled);
}

void SplashForm::MakeClosingVariant() {
    m_closing = true;
    m_okBtn->setText(QStringLiteral("&Close"));
    m_okBtn->setIcon(QIcon(dialogs::ArtPath(QStringLiteral("close"))));
}

void SplashForm::keyPressEvent(QKeyEvent* event) {
    // The play button (or, at closing, the close button) is also the cancel button.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (m_okBtn->isEnabled()) m_okBtn->click();
        return;
    }
    // Enter presses the button that has the focus, as the platform's buttons do; only
    // elsewhere does it press the default button.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !(event->modifiers() & ~Qt::KeypadModifier)) {
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        if (focused && focused != m_okBtn && focused->isEnabled()) {
            focused->click();
            return;
        }
    }
    FormDialog::keyPressEvent(event);
}

// Opens the address the button shows, so that what the user reads is where they go.
void SplashForm::WebBtnClick() { OpenWebPage(this, m_webBtn->text().toStdString()); }
