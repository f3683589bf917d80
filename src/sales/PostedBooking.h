#pragma once
#include "sales/PaymentKind.h"
#include "sales/PostingRules.h"

#include <QList>
#include <QString>

// The rows the last booking of this run wrote, for its receipt: the table and the row numbers in the
// order they were posted (a basket's lines), the screen and the way of paying. Cleared by the workspace
// before a booking screen opens, filled by Booking::post() once its transaction has committed.
struct TPostedBooking {
    bool Posted = false;
    PostingRules::Screen Screen = PostingRules::Screen::ProductSale;
    PayKind Kind = PayKind::Cash;
    QString Table;
    QList<qint64> Rows;

    void clear() { *this = TPostedBooking(); }
};

inline TPostedBooking PostedBooking;
