#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// Writes and reads the change record (ChangeLogTable). A row is written inside the transaction of the
// change it records, so a change that is rolled back leaves no row; outside a transaction the row is its
// own. Each row's hash is the unkeyed BLAKE2b (libsodium generichash) of the previous row's hash and
// its own values: rows are chained in the order their transactions commit (on a server the chain's end
// is locked until the writer commits, so rows of several counters interleave in that order).
class ChangeRecord {
public:
    // The server's transaction lock that keeps the chain's end while a row is being added.
    static constexpr qint64 ChainLock = 0x4e75766b43;

    struct Entry {
        qint64 no = 0;
        QString stamp;
        QString operatorName;
        QString counter;
        QString kind;
        QString table;
        QString key;
        QString before;
        QString after;
        QString hash;
    };
    struct Filter {
        QString from;         // yyyy-MM-dd, empty for no lower bound
        QString to;           // yyyy-MM-dd, empty for no upper bound
        QString operatorName; // empty for every operator
        QString kind;         // empty for every kind
    };

    // Who works now and at which computer; the login sets the operator.
    static void setOperator(const QString& name);
    static QString operatorName();
    static void setCounter(const QString& name);
    static QString counter();

    // Appends one row; StoreError when it cannot be written (the change it belongs to then fails too).
    static void write(const QString& kind, const QString& table = QString(), const QString& key = QString(),
                      const QString& before = QString(), const QString& after = QString());

    static QList<Entry> rows(const Filter& filter);
    static QStringList operators();
    // The kinds of row the program writes, in the order a filter offers them.
    static const QStringList& kinds();

    // The number of the first row whose hash does not follow from the row before it and its own values;
    // 0 when every row fits.
    static qint64 firstMismatch();
    static QString hashOf(const QString& previousHash, const Entry& entry);

    // The chain's end as this counter last saw it committed, kept in its Nuvik.ini (outside the database
    // and every backup), so rows removed from the end, which leave no broken link, are still noticed.
    struct End {
        QString database; // Database::filePath() of the shop it belongs to
        qint64 rows = 0;
        qint64 lastNo = 0;
        QString lastHash;
    };
    static End keptEnd();
    // Notes the committed end of the open database's record as this counter's; every row written does
    // this once its transaction commits. Never throws: a failed note leaves the older one.
    static void keepEnd();
    // The Korean message when the record lacks the end this counter kept; empty when it holds it (or no
    // end was kept for this database).
    static QString missingEnd();

    // A row to append, filled with the time, operator and counter of now (no hash yet).
    static Entry entry(const QString& kind, const QString& table = QString(), const QString& key = QString(),
                       const QString& before = QString(), const QString& after = QString());
    // What a restore appends to the record it brought back (restored) so the rows of the record it
    // replaces (current) stay: the current rows after the restored end, as they are when the restored
    // record is where the current one came from, otherwise every current row the restored one lacks,
    // hashed again onto its end; then the restore's own row ("자료 복구", archive). Hashes are set.
    static QList<Entry> carriedOnto(const QList<Entry>& restored, const QList<Entry>& current,
                                    const QString& archive);
    // Inserts rows whose hashes are set, in order, inside the open transaction.
    static void append(const QList<Entry>& rows);
    static QString insertSql();
};
