/*
 * Reads what a backup's database holds, by one of two routes that fill the same ArchiveContents.
 * ofDatabase() lets SQLite do the counting and sorting through queries, while ofDump() walks the
 * dump once, row by row, and gathers the same figures itself. Both stop at the first failure that
 * they record in problem, so the other members can then be partly filled. count() and summary()
 * work only on the row counts gathered by either route.
 */
#include "maintenance/ArchiveContents.h"

#include "store/DumpFile.h"
#include "store/SqlDialect.h"
#include "store/StoreError.h"

#include <QFile>
#include <QLocale>
#include <QUrl>
#include <algorithm>
#include <functional>
#include <sqlite3.h>

namespace {
// The booking tables and the column holding each row's date.
const struct {
    const char* table;
    const char* dateColumn;
} BookingDates[] = {{"Inout", "GDate"},
                    {"Clinic", "GDate"},
                    {"Cross", "GDate"},
                    {"SangpumOut", "GDate"},
                    {"InoutChk", "InTime"}};

const char* const SalesTable = "SangpumOut";
// The order here is also the order of the cells in each newestSales row, for both routes.
const char* const SalesColumns[] = {"GDate", "Name", "SangpumName", "Su", "OutPay"};

// The tables named in the summary, with the word that counts them.
const struct {
    const char* table;
    const char* caption;
    const char* unit;
} Summarised[] = {{"Gomast", "고객", "명"},   {"Pet", "동물", "마리"},  {"SangpumOut", "판매", "건"},
                  {"Inout", "미용", "건"},    {"Clinic", "진료", "건"}, {"Cross", "교배", "건"},
                  {"InoutChk", "호텔", "건"}, {"Yeyak", "예약", "건"}};

// A double without a fraction is printed as an integer, so an amount of 1500000.0 reads "1500000";
// 0.5 goes through toString().
QString text(const QVariant& value) {
    if (value.typeId() == QMetaType::Double) {
        const double d = value.toDouble();
        if (d == static_cast<double>(static_cast<qint64>(d)))
            return QString::number(static_cast<qint64>(d));
    }
    return value.toString();
}

// Keeps the sales rows with the highest numbers, newest first.
struct NewestRows {
    // Sorted by number, highest first, and never longer than NewestSalesShown once offer()
    // returns.
    QList<QPair<qint64, QStringList>> rows;
    // A full list turns away a number that is not above its last one. Otherwise the row goes in
    // front of the first smaller number and the surplus last row drops out: with 9, 8, 7, 5, 4
    // held, offering 6 gives 9, 8, 7, 6, 5. The rows may therefore come in any order.
    void offer(qint64 number, const QStringList& row) {
        if (rows.size() == ArchiveContents::NewestSalesShown && number <= rows.last().first)
            return;
        const auto at =
            std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.first < number; });
        rows.insert(at, {number, row});
        if (rows.size() > ArchiveContents::NewestSalesShown)
            rows.removeLast();
    }
    QList<QStringList> values() const {
        QList<QStringList> out;
        for (const auto& r : rows)
            out << r.second;
        return out;
    }
};

// Owns the connection and closes it on every return path. SQLite normally hands out a handle even
// when opening fails, which is why error() can be asked for the reason then.
struct Sqlite {
    sqlite3* db = nullptr;
    ~Sqlite() { sqlite3_close(db); }
    QString error() const { return QString::fromUtf8(sqlite3_errmsg(db)); }
    // Every row of the statement; false with error() when it fails.
    bool each(const QByteArray& sql, const std::function<void(sqlite3_stmt*)>& row) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK)
            return false;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            row(stmt);
        sqlite3_finalize(stmt);
        return rc == SQLITE_DONE;
    }
};

QString columnText(sqlite3_stmt* stmt, int column) {
    const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    if (sqlite3_column_type(stmt, column) == SQLITE_FLOAT)
        return text(sqlite3_column_double(stmt, column));
    return chars ? QString::fromUtf8(chars) : QString();
}

// The position of a column by name, ignoring case, or -1 when the table lacks it; callers must
// test for -1 before using it as an index.
int columnOf(const QStringList& columns, const char* name) {
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// An SQL identifier in double quotes, with quotes inside it doubled: a"b becomes "a""b". Table
// names come from the file itself, so they may hold spaces or reserved words.
QByteArray quoted(const QString& name) {
    return '"' + name.toUtf8().replace('"', "\"\"") + '"';
}
} // namespace

ArchiveContents ArchiveContents::ofDatabase(const QString& path, bool integrity) {
    ArchiveContents contents;
    Sqlite s;
    // Immutable: nothing is locked, journaled or created beside the file, which stays as it is.
    const QByteArray uri = "file:" + QUrl::toPercentEncoding(path, "/") + "?immutable=1";
    if (sqlite3_open_v2(uri.constData(), &s.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
        SQLITE_OK) {
        contents.problem = s.error();
        return contents;
    }
    if (integrity) {
        // The integrity check answers with the single row "ok" or with rows describing damage. The
        // first row is kept as the verdict, and if the statement itself fails, SQLite's error text
        // replaces it.
        QString verdict;
        if (!s.each(SqlDialect::fileIntegrityCheck().toUtf8(), [&](sqlite3_stmt* st) {
                if (verdict.isEmpty())
                    verdict = columnText(st, 0);
            }))
            verdict = s.error();
        if (verdict != QLatin1String("ok")) {
            contents.problem = verdict;
            return contents;
        }
    }
    QStringList tables;
    if (!s.each(SqlDialect::fileTables().toUtf8(), [&](sqlite3_stmt* st) { tables << columnText(st, 0); })) {
        contents.problem = s.error();
        return contents;
    }
    // Counting visits every listed table, and one that cannot be counted ends the reading with a
    // problem.
    for (const QString& table : tables)
        if (!s.each("SELECT COUNT(*) FROM " + quoted(table),
                    [&](sqlite3_stmt* st) { contents.rows[table] = sqlite3_column_int64(st, 0); })) {
            contents.problem = s.error();
            return contents;
        }
    for (const auto& booking : BookingDates) {
        if (!tables.contains(QLatin1String(booking.table), Qt::CaseInsensitive))
            continue;
        // MAX over an empty table is NULL, which columnText() turns into an empty string; that
        // sorts below every date, so the value found so far stays. Dates written year first
        // compare correctly as text: "2024-03-09" is below "2024-03-10".
        s.each("SELECT MAX(" + QByteArray(booking.dateColumn) + ") FROM " + booking.table,
               [&](sqlite3_stmt* st) {
                   contents.lastBooking = std::max(contents.lastBooking, columnText(st, 0));
               });
    }
    if (tables.contains(QLatin1String(SalesTable), Qt::CaseInsensitive)) {
        QByteArray columns;
        for (const char* c : SalesColumns)
            columns += (columns.isEmpty() ? "" : ", ") + QByteArray(c);
        // The highest No counts as the newest sale, the same rule ofDump() follows with
        // NewestRows.
        s.each("SELECT " + columns + " FROM " + SalesTable + " ORDER BY No DESC LIMIT " +
                   QByteArray::number(NewestSalesShown),
               [&](sqlite3_stmt* st) {
                   QStringList row;
                   for (int c = 0; c < int(std::size(SalesColumns)); ++c)
                       row << columnText(st, c);
                   contents.newestSales << row;
               });
    }
    return contents;
}

ArchiveContents ArchiveContents::ofDump(const QString& path) {
    ArchiveContents contents;
    NewestRows newest;
    try {
        DumpFile file;
        file.open(path);
        QString table;
        QStringList columns;
        QVariantList row;
        while (file.nextTable(&table, &columns)) {
            // Column positions are looked up afresh for each table, as the dump names its own
            // columns. -1 means this table takes no part in the booking date.
            int dateColumn = -1;
            for (const auto& booking : BookingDates)
                if (table.compare(QLatin1String(booking.table), Qt::CaseInsensitive) == 0)
                    dateColumn = columnOf(columns, booking.dateColumn);
            QList<int> salesColumns;
            int numberColumn = -1;
            if (table.compare(QLatin1String(SalesTable), Qt::CaseInsensitive) == 0) {
                numberColumn = columnOf(columns, "No");
                for (const char* c : SalesColumns)
                    salesColumns << columnOf(columns, c);
            }
            // Taking the reference creates the entry at 0, so a table without rows is still listed
            // and counted among the tables, as it is by COUNT(*) in ofDatabase().
            qint64& rows = contents.rows[table];
            while (file.nextRow(&row)) {
                ++rows;
                if (dateColumn >= 0)
                    contents.lastBooking = std::max(contents.lastBooking, row.at(dateColumn).toString());
                if (numberColumn >= 0) {
                    // A sales column the dump lacks becomes an empty cell, so the cells after it
                    // keep their places.
                    QStringList shown;
                    for (int c : salesColumns)
                        shown << (c >= 0 ? text(row.at(c)) : QString());
                    newest.offer(row.at(numberColumn).toLongLong(), shown);
                }
            }
        }
    } catch (const StoreError& error) {
        // The rows counted before the error stay in contents, but newestSales is still empty,
        // since it is filled only after the whole dump has been read.
        contents.problem = error.message();
        return contents;
    }
    contents.newestSales = newest.values();
    return contents;
}

// Keys keep the spelling stored in the database, so the lookup compares them one by one without
// regard to case. An absent table gives 0, the same as an empty one.
qint64 ArchiveContents::count(const QString& table) const {
    for (auto it = rows.begin(); it != rows.end(); ++it)
        if (it.key().compare(table, Qt::CaseInsensitive) == 0)
            return it.value();
    return 0;
}

QString ArchiveContents::summary() const {
    const QLocale locale(QLocale::Korean, QLocale::SouthKorea);
    QStringList parts;
    // Each table in the list gets a part even when its count is 0. The closing figure counts all
    // tables found, including those not named here.
    for (const auto& s : Summarised)
        parts << QStringLiteral("%1 %2%3").arg(QString::fromUtf8(s.caption),
                                               locale.toString(count(QLatin1String(s.table))),
                                               QString::fromUtf8(s.unit));
    return parts.join(QStringLiteral(", ")) + QStringLiteral(" (표 %1개)").arg(rows.size());
}
