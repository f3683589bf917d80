/*
 * Fills the purchase basket from the current product and turns the finished basket into bookings.
 * Booking first copies the lines and the supplier out of the tables, then writes balances, ledger
 * rows and stock from those copies and empties the basket last. Purchase and return share this
 * path and differ in the balance field, the ledger's kind and the sign of the stock and balance
 * changes.
 */
#include "stock/PurchaseBasket.h"

#include "platform/CommonFunctions.h"
#include "stock/SupplierAccounts.h"
#include "store/BookingRetry.h"
#include "store/Dm.h"
#include "store/RunningTotals.h"
#include "store/StoreError.h"
#include "store/TransactionGuard.h"

#include <QList>

bool PurchaseBasket::addCurrentProduct() {
    // BasketTable builds the line with LastInPay as the price; the callback adds the two fields
    // that belong to this basket.
    return addProduct(QStringLiteral("LastInPay"), [](TTable& line, const TTable& product) {
        line[QStringLiteral("SalePay")].SetAsFloat(product[QStringLiteral("OutPay")].AsFloat());
        line[QStringLiteral("prnstatus")].SetAsBoolean(product[QStringLiteral("prnstatus")].AsBoolean());
    });
}

bool PurchaseBasket::book(Booking booking, const QString& date) {
    TTable* company = TDm::current().DbCompany;
    TTable* ledger = TDm::current().DbSangpumIn;
    TTable& basket = table();
    // Settles a line still being edited before lines() reads the table, so the copy includes its
    // last change.
    basket.CheckBrowseMode();
    const QList<BasketLine> basketLines = lines();
    if (basketLines.isEmpty() || company->IsEmpty())
        return false;
    if (!IsDateText(date))
        throw StoreError(QStringLiteral("'%1' is not a valid date").arg(date));
    const bool purchase = booking == Booking::Purchase;
    double sum = 0;
    for (const BasketLine& line : basketLines)
        sum += line.sum;
    const int supplier = company->FieldByName(QStringLiteral("Code")).AsInteger();
    const QString supplierName = company->FieldByName(QStringLiteral("Sangho")).AsString();

    // The block can run more than once. Lines, sum and supplier were fixed outside it, so a repeat
    // books the same figures even though an earlier attempt had reached EmptyTable.
    BookingRetry::run([&] {
        TransactionGuard guard;
        // With lines of 2000 and 1500, a purchase adds 3500 to InPay and 3500 to JanPay; a return
        // adds 3500 to BanPay and takes 3500 off JanPay.
        RunningTotals(*company)
            .add(purchase ? QStringLiteral("InPay") : QStringLiteral("BanPay"), sum)
            .add(QStringLiteral("JanPay"), purchase ? sum : -sum)
            .apply();

        const QString kind =
            QString::fromUtf8(purchase ? SupplierAccounts::Purchase : SupplierAccounts::Return);
        for (const BasketLine& line : basketLines) {
            ledger->Append();
            ledger->FieldByName(QStringLiteral("GDate")).SetAsString(date);
            // The first seven characters of the date are year and month: 2024-03-15 gives 2024-03.
            ledger->FieldByName(QStringLiteral("GMonth")).SetAsString(date.left(7));
            ledger->FieldByName(QStringLiteral("Ggubun")).SetAsString(kind);
            ledger->FieldByName(QStringLiteral("Companycode")).SetAsInteger(supplier);
            ledger->FieldByName(QStringLiteral("CompanyName")).SetAsString(supplierName);
            ledger->FieldByName(QStringLiteral("SangpumCode")).SetAsInteger(line.code);
            ledger->FieldByName(QStringLiteral("BarCode")).SetAsString(line.barcode);
            ledger->FieldByName(QStringLiteral("SangpumName")).SetAsString(line.name);
            ledger->FieldByName(QStringLiteral("Danga")).SetAsFloat(line.price);
            ledger->FieldByName(QStringLiteral("Su")).SetAsInteger(line.quantity);
            // Not negated for a return: Ggubun tells the two kinds apart, while the stock movement
            // below carries the sign.
            ledger->FieldByName(QStringLiteral("SumPay")).SetAsFloat(line.sum);
            ledger->FieldByName(QStringLiteral("Bigo")).SetAsString(line.remark);
            ledger->Post();
            SupplierAccounts::moveStock(line.code, purchase ? line.quantity : -line.quantity);
        }
        basket.EmptyTable();
        guard.commit();
    });
    return true;
}
