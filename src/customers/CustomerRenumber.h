#pragma once
#include <QString>

// Gives the customer a new number and carries it into every table that refers to the customer by number
// (Inout, Pet, InoutChk, SangpumOut, Hotel, Clinic, Cross and the Gomast row). Reservations and contracts
// keep the old number. The whole change is one transaction.
class CustomerRenumber {
public:
    enum class Result {
        Changed, // every row carries the new number; the customer row is in edit again
        Empty,   // the new number is empty (or blanks): refused, a customer without a number loses its rows
        InUse,   // another customer has the new number: nothing changed, back on the old customer
    };

    static QString emptyMessage() { return QStringLiteral("새 번호를 입력하세요"); }
    static QString inUseMessage() {
        return QStringLiteral("이미 있는 번호입니다.\r\r다른 번호를 입력하세요");
    }

    // oldNumber is the customer being edited in the record entry; a row of it in insert or edit state is
    // posted first. StoreError (and nothing renumbered) when a write fails.
    static Result change(const QString& oldNumber, const QString& newNumber);
};
