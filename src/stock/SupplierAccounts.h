#pragma once
#include <QString>

// The suppliers and their ledger: new suppliers with their automatic codes, payments, and the deletes
// that undo what a ledger row did to the supplier's balances and the products' stock. Works on the data
// module's DbCompany (current supplier) and DbSangpumIn (its ledger, which follows it). Each change of
// balances, stock and rows is one transaction: all of it is stored or none.
class SupplierAccounts {
public:
    static constexpr const char* Purchase = "매입";
    static constexpr const char* Return = "반품";
    static constexpr const char* Payment = "결재";

    // Appends a supplier in insert state with the next code and zero balances.
    static void appendSupplier();
    // Stores the supplier being entered together with the code it was given.
    static void postSupplier();
    // Deletes the current supplier and every ledger row of it (the products' stock stays as it is);
    // false when there is no supplier.
    static bool deleteSupplier();
    // Deletes the current ledger row and reverses what it did to the supplier's balances and the
    // product's stock; false when the supplier has no ledger row.
    static bool deleteLedgerRow();

    // Appends a payment row for the current supplier in insert state (kind "결재", zero amounts); false
    // when there is no supplier.
    static bool beginPayment();
    // Books the payment row being entered: its date, the amount in SumPay, and the supplier's paid total
    // and balance. StoreError when the date is not a "YYYY-MM-DD" date or a write fails; nothing is
    // stored then and the payment is still being entered, ready to be booked again.
    static void applyPayment(const QString& date, double amount);
    // Drops the payment row being entered.
    static void cancelPayment();

    // The product's stock read as a whole number, then moved by the quantity; nothing when the product
    // no longer exists.
    static void moveStock(int productCode, int quantity);
};
