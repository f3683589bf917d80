#pragma once
#include "receipts/ReceiptLink.h"

#include <QTcpSocket>

// A receipt printer on the network, spoken to on its raw port (9100 on nearly every printer).
class NetworkReceiptLink : public ReceiptLink {
public:
    bool open(const QString& host, int port, QString* error);
    bool write(const QByteArray& bytes, QString* error) override;
    std::optional<char> ask(const QByteArray& request) override;

private:
    QTcpSocket m_socket;
};
