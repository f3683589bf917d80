#pragma once
#include "SchemaBuilder.h"

#include <QString>
#include <QStringList>

// Makes sure at every start, before any table is opened, that the database exists with the current layout.
// The shell runs create() and then upgrade() on one object; the two flags pass between them.
//
// The data directory comes from the alias registry (AliasRegistry); the tables live in its nuvik.db,
// laid out as SchemaBuilder describes (SQL index "<Table>_<Index>" for catalogue index <Index>).
// The stored layout version is [VerInfo] Ver of Nuvik.ini (missing file or key: 4); the current one is 43.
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
    // Ver=43. Never raises.
    void upgrade();

    bool customersCreated() const { return m_customersCreated; }
    bool settingsCreated() const { return m_settingsCreated; }
    // The ALTER statements the last upgrade() tried, in order, whether they succeeded or not.
    const QStringList& upgradeStatements() const { return m_upgradeStatements; }

    static QString iniPath();
    static int storedVersion();
    static QString sqlIndexName(const QString& table, const QString& index) {
        return SchemaBuilder::sqlIndexName(table, index);
    }

private:
    void ensureTable(const TableDef& table);
    void insertDefaultSettings(const TableDef& setup);
    void tryAddColumn(const QString& table, const QString& column);

    bool m_customersCreated = false;
    bool m_settingsCreated = false;
    QStringList m_upgradeStatements;
};
