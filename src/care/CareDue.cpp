/*
 * Turns a filter into one query over the doses flagged as latest and reads its rows into the due
 * list. list() checks the dates, has sql() build the text and its binds together, and then works
 * out the overdue flag itself, as the query does not return it.
 */
#include "care/CareDue.h"

#include "platform/CommonFunctions.h"
#include "platform/Refusal.h"
#include "store/SqlDialect.h"
#include "store/SqlStatement.h"

#include <QVariantList>

// The owner is a LEFT JOIN, so a due dose still appears when its customer row is missing, while a
// dose whose pet row is missing drops out.
QString CareDue::sql(const Filter& filter, QVariantList* binds) {
    // The latest doses through the index on (Latest, NextDate): one range when the overdue are wanted,
    // from the earliest date on; otherwise the period alone.
    QString where = QStringLiteral("c.\"Latest\" = 1 AND %1 AND %2")
                        .arg(SqlDialect::nocaseCompare(QStringLiteral("c.\"NextDate\""), QStringLiteral(">="),
                                                       QStringLiteral("?")),
                             SqlDialect::nocaseCompare(QStringLiteral("c.\"NextDate\""), QStringLiteral("<="),
                                                       QStringLiteral("?")));
    // An empty next date sorts before this bound, so doses with nothing due stay out.
    const QString first = filter.withOverdue ? QStringLiteral("0000-00-00") : filter.from;
    *binds = {first, filter.until};
    // The binds follow the question marks: first date, last date, kind. One added to the owner
    // comparison, which stands earlier in the text, would shift them.
    if (!filter.kind.isEmpty()) {
        where += QStringLiteral(" AND c.\"Kind\" = ?");
        *binds << filter.kind;
    }
    // The owner through the customer number's index, compared as that index compares.
    return QStringLiteral(
               "SELECT c.\"No\", c.\"PetNo\", p.\"PetName\", c.\"Kind\", c.\"ItemName\", c.\"GDate\", "
               "c.\"NextDate\", p.\"Gono\", g.\"Name\", g.\"Tel1\", g.\"Handphone\", g.\"Email\", "
               "c.\"RemindDate\" FROM \"PetCare\" c JOIN \"Pet\" p ON p.\"No\" = c.\"PetNo\" "
               "LEFT JOIN \"Gomast\" g ON %2 WHERE %1 ORDER BY c.\"NextDate\", g.\"Name\", c.\"No\"")
        .arg(where, SqlDialect::nocaseCompare(QStringLiteral("g.\"Gono\""), QStringLiteral("="),
                                              QStringLiteral("p.\"Gono\"")));
}

QList<CareDue::Row> CareDue::list(const Filter& filter) {
    // With the overdue wanted the start may be empty, since the query does not use it; a start
    // that is given must still be a date.
    if (!IsDateText(filter.until) || (!filter.withOverdue && !IsDateText(filter.from)) ||
        (!filter.from.isEmpty() && !IsDateText(filter.from)))
        throw Refusal(QStringLiteral("예정 기간을 바르게 입력하세요."));
    QVariantList binds;
    SqlStatement st;
    st.prepare(sql(filter, &binds));
    st.bindAll(binds);
    QList<Row> rows;
    while (st.step()) {
        Row r{st.int64(0), st.int64(1), st.text(2), st.text(3),  st.text(4),  st.text(5),  st.text(6),
              st.text(7),  st.text(8),  st.text(9), st.text(10), st.text(11), st.text(12), false};
        // Year-first dates compare correctly as text. With today 2026-10-02, a dose due 2026-10-01
        // is overdue and one due 2026-10-02 is not.
        r.overdue = r.nextDate < filter.today;
        rows << r;
    }
    st.reset();
    return rows;
}
