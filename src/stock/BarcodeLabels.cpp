/*
 * Turns the basket into price labels in two stages: fillSheet writes one table row per label
 * position, and sheet later reads those rows back into a printable sheet. The table is the only
 * link between them, so fillSheet has to run first. Prices are formatted while filling and stored
 * as text.
 */
#include "stock/BarcodeLabels.h"

#include "store/Dm.h"
#include "store/SqlStatement.h"
#include "store/TransactionGuard.h"

#include <cmath>

namespace {
struct PrintLine {
    QString barcode;
    QString name;
    double salePay = 0;
    int quantity = 0;
};

QList<PrintLine> linesToPrint() {
    QList<PrintLine> lines;
    SqlStatement st;
    st.prepare(QStringLiteral("SELECT \"BarCode\", \"SangpumName\", \"SalePay\", \"Su\", \"prnstatus\" "
                              "FROM \"SangpumInTmp\" ORDER BY \"No\""));
    while (st.step()) {
        const int quantity = int(st.int64(3));
        const bool marked = st.int64(4) != 0;
        // Lines failing any of the three conditions are dropped here, so they count neither in the
        // labels nor in the progress totals.
        if (quantity > 0 && marked && !st.text(0).isEmpty())
            lines << PrintLine{st.text(0), st.text(1), st.real(2), quantity};
    }
    st.reset();
    return lines;
}
} // namespace

LabelGeometry BarcodeLabels::geometry() {
    LabelGeometry g;
    g.pageSize = QPageSize(QPageSize::A4);
    g.orientation = QPageLayout::Portrait;
    // The sizes fit A4: 5 + 5 x 40.6 + 2 = 210 mm across, and 12 + 13 x 21.2 + 8 = 295.6 of 297 mm
    // down.
    g.marginsMm = QMarginsF(5, 12, 2, 8);
    g.columns = 5;
    g.labelWidthMm = 40.6;
    g.labelHeightMm = 21.2;
    g.downFirst = true;
    return g;
}

QString BarcodeLabels::priceText(double amount) {
    // Halves round away from zero, so 1499.5 becomes 1500; NaN and infinity count as 0 and print
    // as "\000".
    const qint64 won = std::isfinite(amount) ? std::llround(amount) : 0;
    QString digits = QString::number(won < 0 ? -won : won).rightJustified(3, u'0');
    // Working from the right keeps the remaining positions valid: 1234567 gets a comma at 4, then
    // at 1, giving 1,234,567.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    return (won < 0 ? QStringLiteral("-\\") : QStringLiteral("\\")) + digits;
}

int BarcodeLabels::fillSheet(int blanks, const Progress& progress) {
    TTable* sheet = TDm::current().DbBarcode;
    const QList<PrintLine> lines = linesToPrint();
    int written = 0;
    // Emptying and refilling share one transaction, and an exception on the way, including one
    // from the progress callback, skips the commit.
    TransactionGuard guard;
    sheet->EmptyTable();
    const auto append = [&](const QString& barcode, const QString& name, const QString& price) {
        sheet->Append();
        sheet->FieldByName(QStringLiteral("Barcode")).SetAsString(barcode);
        sheet->FieldByName(QStringLiteral("SangpumName")).SetAsString(name);
        sheet->FieldByName(QStringLiteral("Danga")).SetAsString(price);
        sheet->Post();
        ++written;
    };
    // Blanks count in the result but report no progress: 3 blanks and quantities 2 and 4 return 9.
    // A negative count writes none.
    for (int i = 0; i < blanks; ++i)
        append(QString::fromLatin1(BlankBarcode), QString(), QString());
    for (int l = 0; l < lines.size(); ++l) {
        const PrintLine& line = lines.at(l);
        const QString price = priceText(line.salePay);
        for (int copy = 1; copy <= line.quantity; ++copy) {
            append(line.barcode, line.name, price);
            if (progress)
                progress(l + 1, int(lines.size()), copy, line.quantity);
        }
    }
    guard.commit();
    return written;
}

LabelSheet BarcodeLabels::sheet() {
    LabelSheet result(geometry());
    SqlStatement st;
    st.prepare(
        QStringLiteral("SELECT \"Barcode\", \"SangpumName\", \"Danga\" FROM \"Barcode\" ORDER BY \"No\""));
    while (st.step()) {
        const QString barcode = st.text(0);
        // A blank still takes up a position, which keeps the labels after it off the used part of
        // the sheet.
        if (barcode == QLatin1String(BlankBarcode)) {
            result.addBlank();
            continue;
        }
        Label label;
        label.barcode = barcode;
        label.lines = QStringList{st.text(1), QString::fromUtf8(PricePrefix) + st.text(2)};
        label.pt = 8;
        result.addLabel(label);
    }
    st.reset();
    return result;
}
