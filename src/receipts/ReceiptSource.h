#pragma once
#include "receipts/Receipt.h"

#include <QList>
#include <QString>
#include <optional>

struct TPostedBooking;

// Receipts read back from the stored booking rows, so a receipt printed at once and one printed again
// later say the same. The customer's point balance and debt are those of the moment of printing.
class ReceiptSource {
public:
    // The booking tables that have receipts, with the letter their booking numbers begin with.
    static bool hasReceipts(const QString& table);

    // The receipt of the booking just posted; nothing when it wrote no row a receipt is made of (a
    // check-in, a pet registered without a price).
    static std::optional<Receipt> ofPosted(const TPostedBooking& posted, const QString& operatorName);

    // The receipt of the booking a stored row belongs to, for printing it again: the lines of its basket
    // for products and treatments (basketOf), the row alone elsewhere. Nothing when the row is gone.
    static std::optional<Receipt> ofRow(const QString& table, qint64 no, const QString& operatorName);

    // The rows given, of one booking, in the order given. StoreError when the store fails.
    static std::optional<Receipt> ofRows(const QString& table, const QList<qint64>& rows,
                                         const QString& operatorName);

    // The rows of the basket the row was booked in (itself alone where there are no baskets).
    static QList<qint64> basketOf(const QString& table, qint64 no);

    // "S00000123": the table's letter and the row number.
    static QString bookingNumber(const QString& table, qint64 firstRow);
};
