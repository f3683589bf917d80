#pragma once
#include "receipts/ReceiptSettings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QWidget;

// "영수증 프린터": this counter's receipt printer - connection, paper and columns, when to print after a
// booking, the footer, the drawer and VAT - with "시험 인쇄". "적용" stores the settings in Nuvik.ini;
// closing otherwise stores nothing.
class TFrmReceiptSetup : public QDialog {
    Q_OBJECT
public:
    explicit TFrmReceiptSetup(QWidget* parent = nullptr);

    // The settings as the controls show them now.
    ReceiptSettings settings() const;

    static void Run(QWidget* owner);

public slots:
    void accept() override;

private:
    void show(const ReceiptSettings& s);
    void connectionChanged();
    void paperChanged();
    void testPrint();
    // A Korean reason when the controls do not make a usable printer; empty when they do.
    QString refusal() const;

    QComboBox* m_connection;
    QComboBox* m_serialPort;
    QLineEdit* m_baud;
    QLineEdit* m_device;
    QLineEdit* m_host;
    QLineEdit* m_tcpPort;
    QComboBox* m_paper;
    QComboBox* m_columns;
    QComboBox* m_when;
    QLineEdit* m_footer;
    QCheckBox* m_drawer;
    QCheckBox* m_vat;
    QPushButton* m_btnTest;
};
