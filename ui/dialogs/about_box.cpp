// ui/dialogs/about_box.cpp — AboutBox: the product name, version, notice and a short comment.
#include "ui/dialogs/about_box.h"

#include <QLabel>
#include <QPushButton>

#include "ui/kit/dialog_kit.h"
#include "ui/kit/maker_info.h"
#include "ui/kit/title_label.h"

using dialogs::Bevel;

// Builds the whole box once in the constructor: a lowered panel carries the picture and the texts,
// and the OK button sits below it on the dialog itself. Children of the panel are placed relative
// to the panel's corner, not the dialog's. The texts are maker constants decoded as UTF-8, and the
// window caption waits until showEvent.
AboutBox::AboutBox(QWidget* parent) : FormDialog(items::AboutBox, parent, {.centred = true, .escapeCloses = false}) {
    setFont(dialogs::FormFont(QStringLiteral("Arial"), 13));
    dialogs::SetFixedClientSize(this, 397, 216);

    auto* panel = new dialogs::Panel(this, QStringLiteral("Panel1"), Bevel::Lowered);
    panel->setGeometry(8, 8, 381, 162);

    auto* picture = new dialogs::SvgPicture(panel, QStringLiteral("ProgramIcon"),
                                            QStringLiteral("about"));
    picture->setGeometry(12, 12, 80, 80);

    dialogs::MakeShadowedTitle(panel, QStringLiteral("ProductShad"), QStringLiteral("ProductName"),
                               QString::fromUtf8(maker::kProduct),
                               dialogs::FormFont(QStringLiteral("Times New Roman"), 22, true, true),
                               QColor(0xFF, 0x00, 0x00), QPoint(105, 14), QPoint(-1, 0), 260,
                               Qt::AlignLeft | Qt::AlignVCenter);
    dialogs::MakeLabel(panel, QStringLiteral("Version"),
                       QStringLiteral("Version %1").arg(QString::fromUtf8(maker::kVersion)),
                       QRect(104, 46, 268, 18));
    dialogs::MakeLabel(panel, QStringLiteral("Copyright"), QString::fromUtf8(maker::kNotice),
                       QRect(104, 66, 268, 34))
        ->setWordWrap(true);
    // Runs under the picture, which ends at y = 12 + 80 = 92, so it can use the panel's width: 12
    // + 357 = 369 of 381. It wraps, and is aligned to the top because a QLabel would otherwise
    // centre a short text vertically.
    QLabel* comment = dialogs::MakeLabel(panel, QStringLiteral("Comment"),
                                         QString::fromUtf8(maker::kAboutComment),
                                         QRect(12, 110, 357, 44));
    comment->setWordWrap(true);
    comment->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* ok = dialogs::MakeButton(this, QStringLiteral("OKButton"), QStringLiteral("OK"),
                                   QStringLiteral("ok"), QRect(156, 178, 85, 30));
    // Lets Enter press OK.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void AboutBox::showEvent(QShowEvent* event) {
    setWindowTitle(QStringLiteral("About %1").arg(QString::fromUtf8(maker::kProduct)));
    FormDialog::showEvent(event);
}
