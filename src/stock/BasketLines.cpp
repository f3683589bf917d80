/*
 * Copies the basket table into a list in the order of No; the SELECT columns and the fields of
 * BasketLine must stay in the same order.
 */
#include "BasketLines.h"

#include "store/SqlStatement.h"

QList<BasketLine> readBasketLines() {
    QList<BasketLine> lines;
    SqlStatement st;
    st.prepare(QStringLiteral("SELECT \"SangpumCode\", \"BarCode\", \"SangpumName\", \"Danga\", \"Su\", "
                              "\"SumPay\", \"Bigo\" FROM \"SangpumInTmp\" ORDER BY \"No\""));
    while (st.step())
        lines << BasketLine{int(st.int64(0)), st.text(1), st.text(2), st.real(3),
                            int(st.int64(4)), st.real(5), st.text(6)};
    st.reset();
    return lines;
}
