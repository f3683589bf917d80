/*
 * Compares the schema of an SQLite file with the names the catalogue would produce and drops the
 * rest. The schema is first read into a list, and the drops then run from that list in one
 * transaction, so the file ends up with all of them or none. The caller gets the dropped names, or
 * an empty list with the problem text when a drop fails.
 */
#include "maintenance/ForeignObjects.h"

#include "store/Catalogue.h"
#include "store/CodeCounterTable.h"
#include "store/SchemaBuilder.h"
#include "store/SqlDialect.h"

#include <QFile>
#include <QList>
#include <QSet>
#include <sqlite3.h>

namespace {
struct SchemaObject {
    QString type;
    QString name;
};

// SQLite matches names without regard to case, so both sides of each comparison are lowered.
QString lowered(const QString& name) {
    return name.toLower();
}

QSet<QString> knownTables() {
    QSet<QString> names{lowered(QLatin1String(CodeCounterTable::Name))};
    for (const TableDef& table : Catalogue::tables())
        names << lowered(table.name);
    return names;
}

// Index names come from the same builder that makes the indexes, so the two cannot drift apart.
QSet<QString> knownIndexes() {
    QSet<QString> names;
    for (const TableDef& table : Catalogue::tables())
        for (const SchemaBuilder::SqlIndex& index : SchemaBuilder::indexes(table))
            names << lowered(index.name);
    return names;
}

// What is foreign, in the order it is dropped: triggers and views before the tables they name.
QList<SchemaObject> foreignObjects(sqlite3* db, QString* problem) {
    const QSet<QString> tables = knownTables();
    const QSet<QString> indexes = knownIndexes();
    QList<SchemaObject> found;
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = SqlDialect::fileSchemaObjects().toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
        *problem = QString::fromUtf8(sqlite3_errmsg(db));
        return found;
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QString type = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        const QString table = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
        // An index has to match by its own name and sit on a known table. Triggers and views match
        // neither branch, so they are foreign even under a catalogue table's name.
        const bool known = (type == QLatin1String("table") && tables.contains(lowered(name))) ||
                           (type == QLatin1String("index") && tables.contains(lowered(table)) &&
                            indexes.contains(lowered(name)));
        if (!known)
            found.append({type, name});
    }
    sqlite3_finalize(st);
    return found;
}

QString kindText(const QString& type) {
    if (type == QLatin1String("trigger"))
        return QStringLiteral("트리거");
    if (type == QLatin1String("view"))
        return QStringLiteral("뷰");
    if (type == QLatin1String("index"))
        return QStringLiteral("색인");
    return QStringLiteral("테이블");
}

QString dropSql(const SchemaObject& object) {
    // Dropping a table takes its indexes and triggers along, so a later entry in the list may
    // already be gone; IF EXISTS lets that pass. The name comes from the file and is therefore
    // quoted.
    return QStringLiteral("DROP %1 IF EXISTS %2")
        .arg(object.type.toUpper(), SchemaBuilder::quoted(object.name));
}
} // namespace

QStringList ForeignObjects::remove(const QString& path, QString* problem) {
    QStringList removed;
    sqlite3* db = nullptr;
    // Without the create flag a missing file is an error instead of a new empty database.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        *problem = QString::fromUtf8(sqlite3_errmsg(db));
        // SQLite usually hands back a handle even when opening fails; it is closed only after its
        // error text has been copied.
        sqlite3_close(db);
        return removed;
    }
    // Nothing in the copy's schema runs while it is looked at: no function of its views or triggers is
    // trusted, and the schema cannot be written around the engine's checks.
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    const QList<SchemaObject> foreign = foreignObjects(db, problem);
    // The problem text doubles as the success flag of the schema read, so the caller must pass it
    // in empty.
    if (problem->isEmpty() && !foreign.isEmpty()) {
        bool ok = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
        for (const SchemaObject& object : foreign) {
            if (!ok)
                break;
            ok = sqlite3_exec(db, dropSql(object).toUtf8().constData(), nullptr, nullptr, nullptr) ==
                 SQLITE_OK;
            if (ok)
                removed << kindText(object.type) + QLatin1Char(' ') + object.name;
            else
                *problem = QString::fromUtf8(sqlite3_errmsg(db)) + QStringLiteral(" (%1)").arg(object.name);
        }
        // A failed COMMIT can leave the transaction open, so it goes through the same rollback as
        // a failed drop.
        if (ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            ok = false;
            *problem = QString::fromUtf8(sqlite3_errmsg(db));
        }
        if (!ok) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            // The rollback brings the dropped objects back, so none may be reported as removed.
            removed.clear();
        }
    }
    sqlite3_close(db);
    return removed;
}
