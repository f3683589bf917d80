#pragma once
#include <QString>

class TDataSet;
class TQuery;

// The postal code directory as the customer record entry reads it: every town (Dong) containing the
// search word, and the address lines and code of a chosen row.
class AddressLookup {
public:
    struct Address {
        QString line1;    // province, district, town, village and island
        QString line2;    // the bulk-mail addressee
        QString postCode; // six digits
    };

    // Opens the query on the matching rows of Zipcode in table order, the word passed as a parameter;
    // false, with the query closed again, when no town matches.
    static bool search(TQuery& query, const QString& word);
    // The address of the query's current row. The parts of the first line are joined by one blank each;
    // parts a row leaves empty (most have no village or island) leave no blanks behind.
    static Address addressOf(const TDataSet& row);
};
