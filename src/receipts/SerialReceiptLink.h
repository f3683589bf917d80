#pragma once
#include "receipts/ReceiptLink.h"

#include <QSerialPort>

// A receipt printer on a serial port, 8 data bits, no parity, one stop bit, hardware flow control off.
class SerialReceiptLink : public ReceiptLink {
public:
    // The device path of a COM name as mapped in Nuvik.ini.
    bool open(const QString& path, int baudRate, QString* error);
    bool write(const QByteArray& bytes, QString* error) override;
    std::optional<char> ask(const QByteArray& request) override;

private:
    QSerialPort m_port;
};
