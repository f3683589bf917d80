#pragma once
#include <QString>

class TQuery;

// The customer search: by number, name, pet name, home phone (its last part Tel13), mobile number or
// resident number (whole, found by its keyed hash: the number itself is stored sealed).
// A number goes straight to the customer; the other modes list their matches in the shared QrAnalyze.
// The typed text always reaches SQLite as a bound parameter, matched as a literal part of the field.
class CustomerSearch {
public:
    enum Mode { Number = 0, Name = 1, PetName = 2, Phone = 3, Mobile = 4, ResidentNo = 5 };
    static constexpr int DefaultMode = Phone;

    enum class Outcome {
        Nothing,  // empty box: nothing searched
        Found,    // the customer is current (number mode); the search is over
        Listed,   // matches are in QrAnalyze
        NotFound, // message() says so
        Close,    // pet name mode with an empty box: the search ends
    };
    struct Result {
        Outcome outcome = Outcome::Nothing;
        QString message;
    };

    // boxText is the search box as typed; leading and trailing blanks are dropped before searching, so
    // blanks alone match every customer.
    static Result run(int mode, const QString& boxText);
    // The list search's query for the mode (its one parameter :s is the LIKE pattern, the hash for
    // ResidentNo); empty for Number.
    static QString listSql(int mode);
    // Makes the customer of the current result row current (list ordered by number) and closes the results.
    static bool pick();
    static void closeResults();
    static TQuery& results();

    // The mode remembered in Nuvik.ini, [FindGo] 0; 3 when missing or out of range.
    static int storedMode();
    static void storeMode(int mode);
};
