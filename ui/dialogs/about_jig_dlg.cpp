// ui/dialogs/about_jig_dlg.cpp — AboutJigDlg: title, creator, statistics and description of the gift.
#include "ui/dialogs/about_jig_dlg.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "ui/kit/dialog_kit.h"

namespace {

// Lays out one group box of key and value rows and another with a read-only text. The value
// widgets take their object names from the items constants and start out empty. At each opening
// showEvent sets the description's colour and then runs the fill callback, all before the base
// class handles the event. m_memo has to exist before either colour method is called, as both use
// it directly.
const QColor kNavy(0x00, 0x00, 0x80);

}  // namespace

AboutJigDlg::AboutJigDlg(QWidget* parent)
    : FormDialog(items::AboutJigDlg, parent, {.centred = true, .escapeCloses = false}) {
    setWindowTitle(QStringLiteral("About this jigsaw"));
    setFont(dialogs::FormFont(QStringLiteral("MS Sans Serif"), 14, true));
    dialogs::SetFixedClientSize(this, 390, 442);

    auto* info = new QGroupBox(QStringLiteral("Information"), this);
    info->setObjectName(QStringLiteral("GroupBox1"));
    info->setGeometry(8, 6, 374, 178);
    const int keyX = 12, valueX = 80, valueW = 281;
    // Adds a key label and its value label, and returns the value label so that the caller can
    // adjust it. The height picks the type: "Title:" keeps the default 20 and gets an
    // ElidingLabel, while "Status:" passes 49 and gets a plain QLabel, which can then wrap.
    auto pair = [&](int row, const char* key, const items::Control& value, int y, int h = 20) {
        dialogs::MakeLabel(info, QStringLiteral("Label%1").arg(row), QString::fromUtf8(key),
                           QRect(keyX, y, valueX - keyX - 4, 20))
            ->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        QLabel* label = h > 20 ? new QLabel(info) : new dialogs::ElidingLabel(info);
        label->setObjectName(NameOf(value));
        label->setGeometry(valueX, y, valueW, h);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    };
    pair(1, "Title:", items::AboutTitleName, 26);
    pair(2, "Creator:", items::AboutCreatorName, 50);
    pair(3, "Info:", items::AboutPuzzleStats, 74);
    auto* creation = new dialogs::ElidingLabel(info);
    creation->setObjectName(NameOf(items::AboutCreationStats));
    creation->setGeometry(valueX, 96, valueW, 20);
    creation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pair(4, "Status:", items::AboutJigStatus, 122, 49)->setWordWrap(true);

    auto* description = new QGroupBox(QStringLiteral("Description"), this);
    description->setObjectName(QStringLiteral("GroupBox2"));
    description->setGeometry(8, 190, 374, 204);
    m_memo = new QPlainTextEdit(description);
    m_memo->setObjectName(NameOf(items::AboutMemo));
    m_memo->setGeometry(10, 26, 354, 168);
    m_memo->setReadOnly(true);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setFont(dialogs::FormFont(QStringLiteral("MS Sans Serif"), 13, true));
    ApplyDescriptionColour();

    auto* ok = dialogs::MakeButton(this, QStringLiteral("OKBtn"), QStringLiteral("OK"),
                                   QStringLiteral("ok"), QRect(150, 402, 90, 30));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

QColor AboutJigDlg::DescriptionColour() const {
    return m_memo->palette().color(QPalette::Text);
}

void AboutJigDlg::ApplyDescriptionColour() {
    // Navy reads well on a white window; on any other window colour (a dark scheme, a
    // tinted one) the desktop's own text colour for it is the one that stays readable.
    const QPalette desktop = QApplication::palette();
    // rgb() reports the colour as opaque, so this compares red, green and blue only. The match is
    // exact: a near white such as 0xFFFFFE counts as another colour.
    const bool white = desktop.color(QPalette::Base).rgb() == qRgb(0xFF, 0xFF, 0xFF);
    // Starts from the memo's own palette so that only the text colour changes.
    QPalette pal = m_memo->palette();
    pal.setColor(QPalette::Text, white ? kNavy : desktop.color(QPalette::Text));
    m_memo->setPalette(pal);
}

void AboutJigDlg::showEvent(QShowEvent* event) {
    dialogs::RefreshAutoSize(this);
    // Done again at each opening, since the desktop's palette may have changed since the
    // constructor ran.
    ApplyDescriptionColour();
    // The callback is optional, and calling an empty std::function would throw.
    if (m_fill) m_fill();
    FormDialog::showEvent(event);
}
