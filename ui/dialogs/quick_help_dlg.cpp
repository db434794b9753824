// ui/dialogs/quick_help_dlg.cpp — QuickHelpDlg: the mouse actions, two groups of label pairs.
#include "ui/dialogs/quick_help_dlg.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "ui/kit/dialog_kit.h"

namespace {

// Shows a fixed list of what the mouse buttons do over a piece and over the board. Two constant
// tables hold the texts, and the constructor passes each to one template helper that builds a
// titled group with a row per entry. A label counter owned by the constructor runs through both
// calls, so their order decides the object names.
struct HelpLine {
    const char* mouse;
    const char* action;
};

constexpr HelpLine kOverPiece[] = {
    {"Left mouse", "Move piece"},
    {"Right mouse", "Piece popup menu"},
    {"Shift+left mouse", "Fetch neighbor"},
    {"Shift+right mouse", "Show neighbor"},
    {"Ctrl+left mouse", "Rotate piece left"},
    {"Ctrl+right mouse", "Rotate piece right"},
};

constexpr HelpLine kOverBoard[] = {
    {"Left mouse", "Drag box to select pieces"},
    {"Right mouse", "Board popup menu"},
};

constexpr int kRowHeight = 28;
constexpr int kFirstRow = 30;

// A group of label pairs: the mouse on the left, the action right-aligned. Labels are
// numbered through both groups.
template <std::size_t N>
QGroupBox* MakeGroup(QWidget* parent, const QString& name, const QString& caption,
                     const HelpLine (&lines)[N], int top, int& labelNumber) {
    auto* group = new QGroupBox(caption, parent);
    group->setObjectName(name);
    // The height follows the table: six rows give 30 + 6 * 28 + 8 = 206 pixels, two rows give 94.
    group->setGeometry(8, top, 374, kFirstRow + int(N) * kRowHeight + 8);
    for (std::size_t i = 0; i < N; ++i) {
        const int y = kFirstRow + int(i) * kRowHeight;
        // The counter is a reference raised twice per row, so mouse labels get odd numbers and
        // actions even ones; the second group starts at Label13.
        dialogs::MakeLabel(group, QStringLiteral("Label%1").arg(labelNumber++),
                           QString::fromUtf8(lines[i].mouse), QRect(14, y, 160, 20));
        QLabel* action = dialogs::MakeLabel(group, QStringLiteral("Label%1").arg(labelNumber++),
                                            QString::fromUtf8(lines[i].action),
                                            QRect(176, y, 184, 20));
        action->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    return group;
}

}  // namespace

QuickHelpDlg::QuickHelpDlg(QWidget* parent)
    : FormDialog(items::QuickHelpDlg, parent, {.centred = true}) {
    setWindowTitle(QStringLiteral("Quick help"));
    setFont(dialogs::FormFont(QStringLiteral("MS Sans Serif"), 13));
    dialogs::SetFixedClientSize(this, 390, 384);

    int labelNumber = 1;
    QGroupBox* piece = MakeGroup(this, QStringLiteral("GroupBox1"),
                                 QStringLiteral("Mouse click over piece"), kOverPiece, 10,
                                 labelNumber);
    // bottom() is 10 + 206 - 1 = 215, so this group starts at 227 and its 94 pixels end just above
    // 321. The button starts at 342, so one more 28-pixel row in either table would overlap it.
    MakeGroup(this, QStringLiteral("GroupBox2"), QStringLiteral("Mouse click over board"),
              kOverBoard, piece->geometry().bottom() + 12, labelNumber);

    auto* ok = dialogs::MakeButton(this, QStringLiteral("OKBtn"), QStringLiteral("OK"),
                                   QStringLiteral("ok"), QRect(150, 384 - 42, 90, 30));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QuickHelpDlg::accept);
    dialogs::RefreshAutoSize(this);
}
