/*
 * Copies whole tables between the open database and a dump file, one table at a time and row by
 * row. Writing selects each table inside one transaction and passes its column names, next AutoInc
 * number and stored values to a DumpFile. Loading opens the file, empties the tables, matches the
 * dump's columns to the present ones by name and inserts the rows in batches, all before a single
 * commit. The code counters have no catalogue definition here, so their name and columns are
 * handled separately along the way.
 */
#include "store/TableDump.h"

#include "store/AutoIncNumbers.h"
#include "store/Catalogue.h"
#include "store/CodeCounterTable.h"
#include "store/DatabaseSetup.h"
#include "store/DumpFile.h"
#include "store/ResidentSeal.h"
#include "store/SqlStatement.h"
#include "store/StoreError.h"
#include "store/Table.h"
#include "store/TransactionGuard.h"

namespace {
bool isCounterTable(const QString& name) {
    return name.compare(QLatin1String(CodeCounterTable::Name), Qt::CaseInsensitive) == 0;
}

QStringList counterColumns() {
    return {QStringLiteral("TableName"), QStringLiteral("LastCode")};
}

// The stored name of a table the dump may hold; empty for one this program does not keep.
QString knownTable(const QString& name) {
    // Asked before the catalogue, and like it answered with the stored spelling, so later steps
    // don't depend on how the dump writes the name.
    if (isCounterTable(name))
        return QLatin1String(CodeCounterTable::Name);
    const TableDef* def = Catalogue::table(name);
    return def ? def->name : QString();
}
} // namespace

QStringList TableDump::tableNames() {
    QStringList names;
    for (const TableDef& table : Catalogue::tables())
        names << table.name;
    names << QLatin1String(CodeCounterTable::Name);
    return names;
}

void TableDump::write(const QString& path, const QString& source, const Progress& progress) {
    DumpFile file;
    file.create(path, DatabaseSetup::CurrentVersion, source);
    // One transaction: every table is read at the same moment, while bookings of other counters wait or
    // go on beside it as the engine allows.
    TransactionGuard guard;
    // The SELECT over the counters below needs their table to exist.
    CodeCounterTable::ensure();
    const QStringList names = tableNames();
    for (int i = 0; i < names.size(); ++i) {
        const QString& name = names.at(i);
        if (progress)
            progress(name, i, int(names.size()));
        SqlStatement st;
        st.prepare(QStringLiteral("SELECT * FROM %1").arg(SqlStatement::quoted(name)));
        QStringList columns;
        for (int c = 0; c < st.columnCount(); ++c)
            columns << st.columnName(c);
        // The columns come from the prepared SELECT, so a table without rows still gets its
        // heading and next number.
        file.beginTable(name, columns, AutoIncNumbers::next(name));
        QVariantList row;
        while (st.step()) {
            row.clear();
            for (int c = 0; c < columns.size(); ++c)
                row << st.storedValue(c);
            file.writeRow(row);
        }
        st.reset();
    }
    guard.commit();
    file.finish();
    if (progress)
        progress(QString(), int(names.size()), int(names.size()));
}

QString TableDump::check(const QString& path) {
    try {
        DumpFile file;
        file.open(path);
        QString name;
        QStringList columns;
        QVariantList row;
        // Reading is the whole check: a damaged part shows itself as a StoreError from DumpFile,
        // so the inner loop has nothing to do with the rows.
        while (file.nextTable(&name, &columns))
            while (file.nextRow(&row)) {
            }
        return QString();
    } catch (const StoreError& error) {
        return error.message();
    }
}

// Both results run in parallel: kept[n] is filled from the dump's column indexes[n]. If a table
// has Gono and Name, the dump columns "gono", "Old", "Name" give indexes 0, 2 and kept Gono, Name.
QList<int> TableDump::matchColumns(const QString& table, const QStringList& columns, QStringList* kept) {
    QList<int> indexes;
    kept->clear();
    const TableDef* def = isCounterTable(table) ? nullptr : Catalogue::table(table);
    const QStringList counters = counterColumns();
    for (int i = 0; i < columns.size(); ++i) {
        QString stored;
        if (def) {
            if (const FieldDef* field = def->field(columns.at(i)))
                stored = field->name;
        } else {
            for (const QString& c : counters)
                if (c.compare(columns.at(i), Qt::CaseInsensitive) == 0)
                    stored = c;
        }
        // A column repeated in the dump counts once, the first one winning, because an INSERT must
        // not name a column twice.
        if (!stored.isEmpty() && !kept->contains(stored, Qt::CaseInsensitive)) {
            indexes << i;
            *kept << stored;
        }
    }
    return indexes;
}

void TableDump::emptyTable(const QString& table) {
    SqlStatement::exec(QStringLiteral("DELETE FROM %1").arg(SqlStatement::quoted(table)));
}

void TableDump::loadRows(const QString& table, const QStringList& given,
                         const QList<QVariantList>& givenRows) {
    if (givenRows.isEmpty() || given.isEmpty())
        return;
    // Copies, because sealing works on the lists in place; the SQL text is built only afterwards,
    // from the columns as sealing leaves them.
    QStringList columns = given;
    QList<QVariantList> rows = givenRows;
    // An older dump's whole resident numbers are sealed as they come in.
    if (table.compare(QLatin1String(ResidentSeal::Table), Qt::CaseInsensitive) == 0)
        ResidentSeal::sealRows(columns, rows);
    QStringList quoted, marks;
    for (const QString& c : columns) {
        quoted << SqlStatement::quoted(c);
        marks << QStringLiteral("?");
    }
    SqlStatement st;
    st.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(SqlStatement::quoted(table), quoted.join(QStringLiteral(", ")),
                        marks.join(QStringLiteral(", "))));
    for (const QVariantList& row : rows) {
        st.bindAll(row);
        st.run();
    }
}

void TableDump::load(const QString& path, const Progress& progress,
                     const std::function<void()>& beforeCommit) {
    DumpFile file;
    // Opened before the transaction, so a file that fails to open raises its error while the
    // stored rows are still untouched.
    file.open(path);
    const QStringList names = tableNames();
    {
        TransactionGuard guard;
        CodeCounterTable::ensure();
        // Emptied up front rather than as each table turns up, so that tables absent from the dump
        // end up empty too.
        for (const QString& name : names)
            emptyTable(name);
        QString name;
        QStringList columns;
        qint64 nextNumber = 0;
        int done = 0;
        while (file.nextTable(&name, &columns, &nextNumber)) {
            const QString table = knownTable(name);
            if (table.isEmpty())
                continue; // a table this program does not keep; its rows are passed over
            if (progress)
                progress(table, done++, int(names.size()));
            QStringList kept;
            const QList<int> indexes = matchColumns(table, columns, &kept);
            QList<QVariantList> batch;
            QVariantList row;
            while (file.nextRow(&row)) {
                QVariantList values;
                // Puts the values in the order of kept: with indexes 0, 2 a row (7, x, Kim)
                // becomes (7, Kim).
                for (int i : indexes)
                    values << row.at(i);
                batch << values;
                // Bounds the rows held in memory: 1200 rows go in as 500, 500 and, after the loop,
                // 200.
                if (batch.size() >= LoadBatch) {
                    loadRows(table, kept, batch);
                    batch.clear();
                }
            }
            // The remainder; with an empty batch or no matching column loadRows() returns at once.
            loadRows(table, kept, batch);
            // Numbers of rows deleted from the table's end are not handed out again after the move.
            AutoIncNumbers::restore(table, nextNumber);
        }
        // An exception thrown here skips the commit below.
        if (beforeCommit)
            beforeCommit();
        guard.commit();
    }
    // Runs after the guard's block has ended, so open table objects re-read the committed rows.
    TTable::resyncAll();
    if (progress)
        progress(QString(), int(names.size()), int(names.size()));
}

qint64 TableDump::customerCount() {
    SqlStatement st;
    st.prepare(QStringLiteral("SELECT COUNT(*) FROM \"Gomast\""));
    const qint64 count = st.step() ? st.int64(0) : 0;
    st.reset();
    return count;
}
