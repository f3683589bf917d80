#include "stock/SupplierAccounts.h"

#include "platform/CommonFunctions.h"
#include "stock/CodeCounter.h"
#include "store/BookingRetry.h"
#include "store/Dm.h"
#include "store/RunningTotals.h"
#include "store/SqlStatement.h"
#include "store/StoreError.h"
#include "store/TransactionGuard.h"

// The code set here is provisional: nothing is stored yet, and postSupplier claims the final one
// when the row is written.
void SupplierAccounts::appendSupplier() {
    const int code = CodeCounter::next(CodeCounter::Catalogue::Company);
    TTable* company = TDm::current().DbCompany;
    company->Append();
    company->FieldByName(QStringLiteral("Code")).SetAsInteger(code);
    for (const char* balance : {"OutPay", "InPay", "JanPay", "BanPay"})
        company->FieldByName(QLatin1String(balance)).SetAsFloat(0);
}

// Does nothing unless a supplier is being added or edited.
void SupplierAccounts::postSupplier() {
    TTable* company = TDm::current().DbCompany;
    if (!company->isEditing())
        return;
    BookingRetry::run([&] {
        TransactionGuard guard;
        TField& code = company->FieldByName(QStringLiteral("Code"));
        // Taken inside the write, as for the item catalogues.
        if (company->State() == DataSetState::Insert)
            code.SetAsInteger(CodeCounter::claim(CodeCounter::Catalogue::Company, code.AsInteger()));
        else
            CodeCounter::remember(CodeCounter::Catalogue::Company, code.AsInteger());
        company->Post();
        guard.commit();
    });
}

bool SupplierAccounts::deleteSupplier() {
    TTable* company = TDm::current().DbCompany;
    if (company->IsEmpty())
        return false;
    company->CheckBrowseMode();
    const int code = company->FieldByName(QStringLiteral("Code")).AsInteger();
    // Taken before the first attempt, so that each attempt returns to the same supplier and does
    // not delete whichever row is current by then.
    const qint64 row = company->Bookmark();
    BookingRetry::run([&] {
        TransactionGuard guard;
        if (!company->GotoBookmark(row))
            throw StoreError(QStringLiteral("삭제할 거래처를 찾을 수 없습니다."));
        // Removes the ledger rows by SQL in one go, without passing through DbSangpumIn; that is
        // why the data set is refreshed after the transaction.
        SqlStatement st;
        st.prepare(QStringLiteral("DELETE FROM \"SangpumIn\" WHERE \"Companycode\" = ?"));
        st.bindAll({code});
        st.run();
        company->Delete();
        guard.commit();
    });
    TDm::current().DbSangpumIn->Refresh();
    return true;
}

// The quantity is signed: with a stock of 10, -3 leaves 7. It opens no transaction of its own, so
// a caller that changes balances as well must call it inside its own, as deleteLedgerRow does.
void SupplierAccounts::moveStock(int productCode, int quantity) {
    // Changed where it is stored, so the screens showing the products keep the row they stood on.
    RunningTotals(*TDm::current().DbSangpum, QStringLiteral("SangpumCode"), productCode)
        .addToWhole(QStringLiteral("Jaego"), quantity)
        .apply();
}

bool SupplierAccounts::deleteLedgerRow() {
    TTable* company = TDm::current().DbCompany;
    TTable* ledger = TDm::current().DbSangpumIn;
    if (company->IsEmpty() || ledger->IsEmpty())
        return false;
    ledger->CheckBrowseMode();
    // Read before the delete, since afterwards the ledger no longer stands on this row.
    const QString kind = ledger->FieldByName(QStringLiteral("Ggubun")).AsString();
    const double sum = ledger->FieldByName(QStringLiteral("SumPay")).AsFloat();
    const int quantity = ledger->FieldByName(QStringLiteral("Su")).AsInteger();
    const int product = ledger->FieldByName(QStringLiteral("SangpumCode")).AsInteger();

    const qint64 row = ledger->Bookmark();
    BookingRetry::run([&] {
        TransactionGuard guard;
        if (!ledger->GotoBookmark(row))
            throw StoreError(QStringLiteral("삭제할 거래 내역을 찾을 수 없습니다."));
        ledger->Delete();
        RunningTotals balances(*company);
        // JanPay is what is still owed: purchases raise it, returns and payments lower it, and
        // deleting does the opposite. With JanPay at 5000, deleting a payment of 4000 lowers
        // OutPay by 4000 and makes JanPay 9000, while deleting a purchase of 2000 makes it 3000.
        // Only purchases and returns move stock; a row of another kind is deleted without touching
        // any balance.
        if (kind == QString::fromUtf8(Purchase)) {
            balances.add(QStringLiteral("InPay"), -sum).add(QStringLiteral("JanPay"), -sum);
            moveStock(product, -quantity);
        } else if (kind == QString::fromUtf8(Return)) {
            balances.add(QStringLiteral("BanPay"), -sum).add(QStringLiteral("JanPay"), sum);
            moveStock(product, quantity);
        } else if (kind == QString::fromUtf8(Payment)) {
            balances.add(QStringLiteral("OutPay"), -sum).add(QStringLiteral("JanPay"), sum);
        }
        balances.apply();
        guard.commit();
    });
    return true;
}

// Leaves the ledger in insert state, which applyPayment requires; the user's entry ends with
// either applyPayment or cancelPayment. The supplier's code and name are copied into the row.
bool SupplierAccounts::beginPayment() {
    TTable* company = TDm::current().DbCompany;
    TTable* ledger = TDm::current().DbSangpumIn;
    if (company->IsEmpty())
        return false;
    company->CheckBrowseMode();
    ledger->Append();
    ledger->FieldByName(QStringLiteral("Companycode"))
        .SetAsInteger(company->FieldByName(QStringLiteral("Code")).AsInteger());
    ledger->FieldByName(QStringLiteral("CompanyName"))
        .SetAsString(company->FieldByName(QStringLiteral("Sangho")).AsString());
    ledger->FieldByName(QStringLiteral("Ggubun")).SetAsString(QString::fromUtf8(Payment));
    // A payment has no product, so price and quantity stay zero; SumPay is replaced by the amount
    // when the payment is applied.
    for (const char* zero : {"Danga", "Su", "SumPay"})
        ledger->FieldByName(QLatin1String(zero)).SetAsFloat(0);
    return true;
}

// Checks the state and the date before the transaction starts, so a refused call changes neither
// the row nor the balances.
void SupplierAccounts::applyPayment(const QString& date, double amount) {
    TTable* company = TDm::current().DbCompany;
    TTable* ledger = TDm::current().DbSangpumIn;
    if (ledger->State() != DataSetState::Insert)
        throw StoreError(QStringLiteral("No payment is being entered."));
    if (!IsDateText(date))
        throw StoreError(QStringLiteral("'%1' is not a valid date").arg(date));
    // A failure leaves the payment being entered, so the dialog can book it again; so can the retry.
    BookingRetry::run([&] {
        TransactionGuard guard;
        ledger->FieldByName(QStringLiteral("GDate")).SetAsString(date);
        // The month is the first seven characters of the date: "2024-03-15" gives "2024-03". This
        // is why the date's form has to be checked first.
        ledger->FieldByName(QStringLiteral("GMonth")).SetAsString(date.left(7));
        ledger->FieldByName(QStringLiteral("SumPay")).SetAsFloat(amount);
        ledger->Post();
        // The amount moves from owed to paid: 4000 raises OutPay by 4000 and lowers JanPay by the
        // same.
        RunningTotals(*company)
            .add(QStringLiteral("OutPay"), amount)
            .add(QStringLiteral("JanPay"), -amount)
            .apply();
        guard.commit();
    });
}

// Does nothing when no row is being entered or the data module is already gone, so a dialog can
// call it whichever way it closes.
void SupplierAccounts::cancelPayment() {
    if (Dm && Dm->DbSangpumIn->State() == DataSetState::Insert)
        Dm->DbSangpumIn->Cancel();
}
