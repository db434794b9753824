// ui/main_window/main_form.cpp — the main window's construction (FormCreate), its layout and the guard
// around every call into the game.
#include "ui/main_window/main_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QStatusTipEvent>
#include <QVBoxLayout>
#include <cmath>
#include <cstdio>

#include "media/music_player.h"
#include "ui/main_window/board_view.h"
#include "ui/kit/dialog_kit.h"
#include "ui/kit/hint_text.h"
#include "ui/kit/qt_text.h"
#include "ui/main_window/qt_host.h"

namespace {

constexpr int kWindowWidth = 577, kWindowHeight = 501;
constexpr int kSpeedBarHeight = 41;
constexpr int kStatusLineHeight = 28;
constexpr int kSolvedWidth = 128, kTimerWidth = 46;
// The solved panel's longest text: the most pieces a puzzle can count.
constexpr const char* kWidestSolvedText = "Solved 65535 of 65535";
constexpr int kPanelTextMargin = 3;  // each side, inside the bevel

// The desktop's font with every property set, so that none of them (the window's bold
// in particular) is inherited from the window by the widget that gets it.
QFont DesktopFont() {
    QFont f = QApplication::font();
    f.setFamilies(f.families().isEmpty() ? QStringList{f.family()} : f.families());
    f.setWeight(f.weight());
    f.setStyle(f.style());
    if (f.pointSizeF() > 0) f.setPointSizeF(f.pointSizeF());
    else f.setPixelSize(f.pixelSize());
    return f;
}

QLabel* StatusPanel(const items::Control& name, int width, const char* hint, QWidget* parent) {
    auto* panel = new QLabel(parent);
    panel->setObjectName(QtText(name.Name));
    panel->setFixedWidth(width);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAlignment(Qt::AlignCenter);
    kit::ApplyHint(panel, QString::fromUtf8(hint));  // "|...": no tool tip
    panel->hide();
    return panel;
}

}  // namespace

MainForm::MainForm(std::string giftPath, std::string loadProblem, QWidget* parent)
    : QMainWindow(parent),
      m_giftPath(std::move(giftPath)),
      m_loadProblem(std::move(loadProblem)),
      m_colour(Qt::white) {
    setObjectName(QtText(items::MainForm.Name));
    setWindowTitle(QStringLiteral("Tesselle Gift"));
    setFont(dialogs::FormFont(QStringLiteral("Arial"), 15, true));
    setAttribute(Qt::WA_AlwaysShowToolTips);
    BuildItems();
    BuildMenus();
    BuildLayout();
    menuBar()->setFont(DesktopFont());  // menus keep the desktop's own font

    // 577 x 501 is the whole window: until the window system frames it, the client.
    resize(kWindowWidth, kWindowHeight);
    dialogs::CentreOnScreen(this, {});
    // The application's hint handler sees the hints of every window of the player: Qt
    // hands a status tip up to its window only, so those of the other windows are caught.
    qApp->installEventFilter(this);
    m_timer1.setInterval(100);
    connect(&m_timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    // The game object reads the option items' check marks and the play area's size.
    m_host = std::make_unique<QtHost>(*this);
    Call([this] { m_game = MakeWindowGame(*m_host); });
}

MainForm::~MainForm() { FormDestroy(); }

void MainForm::BuildLayout() {
    auto* client = new QWidget(this);
    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    BuildSpeedBar();
    m_paintBox = new tg_ui::BoardView(*this);
    m_paintBox->setFont(dialogs::FormFont(QStringLiteral("MS Sans Serif"), 13, true));
    BuildStatusLine();
    column->addWidget(m_speedBar);
    column->addWidget(m_paintBox, 1);
    column->addWidget(m_statusLine);
    setCentralWidget(client);
    m_paintBox->setFocus();
}

void MainForm::BuildStatusLine() {
    m_statusLine = new QFrame(this);
    m_statusLine->setObjectName(QtText(items::StatusLine.Name));
    m_statusLine->setFixedHeight(kStatusLineHeight);
    m_statusLine->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_statusLine->setFont(dialogs::FormFont(QStringLiteral("MS Sans Serif"), 15));
    auto* row = new QHBoxLayout(m_statusLine);
    row->setContentsMargins(4, 2, 2, 2);
    row->setSpacing(2);
    m_statusCaption = new QLabel(m_statusLine);
    m_statusCaption->setObjectName("StatusCaption");
    m_statusCaption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_statusCaption->setMinimumWidth(0);
    m_statusCaption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_solvedStatus =
        StatusPanel(items::SolvedStatus, kSolvedWidth, "|Number of pieces solved out of total", m_statusLine);
    m_timerStatus = StatusPanel(items::TimerStatus, kTimerWidth,
                                "|Time in hours and minutes since jigsaw started", m_statusLine);
    // 128 pixels, or as wide as its longest text in the status font when that is wider.
    const int widest = m_solvedStatus->fontMetrics().horizontalAdvance(QString::fromLatin1(kWidestSolvedText));
    m_solvedStatus->setFixedWidth(
        std::max(kSolvedWidth, widest + 2 * (m_solvedStatus->frameWidth() + kPanelTextMargin)));
    row->addWidget(m_statusCaption, 1);
    row->addWidget(m_solvedStatus);
    row->addWidget(m_timerStatus);
}

void MainForm::SetStatusText(const QString& text, bool now) {
    m_statusCaption->setText(text);
    if (now) m_statusLine->repaint();
}

void MainForm::FitFrame() {
    const QMargins frame = dialogs::FrameMargins(this);
    if (frame.isNull() || m_frameFitted) return;
    m_frameFitted = true;  // once, when the window system first reports the frame
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    resize(QSize(kWindowWidth, kWindowHeight).shrunkBy(frame));
    dialogs::CentreOnScreen(this, frame);
}

bool MainForm::event(QEvent* e) {
    if (!m_frameFitted && (e->type() == QEvent::Move || e->type() == QEvent::Resize ||
                           e->type() == QEvent::WindowActivate))
        FitFrame();
    if (e->type() == QEvent::WindowDeactivate) m_heldKeys.clear();  // their releases go elsewhere
    // The application's hint handler: a hovered item's status text goes to StatusLine.
    if (e->type() == QEvent::StatusTip) {
        SetStatusText(static_cast<QStatusTipEvent*>(e)->tip());
        return true;
    }
    return QMainWindow::event(e);
}

bool MainForm::eventFilter(QObject* watched, QEvent* e) {
    // A status tip that has climbed to another window of the player (a dialog, a pop-up
    // menu) without finding a taker: the status line shows it, as for this window's own.
    if (e->type() == QEvent::StatusTip) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && w->isWindow() && w != this && IsPlayerWindow(w))
            SetStatusText(static_cast<QStatusTipEvent*>(e)->tip());
    }
    return QMainWindow::eventFilter(watched, e);
}

bool MainForm::IsPlayerWindow(const QWidget* w) const {
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (p == this) return true;
    return false;
}

void MainForm::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    FormResize();
}

void MainForm::FormResize() {
    if (!m_started || !m_game || m_game->MouseHoldsPieces()) return;
    LayOutNow();  // the play area's size settles before the board follows it
    const gfx::Point size = PlayAreaPixels();
    Call([&] { m_game->ResizeBoard(size.X, size.Y); });
}

gfx::Point MainForm::PlayAreaPixels() const {
    const qreal s = m_paintBox->Scale();
    return {int(std::lround(m_paintBox->width() * s)), int(std::lround(m_paintBox->height() * s))};
}

bool MainForm::Call(const std::function<void()>& f) {
    bool ok = true;
    ++m_callDepth;
    try {
        f();
    } catch (const std::exception& e) {
        ok = false;
        ShowError(QString::fromUtf8(e.what()));
    } catch (...) {
        ok = false;
        ShowError(tr("An unexpected error occurred."));
    }
    --m_callDepth;
    // A close that arrived inside the call is carried out now that nothing uses the game.
    if (m_callDepth == 0 && m_closeRequested && !m_inFormClose)
        QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
    return ok;
}

void MainForm::ShowError(const QString& message) {
    if (m_closeRequested) {  // the window is going: say it where a box cannot hide it
        std::fprintf(stderr, "Tesselle Gift: %s\n", message.toLocal8Bit().constData());
        return;
    }
    QMessageBox box(QMessageBox::Critical, windowTitle(), message, QMessageBox::Ok, this);
    box.setObjectName("ErrorBox");
    dialogs::DressMessageBox(box, QStringLiteral("error"));
    box.exec();
}
