#pragma once
#include "platform/ReportDocument.h"

#include <QDateTime>
#include <QImage>
#include <QString>

// The printed sale contract of a pet: the shop's contract text around the pet's data, the remarks typed
// for this print, and the signature table of the shop (seller) and the customer (buyer), in a frame on
// one page.
class ContractReport {
public:
    struct Party {
        QString number; // resident or business number
        QString address1;
        QString address2;
        QString tel;
        QString name;
    };
    struct Data {
        QString title;
        QString memo1;
        QString memo2;
        QString tail;
        QImage picture;
        QString petKinds;
        QString sex;
        QString birthDay;
        double salesPay = 0;
        QString vaccination; // remarks typed for this print only
        QString health;
        QString other;
        Party seller;
        Party buyer;
        QDateTime signedAt;
    };

    // The contract row, pet, shop and customer the data module stands on now, with the remarks; now by
    // the clock. Without a contract row the text parts stay empty.
    // The buyer's number is the stored one, masked.
    static Data fromStore(const QString& vaccination, const QString& health, const QString& other);
    // The buyer's resident number whole, for a print the master asked so (recorded as a showing); false,
    // and the mask kept, when the customer has no number that opens.
    static bool showWholeNumber(Data& data);
    static ReportDocument document(const Data& data);
    // The lines printed beside the pet's photo.
    static QStringList petLines(const Data& data);
};
