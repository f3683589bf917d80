#pragma once
#include "receipts/ReceiptDocument.h"
#include "receipts/ReceiptSettings.h"

#include <QString>

// Prints a receipt on the counter's printer. Where the link answers status requests (DLE EOT), a
// printer that is off line or out of paper is told before anything is sent, and the printer is asked
// again afterwards, so a printer switched off while printing is noticed. The result is one Korean
// message; printing never touches the booking.
class ReceiptPrinter {
public:
    struct Result {
        bool printed = false;
        QString message; // empty when printed
    };

    explicit ReceiptPrinter(ReceiptSettings settings) : m_settings(std::move(settings)) {}

    const ReceiptSettings& settings() const { return m_settings; }
    Result print(const ReceiptDocument& document) const;

    // The few lines of "시험 인쇄".
    static ReceiptDocument testPage(const ReceiptSettings& settings);

private:
    ReceiptSettings m_settings;
};
