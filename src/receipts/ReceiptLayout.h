#pragma once
#include "receipts/Receipt.h"
#include "receipts/ReceiptDocument.h"

// The receipt of a booking laid out for a receipt printer of 32, 42 or 48 columns: the shop's heading,
// the booking, its lines, the total (with supply value and VAT for a VAT business), what was received
// by way of paying, the points and the debt, the footer, the booking number as a barcode and the cut.
// A booking paid or refunded in cash opens the drawer when the counter wants it (never for a reprint).
class ReceiptLayout {
public:
    static constexpr int MinColumns = 24;

    static ReceiptDocument of(const Receipt& receipt, int columns, bool openDrawerOnCash);
    // Supply value and VAT of a price that includes 10 % VAT, in whole won.
    static double supplyValueOf(double total);

private:
    static void heading(ReceiptDocument& doc, const Receipt& r);
    static void items(ReceiptDocument& doc, const Receipt& r);
    static void money(ReceiptDocument& doc, const Receipt& r);
};
