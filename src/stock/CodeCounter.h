#pragma once
#include <QString>

// The automatic codes of the catalogues that number their items themselves: products, grooming items,
// treatment items, care fees and suppliers.
//
// A code is never handed out twice. Booking and ledger rows keep the code of the item they were made for,
// so a code handed to a new item after the old one was deleted would tie the old rows to the new item
// (a deleted product's sales would move the new product's stock). The highest code ever given is
// therefore kept per catalogue in the small table CodeCounter of the shop's database, beside the data it
// protects: it is backed up and restored with it and written in the same transaction as the item.
// A database that has no counter yet (an older one, a restored archive) starts from the highest code in
// the catalogue and in the rows that refer to it.
class CodeCounter {
public:
    enum class Catalogue { Sangpum, Style, ClinicStyle, CarePay, Company };

    static constexpr const char* TableName = "CodeCounter"; // CodeCounterTable::Name

    // The code for a new item: one above the highest code ever given and every code stored; 1 at first.
    static int next(Catalogue catalogue);
    // The code a new item is stored under, taken inside the writing transaction: the proposed code (the
    // one next() gave when the entry began) while it is still above every code given and stored, else the
    // next free one, because another counter took the proposed code in the meantime. The counter's row is
    // written first, so two counters claiming at once queue on it (or one of them is retried whole) and
    // never both get one code. Records the code like remember().
    static int claim(Catalogue catalogue, int proposed);
    // Records that the code was given (the item holding it was stored). Call inside the writing
    // transaction, so the item and its counter are stored together.
    static void remember(Catalogue catalogue, int code);
    // Writes the named counter's row (made when missing) inside the open transaction, so that this
    // transaction holds it: whoever locks the same row waits until this one ends, then sees what it stored.
    // For numbers kept by a rule of their own (customer numbers, under "Gomast").
    static void lock(const QString& counter);
    // The highest code recorded for the catalogue, 0 when none is recorded yet.
    static int recorded(Catalogue catalogue);

    // The catalogue table and its code field ("Sangpum", "SangpumCode").
    static QString table(Catalogue catalogue);
    static QString codeField(Catalogue catalogue);

private:
    static void ensureTable();
    static int highestStored(Catalogue catalogue);
    static int highestInCatalogue(Catalogue catalogue);
};
