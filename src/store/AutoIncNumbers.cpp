#include "store/AutoIncNumbers.h"

#include "store/Catalogue.h"
#include "store/Database.h"
#include "store/ScratchTables.h"
#include "store/SqlStatement.h"

#include <algorithm>

namespace {
// The catalogue's table with an AutoInc column, else nullptr.
const TableDef* numberedTable(const QString& table) {
    const TableDef* def = Catalogue::table(table);
    return def && !def->autoIncField().isEmpty() && !ScratchTables::contains(def->name) ? def : nullptr;
}

qint64 firstInt(SqlStatement& st, const QVariantList& binds) {
    st.bindAll(binds);
    const qint64 value = st.step() && !st.isNull(0) ? st.int64(0) : 0;
    st.reset();
    return value;
}

// The server's sequence behind the AutoInc column, as a name to put in SQL; empty when there is none.
QString serverSequence(const TableDef& def) {
    SqlStatement st;
    st.prepare(QStringLiteral("SELECT pg_get_serial_sequence(?, ?)"));
    st.bindAll({SqlStatement::quoted(def.name.toLower()), def.autoIncField().toLower()});
    const QString name = st.step() && !st.isNull(0) ? st.text(0) : QString();
    st.reset();
    return name;
}
} // namespace

qint64 AutoIncNumbers::next(const QString& table) {
    const TableDef* def = numberedTable(table);
    if (!def)
        return 0;
    SqlStatement st;
    if (Database::isPostgres()) {
        const QString sequence = serverSequence(*def);
        if (sequence.isEmpty())
            return 0;
        // The name comes from the server's own catalogue, already quoted as SQL needs it.
        st.prepare(
            QStringLiteral("SELECT CASE WHEN is_called THEN last_value + 1 ELSE last_value END FROM %1")
                .arg(sequence));
        return firstInt(st, {});
    }
    // main: a counter's temporary tables have a sqlite_sequence of their own that the bare name finds first.
    st.prepare(QStringLiteral("SELECT seq + 1 FROM main.sqlite_sequence WHERE name = ? COLLATE NOCASE"));
    return firstInt(st, {def->name});
}

void AutoIncNumbers::restore(const QString& table, qint64 next) {
    const TableDef* def = numberedTable(table);
    if (!def)
        return;
    const QString column = SqlStatement::quoted(def->autoIncField());
    if (Database::isPostgres()) {
        const QString sequence = serverSequence(*def);
        if (sequence.isEmpty())
            return;
        // The server's sequence knows nothing of numbers loaded with their rows, so it is moved even when
        // the dump does not tell the next number.
        SqlStatement highest;
        highest.prepare(
            QStringLiteral("SELECT max(%1) FROM %2").arg(column, SqlStatement::quoted(def->name)));
        const qint64 start = std::max({next, firstInt(highest, {}) + 1, qint64(1)});
        // ALTER SEQUENCE belongs to the transaction (setval does not): a load rolled back leaves the
        // sequence where it was, and the next booking gets a number no row holds. The name comes from the
        // server's own catalogue, already quoted.
        SqlStatement::exec(QStringLiteral("ALTER SEQUENCE %1 RESTART WITH %2").arg(sequence).arg(start));
        return;
    }
    if (next <= 0)
        return; // SQLite moves its counter past every number inserted by itself
    SqlStatement highest;
    highest.prepare(
        QStringLiteral("SELECT max(%1) FROM main.%2").arg(column, SqlStatement::quoted(def->name)));
    const qint64 last = std::max(next - 1, firstInt(highest, {}));
    SqlStatement drop;
    drop.prepare(QStringLiteral("DELETE FROM main.sqlite_sequence WHERE name = ? COLLATE NOCASE"));
    drop.bindAll({def->name});
    drop.run();
    SqlStatement keep;
    keep.prepare(QStringLiteral("INSERT INTO main.sqlite_sequence (name, seq) VALUES (?, ?)"));
    keep.bindAll({def->name, last});
    keep.run();
}
