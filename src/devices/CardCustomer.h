#pragma once
#include <QString>

// The current customer (the shared DbGomast row) as the card workflows read and change it.
class CardCustomer {
public:
    static bool exists();
    static QString gono();
    static QString name();
    static int issueCnt();
    static double bonus();
    // IssueCnt + 1 for the customer with this number, in the database itself.
    static void postIssue(const QString& gono);
    // The number written with at least width digits, zero-padded ("00012").
    static QString padded(qint64 number, int width);
};
