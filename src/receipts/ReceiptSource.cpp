/*
 * Builds a receipt from stored booking rows of several tables that name their fields differently.
 * A table of kinds tells which fields hold the date, the time and the price, and the helpers turn
 * each row into a printed line, a title and its share of the payments. A fresh booking comes with
 * its row numbers, while a reprint starts from one row and first finds the others of its basket;
 * both then go through ofRows, which adds the shop and the customer last. A store failure is not
 * caught here and reaches the caller.
 */
#include "receipts/ReceiptSource.h"

#include "platform/Clock.h"
#include "sales/PostedBooking.h"
#include "store/Dm.h"
#include "store/Query.h"
#include "store/Table.h"

#include <QStringList>

namespace {

// How one booking table maps to a receipt. The fields are never null; an absent time is an empty
// string, which ofRows tests by its first character.
struct TableKind {
    const char* table;
    QChar letter;
    const char* date;
    const char* time;  // empty: the table keeps no clock time
    const char* price; // the field of the price
};

const TableKind Kinds[] = {
    {"SangpumOut", u'S', "GDate", "", "OutPay"},  {"Inout", u'G', "GDate", "GTime", "OutPay"},
    {"Clinic", u'C', "GDate", "GTime", "OutPay"}, {"Cross", u'M', "GDate", "GTime", "OutPay"},
    {"InoutChk", u'H', "OutTime", "", "OutPay"},  {"Pet", u'P', "SalesDay", "", "SalesPay"},
};

// Case does not matter in the name asked for. The entry found carries the spelling used for the
// exact comparisons further down, so compare kind.table and not the caller's text.
const TableKind* kindOf(const QString& table) {
    for (const TableKind& kind : Kinds)
        if (table.compare(QLatin1String(kind.table), Qt::CaseInsensitive) == 0)
            return &kind;
    return nullptr;
}

// A field the table does not have reads as empty text, and as 0 in number below, so the same
// helpers serve tables with different fields.
QString text(const TDataSet& set, const char* field) {
    const TField* f = set.FindField(QLatin1String(field));
    return f ? f->AsString().trimmed() : QString();
}

double number(const TDataSet& set, const char* field) {
    const TField* f = set.FindField(QLatin1String(field));
    return f ? f->AsFloat() : 0;
}

QString storedTable(const TableKind& kind) {
    return QStringLiteral("\"%1\"").arg(QLatin1String(kind.table));
}

// The line a row prints as.
Receipt::Line lineOf(const TableKind& kind, const TDataSet& row) {
    const QString table = QLatin1String(kind.table);
    const double price = number(row, kind.price);
    const QString pet = text(row, "PetName");
    const auto withPet = [&](const QString& item) {
        return pet.isEmpty() ? item : item + QLatin1Char(' ') + pet;
    };
    if (table == QLatin1String("SangpumOut")) {
        const QString ggubun = text(row, "Ggubun");
        // A debt paid off is money received, not goods sold, so its amount comes from InPay
        // instead of the price field.
        if (ggubun == QStringLiteral("입금"))
            return {QStringLiteral("미수금 입금"), 1, number(row, "InPay"), number(row, "InPay")};
        // Points paid out add nothing to the total; the line is there to name what happened.
        if (ggubun == QStringLiteral("지급"))
            return {QStringLiteral("적립금 지급"), 1, 0, 0};
        const double quantity = number(row, "Su");
        const double unit = number(row, "Danga");
        return {text(row, "SangpumName"), quantity, unit, price};
    }
    if (table == QLatin1String("Inout"))
        return {withPet(text(row, "SiSulName")), 1, price, price};
    if (table == QLatin1String("Clinic"))
        return {withPet(text(row, "ClinicName")), 1, price, price};
    if (table == QLatin1String("Cross"))
        return {withPet(QStringLiteral("교배")), 1, price, price};
    if (table == QLatin1String("InoutChk")) {
        // The stay prints as days times the daily price, but the amount is the stored price and is
        // not recalculated.
        const double days = number(row, "Term");
        return {withPet(QStringLiteral("호텔")), days, number(row, "Danga"), price};
    }
    // With either name empty the join leaves a stray space, which trimmed removes.
    return {QStringList{text(row, "PetKinds"), text(row, "PetName")}.join(u' ').trimmed(), 1, price, price};
}

QString titleOf(const TableKind& kind, const TDataSet& first, double total) {
    const QString table = QLatin1String(kind.table);
    if (table == QLatin1String("SangpumOut")) {
        const QString ggubun = text(first, "Ggubun");
        if (ggubun == QStringLiteral("입금"))
            return QStringLiteral("미수금 입금");
        if (ggubun == QStringLiteral("지급"))
            return QStringLiteral("적립금 지급");
        return total < 0 ? QStringLiteral("반품") : QStringLiteral("상품 판매");
    }
    if (table == QLatin1String("Inout"))
        return QStringLiteral("미용");
    if (table == QLatin1String("Clinic"))
        return QStringLiteral("진료");
    if (table == QLatin1String("Cross"))
        return QStringLiteral("교배");
    if (table == QLatin1String("InoutChk"))
        return QStringLiteral("호텔");
    return QStringLiteral("분양");
}

// What a row's payment adds to the ways of paying.
void addPayment(Receipt& r, const TDataSet& row, const TableKind& kind) {
    // Cash and card count what was received, but points count the price of the row. A row of 30000
    // with 20000 received in cash and 10000 in MiPay adds 20000 to cash and 10000 to owed. Any
    // other way of paying adds to none of the three, while debt and earned points are summed
    // regardless.
    const QString payGubun = text(row, "PayGubun");
    const double inPay = number(row, "InPay");
    if (payGubun == QStringLiteral("현금"))
        r.cash += inPay;
    else if (payGubun == QStringLiteral("신용카드") || payGubun == QStringLiteral("카드"))
        r.card += inPay;
    else if (payGubun == QStringLiteral("적립금"))
        r.points += number(row, kind.price);
    r.owed += number(row, "MiPay");
    r.pointsEarned += number(row, "BonusPoint");
}

void addShop(Receipt& r) {
    const TTable* shop = Dm ? Dm->DbUser : nullptr;
    // Without an open shop record the heading fields stay as they are and the receipt is still
    // made.
    if (!shop || !shop->Active() || shop->IsEmpty())
        return;
    r.shop.name = text(*shop, "Sangho");
    r.shop.businessNumber = text(*shop, "SaNo");
    r.shop.representative = text(*shop, "Name");
    r.shop.address = QStringList{text(*shop, "Juso1"), text(*shop, "Juso2")}.join(u' ').trimmed();
    r.shop.telephone = text(*shop, "Tel");
}

void addCustomer(Receipt& r) {
    TQuery q(QStringLiteral("QrReceipt"));
    q.SetSQL(QStringLiteral("SELECT Name, MiPay, BonusJanPay FROM Gomast WHERE Gono = :gono"));
    q.ParamByName(QStringLiteral("gono")).SetAsString(r.customerNumber);
    q.Open();
    if (!q.Eof()) {
        // The name stored with the booking wins over the customer's present one. The balances
        // exist only in the customer record, so they stay at their defaults when that record is
        // gone.
        if (r.customerName.isEmpty())
            r.customerName = text(q, "Name");
        r.owedBalance = number(q, "MiPay");
        r.pointBalance = number(q, "BonusJanPay");
    }
    q.Close();
}

} // namespace

bool ReceiptSource::hasReceipts(const QString& table) {
    return kindOf(table) != nullptr;
}

// Eight digits are the least, not the limit: row 123456789 of SangpumOut gives S123456789. An
// unknown table gets the letter X.
QString ReceiptSource::bookingNumber(const QString& table, qint64 firstRow) {
    const TableKind* kind = kindOf(table);
    return (kind ? QString(kind->letter) : QStringLiteral("X")) +
           QStringLiteral("%1").arg(firstRow, 8, 10, QLatin1Char('0'));
}

std::optional<Receipt> ReceiptSource::ofPosted(const TPostedBooking& posted, const QString& operatorName) {
    if (!posted.Posted || posted.Rows.isEmpty())
        return std::nullopt;
    std::optional<Receipt> receipt = ofRows(posted.Table, posted.Rows, operatorName);
    // Nothing changed hands: a pet registered without a price.
    if (receipt && receipt->total == 0 && receipt->pointsEarned == 0 && receipt->owed == 0)
        return std::nullopt;
    // Printed at once: the clock time of the booking is now, where the table keeps none.
    if (receipt && receipt->time.isEmpty())
        receipt->time = Clock::now().toString(QStringLiteral("hh:mm"));
    return receipt;
}

std::optional<Receipt> ReceiptSource::ofRows(const QString& table, const QList<qint64>& rows,
                                             const QString& operatorName) {
    const TableKind* kind = kindOf(table);
    if (!kind || rows.isEmpty())
        return std::nullopt;
    Receipt r;
    r.operatorName = operatorName;
    // The number comes from the first row asked for, so the order of rows matters: a reprint
    // matches the first print only if both lists begin with the same row.
    r.bookingNumber = bookingNumber(table, rows.first());
    TQuery q(QStringLiteral("QrReceipt"));
    q.SetSQL(QStringLiteral("SELECT * FROM %1 WHERE No = :no").arg(storedTable(*kind)));
    bool first = true;
    for (const qint64 no : rows) {
        // One query is opened and closed for each row, which keeps the lines in the order of the
        // list. A row no longer stored is skipped.
        q.ParamByName(QStringLiteral("no")).SetValue(no);
        q.Open();
        if (!q.Eof()) {
            // Customer, date and time come from the first row found, as all rows belong to one
            // booking. The flag also tells after the loop whether any row was found.
            if (first) {
                r.customerNumber = text(q, "Gono");
                r.customerName = text(q, "Name");
                r.date = text(q, kind->date);
                if (*kind->time)
                    r.time = text(q, kind->time);
                first = false;
            }
            const Receipt::Line line = lineOf(*kind, q);
            r.lines << line;
            r.total += line.amount;
            addPayment(r, q, *kind);
            // The sum is not known until the loop ends, so 0 is passed and a product sale is never
            // titled a return here.
            if (r.title.isEmpty())
                r.title = titleOf(*kind, q, 0);
        }
        q.Close();
    }
    if (first)
        return std::nullopt;
    // Lines of 10000 and -15000 sum to -5000, which makes the whole receipt a return. Debt
    // payments and paid-out points keep their titles.
    if (r.title == QStringLiteral("상품 판매") && r.total < 0)
        r.title = QStringLiteral("반품");
    addShop(r);
    addCustomer(r);
    return r;
}

// The lines of the basket a row was sold in. The ledger keeps no clock time, so a basket is the run of
// the customer's rows of that day, in the order they were written, that share the way of paying and
// the kind of row; treatments share their clock time as well.
QList<qint64> ReceiptSource::basketOf(const QString& table, qint64 no) {
    const bool ledger = table.compare(QLatin1String("SangpumOut"), Qt::CaseInsensitive) == 0;
    // The field that must match besides the way of paying: the kind of row in the ledger, the
    // clock time elsewhere.
    const QString kindField = ledger ? QStringLiteral("Ggubun") : QStringLiteral("GTime");
    TQuery q(QStringLiteral("QrReceipt"));
    // The join finds the customer and the day from the row number alone. The table must be one
    // kindOf knows, since its result is dereferenced unchecked, and must have the fields Gono,
    // GDate and PayGubun. The results are read by position below, so keep the order of the
    // selected fields.
    q.SetSQL(QStringLiteral("SELECT b.No, b.PayGubun, b.%2 FROM %1 a JOIN %1 b ON b.Gono = a.Gono AND "
                            "b.GDate = a.GDate WHERE a.No = :no ORDER BY b.No")
                 .arg(storedTable(*kindOf(table)), kindField));
    q.ParamByName(QStringLiteral("no")).SetValue(no);
    q.Open();
    struct Row {
        qint64 no;
        QString group;
    };
    QList<Row> day;
    qsizetype at = -1;
    for (; !q.Eof(); q.Next()) {
        day << Row{q.Fields(0).Value().toLongLong(),
                   q.Fields(1).AsString() + QLatin1Char('|') + q.Fields(2).AsString()};
        if (day.last().no == no)
            at = day.size() - 1;
    }
    q.Close();
    // The row is gone or has no match. Its own number is returned, and ofRows then decides whether
    // there is a receipt.
    if (at < 0)
        return {no};
    // The run grows both ways from the row until the group changes. If rows 10 and 11 are cash, 12
    // is card and 13 is cash, row 11 gives 10 and 11, and row 13 stands alone although its group
    // is the same.
    qsizetype first = at, last = at;
    while (first > 0 && day.at(first - 1).group == day.at(at).group)
        --first;
    while (last + 1 < day.size() && day.at(last + 1).group == day.at(at).group)
        ++last;
    QList<qint64> rows;
    for (qsizetype i = first; i <= last; ++i)
        rows << day.at(i).no;
    return rows;
}

std::optional<Receipt> ReceiptSource::ofRow(const QString& table, qint64 no, const QString& operatorName) {
    const TableKind* kind = kindOf(table);
    if (!kind)
        return std::nullopt;
    const QString name = QLatin1String(kind->table);
    // Only products and treatments are sold several rows at a time; the row of another table is a
    // booking by itself.
    const bool basket = name == QLatin1String("SangpumOut") || name == QLatin1String("Clinic");
    std::optional<Receipt> receipt =
        ofRows(table, basket ? basketOf(table, no) : QList<qint64>{no}, operatorName);
    // The mark is set here and not in ofRows, which also serves first prints.
    if (receipt)
        receipt->reprint = true;
    return receipt;
}
