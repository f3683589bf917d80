#pragma once
#include <QList>
#include <QString>

// What a receipt says about one booking, read back from the stored rows: the shop, the customer, the
// lines and how the total was received. Layout and printer bytes are made from it by ReceiptLayout and
// EscPos; the printer's own settings (footer, VAT) are added by whoever prints it.
struct Receipt {
    struct Line {
        QString item;
        double quantity = 1;
        double unitPrice = 0;
        double amount = 0;
    };
    struct Shop {
        QString name, businessNumber, representative, address, telephone;
    };

    Shop shop;
    QString
        title; // "상품 판매", "반품", "미용", "진료", "교배", "호텔", "분양", "미수금 입금", "적립금 지급"
    QString bookingNumber; // printed as a barcode: the table's letter and the first row's number
    QString date, time;    // of the booking
    QString operatorName;
    QString customerNumber, customerName;
    QList<Line> lines;
    double total = 0;

    // What was received, by way of paying.
    double cash = 0, card = 0, points = 0, owed = 0;
    double pointsEarned = 0; // points the booking earned (negative: spent or paid out)
    double pointBalance = 0; // the customer's balance and debt now
    double owedBalance = 0;

    bool reprint = false;
    bool vatBusiness = false;
    QString footer;

    bool paidInCash() const { return cash > 0; }
};
