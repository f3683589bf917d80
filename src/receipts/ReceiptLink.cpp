/*
 * Turns the stored settings into one opened connection to the printer. Each kind of connection has
 * its own link class, and the caller gets it through the common base, ready to write to. A null
 * result means no printer can be reached.
 */
#include "receipts/ReceiptLink.h"

#include "devices/SerialPorts.h"
#include "receipts/DeviceReceiptLink.h"
#include "receipts/NetworkReceiptLink.h"
#include "receipts/ReceiptSettings.h"
#include "receipts/SerialReceiptLink.h"

std::unique_ptr<ReceiptLink> ReceiptLink::open(const ReceiptSettings& settings, QString* error) {
    switch (settings.connection) {
    case ReceiptSettings::Connection::Serial: {
        // The stored COM name becomes a number and then a device path. An empty path never reaches
        // the link's open, so the message below is set only then and a reason given by the link
        // itself is kept.
        const QString path = SerialPorts::path(SerialPorts::number(settings.serialPort));
        auto link = std::make_unique<SerialReceiptLink>();
        if (!path.isEmpty() && link->open(path, settings.baudRate, error))
            return link;
        if (path.isEmpty() && error)
            *error = QStringLiteral("영수증 프린터의 포트를 선택하세요.");
        return nullptr;
    }
    case ReceiptSettings::Connection::Usb: {
        auto link = std::make_unique<DeviceReceiptLink>();
        return link->open(settings.device, error) ? std::move(link) : nullptr;
    }
    case ReceiptSettings::Connection::Network: {
        if (settings.host.isEmpty()) {
            if (error)
                *error = QStringLiteral("영수증 프린터의 주소를 입력하세요.");
            return nullptr;
        }
        auto link = std::make_unique<NetworkReceiptLink>();
        return link->open(settings.host, settings.tcpPort, error) ? std::move(link) : nullptr;
    }
    case ReceiptSettings::Connection::None:
        break;
    }
    if (error)
        *error = QStringLiteral("영수증 프린터가 설정되어 있지 않습니다. 기초 설정의 \"영수증 프린터\"에서 "
                                "설정하세요.");
    return nullptr;
}
