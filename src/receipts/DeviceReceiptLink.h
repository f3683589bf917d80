#pragma once
#include "receipts/ReceiptLink.h"

#include <QFile>

// A USB receipt printer through the kernel's printer device (/dev/usb/lp0): written like a file; it
// carries no status answers.
class DeviceReceiptLink : public ReceiptLink {
public:
    bool open(const QString& path, QString* error);
    bool write(const QByteArray& bytes, QString* error) override;
    std::optional<char> ask(const QByteArray&) override { return std::nullopt; }

private:
    QFile m_file;
};
