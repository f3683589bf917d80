#pragma once
#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

struct ReceiptSettings;

// The way to one receipt printer: a serial port, a USB printer device or a raw TCP port (9100). Every
// wait is bounded, so a printer that is off costs the counter a few seconds at most.
class ReceiptLink {
public:
    static constexpr int ConnectMs = 3000;
    static constexpr int WriteMs = 5000;
    static constexpr int AnswerMs = 800;

    virtual ~ReceiptLink() = default;

    // The link of the settings, opened; nothing with the reason (in Korean) when it cannot be opened.
    static std::unique_ptr<ReceiptLink> open(const ReceiptSettings& settings, QString* error);

    // All bytes written, or false with the system's reason.
    virtual bool write(const QByteArray& bytes, QString* error) = 0;
    // The one-byte answer to a status request; nothing when the printer does not answer in time or the
    // link cannot carry answers (a USB printer device written as a file).
    virtual std::optional<char> ask(const QByteArray& request) = 0;
};
