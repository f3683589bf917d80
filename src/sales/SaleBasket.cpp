#include "SaleBasket.h"

#include "Booking.h"
#include "stock/BasketLines.h"
#include "store/Dm.h"
#include "store/SqlStatement.h"

#include <QList>

namespace {
using Line = BasketLine;

QList<Line> basketLines() { return readBasketLines(); }

TTable& basket() {
    return *TDm::current().DbSangpumIntmp;
}
} // namespace

bool SaleBasket::addCurrentProduct() {
    TTable& products = *TDm::current().DbSangpum;
    if (!products.Active() || products.IsEmpty())
        return false;
    products.CheckBrowseMode();
    const double price = products[QStringLiteral("OutPay")].AsFloat();
    TTable& b = basket();
    b.Append();
    b[QStringLiteral("SangpumCode")].SetAsInteger(products[QStringLiteral("SangpumCode")].AsInteger());
    b[QStringLiteral("BarCode")].SetAsString(products[QStringLiteral("BarCode")].AsString());
    b[QStringLiteral("SangpumName")].SetAsString(products[QStringLiteral("SangPumName")].AsString());
    b[QStringLiteral("Danga")].SetAsFloat(price);
    b[QStringLiteral("Su")].SetAsInteger(1);
    b[QStringLiteral("SumPay")].SetAsFloat(price);
    b.Post();
    return true;
}

bool SaleBasket::findBarcode(const QString& barcode) {
    if (barcode.isEmpty())
        return false;
    return TDm::current().DbSangpum->Locate(QStringLiteral("BarCode"), {barcode});
}

void SaleBasket::appendUnlisted() {
    TTable& b = basket();
    b.Append();
    b[QStringLiteral("SangpumCode")].SetAsInteger(0);
    b[QStringLiteral("Danga")].SetAsFloat(0);
    b[QStringLiteral("Su")].SetAsInteger(1);
    b[QStringLiteral("SumPay")].SetAsFloat(0);
}

bool SaleBasket::setQuantity(int quantity) {
    TTable& b = basket();
    if (b.IsEmpty())
        return false;
    b.Edit();
    b[QStringLiteral("Su")].SetAsInteger(quantity);
    b[QStringLiteral("SumPay")].SetAsFloat(quantity * b[QStringLiteral("Danga")].AsFloat());
    b.Post();
    return true;
}

bool SaleBasket::setPrice(double price) {
    TTable& b = basket();
    if (b.IsEmpty())
        return false;
    b.Edit();
    b[QStringLiteral("Danga")].SetAsFloat(price);
    b[QStringLiteral("SumPay")].SetAsFloat(b[QStringLiteral("Su")].AsInteger() * price);
    b.Post();
    return true;
}

bool SaleBasket::removeLine() {
    TTable& b = basket();
    if (b.IsEmpty())
        return false;
    b.Delete();
    return true;
}

double SaleBasket::total() {
    SqlStatement st;
    st.prepare(QStringLiteral("SELECT SUM(\"SumPay\") FROM \"SangpumInTmp\""));
    const double sum = st.step() && !st.isNull(0) ? st.real(0) : 0.0;
    st.reset();
    return sum;
}

bool SaleBasket::isEmpty() {
    return basket().RecordCount() == 0;
}

void SaleBasket::empty() {
    TTable& b = basket();
    if (b.State() != DataSetState::Browse)
        b.Cancel();
    b.EmptyTable();
}

bool SaleBasket::sell(PayKind kind, const QString& date, const QString& staff) {
    TTable& b = basket();
    b.CheckBrowseMode();
    const QList<Line> lines = basketLines();
    if (lines.isEmpty())
        return false;
    TTable& sales = *TDm::current().DbSangpumOut;
    Booking booking(PostingRules::Screen::ProductSale, kind, date);
    for (const Line& line : lines) {
        booking.appendRow(sales, {.price = line.sum, .received = line.sum},
                          {{QStringLiteral("Ggubun"), QStringLiteral("판매")},
                           {QStringLiteral("Damdang"), staff},
                           {QStringLiteral("SangpumCode"), line.code},
                           {QStringLiteral("Barcode"), line.barcode},
                           {QStringLiteral("SangpumName"), line.name},
                           {QStringLiteral("Danga"), line.price},
                           {QStringLiteral("Su"), line.quantity},
                           {QStringLiteral("Bigo"), line.remark}});
        booking.lowerStock(line.code, line.quantity);
    }
    booking.emptyTable(b);
    booking.post();
    return true;
}
