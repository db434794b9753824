// ui/dialogs/order_dlg.h — the order form: a postal order for the full product, checked field by
// field, printed on the desktop's printer (or saved as a PDF when there is none), and a
// button that opens the maker's online shop.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "ui/kit/form_dialog.h"

class QCheckBox;
class QImage;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPrinter;
class QPushButton;

class OrderDlg : public FormDialog {
    Q_OBJECT
public:
    // Which product boxes the form shows. Every desktop this player runs on can download,
    // so the form normally puts the download-only edition in place of the first two
    // mail-order editions; the classic variant offers all three editions by mail.
    enum class Variant { Download, Classic };

    explicit OrderDlg(QWidget* parent = nullptr);
    OrderDlg(QWidget* parent, Variant variant);
    ~OrderDlg() override;

    // The main window hands in the audio layer's player; until then no sound is made.
    void SetSoundPlayer(std::function<void(int)> play);

    // The printer the form prints on: the desktop's default, or what Setup chose; tests
    // point it at a PDF file.
    QPrinter& Printer();

    // The amount the form asks for, in whole dollars (a signed 16-bit number, as printed).
    int Total() const { return m_total; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void UpdateTotal();
    void DownloadEditionClick();
    bool ValidateOrder();
    void PrintBtnClick();
    void SetupBtnClick();
    void OnlineBtnClick();
    void MakeDownloadVariant();
    QString PrintForm();
    QImage FormImage(double pixelsPerFormPixel);
    QString PrinterError() const;

    Variant m_variant;
    std::function<void(int)> m_playSound;
    std::unique_ptr<QPrinter> m_printer;
    std::int16_t m_total = 0;

    QLabel* m_productShad = nullptr;
    QLabel* m_product = nullptr;
    QLabel* m_version = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_address = nullptr;
    QLineEdit* m_city = nullptr;
    QLineEdit* m_country = nullptr;
    QLineEdit* m_zip = nullptr;
    QLineEdit* m_phone = nullptr;
    QLineEdit* m_email = nullptr;
    QCheckBox* m_editions[3] = {};
    QCheckBox* m_shipping = nullptr;
    QPlainTextEdit* m_mailTo = nullptr;
    QLabel* m_totalText = nullptr;
    QLineEdit* m_source = nullptr;
    QLabel* m_distrib = nullptr;
    QLabel* m_prodCode = nullptr;
    QPushButton* m_printBtn = nullptr;
};
