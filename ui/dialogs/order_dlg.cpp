// ui/dialogs/order_dlg.cpp — the order form's controls, its checks and its printing.
//
// The form is laid out by hand on a fixed client area, as it is printed: what the user
// sees is what goes onto the page. Every control carries its name as objectName.
#include "ui/dialogs/order_dlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <dlfcn.h>

#include <exception>

#include "ui/kit/busy_cursor.h"
#include "ui/kit/dialog_kit.h"
#include "ui/kit/hint_text.h"
#include "ui/kit/maker_info.h"
#include "ui/kit/prompt_boxes.h"
#include "ui/desktop/web_page.h"

static void InitOrderResources() { Q_INIT_RESOURCE(order_dlg); }

namespace {

constexpr int kClientWidth = 595, kClientHeight = 598;
constexpr double kImageDotsPerInch = 300;

// Pixels, not points: the form and its print share one scale.
QFont FormFont(int pixels, bool bold = false, bool italic = false) {
    return dialogs::FormFont(QStringLiteral("Times New Roman"), pixels, bold, italic);
}

// A hint is "tool tip|status text"; the order form's hints leave the status text empty.
void SetHint(QWidget* widget, const char* hint) { kit::ApplyHint(widget, QString::fromUtf8(hint)); }

QString EditionCaption(const maker::Edition& edition) {
    return QStringLiteral("%1  $%2").arg(QString::fromUtf8(edition.name)).arg(edition.price);
}

void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

// A push button with its caption above its picture, as the online mall button has it.
class CaptionAbovePictureButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        option.text.clear();
        option.icon = QIcon();
        painter.drawControl(QStyle::CE_PushButton, option);
        const QRect inner = rect().adjusted(4, 6, -4, -6);
        const QRect captionRect(inner.left(), inner.top(), inner.width(), fontMetrics().height());
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                       QPalette::ButtonText));
        painter.drawText(captionRect, Qt::AlignCenter | Qt::TextShowMnemonic, text());
        const QRect pictureRect = inner.adjusted(0, captionRect.height() + 2, 0, 0);
        icon().paint(&painter, pictureRect, Qt::AlignCenter);
    }
};

// Why the print system turned down the job just handed to it, or nothing. Qt submits a
// print job to CUPS but drops CUPS's answer, so a queue that refuses jobs, or a stopped
// print service, would lose the order form without a word. CUPS keeps the status of its
// last request per thread, and Qt submits the job in this thread when painting ends, so
// that status is the job's. The library is the one Qt has loaded: it is only looked up.
QString PrintSystemRefusal() {
    void* cups = dlopen("libcups.so.2", RTLD_NOW | RTLD_NOLOAD);
    if (!cups) return {};
    auto lastStatus = reinterpret_cast<int (*)()>(dlsym(cups, "cupsLastError"));
    auto lastMessage = reinterpret_cast<const char* (*)()>(dlsym(cups, "cupsLastErrorString"));
    constexpr int kFirstErrorStatus = 0x0400;  // below are the successful and informational ones
    QString refusal;
    if (lastStatus && lastMessage && lastStatus() >= kFirstErrorStatus)
        refusal = QString::fromLocal8Bit(lastMessage());
    dlclose(cups);
    return refusal;
}

}  // namespace

OrderDlg::OrderDlg(QWidget* parent) : OrderDlg(parent, Variant::Download) {}

OrderDlg::OrderDlg(QWidget* parent, Variant variant)
    : FormDialog(items::OrderDlg, parent, {.centred = true, .helpContext = 21}), m_variant(variant) {
    InitOrderResources();
    FormCreate();
}

OrderDlg::~OrderDlg() = default;

void OrderDlg::SetSoundPlayer(std::function<void(int)> play) { m_playSound = std::move(play); }

// Made when first needed: asking the print system for its default printer can take a
// while, and most runs of the player never print.
QPrinter& OrderDlg::Printer() {
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setDocName(tr("Order Form"));  // the job's name in the printer's queue
    }
    return *m_printer;
}

void OrderDlg::FormCreate() {
    setWindowTitle(tr("Order Form"));
    setFont(FormFont(17));
    setFixedSize(kClientWidth, kClientHeight);

    // Everything of the order itself sits inside one framed bevel; the buttons are
    // outside it, on the right.
    auto* bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    bevel->setGeometry(10, 10, 463, 575);

    auto label = [bevel](const QString& name, const QString& text, QRect geometry) {
        auto* l = new QLabel(text, bevel);
        l->setObjectName(name);
        l->setGeometry(geometry);
        return l;
    };
    auto edit = [bevel](const char* name, QRect geometry) {
        auto* e = new QLineEdit(bevel);
        e->setObjectName(QString::fromLatin1(name));
        e->setGeometry(geometry);
        return e;
    };

    // The product name in red over a white shadow one pixel down and right.
    const QFont titleFont = FormFont(37, true, true);
    m_productShad = label(QStringLiteral("ProductShad"), QString(), {12, 6, 441, 46});
    m_product = label(QStringLiteral("Product"), QString(), {11, 5, 441, 46});
    for (QLabel* title : {m_productShad, m_product}) {
        title->setFont(titleFont);
        title->setAlignment(Qt::AlignCenter);
    }
    SetTextColour(m_productShad, Qt::white);
    SetTextColour(m_product, Qt::red);
    m_version = label(QStringLiteral("Version"), QString(), {351, 48, 100, 20});
    m_version->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_version->setFont(FormFont(14));

    QLabel* heading = label(QStringLiteral("Label9"), tr("Order form for Tesselle Full-Version"), {11, 68, 441, 28});
    heading->setAlignment(Qt::AlignCenter);
    heading->setFont(FormFont(20, true));
    SetTextColour(heading, Qt::blue);

    // The address, two fields to a row where they are short. Creation order is the tab
    // order, and it follows the order in which the fields are checked.
    constexpr int left = 12, field = 100, wide = 350, half = 186, second = 298, secondField = 350;
    auto row = [](int n) { return 108 + 34 * n; };
    label(QStringLiteral("Label1"), tr("Name"), {left, row(0), 80, 22});
    m_name = edit("Name", {field, row(0) - 3, wide, 28});
    label(QStringLiteral("Label2"), tr("Address"), {left, row(1), 80, 22});
    m_address = edit("Address", {field, row(1) - 3, wide, 28});
    label(QStringLiteral("Label3"), tr("City,State"), {left, row(2), 80, 22});
    m_city = edit("City", {field, row(2) - 3, half, 28});
    label(QStringLiteral("Label5"), tr("Zip"), {second, row(2), 48, 22});
    m_zip = edit("Zip", {secondField, row(2) - 3, 100, 28});
    label(QStringLiteral("Label4"), tr("Country"), {left, row(3), 80, 22});
    m_country = edit("Country", {field, row(3) - 3, half, 28});
    m_country->setText(QStringLiteral("USA"));
    label(QStringLiteral("Label6"), tr("Phone"), {second, row(3), 48, 22});
    m_phone = edit("Phone", {secondField, row(3) - 3, 100, 28});
    label(QStringLiteral("Label7"), tr("Email"), {left, row(4), 80, 22});
    m_email = edit("Email", {field, row(4) - 3, wide, 28});

    // The editions on the left, the mailing address beside them.
    auto productRow = [](int n) { return 290 + 28 * n; };
    for (int i = 0; i < 3; ++i) {
        auto* box = new QCheckBox(EditionCaption(maker::kEditions[i]), bevel);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        box->setGeometry(left, productRow(i), 270, 24);
        SetHint(box, maker::kEditions[i].hint);
        m_editions[i] = box;
    }
    m_shipping = new QCheckBox(tr("Shipping && Handling $4"), bevel);
    m_shipping->setObjectName(QStringLiteral("CheckBoxSH"));
    m_shipping->setGeometry(left, productRow(3), 270, 24);
    m_shipping->setChecked(true);

    m_mailTo = new QPlainTextEdit(bevel);
    m_mailTo->setObjectName(QStringLiteral("Memo1"));
    m_mailTo->setGeometry(290, productRow(0) - 4, 164, 124);
    m_mailTo->setFrameShape(QFrame::NoFrame);
    m_mailTo->setReadOnly(true);
    m_mailTo->setFocusPolicy(Qt::ClickFocus);
    m_mailTo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_mailTo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_mailTo->viewport()->setAutoFillBackground(false);  // the form's colour shows through
    m_mailTo->setPlainText(QStringLiteral("Mail to:\n\n%1\n%2\n%3\n%4")
                               .arg(QString::fromUtf8(maker::kName), QString::fromUtf8(maker::kStreet),
                                    QString::fromUtf8(maker::kCityLine),
                                    QString::fromUtf8(maker::kCountry)));

    m_totalText = label(QStringLiteral("TotalText"), QString(), {left, 412, 440, 24});
    m_totalText->setFont(FormFont(17, true));
    SetTextColour(m_totalText, Qt::blue);

    label(QStringLiteral("Label8"), tr("I obtained my copy from:"), {left, 452, 170, 22});
    m_source = edit("Source", {190, 449, 260, 28});

    m_distrib = label(NameOf(items::OrderDistrib), QString(), {left, 512, 440, 22});
    m_prodCode = label(QStringLiteral("ProdCode"), QString(), {left, 538, 440, 22});
    for (QLabel* l : {m_distrib, m_prodCode}) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The buttons beside the bevel.
    m_printBtn = new QPushButton(QIcon(QStringLiteral(":/order/print.svg")), tr("Print"), this);
    m_printBtn->setObjectName(QStringLiteral("PrintBtn"));
    m_printBtn->setGeometry(482, 10, 104, 40);
    m_printBtn->setDefault(true);
    auto* cancelBtn = new QPushButton(QIcon(QStringLiteral(":/order/cancel.svg")), tr("Cancel"), this);
    cancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    cancelBtn->setGeometry(482, 58, 104, 40);
    auto* onlineBtn = new CaptionAbovePictureButton(QIcon(QStringLiteral(":/order/mall.svg")),
                                                   tr("Online Mall..."), this);
    onlineBtn->setObjectName(QStringLiteral("OnlineBtn"));
    onlineBtn->setGeometry(482, 480, 104, 105);
    onlineBtn->setIconSize({56, 56});
    auto* setupBtn = new QPushButton(QIcon(QStringLiteral(":/order/setup.svg")), tr("Setup..."), this);
    setupBtn->setObjectName(QStringLiteral("SetupBtn"));
    setupBtn->setGeometry(482, 106, 104, 40);
    for (QPushButton* b : {m_printBtn, cancelBtn, setupBtn}) b->setIconSize({24, 24});

    const char* mailInHint =
        "Either complete, print and mail\nin this order form with a check\nor visit our secure online mall\n"
        "to pay by credit card.|";
    SetHint(m_mailTo, mailInHint);
    SetHint(m_printBtn, mailInHint);
    SetHint(onlineBtn,
            "Click here to visit our\nsecure online Mall and\npurchase a full-version\nusing your credit card.|");

    if (m_variant == Variant::Download) MakeDownloadVariant();

    connect(m_printBtn, &QPushButton::clicked, this, &OrderDlg::PrintBtnClick);
    connect(cancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(setupBtn, &QPushButton::clicked, this, &OrderDlg::SetupBtnClick);
    connect(onlineBtn, &QPushButton::clicked, this, &OrderDlg::OnlineBtnClick);
    for (int i = 0; i < 3; ++i) {
        if (i == 0 && m_variant == Variant::Download)
            connect(m_editions[0], &QCheckBox::clicked, this, &OrderDlg::DownloadEditionClick);
        else
            connect(m_editions[i], &QCheckBox::clicked, this, &OrderDlg::UpdateTotal);
    }
    // Shipping and handling comes with every order: a click only checks it again.
    connect(m_shipping, &QCheckBox::clicked, this, [this] { m_shipping->setChecked(true); });
}

// The first edition becomes the download edition, sold only online, in the second's place.
void OrderDlg::MakeDownloadVariant() {
    m_editions[1]->hide();
    m_editions[0]->move(m_editions[0]->x(), m_editions[1]->y());
    m_editions[0]->setText(EditionCaption(maker::kDownloadEdition));
    SetHint(m_editions[0], maker::kDownloadEdition.hint);
    SetHint(m_editions[2], maker::kCollectorsHintBesideDownload);
}

void OrderDlg::showEvent(QShowEvent* event) {
    FormDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void OrderDlg::FormShow() {
    // Labels that size themselves to their text are measured again for the current font.
    for (const char* name : {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7", "Label8"})
        if (auto* l = findChild<QLabel*>(QString::fromLatin1(name))) l->resize(l->sizeHint().width(), l->height());
    m_product->setText(QString::fromUtf8(maker::kProduct));
    m_productShad->setText(QString::fromUtf8(maker::kProduct));
    m_version->setText(QString::fromUtf8(maker::kVersion));
    m_prodCode->clear();
    UpdateTotal();
    m_name->setFocus();
}

void OrderDlg::UpdateTotal() {
    const maker::Edition* shown[3] = {
        m_variant == Variant::Download ? &maker::kDownloadEdition : &maker::kEditions[0],
        &maker::kEditions[1], &maker::kEditions[2]};
    int total = 0;
    for (int i = 0; i < 3; ++i)
        if (m_editions[i]->isChecked()) total += shown[i]->price;
    if (m_shipping->isChecked()) total += maker::kShippingAndHandling;
    m_total = static_cast<std::int16_t>(total);  // the form keeps its total in 16 bits
    m_totalText->setText(QStringLiteral("Please enclose $%1 payable to \"%2\"")
                             .arg(m_total)
                             .arg(QString::fromUtf8(maker::kName)));
}

// The download edition cannot be ordered by mail: a tick is taken back at once, and the
// box explains where to order it.
void OrderDlg::DownloadEditionClick() {
    if (!m_editions[0]->isChecked()) return;
    m_editions[0]->setChecked(false);
    QString hint = QString::fromUtf8(maker::kDownloadEdition.hint);
    hint = kit::ToolTipOf(hint).replace(u'\n', u' ');
    promptbox::Show(this, promptbox::Kind::Plain, hint);
}

bool OrderDlg::ValidateOrder() {
    using promptbox::Kind;
    // A field counts as empty only when it holds nothing at all: blanks are an answer.
    const struct {
        QLineEdit* field;
        const char* text;
    } required[] = {
        {m_name, "Please enter your full name."},
        {m_address, "Please enter your street address."},
        {m_city, "Please enter your city or town."},
        {m_zip, "Please enter your zip or postal code."},
        {m_country, "Please enter your country."},
    };
    for (const auto& r : required) {
        if (r.field->text().isEmpty()) {
            promptbox::Show(this, Kind::Information, QString::fromUtf8(r.text));
            r.field->setFocus();
            return false;
        }
    }
    if (m_total <= maker::kShippingAndHandling) {
        promptbox::Show(this, Kind::Information, QStringLiteral("But you haven't selected a product!"));
        m_editions[2]->setFocus();
        return false;
    }
    if (m_email->text().isEmpty() &&
        promptbox::Show(this, Kind::Question,
                        QStringLiteral("If you have an email address we can notify you of any new "
                                       "versions and jigsaw sets. We will not pass on your address to "
                                       "any 3rd party. Would you like to enter your email address?"))) {
        m_email->setFocus();
        return false;
    }
    if (m_source->text().isEmpty() &&
        promptbox::Show(this, Kind::Question,
                        QStringLiteral("It would be very useful for us to know where you obtained "
                                       "this software.  Would you like to tell us?"))) {
        m_source->setFocus();
        return false;
    }
    if (m_source->text().contains(QStringLiteral("internet"), Qt::CaseInsensitive) &&
        promptbox::Show(this, Kind::Question,
                        QStringLiteral("\"%1\" is not very useful!  I don't suppose you remember the "
                                       "particular site where you found it, do you?")
                            .arg(m_source->text()))) {
        m_source->setFocus();
        m_source->selectAll();
        return false;
    }
    return true;
}

void OrderDlg::PrintBtnClick() {
    if (!ValidateOrder()) return;  // the form stays open for the missing detail

    QString error;
    bool toChosenFile = false;
    QPrinter& printer = Printer();
    const bool toFile = !printer.outputFileName().isEmpty();
    const bool toPrinter =
        printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty();
    if (!toFile && !toPrinter) {
        // No printer on this desktop: the form can still be kept as a PDF file.
        QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (!QDir(folder).exists()) folder = QDir::homePath();
        const QString file = promptbox::AskSaveFileName(
            this, tr("No printer is installed: save the order form as PDF"),
            folder + QStringLiteral("/Order Form.pdf"), tr("PDF documents (*.pdf)"),
            QStringLiteral("pdf"));
        if (file.isEmpty()) {
            error = tr("No printer is installed and no file was chosen, so the order form "
                       "was not printed.");
        } else {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            toChosenFile = true;
        }
    }
    if (error.isEmpty()) {
        kit::BusyCursor busy;
        try {
            error = PrintForm();
            if (error.isEmpty() && m_playSound) m_playSound(2);
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
    }
    if (toChosenFile) {  // the next order asks again
        printer.setOutputFileName(QString());
        printer.setOutputFormat(QPrinter::NativeFormat);
    }
    promptbox::Show(this, promptbox::Kind::Information,
                    QStringLiteral("Thank you for ordering!  We greatly value your support."));
    if (!error.isEmpty()) promptbox::Show(this, promptbox::Kind::Error, error);
    accept();
}

// Prints the form as it looks, on a white background, scaled to fit the printable part of
// the page. Returns what went wrong, or nothing.
QString OrderDlg::PrintForm() {
    QPainter painter;
    if (!painter.begin(m_printer.get())) return PrinterError();
    const QRect page = m_printer->pageLayout().paintRectPixels(m_printer->resolution());
    const double scale = std::min(double(page.width()) / width(), double(page.height()) / height());
    const QRect target(0, 0, int(width() * scale), int(height() * scale));
    // The image is made at no more than 300 dots per inch: sharp on paper, small in a file.
    const double dotsPerFormPixel =
        scale * std::min(1.0, kImageDotsPerInch / double(m_printer->resolution()));
    painter.drawImage(target, FormImage(dotsPerFormPixel));
    if (!painter.end()) return PrinterError();
    if (m_printer->outputFormat() != QPrinter::NativeFormat) return {};
    const QString refusal = PrintSystemRefusal();
    if (refusal.isEmpty()) return {};
    return tr("The order form could not be printed on \"%1\": %2").arg(m_printer->printerName(), refusal);
}

// The form's image with its colour turned white for the paper, drawn at the given number
// of image pixels per form pixel. The focus is taken away meanwhile, so that no text
// cursor or selection reaches the page.
QImage OrderDlg::FormImage(double pixelsPerFormPixel) {
    QImage image(size() * pixelsPerFormPixel, QImage::Format_RGB32);
    image.setDevicePixelRatio(pixelsPerFormPixel);
    image.fill(Qt::white);

    QWidget* focused = focusWidget();
    if (focused) focused->clearFocus();
    // Afterwards the form takes its colour from the desktop again, unless it had its own.
    const bool ownPalette = testAttribute(Qt::WA_SetPalette);
    const QPalette saved = palette();
    QPalette white = saved;
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    {
        QPainter painter(&image);
        render(&painter, QPoint(), QRegion(), RenderFlags(DrawWindowBackground | DrawChildren));
    }
    setPalette(ownPalette ? saved : QPalette());
    if (focused) focused->setFocus();
    return image;
}

QString OrderDlg::PrinterError() const {
    if (m_printer->outputFormat() == QPrinter::PdfFormat)
        return tr("The order form could not be written to \"%1\".").arg(m_printer->outputFileName());
    return tr("The order form could not be printed on \"%1\".").arg(m_printer->printerName());
}

// Chooses the printer and its settings for the next print; nothing is printed here, so
// the dialog's own "Print" button says OK.
void OrderDlg::SetupBtnClick() {
    QPrintDialog dialog(&Printer(), this);
    dialog.setWindowTitle(tr("Print Setup"));
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText(tr("OK"));
    dialog.exec();
}

void OrderDlg::OnlineBtnClick() { OpenWebPage(this, maker::kOnlineShop); }
