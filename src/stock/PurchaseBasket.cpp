#include "PurchaseBasket.h"

#include "BasketLines.h"
#include "SupplierAccounts.h"
#include "platform/CommonFunctions.h"
#include "store/Dm.h"
#include "store/RunningTotals.h"
#include "store/SqlStatement.h"
#include "store/StoreError.h"
#include "store/TransactionGuard.h"

#include <QList>

namespace {
using Line = BasketLine;

QList<Line> basketLines() {
    return readBasketLines();
}
} // namespace

bool PurchaseBasket::addCurrentProduct() {
    TTable* products = TDm::current().DbSangpum;
    TTable* basket = TDm::current().DbSangpumIntmp;
    if (products->IsEmpty())
        return false;
    products->CheckBrowseMode();
    const double price = products->FieldByName(QStringLiteral("LastInPay")).AsFloat();
    basket->Append();
    basket->FieldByName(QStringLiteral("SangpumCode"))
        .SetAsInteger(products->FieldByName(QStringLiteral("SangpumCode")).AsInteger());
    basket->FieldByName(QStringLiteral("BarCode"))
        .SetAsString(products->FieldByName(QStringLiteral("BarCode")).AsString());
    basket->FieldByName(QStringLiteral("SangpumName"))
        .SetAsString(products->FieldByName(QStringLiteral("SangPumName")).AsString());
    basket->FieldByName(QStringLiteral("Danga")).SetAsFloat(price);
    basket->FieldByName(QStringLiteral("Su")).SetAsInteger(1);
    basket->FieldByName(QStringLiteral("SumPay")).SetAsFloat(price);
    basket->FieldByName(QStringLiteral("SalePay"))
        .SetAsFloat(products->FieldByName(QStringLiteral("OutPay")).AsFloat());
    basket->FieldByName(QStringLiteral("prnstatus"))
        .SetAsBoolean(products->FieldByName(QStringLiteral("prnstatus")).AsBoolean());
    basket->Post();
    return true;
}

bool PurchaseBasket::findBarcode(const QString& barcode) {
    if (barcode.isEmpty())
        return false;
    return TDm::current().DbSangpum->Locate(QStringLiteral("BarCode"), {barcode});
}

bool PurchaseBasket::setQuantity(int quantity) {
    TTable* basket = TDm::current().DbSangpumIntmp;
    if (basket->IsEmpty())
        return false;
    basket->Edit();
    basket->FieldByName(QStringLiteral("Su")).SetAsInteger(quantity);
    basket->FieldByName(QStringLiteral("SumPay"))
        .SetAsFloat(quantity * basket->FieldByName(QStringLiteral("Danga")).AsFloat());
    basket->Post();
    return true;
}

bool PurchaseBasket::removeLine() {
    TTable* basket = TDm::current().DbSangpumIntmp;
    if (basket->IsEmpty())
        return false;
    basket->Delete();
    return true;
}

double PurchaseBasket::total() {
    SqlStatement st;
    st.prepare(QStringLiteral("SELECT SUM(\"SumPay\") AS pay FROM \"SangpumInTmp\""));
    const double pay = st.step() && !st.isNull(0) ? st.real(0) : 0.0;
    st.reset();
    return pay;
}

bool PurchaseBasket::isEmpty() {
    return TDm::current().DbSangpumIntmp->RecordCount() == 0;
}

bool PurchaseBasket::book(Booking booking, const QString& date) {
    TTable* company = TDm::current().DbCompany;
    TTable* ledger = TDm::current().DbSangpumIn;
    TTable* basket = TDm::current().DbSangpumIntmp;
    basket->CheckBrowseMode();
    const QList<Line> lines = basketLines();
    if (lines.isEmpty() || company->IsEmpty())
        return false;
    if (!IsDateText(date))
        throw StoreError(QStringLiteral("'%1' is not a valid date").arg(date));
    const bool purchase = booking == Booking::Purchase;
    double sum = 0;
    for (const Line& line : lines)
        sum += line.sum;
    const int supplier = company->FieldByName(QStringLiteral("Code")).AsInteger();
    const QString supplierName = company->FieldByName(QStringLiteral("Sangho")).AsString();

    TransactionGuard guard;
    RunningTotals(*company)
        .add(purchase ? QStringLiteral("InPay") : QStringLiteral("BanPay"), sum)
        .add(QStringLiteral("JanPay"), purchase ? sum : -sum)
        .apply();

    const QString kind = QString::fromUtf8(purchase ? SupplierAccounts::Purchase : SupplierAccounts::Return);
    for (const Line& line : lines) {
        ledger->Append();
        ledger->FieldByName(QStringLiteral("GDate")).SetAsString(date);
        ledger->FieldByName(QStringLiteral("GMonth")).SetAsString(date.left(7));
        ledger->FieldByName(QStringLiteral("Ggubun")).SetAsString(kind);
        ledger->FieldByName(QStringLiteral("Companycode")).SetAsInteger(supplier);
        ledger->FieldByName(QStringLiteral("CompanyName")).SetAsString(supplierName);
        ledger->FieldByName(QStringLiteral("SangpumCode")).SetAsInteger(line.code);
        ledger->FieldByName(QStringLiteral("BarCode")).SetAsString(line.barcode);
        ledger->FieldByName(QStringLiteral("SangpumName")).SetAsString(line.name);
        ledger->FieldByName(QStringLiteral("Danga")).SetAsFloat(line.price);
        ledger->FieldByName(QStringLiteral("Su")).SetAsInteger(line.quantity);
        ledger->FieldByName(QStringLiteral("SumPay")).SetAsFloat(line.sum);
        ledger->FieldByName(QStringLiteral("Bigo")).SetAsString(line.remark);
        ledger->Post();
        SupplierAccounts::moveStock(line.code, purchase ? line.quantity : -line.quantity);
    }
    basket->EmptyTable();
    guard.commit();
    return true;
}

void PurchaseBasket::empty() {
    TDm::current().DbSangpumIntmp->EmptyTable();
}
