// ui/dialogs/congrats_dlg.cpp — CongratsDlg: the title, a picture and the game's statistics.
#include "ui/dialogs/congrats_dlg.h"

#include <QLabel>
#include <QPushButton>

#include "ui/kit/dialog_kit.h"
#include "ui/kit/qt_text.h"
#include "ui/kit/title_label.h"

using dialogs::Bevel;

namespace {

// Shows a fixed-size message whose heading is set once and whose statistics are fetched anew at
// each opening. The status label starts empty; showEvent asks m_source for the text, shortens it
// and puts it in the label before the base class handles the event. With no source set, the label
// keeps the text it has.
constexpr qsizetype kMaxTextChars = 255;  // texts shown to the user are cut to this

}  // namespace

CongratsDlg::CongratsDlg(QWidget* parent)
    : FormDialog(items::CongratsDlg, parent, {.centred = true, .escapeCloses = false}) {
    setWindowTitle(QStringLiteral("You solved it!"));
    setFont(dialogs::FormFont(QStringLiteral("System"), 16, true));
    dialogs::SetFixedClientSize(this, 373, 266);

    auto* panel = new dialogs::Panel(this, QStringLiteral("Panel1"), Bevel::RaisedLowered);
    panel->setGeometry(8, 8, 357, 206);

    auto* picture = new dialogs::SvgPicture(panel, QStringLiteral("ProgramIcon"),
                                            QStringLiteral("congrats"));
    picture->setGeometry(14, 24, 100, 100);

    dialogs::MakeShadowedTitle(panel, QStringLiteral("ProductName"), QStringLiteral("Label1"),
                               QStringLiteral("Congratulations!"),
                               dialogs::FormFont(QStringLiteral("Times New Roman"), 30, true),
                               QColor(0x00, 0x00, 0xFF), QPoint(126, 36), QPoint(1, 1), 226,
                               Qt::AlignLeft | Qt::AlignVCenter);

    // Wraps within 209 pixels and starts at the top, so a short text sits right under the heading.
    // It ends at y = 84 + 97 = 181, inside the panel's 206.
    m_status = dialogs::MakeLabel(panel, QStringLiteral("JigStatus"), QString(),
                                  QRect(126, 84, 209, 97));
    m_status->setWordWrap(true);
    m_status->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* ok = dialogs::MakeButton(this, QStringLiteral("OKButton"), QStringLiteral("OK"),
                                   QStringLiteral("ok"), QRect(144, 226, 85, 30));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

// Reads the label itself, so the answer is the shortened text on show, not the source's full one,
// and is empty before the first fill.
QString CongratsDlg::StatusText() const { return m_status->text(); }

void CongratsDlg::showEvent(QShowEvent* event) {
    // fromStdString() reads the source's bytes as UTF-8, and the cut comes after that, on the
    // decoded text.
    if (m_source) m_status->setText(CutToCharacters(QString::fromStdString(m_source()), kMaxTextChars));
    FormDialog::showEvent(event);
}
