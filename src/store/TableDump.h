#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

// Every row of every table of the shop's database (the catalogue's tables and the code counters), written
// to a dump file and read back through the store's own statements over the one open connection, whatever
// engine is behind it. A backup on a server keeps its data this way; a restore or a copy loads it into
// another engine. Values keep their kind: integers, reals, texts, blobs and nulls.
class TableDump {
public:
    static constexpr const char* FileName = "nuvik.dump";
    // Rows sent to loadRows() at a time while loading.
    static constexpr int LoadBatch = 500;

    // Called per table with the table's name and how many of the tables are done.
    using Progress = std::function<void(const QString& table, int done, int total)>;

    // The tables a dump holds, in the catalogue's order, then the code counters.
    static QStringList tableNames();

    // Writes every table's rows into path, read in one transaction so the dump is one moment of the data.
    // StoreError on failure (the file is then incomplete and must not be used).
    static void write(const QString& path, const QString& source, const Progress& progress = {});

    // Reads the dump whole without loading it; empty when it is complete and readable, else the message.
    static QString check(const QString& path);

    // Replaces the rows of every table with the dump's, in one transaction: all of them or none. Columns
    // the dump has and the table lacks are left out, columns it lacks stay empty (an older layout's dump);
    // a table the dump does not hold is left empty. Each AutoInc column goes on from the number the dump
    // carries (numbers of rows deleted from a table's end are not handed out again), or after the highest
    // number loaded. Table objects read their rows again afterwards. beforeCommit runs inside the
    // transaction once every row is in.
    static void load(const QString& path, const Progress& progress = {},
                     const std::function<void()>& beforeCommit = {});

    // Inserts rows with the values as given, explicit AutoInc numbers included. Call inside the loading
    // transaction, and AutoIncNumbers::restore() after a table's last rows: the engine's counter of the
    // AutoInc column moves past the numbers loaded there.
    static void loadRows(const QString& table, const QStringList& columns, const QList<QVariantList>& rows);

    // The number of customers stored (a copy refuses a target that holds any).
    static qint64 customerCount();

private:
    // The columns of the dump that the table has, as indexes into the dump's columns; names as stored.
    static QList<int> matchColumns(const QString& table, const QStringList& columns, QStringList* kept);
    static void emptyTable(const QString& table);
};
