/*
 * Turns a Receipt into the ordered pieces of a ReceiptDocument. of() creates the document and
 * passes it through heading(), items() and money(), each of which appends its part and closes it
 * with a rule; the footer, barcode and cut follow. The order of the calls is the order on paper,
 * since EscPos encodes the pieces in sequence. The parts take their width from doc.columns(), so
 * the minimum applied in of() holds for them all.
 */
#include "receipts/ReceiptLayout.h"

#include "receipts/ReceiptColumns.h"

#include <cmath>

namespace {
using C = ReceiptColumns;

QString quantityText(double quantity) {
    return C::amount(quantity);
}

void pair(ReceiptDocument& doc, const QString& label, double value) {
    doc.text(C::leftRight(label, C::amount(value), doc.columns()));
}

void wrapped(ReceiptDocument& doc, const QString& text) {
    for (const QString& line : C::wrap(text, doc.columns()))
        doc.text(line);
}
} // namespace

// Splits a total that already includes 10% tax, rounded to a whole amount: 11,000 gives 10,000,
// and 10,000 gives 9,091. Halves round away from zero, so a negative total splits like its
// positive counterpart.
double ReceiptLayout::supplyValueOf(double total) {
    return std::round(total / 1.1);
}

// Empty shop fields and an empty operator take up no line. The address may run over several lines,
// while the other fields are cut to one.
void ReceiptLayout::heading(ReceiptDocument& doc, const Receipt& r) {
    const int w = doc.columns();
    if (!r.shop.name.isEmpty())
        doc.bold(C::center(r.shop.name, w));
    if (!r.shop.businessNumber.isEmpty())
        doc.text(C::left(QStringLiteral("사업자번호 ") + r.shop.businessNumber, w));
    if (!r.shop.representative.isEmpty())
        doc.text(C::left(QStringLiteral("대표 ") + r.shop.representative, w));
    if (!r.shop.address.isEmpty())
        wrapped(doc, r.shop.address);
    if (!r.shop.telephone.isEmpty())
        doc.text(C::left(QStringLiteral("전화 ") + r.shop.telephone, w));
    doc.text(C::rule(w));
    doc.bold(C::center(r.title + QStringLiteral(" 영수증"), w));
    if (r.reprint)
        doc.text(C::center(QStringLiteral("*** 재발행 ***"), w));
    // trimmed() removes the joining blank when the date or the time is empty.
    doc.text(C::left(QStringLiteral("일시 ") + (r.date + QLatin1Char(' ') + r.time).trimmed(), w));
    if (!r.operatorName.isEmpty())
        doc.text(C::left(QStringLiteral("담당 ") + r.operatorName, w));
    doc.text(C::left(QStringLiteral("고객 ") + r.customerNumber + QLatin1Char(' ') + r.customerName, w));
    doc.text(C::rule(w));
}

void ReceiptLayout::items(ReceiptDocument& doc, const Receipt& r) {
    const int w = doc.columns();
    // Wide paper: the numbers beside the name; narrow paper: under it.
    constexpr int QuantityWidth = 4, PriceWidth = 9, AmountWidth = 10;
    // The numbers take 4 + 1 + 9 + 1 + 10 = 25 columns, so they stand beside the name from 39
    // columns up. At 42 columns the name gets 16, and 16 + 1 + 25 fills the line; at 32 only 7
    // would be left, so the numbers go on a line of their own.
    const int numbersWidth = QuantityWidth + 1 + PriceWidth + 1 + AmountWidth;
    const bool beside = w - numbersWidth >= 14;
    const int nameWidth = beside ? w - numbersWidth - 1 : w;
    if (beside)
        doc.text(C::left(QStringLiteral("품목"), nameWidth + 1) +
                 C::right(QStringLiteral("수량"), QuantityWidth) + QLatin1Char(' ') +
                 C::right(QStringLiteral("단가"), PriceWidth) + QLatin1Char(' ') +
                 C::right(QStringLiteral("금액"), AmountWidth));
    else
        doc.text(C::leftRight(QStringLiteral("품목"), QStringLiteral("수량 x 단가 = 금액"), w));
    for (const Receipt::Line& line : r.lines) {
        const QStringList names = C::wrap(line.item.isEmpty() ? QStringLiteral("-") : line.item, nameWidth);
        if (beside) {
            doc.text(names.first() + QLatin1Char(' ') + C::right(quantityText(line.quantity), QuantityWidth) +
                     QLatin1Char(' ') + C::right(C::amount(line.unitPrice), PriceWidth) + QLatin1Char(' ') +
                     C::right(C::amount(line.amount), AmountWidth));
            // The first part of the name shares its line with the numbers; the rest follow below,
            // padded from the name's width to the full line.
            for (qsizetype i = 1; i < names.size(); ++i)
                doc.text(C::left(names.at(i), w));
        } else {
            for (const QString& name : names)
                doc.text(name);
            doc.text(C::right(quantityText(line.quantity) + QStringLiteral(" x ") +
                                  C::amount(line.unitPrice) + QStringLiteral(" = ") + C::amount(line.amount),
                              w));
        }
    }
    doc.text(C::rule(w));
}

void ReceiptLayout::money(ReceiptDocument& doc, const Receipt& r) {
    const int w = doc.columns();
    doc.bold(C::leftRight(QStringLiteral("합계"), C::amount(r.total), w));
    if (r.vatBusiness) {
        const double supply = supplyValueOf(r.total);
        pair(doc, QStringLiteral("공급가액"), supply);
        // The tax is what remains after the rounded supply value, not a rounding of its own, so
        // the two printed figures add up to the total: 9,091 + 909 = 10,000.
        pair(doc, QStringLiteral("부가세"), r.total - supply);
    }
    doc.text(C::rule(w));
    const struct {
        const char* label;
        double value;
    } received[] = {{"현금", r.cash}, {"카드", r.card}, {"적립금", r.points}, {"미수", r.owed}};
    // Ways of paying that were not used are skipped, but negative amounts are printed. The
    // balances further down appear even when they are 0.
    for (const auto& way : received)
        if (way.value != 0)
            pair(doc, QString::fromUtf8(way.label), way.value);
    // The label carries the sign, so the amount is printed without one: -500 appears as 500 under
    // "사용 포인트".
    if (r.pointsEarned != 0)
        pair(doc, r.pointsEarned > 0 ? QStringLiteral("적립 포인트") : QStringLiteral("사용 포인트"),
             std::abs(r.pointsEarned));
    pair(doc, QStringLiteral("포인트 잔액"), r.pointBalance);
    pair(doc, QStringLiteral("미수 잔액"), r.owedBalance);
    doc.text(C::rule(w));
}

ReceiptDocument ReceiptLayout::of(const Receipt& receipt, int columns, bool openDrawerOnCash) {
    ReceiptDocument doc(qMax(MinColumns, columns));
    // The pulse must be the first piece for the drawer to open while the receipt prints. The test
    // is for nonzero cash, so cash handed back (a negative amount) opens it too, unlike
    // Receipt::paidInCash(); a reprint moves no money and leaves it shut.
    if (openDrawerOnCash && receipt.cash != 0 && !receipt.reprint)
        doc.openDrawer();
    heading(doc, receipt);
    items(doc, receipt);
    money(doc, receipt);
    if (!receipt.footer.trimmed().isEmpty())
        for (const QString& line : ReceiptColumns::wrap(receipt.footer, doc.columns()))
            doc.text(ReceiptColumns::center(line, doc.columns()));
    if (!receipt.bookingNumber.isEmpty())
        doc.barcode(receipt.bookingNumber);
    doc.cut();
    return doc;
}
