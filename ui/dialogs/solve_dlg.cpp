// ui/dialogs/solve_dlg.cpp — SolveDlg: the solver's speed and progress, and its Stop button.
#include "ui/dialogs/solve_dlg.h"

#include <QPushButton>
#include <QScrollBar>
#include <algorithm>

#include "ui/kit/dialog_kit.h"
#include "ui/kit/hint_text.h"
#include "ui/kit/pie_gauge.h"

using dialogs::Bevel;

// Lets the user set the solver's speed and stop it while a gauge shows how far it has come. The
// scroll bar and the gauge are the only store for speed and progress, so the accessors go straight
// to them. Stop calls close(), which QDialog turns into a rejection that ends in done(), where
// closing() is emitted.
SolveDlg::SolveDlg(QWidget* parent) : FormDialog(items::SolveDlg, parent, {.helpContext = 25, .escapeCloses = false}) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    setWindowTitle(QStringLiteral("Set speed"));
    setModal(false);
    setFont(dialogs::FormFont(QStringLiteral("MS Sans Serif"), 14, true));
    dialogs::SetFixedClientSize(this, 182, 94);
    move(14, 334);

    m_scrollBar = new QScrollBar(Qt::Horizontal, this);
    m_scrollBar->setObjectName(NameOf(items::SolveSpeed));
    m_scrollBar->setRange(1, 10);
    m_scrollBar->setValue(1);
    // With Qt's default page step of 10, one click beside the slider would cross the whole 1 to 10
    // range.
    m_scrollBar->setPageStep(1);
    m_scrollBar->setGeometry(8, 10, 166, 18);

    auto* panel = new dialogs::Panel(this, QStringLiteral("Panel1"), Bevel::Lowered);
    panel->setGeometry(8, 36, 52, 52);
    m_gauge = new PieGauge(panel);
    m_gauge->setObjectName(NameOf(items::SolveGauge));
    m_gauge->setGeometry(1, 1, 50, 50);
    kit::ApplyHint(m_gauge, QStringLiteral("Percentage complete"));  // tool tip and status text
    m_gauge->SetForeColor(QColor(0x00, 0x80, 0x80));
    m_gauge->SetBackColor(palette().color(QPalette::Button));
    m_gauge->setFont(dialogs::FormFont(QStringLiteral("MS Sans Serif"), 11));

    m_okBtn = dialogs::MakeButton(this, QStringLiteral("OKBtn"), QStringLiteral("Stop"),
                                  QStringLiteral("ok"), QRect(76, 50, 98, 30));
    m_okBtn->setDefault(true);
    connect(m_okBtn, &QPushButton::clicked, this, &SolveDlg::OKBtnClick);
}

int SolveDlg::Speed() const { return m_scrollBar->value(); }

// QProgressBar ignores values outside its range, so an unclamped 103 would leave the old reading
// in place; here it becomes 100.
void SolveDlg::SetProgress(int percent) { m_gauge->setValue(std::clamp(percent, 0, 100)); }

int SolveDlg::Progress() const { return m_gauge->value(); }

void SolveDlg::OKBtnClick() { close(); }

void SolveDlg::done(int result) {
    // The base class hides the window first, so slots on closing() find it already hidden.
    FormDialog::done(result);
    emit closing();
}
