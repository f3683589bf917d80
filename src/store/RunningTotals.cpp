/*
 * Gathers changes to the fields of a table and writes them in one UPDATE, so the database does the
 * arithmetic on the stored values. Each changing method hands assign() an SQL expression with its
 * binds and returns the object for chaining; nothing is written before apply(). The rows are
 * chosen by the key of the second constructor, or else the table's current row is taken. The lists
 * are not cleared afterwards, so applying the same object twice adds the amounts twice.
 */
#include "store/RunningTotals.h"

#include "store/SqlStatement.h"
#include "store/StoreError.h"
#include "store/Table.h"

namespace {
// The stored date without blanks; a missing one is empty and so before every date.
QString storedDate(const QString& column) {
    return QStringLiteral("COALESCE(TRIM(%1), '')").arg(column);
}
} // namespace

RunningTotals::RunningTotals(TTable& table) : m_table(table) {}

RunningTotals::RunningTotals(TTable& table, const QString& keyField, const QVariant& key)
    : m_table(table), m_byKey(true), m_key(key) {
    // column() looks the field up in m_table, so this waits until the members are set.
    m_keyColumn = column(keyField);
}

QString RunningTotals::column(const QString& field) const {
    // Only the table's own fields reach the SQL, spelled as the catalogue spells them.
    return SqlStatement::quoted(m_table.FieldByName(field).FieldName());
}

void RunningTotals::assign(const QString& field, const QString& expression, const QVariantList& binds) {
    const QString name = m_table.FieldByName(field).FieldName();
    // The right sides of an UPDATE all read the row as it was, so two changes of one field would
    // not add up; the second is refused.
    if (m_fields.contains(name, Qt::CaseInsensitive))
        throw StoreError(QStringLiteral("%1: Field '%2' is changed twice").arg(m_table.TableName(), name));
    m_fields << name;
    m_assignments << SqlStatement::quoted(name) + QStringLiteral(" = ") + expression;
    m_binds << binds;
}

RunningTotals& RunningTotals::add(const QString& field, double amount) {
    // A zero amount makes no assignment: a NULL field stays NULL, and the field remains free for
    // another change.
    if (amount != 0)
        assign(field, QStringLiteral("COALESCE(%1, 0) + ?").arg(column(field)), {amount});
    return *this;
}

RunningTotals& RunningTotals::addToWhole(const QString& field, double amount) {
    if (amount != 0)
        assign(field, QStringLiteral("ROUND(COALESCE(%1, 0)) + ?").arg(column(field)), {amount});
    return *this;
}

RunningTotals& RunningTotals::addIfBefore(const QString& field, double amount, const QString& dateField,
                                          const QString& date) {
    // Dates compare as text, so they need a form that sorts in time order. With "2024-03-09" and
    // 500, a total of 1000 dated "2024-03-05" becomes 1500, but one dated "2024-03-09" stays 1000.
    // A raiseDate() in the same update does not disturb this, as the test sees the old date.
    assign(field,
           QStringLiteral("COALESCE(%1, 0) + CASE WHEN %2 < ? THEN ? ELSE 0 END")
               .arg(column(field), storedDate(column(dateField))),
           {date, amount});
    return *this;
}

RunningTotals& RunningTotals::raiseDate(const QString& dateField, const QString& date) {
    const QString col = column(dateField);
    // An equal or later date is kept just as stored, blanks included.
    assign(dateField, QStringLiteral("CASE WHEN %1 < ? THEN ? ELSE %2 END").arg(storedDate(col), col),
           {date, date});
    return *this;
}

int RunningTotals::apply() {
    if (isEmpty())
        return 0;
    // A copy, so the condition's value does not stay in m_binds. It is appended last because WHERE
    // follows the assignments.
    QVariantList binds = m_binds;
    QString condition;
    if (m_byKey) {
        condition = m_keyColumn + QStringLiteral(" = ?");
        binds << m_key;
    } else {
        // A row being entered is stored first, as posting it would have; then the current row is known.
        m_table.CheckBrowseMode();
        // A negative bookmark means there is no current row to change.
        if (m_table.Bookmark() < 0)
            throw StoreError(QStringLiteral("Cannot perform this operation on an empty dataset (%1)")
                                 .arg(m_table.TableName()));
        condition = QStringLiteral("rowid = ?");
        binds << m_table.Bookmark();
    }
    return m_table.UpdateStored(m_assignments.join(QLatin1String(", ")), condition, binds, m_fields);
}
