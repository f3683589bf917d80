/*
 * Keeps the basket lines shared by purchase and sale, working on the data module's current row for
 * edits and on SQL for totals and listings. Each change of quantity or price also rewrites the
 * line's amount before posting, so SumPay stays equal to Su times Danga and total can simply add
 * it up.
 */
#include "stock/BasketTable.h"

#include "store/Dm.h"
#include "store/SqlStatement.h"

TTable& BasketTable::table() {
    return *TDm::current().DbSangpumIntmp;
}

bool BasketTable::addProduct(const QString& priceField,
                             const std::function<void(TTable& line, const TTable& product)>& more) {
    TTable& products = *TDm::current().DbSangpum;
    if (!products.Active() || products.IsEmpty())
        return false;
    products.CheckBrowseMode();
    // Serves as both unit price and amount, since a new line starts with quantity 1.
    const double price = products[priceField].AsFloat();
    TTable& line = table();
    line.Append();
    line[QStringLiteral("SangpumCode")].SetAsInteger(products[QStringLiteral("SangpumCode")].AsInteger());
    line[QStringLiteral("BarCode")].SetAsString(products[QStringLiteral("BarCode")].AsString());
    line[QStringLiteral("SangpumName")].SetAsString(products[QStringLiteral("SangPumName")].AsString());
    line[QStringLiteral("Danga")].SetAsFloat(price);
    line[QStringLiteral("Su")].SetAsInteger(1);
    line[QStringLiteral("SumPay")].SetAsFloat(price);
    // Runs before Post, so the extra fields are stored with the line, and it may overwrite the
    // values set above.
    if (more)
        more(line, products);
    line.Post();
    return true;
}

bool BasketTable::findBarcode(const QString& barcode) {
    // An empty text could otherwise match a product that has no barcode.
    if (barcode.isEmpty())
        return false;
    return TDm::current().DbSangpum->Locate(QStringLiteral("BarCode"), {barcode});
}

// Uses the line's own price, not the product's: quantity 3 at 1500 gives 4500. The quantity is
// taken as given, without a range check.
bool BasketTable::setQuantity(int quantity) {
    TTable& line = table();
    if (line.IsEmpty())
        return false;
    line.Edit();
    line[QStringLiteral("Su")].SetAsInteger(quantity);
    line[QStringLiteral("SumPay")].SetAsFloat(quantity * line[QStringLiteral("Danga")].AsFloat());
    line.Post();
    return true;
}

bool BasketTable::setPrice(double price) {
    TTable& line = table();
    if (line.IsEmpty())
        return false;
    line.Edit();
    line[QStringLiteral("Danga")].SetAsFloat(price);
    // The mirror of setQuantity: the quantity stays and the amount follows the new price.
    line[QStringLiteral("SumPay")].SetAsFloat(line[QStringLiteral("Su")].AsInteger() * price);
    line.Post();
    return true;
}

bool BasketTable::removeLine() {
    TTable& line = table();
    if (line.IsEmpty())
        return false;
    line.Delete();
    return true;
}

double BasketTable::total() {
    SqlStatement st;
    st.prepare(QStringLiteral("SELECT SUM(\"SumPay\") FROM \"SangpumInTmp\""));
    // SUM over no rows yields NULL, which becomes 0. The query sees stored rows, so a line not yet
    // posted is not counted.
    const double sum = st.step() && !st.isNull(0) ? st.real(0) : 0.0;
    st.reset();
    return sum;
}

bool BasketTable::isEmpty() {
    return table().RecordCount() == 0;
}

void BasketTable::empty() {
    TTable& basket = table();
    // A line still being entered is dropped first, so that it is not pending when the table is
    // emptied.
    if (basket.State() != DataSetState::Browse)
        basket.Cancel();
    basket.EmptyTable();
}

QList<BasketLine> BasketTable::lines() {
    QList<BasketLine> lines;
    SqlStatement st;
    st.prepare(QStringLiteral("SELECT \"SangpumCode\", \"BarCode\", \"SangpumName\", \"Danga\", \"Su\", "
                              "\"SumPay\", \"Bigo\" FROM \"SangpumInTmp\" ORDER BY \"No\""));
    // The columns are read by position in the member order of BasketLine; change the query and the
    // struct together.
    while (st.step())
        lines << BasketLine{int(st.int64(0)), st.text(1), st.text(2), st.real(3),
                            int(st.int64(4)), st.real(5), st.text(6)};
    st.reset();
    return lines;
}
