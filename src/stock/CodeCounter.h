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

    static constexpr const char* TableName = "CodeCounter";

    // The code for a new item: one above the highest code ever given and every code stored; 1 at first.
    static int next(Catalogue catalogue);
    // Records that the code was given (the item holding it was stored). Call inside the writing
    // transaction, so the item and its counter are stored together.
    static void remember(Catalogue catalogue, int code);
    // The highest code recorded for the catalogue, 0 when none is recorded yet.
    static int recorded(Catalogue catalogue);

    // The catalogue table and its code field ("Sangpum", "SangpumCode").
    static QString table(Catalogue catalogue);
    static QString codeField(Catalogue catalogue);

private:
    static void ensureTable();
    static int highestStored(Catalogue catalogue);
};
