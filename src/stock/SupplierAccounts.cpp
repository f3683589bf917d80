#include "SupplierAccounts.h"

#include "CodeCounter.h"
#include "platform/CommonFunctions.h"
#include "store/Dm.h"
#include "store/SqlStatement.h"
#include "store/StoreError.h"
#include "store/TransactionGuard.h"

namespace {
TDm& dm() {
    if (!Dm)
        throw StoreError(QStringLiteral("The data module is not open."));
    return *Dm;
}

void add(TTable* table, const char* field, double amount) {
    TField& f = table->FieldByName(QLatin1String(field));
    f.SetAsFloat(f.AsFloat() + amount);
}
} // namespace

void SupplierAccounts::appendSupplier() {
    const int code = CodeCounter::next(CodeCounter::Catalogue::Company);
    TTable* company = dm().DbCompany;
    company->Append();
    company->FieldByName(QStringLiteral("Code")).SetAsInteger(code);
    for (const char* balance : {"OutPay", "InPay", "JanPay", "BanPay"})
        company->FieldByName(QLatin1String(balance)).SetAsFloat(0);
}

void SupplierAccounts::postSupplier() {
    TTable* company = dm().DbCompany;
    if (company->State() != DataSetState::Insert && company->State() != DataSetState::Edit)
        return;
    const int code = company->FieldByName(QStringLiteral("Code")).AsInteger();
    TransactionGuard guard;
    company->Post();
    CodeCounter::remember(CodeCounter::Catalogue::Company, code);
    guard.commit();
}

bool SupplierAccounts::deleteSupplier() {
    TTable* company = dm().DbCompany;
    if (company->IsEmpty())
        return false;
    company->CheckBrowseMode();
    TransactionGuard guard;
    SqlStatement st;
    st.prepare(QStringLiteral("DELETE FROM \"SangpumIn\" WHERE \"Companycode\" = ?"));
    st.bindAll({company->FieldByName(QStringLiteral("Code")).AsInteger()});
    st.run();
    company->Delete();
    guard.commit();
    dm().DbSangpumIn->Refresh();
    return true;
}

void SupplierAccounts::moveStock(int productCode, int quantity) {
    TTable* products = dm().DbSangpum;
    products->CheckBrowseMode();
    const qint64 where = products->Bookmark();
    if (!products->Locate(QStringLiteral("SangpumCode"), {productCode}))
        return;
    TField& stock = products->FieldByName(QStringLiteral("Jaego"));
    products->Edit();
    stock.SetAsFloat(double(stock.AsInteger()) + quantity);
    products->Post();
    // The screens showing the products keep the row they stood on.
    if (where >= 0)
        products->GotoBookmark(where);
}

bool SupplierAccounts::deleteLedgerRow() {
    TTable* company = dm().DbCompany;
    TTable* ledger = dm().DbSangpumIn;
    if (company->IsEmpty() || ledger->IsEmpty())
        return false;
    ledger->CheckBrowseMode();
    const QString kind = ledger->FieldByName(QStringLiteral("Ggubun")).AsString();
    const double sum = ledger->FieldByName(QStringLiteral("SumPay")).AsFloat();
    const int quantity = ledger->FieldByName(QStringLiteral("Su")).AsInteger();
    const int product = ledger->FieldByName(QStringLiteral("SangpumCode")).AsInteger();

    TransactionGuard guard;
    // The row goes first: posting the supplier makes its ledger read its rows again.
    ledger->Delete();
    company->Edit();
    if (kind == QString::fromUtf8(Purchase)) {
        add(company, "InPay", -sum);
        add(company, "JanPay", -sum);
        moveStock(product, -quantity);
    } else if (kind == QString::fromUtf8(Return)) {
        add(company, "BanPay", -sum);
        add(company, "JanPay", sum);
        moveStock(product, quantity);
    } else if (kind == QString::fromUtf8(Payment)) {
        add(company, "OutPay", -sum);
        add(company, "JanPay", sum);
    }
    company->Post();
    guard.commit();
    return true;
}

bool SupplierAccounts::beginPayment() {
    TTable* company = dm().DbCompany;
    TTable* ledger = dm().DbSangpumIn;
    if (company->IsEmpty())
        return false;
    company->CheckBrowseMode();
    ledger->Append();
    ledger->FieldByName(QStringLiteral("Companycode"))
        .SetAsInteger(company->FieldByName(QStringLiteral("Code")).AsInteger());
    ledger->FieldByName(QStringLiteral("CompanyName"))
        .SetAsString(company->FieldByName(QStringLiteral("Sangho")).AsString());
    ledger->FieldByName(QStringLiteral("Ggubun")).SetAsString(QString::fromUtf8(Payment));
    for (const char* zero : {"Danga", "Su", "SumPay"})
        ledger->FieldByName(QLatin1String(zero)).SetAsFloat(0);
    return true;
}

void SupplierAccounts::applyPayment(const QString& date, double amount) {
    TTable* company = dm().DbCompany;
    TTable* ledger = dm().DbSangpumIn;
    if (ledger->State() != DataSetState::Insert)
        throw StoreError(QStringLiteral("No payment is being entered."));
    if (!IsDateText(date))
        throw StoreError(QStringLiteral("'%1' is not a valid date").arg(date));
    TransactionGuard guard;
    ledger->FieldByName(QStringLiteral("GDate")).SetAsString(date);
    ledger->FieldByName(QStringLiteral("GMonth")).SetAsString(date.left(7));
    ledger->FieldByName(QStringLiteral("SumPay")).SetAsFloat(amount);
    ledger->Post();
    company->Edit();
    add(company, "OutPay", amount);
    add(company, "JanPay", -amount);
    company->Post();
    guard.commit();
}

void SupplierAccounts::cancelPayment() {
    if (Dm && Dm->DbSangpumIn->State() == DataSetState::Insert)
        Dm->DbSangpumIn->Cancel();
}
