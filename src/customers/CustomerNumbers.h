#pragma once
#include <QString>
#include <QVariant>

class TTable;

// Customer numbers (Gono): their width, the next free number, the key a typed number or a card read
// stands for. The width W is the settings field ReadEnd; card readers deliver W digits, so new numbers
// are zero-padded to W digits to match.
class CustomerNumbers {
public:
    static constexpr int DefaultWidth = 8;
    static constexpr int MaxLength = 16; // Gomast.Gono is Text(16)

    // W from a ReadEnd value: a whole number from 1 to 16; anything else (empty, a fraction, text,
    // zero or less) gives 8, and more than 16 gives 16.
    static int widthFrom(const QVariant& readEnd);
    // W of the shop's settings row.
    static int width();
    // A value of the settings row (Reader, ReadStart, ReadEnd, ...); null without a settings row.
    static QVariant setting(const QString& field);
    // Whole number of a settings value (ReadStart), fallback when it is not one.
    static int settingInt(const QString& field, int fallback);

    // n in decimal, zero-padded on the left to width digits; a longer number is written whole.
    static QString format(qint64 n, int width);

    // The number a new customer gets: one more than the greatest customer number by numeric value
    // (numbers made of digits only; others are left out), padded to W, and never one in use.
    // Text order would put "99999" after "100000" and hand out "100000" again and again.
    // StoreError when the next number no longer fits the 16 characters of Gono.
    static QString next();
    static QString next(int width);
    // Stores the customer row being entered or edited. A new customer's number is checked again inside
    // the write, with the customer numbers locked against other counters: when the number next() gave is
    // taken meanwhile by a customer another counter stored, the new customer gets the next free one; a
    // number typed or read from a card that is taken meanwhile is refused (StoreError). A write that
    // lost a race with another counter is run again whole.
    static void post(TTable& customers);
    // The number a new customer is stored under; call inside the writing transaction, before the post.
    static QString claim(const QString& proposed);
    // Whether a customer has this number (compared as the Gono index compares).
    static bool isUsed(const QString& gono);

    // The key of a number typed into the search: the text read as a whole number and padded to at least
    // width digits ("12" -> "00012" with width 5). Empty and ok false when the text is not a number.
    static QString searchKey(const QString& typed, int width, bool* ok);
    // The customer number within the digits a card reader delivered: readEnd characters from position
    // readStart (counted from 1; below 1 counts as 1), as far as the digits reach.
    static QString fromCard(const QString& digits, int readStart, int readEnd);
};
