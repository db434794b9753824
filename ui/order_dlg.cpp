// ui/order_dlg.cpp — the order form's controls, its checks and its printing.
#include "ui/order_dlg.h"

#include <QPrinter>

// Sets up the order form with its variant, Download unless another is given, and a printer of its
// own.
OrderDlg::OrderDlg(QWidget* parent) : OrderDlg(parent, Variant::Download) {}

OrderDlg::OrderDlg(QWidget* parent, Variant variant)
    : QDialog(parent), m_variant(variant), m_printer(std::make_unique<QPrinter>()) {
    setObjectName(QStringLiteral("OrderDlg"));
    setWindowTitle(tr("Order Form"));
}

// Defined where QPrinter is complete, as deleting it requires.
OrderDlg::~OrderDlg() = default;

void OrderDlg::SetSoundPlayer(std::function<void(int)> play) { m_playSound = std::move(play); }

// The reference is valid only while the form lives.
QPrinter& OrderDlg::Printer() { return *m_printer; }

void OrderDlg::showEvent(QShowEvent* event) { QDialog::showEvent(event); }
