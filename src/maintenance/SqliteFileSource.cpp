/*
 * Copies the rows of a SQLite file into a dump file, counts its customers, and builds or completes
 * such a file. Reading goes through ReadOnlyFile, which owns the connection and turns SQLite's
 * errors into StoreError. toDump walks the dump's table list, skips tables the file lacks and
 * streams the rest row by row inside one transaction. createCatalogue works the other way on a
 * writable connection of its own: it collects the first error as text, closes the file, and only
 * then lets DatabaseSetup bring the layout up to date.
 */
#include "maintenance/SqliteFileSource.h"

#include "store/Catalogue.h"
#include "store/CodeCounterTable.h"
#include "store/DatabaseSetup.h"
#include "store/DumpFile.h"
#include "store/SchemaBuilder.h"
#include "store/SqlDialect.h"
#include "store/StoreError.h"
#include "store/TableDump.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace {
// The file, opened read-only, closed when it goes out of scope.
class ReadOnlyFile {
public:
    // The check for a plain file comes first so that a wrong path gets its own message instead of
    // SQLite's general one.
    explicit ReadOnlyFile(const QString& path) {
        if (!QFileInfo(path).isFile())
            throw StoreError(QStringLiteral("자료 파일을 찾을 수 없습니다.\r\r%1").arg(path));
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) !=
            SQLITE_OK)
            fail(path);
        // Another program may hold a lock on the file; a read then waits up to five seconds before
        // it fails as busy.
        sqlite3_busy_timeout(m_db, 5000);
    }
    ~ReadOnlyFile() { sqlite3_close(m_db); }
    sqlite3* db() const { return m_db; }
    // Takes code and text from the connection's latest error, so it has to be called before
    // another SQLite call on the connection replaces them.
    [[noreturn]] void fail(const QString& context) const {
        throw StoreError::fromSqlite(sqlite3_extended_errcode(m_db),
                                     QString::fromUtf8(sqlite3_errmsg(m_db)) +
                                         QStringLiteral(" (%1)").arg(context));
    }
    bool hasTable(const QString& name) const {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(m_db, SqlDialect::fileHasTable().toUtf8().constData(), -1, &st, nullptr);
        const QByteArray n = name.toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy of the name. The length is counted in
        // UTF-8 bytes, not characters.
        sqlite3_bind_text(st, 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
        const bool found = sqlite3_step(st) == SQLITE_ROW;
        sqlite3_finalize(st);
        return found;
    }

    // The next number the table's AutoInc column hands out, kept apart from the rows; 0 when not known.
    qint64 nextNumber(const QString& table) const {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(m_db, SqlDialect::fileNextNumber().toUtf8().constData(), -1, &st, nullptr) !=
            SQLITE_OK)
            return 0; // a file without AutoInc tables has no sqlite_sequence
        const QByteArray n = table.toUtf8();
        sqlite3_bind_text(st, 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
        const qint64 next = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
        sqlite3_finalize(st);
        return next;
    }

private:
    sqlite3* m_db = nullptr;
};

// Goes by the type stored in this cell, since SQLite lets the rows of one column differ in type.
// Text and blobs are copied because SQLite's pointers last only until the next step; NULL becomes
// an invalid QVariant.
QVariant valueOf(sqlite3_stmt* st, int column) {
    switch (sqlite3_column_type(st, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(st, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(st, column));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, column)),
                                          sqlite3_column_bytes(st, column)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, column)),
                                   sqlite3_column_bytes(st, column)));
    default:
        return QVariant();
    }
}
} // namespace

void SqliteFileSource::toDump(const QString& databasePath, const QString& dumpPath) {
    ReadOnlyFile file(databasePath);
    // One read transaction: the file is read at one moment even while a program still writes it.
    if (sqlite3_exec(file.db(), "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
        file.fail(databasePath);
    DumpFile dump;
    dump.create(dumpPath, 0, QStringLiteral("SQLITE"));
    // BEGIN by itself reads nothing: the first query in this loop fixes the state of the file that
    // later ones see, until the COMMIT.
    for (const QString& name : TableDump::tableNames()) {
        if (!file.hasTable(name))
            continue;
        sqlite3_stmt* st = nullptr;
        const QByteArray sql = QStringLiteral("SELECT * FROM \"%1\"").arg(name).toUtf8();
        if (sqlite3_prepare_v2(file.db(), sql.constData(), -1, &st, nullptr) != SQLITE_OK)
            file.fail(name);
        QStringList columns;
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            columns << QString::fromUtf8(sqlite3_column_name(st, c));
        // The column names come from the statement itself, so they match the order in which SELECT
        // * delivers the values of each row.
        dump.beginTable(name, columns, file.nextNumber(name));
        QVariantList row;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            row.clear();
            for (int c = 0; c < columns.size(); ++c)
                row << valueOf(st, c);
            dump.writeRow(row);
        }
        sqlite3_finalize(st);
        // The loop ends on any code but SQLITE_ROW. Only SQLITE_DONE means the table was read to
        // its end; a busy or damaged file must not pass for a short table.
        if (rc != SQLITE_DONE)
            file.fail(name);
    }
    sqlite3_exec(file.db(), "COMMIT", nullptr, nullptr, nullptr);
    // Reached only when each table found was read to its end; an error before this leaves by
    // exception with the dump unfinished.
    dump.finish();
}

// Turns failures to open or query into -1, so a caller can tell an unreadable file from a customer
// table with no rows, which gives 0.
qint64 SqliteFileSource::customerCount(const QString& databasePath) {
    try {
        ReadOnlyFile file(databasePath);
        if (!file.hasTable(QStringLiteral("Gomast")))
            return -1;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(file.db(), "SELECT COUNT(*) FROM \"Gomast\"", -1, &st, nullptr) != SQLITE_OK)
            return -1;
        const qint64 count = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
        sqlite3_finalize(st);
        return count;
    } catch (const StoreError&) {
        return -1;
    }
}

void SqliteFileSource::createCatalogue(const QString& databasePath) {
    sqlite3* db = nullptr;
    QString problem;
    // Unlike the read-only open above, this creates the file when it does not exist.
    if (sqlite3_open(QFile::encodeName(databasePath).constData(), &db) != SQLITE_OK) {
        problem = QString::fromUtf8(sqlite3_errmsg(db));
    } else {
        // Keeps the first error and skips the statements after it, COMMIT included, so closing the
        // connection rolls the unfinished transaction back.
        auto run = [db, &problem](const QString& sql) {
            if (problem.isEmpty() &&
                sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
                problem = QString::fromUtf8(sqlite3_errmsg(db)) + QStringLiteral(" (%1)").arg(sql);
        };
        run(QStringLiteral("BEGIN"));
        for (const TableDef& table : Catalogue::tables()) {
            QString create = SchemaBuilder::createTableSql(table);
            // The first 12 characters are "CREATE TABLE"; the longer form leaves a table that
            // already exists as it is.
            create.replace(0, 12, QStringLiteral("CREATE TABLE IF NOT EXISTS"));
            run(create);
            for (const SchemaBuilder::SqlIndex& index : SchemaBuilder::indexes(table)) {
                QString sql = index.sql;
                // Matching the word between blanks also serves CREATE UNIQUE INDEX, where the
                // added words have to follow INDEX as well.
                sql.replace(QStringLiteral(" INDEX "), QStringLiteral(" INDEX IF NOT EXISTS "));
                run(sql);
            }
        }
        run(CodeCounterTable::createSql());
        run(QStringLiteral("COMMIT"));
    }
    // SQLite wants the handle closed even after a failed open. It also has to be closed before
    // upgradeCopy, which is given only the path.
    sqlite3_close(db);
    if (problem.isEmpty())
        problem = DatabaseSetup::upgradeCopy(databasePath);
    if (!problem.isEmpty())
        throw StoreError(QStringLiteral("대상 자료 파일을 만들지 못했습니다.\r\r%1").arg(problem));
}
