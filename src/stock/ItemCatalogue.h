#pragma once
#include <QString>

class TTable;

// The rules of the five item catalogues (products, grooming items, treatment items, care fees, staff),
// kept apart from their screens: new items with their automatic codes, the post of an entry dialog,
// the product barcode and the product search. Every call works on the data module's shared table of
// the catalogue and its current row.
class ItemCatalogue {
public:
    enum class Kind { Sangpum, Style, ClinicStyle, CarePay, Damdang };

    static TTable* table(Kind kind);
    // The field holding the item's code ("SangpumCode", "Code", "code").
    static QString codeField(Kind kind);
    // Whether the catalogue numbers its items itself (all but staff, whose codes are typed).
    static bool hasAutomaticCode(Kind kind) { return kind != Kind::Damdang; }

    // Appends a row in insert state with the next code and the starting values of a new item.
    static void appendItem(Kind kind);
    // Stores the row being entered, and with it the code it was given, in one transaction. StoreError
    // with the store's message when it cannot be stored (the row stays in its edit state). A staff
    // code that another staff row already has is refused with StaffDuplicate.
    static void post(Kind kind);
    // Deletes the current row; false when the table has none.
    static bool deleteCurrent(Kind kind);

    // "880" + the code in 9 digits + the EAN-13 check digit; empty for a code outside 0..999,999,999.
    static QString productBarcode(int code);
    // Orders the products by name and moves to the first name equal to or after the text.
    static void findProduct(const QString& name);
    // Whether another staff row than the current one has the code.
    static bool staffCodeTaken(const QString& code);

    static constexpr const char* StaffDuplicate = "사원번호가 중복되었습니다.";
};
