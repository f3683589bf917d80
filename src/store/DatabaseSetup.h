#pragma once
#include "store/Database.h"
#include "store/SchemaBuilder.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Makes sure at every start, before any table is opened, that the database exists with the current layout.
// The shell runs create() and then upgrade() on one object; the two flags pass between them.
//
// The data directory comes from the alias registry (AliasRegistry); the tables live in its nuvik.db (or on
// the PostgreSQL server the registry names, see ServerSchema), laid out as SchemaBuilder describes (SQL index
// "<Table>_<Index>" for catalogue index <Index>). The stored layout version is [VerInfo] Ver of Nuvik.ini;
// the database keeps it too (PRAGMA user_version), so a Nuvik.ini that lost it does not make a current
// database pass for an old one. The current one is 43.
class DatabaseSetup {
public:
    static constexpr int CurrentVersion = 43;
    static constexpr int UnknownVersion = 4;

    // Registers ZoravelII, creates the data directory (one level), opens nuvik.db there, drops the postal
    // codes of a layout older than 43, then per table in catalogue order creates a missing table with its
    // indexes (Setup with its default row) or rebuilds the missing indexes of an existing one, each table
    // in its own transaction. Raises StoreError with the system's or SQLite's message; tables finished
    // before the failure stay. Leaves Database open on the data directory.
    void create();
    // Adds the columns older layouts lack (layouts 3 and 4), ignoring statements that fail, then stores
    // 43 in the database and as Ver in Nuvik.ini. Never raises.
    void upgrade();

    bool customersCreated() const { return m_customersCreated; }
    bool settingsCreated() const { return m_settingsCreated; }
    // The ALTER statements the last upgrade() tried, in order, whether they succeeded or not.
    const QStringList& upgradeStatements() const { return m_upgradeStatements; }

    static QString iniPath();
    // Ver of Nuvik.ini; when the file has lost it (no file, no key, not a number) the version the open
    // database keeps; when that is unknown too, 4.
    static int storedVersion();
    // The layout version a database keeps itself; 0 when it keeps none (made before it kept one).
    static int databaseVersion(const QSqlDatabase& db);

    // Brings a database file that the program does not have open (a copy about to be restored) to the
    // current layout by the steps a start takes, at the version the copy keeps (or, when it keeps none,
    // the one its columns show). Empty when the copy then has every table and column of the catalogue;
    // otherwise the reason in Korean, and the copy is not fit to be used.
    static QString upgradeCopy(const QString& path);

    static QString sqlIndexName(const QString& table, const QString& index) {
        return SchemaBuilder::sqlIndexName(table, index);
    }

    DatabaseSetup() = default;

private:
    explicit DatabaseSetup(const QString& connection) : m_connection(connection) {}
    QSqlDatabase db() const { return QSqlDatabase::database(m_connection, false); }

    void createOnServer();
    void dropPostalCodes();
    void ensureTable(const TableDef& table);
    void insertDefaultSettings(const TableDef& setup);
    void addColumnsOfLayout(int version);
    void tryAddColumn(const QString& table, const QString& column);
    void keepVersionInDatabase();
    bool hasColumn(const QString& table, const QString& column) const;
    int layoutShownByColumns() const;
    QString upgradeOpenCopy();

    QString m_connection = QLatin1String(Database::ConnectionName);
    bool m_customersCreated = false;
    bool m_settingsCreated = false;
    QStringList m_upgradeStatements;
};
