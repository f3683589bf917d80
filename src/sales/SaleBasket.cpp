/*
 * Fills the product-sale basket and sells it as one booking. The sale copies the basket's lines
 * first, gives the booking a row and a stock change for each, and ends with a single post() that
 * completes them together.
 */
#include "sales/SaleBasket.h"

#include "sales/Booking.h"
#include "store/Dm.h"

#include <QList>

bool SaleBasket::addCurrentProduct() {
    return addProduct(QStringLiteral("OutPay"));
}

void SaleBasket::appendUnlisted() {
    TTable& b = table();
    b.Append();
    b[QStringLiteral("SangpumCode")].SetAsInteger(0);
    b[QStringLiteral("Danga")].SetAsFloat(0);
    b[QStringLiteral("Su")].SetAsInteger(1);
    b[QStringLiteral("SumPay")].SetAsFloat(0);
}

bool SaleBasket::sell(PayKind kind, const QString& date, const QString& staff) {
    TTable& b = table();
    // Settles a line still being typed before lines() reads the basket.
    b.CheckBrowseMode();
    const QList<BasketLine> basket = lines();
    if (basket.isEmpty())
        return false;
    TTable& sales = *TDm::current().DbSangpumOut;
    Booking booking(PostingRules::Screen::ProductSale, kind, date);
    for (const BasketLine& line : basket) {
        // Received equals the price because a product sale takes no part payment; for points or an
        // owed sale money() looks at the price alone.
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
    // Emptying goes through the booking so that it shares the sale's transaction.
    booking.emptyTable(b);
    booking.post();
    return true;
}
