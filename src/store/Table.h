#pragma once
#include "store/DataSet.h"
#include "store/SqlStatement.h"

#include <QFlags>
#include <QHash>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>

class TableLayout;
struct sqlite3;

enum class LocateOption { CaseInsensitive = 1, PartialKey = 2 };
Q_DECLARE_FLAGS(LocateOptions, LocateOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(LocateOptions)

// The table object: one stored table with a current row that every screen shares.
//
// Rows are never loaded as a whole table. A row is known by its rowid; the order is the fields of the
// chosen index followed by the rowid, and every move is one indexed query that continues from the
// current row's key ("the next row after this key"). RecNo() counts the rows before the key, and
// RecordCount() is counted once and kept until something is written.
//
// Order: IndexName ("" is the primary order, or a catalogue index name such as "IGONO") or
// IndexFieldNames ("Gono;GDate"). The order stays for as long as the object lives, across Close/Open.
//
// Master-detail: SetMaster() makes this table show only the rows whose detail fields equal the master's
// fields of its current row; the table follows every move, post and reopen of the master, is empty while
// the master has no row, and rows appended to it get the master's values in the detail fields.
//
// Writes: Post() and Delete() are durable when they return, unless a TransactionGuard groups them. Text
// fields are cut to their size in CP949 bytes; empty texts, numbers and flags are stored as "", 0 and
// false rather than as NULL, and the AutoInc field is numbered by the store.
class TTable : public TDataSet {
    Q_OBJECT
public:
    explicit TTable(const QString& tableName, QObject* parent = nullptr);
    ~TTable() override;

    QString TableName() const { return m_tableName; }
    // Only while the table is closed.
    void SetTableName(const QString& name);
    QString Name() const override { return m_tableName; }
    const TableDef* Def() const;

    void Open() override;
    void Close() override;

    void First() override;
    void Last() override;
    void Next() override;
    void Prior() override;
    int MoveBy(int distance) override;
    void SetRecNo(int recNo) override;
    int RecNo() override;
    int RecordCount() override;
    // Re-reads the current row (kept when it still exists, else the next one in order) and the count,
    // after rows were changed by SQL.
    void Refresh() override;
    // Another counter committed changes to the table: the counts are dropped and the current row read
    // again as Refresh() does. A row being edited is left alone until it is posted or cancelled, and a
    // table walked with its controls disabled until they are enabled again.
    void changedElsewhere(const QString& table);

    bool CanModify() const override { return true; }
    void Append() override;
    void Edit() override;
    void Post() override;
    void Cancel() override;
    void Delete() override;

    QString IndexName() const { return m_indexName; }
    void SetIndexName(const QString& name);
    QString IndexFieldNames() const { return m_indexFieldNames; }
    void SetIndexFieldNames(const QString& fields);
    // The fields of the current order, without the rowid.
    QStringList IndexFields() const;

    // Moves to the first row whose leading order fields equal the values; false and no move otherwise.
    bool FindKey(const QVariantList& values);
    // Moves to the first row at or after the values in the current order (texts compare by prefix and
    // without regard to letter case); to the last row when every row is before them.
    void FindNearest(const QVariantList& values);
    // The first row in the current order whose fields ("Name" or "Gono;Name") match; false and no move
    // when none does.
    bool Locate(const QString& fields, const QVariantList& values, LocateOptions options = {});

    void SetMaster(TDataSet* master, const QString& masterFields, const QString& detailFields);
    void ClearMaster();
    TDataSet* Master() const { return m_master; }

    // Removes every row of the table (not only a detail's rows). AutoInc numbers are not handed out again.
    void EmptyTable();
    // Gives the space of deleted rows back (VACUUM); rows and AutoInc numbers stay. Leaves the table on
    // its first row.
    void Pack();

    qint64 Bookmark() const { return m_hasRow ? m_rowid : -1; }
    bool GotoBookmark(qint64 bookmark);

    // Grids that follow this table are not told about moves until EnableControls(); neither are
    // its detail tables. Calls nest.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return m_disabled > 0; }

    QList<DataRow> fetchRows(int first, int count, const DataRow* before,
                             const QList<int>& fields = {}) override;
    qint64 currentId() const override { return m_hasRow ? m_rowid : -1; }
    void gotoRow(int row, qint64 id) override;

    // SQLite's plan of each statement a move runs ("First: SEARCH Inout USING INDEX ..."), to check that
    // moves walk an index.
    QStringList queryPlans();

    // Changes stored rows in the database itself: UPDATE table SET assignments WHERE condition, with the
    // values bound in order (running totals as "Outpay" = "Outpay" + ?). A row being entered is posted
    // first; the current row is then read again, and the row count stays known. changedFields names the
    // fields the assignments change. Returns the number of rows changed.
    int UpdateStored(const QString& assignments, const QString& condition, const QVariantList& binds,
                     const QStringList& changedFields);

    // Every open table re-reads its row and count, after a rolled-back transaction.
    static void resyncAll();
    // Of the named catalogue tables, those an open table object shows a row of (as last read), by their
    // catalogue names; no statement runs.
    static QStringList tablesShowingRows(const QStringList& tables);
    // The open tables holding a row in insert or edit state.
    static QList<TTable*> tablesBeingEdited();
    // The tables drop the rows they hold in insert or edit state, without posting or moving: the writes
    // they belonged to were rolled back.
    static void discardEdits(const QList<QPointer<TTable>>& tables);

private:
    struct KeyPart {
        int field = -1;
        QString column; // quoted
        // The engine's spelling of the order term and of both sides of a comparison in the key's
        // collation ("Name" COLLATE NOCASE and ? COLLATE NOCASE, or lower("name") and lower(?)).
        QString order;
        QString orderDesc;
        QString cmp;
        QString mark;
        bool rowidAlias = false;
    };
    enum class Nulls { Unknown, None, Some };
    // The statements every table keeps prepared; their SQL depends on the order and the detail link only.
    enum class Kind {
        First,
        Last,
        After,
        Before,
        Next, // After and Before without skipping: no OFFSET, which a server would plan again at every run
        Prior,
        AtOffset,
        ByRowid,
        Count,
        CountBefore,
        WindowAfter,
        NullCheck,
        Insert,
        Delete,
        KindCount
    };
    static constexpr int LastRow = -1; // m_recNo of the last row: the record count

    void buildOrder();
    void buildShape();
    void clearStatements();
    QString sqlFor(Kind kind) const;
    SqlStatement& statement(Kind kind);
    SqlStatement& adhoc(const QString& sql);
    // A statement kept under a short name, its SQL built only the first time.
    SqlStatement& keyed(const QString& key, const std::function<QString()>& sql);
    void readRow(const SqlStatement& st, qint64* rowid, QVariantList* values) const;
    bool query(SqlStatement& st, const QVariantList& binds, qint64* rowid, QVariantList* values);
    static qint64 scalar(SqlStatement& st, const QVariantList& binds);
    void setCurrent(qint64 rowid, QVariantList& values, int recNo);
    void setEmpty();
    // Makes the first row the filter and the master let through current; empties the current row when
    // there is none. Leaves Bof() and Eof() to the caller.
    void showFirstRow();
    QVariantList filterBinds() const;
    QVariantList keyBinds(const QVariantList& values, qint64 rowid) const;
    qint64 stamp() const;
    bool hasNullKeys();
    QString slowCompare(const QVariantList& values, qint64 rowid, bool after, QVariantList* binds) const;
    bool neighbour(bool forward, int skip, const QVariantList& values, qint64 rowid, qint64* outRowid,
                   QVariantList* outValues);
    int countBefore();
    bool readByRowid(qint64 rowid);
    // nullsKnown: whether key fields without NULLs still have none (only plain SQL writes them).
    void resync(bool nullsKnown = false);
    void relocateByKey();
    void reorder(const QString& indexName, const QString& fieldNames);
    QVariantList normalizedBuffer() const;
    void afterWrite(int countDelta, qint64 before, bool countKnown);
    QVariant coerceTo(int field, const QVariant& value) const;
    void masterMoved(bool force);
    QVariantList masterValues(bool* empty) const;
    void notifyScroll();
    void notifyData();
    // Runs the refresh another counter's change asked for while the table was busy, once it is not.
    void refreshWhenIdle();

    QString m_tableName;
    std::shared_ptr<const TableLayout> m_layout;
    bool m_recorded = false;     // its writes go into the change record (ChangeWatch)
    bool m_sealsNumbers = false; // Gomast: resident numbers are sealed on their way in (ResidentSeal)
    QString m_indexName;
    QString m_indexFieldNames;
    QList<KeyPart> m_keys;    // the order's fields as chosen
    QList<KeyPart> m_cmpKeys; // the ones a move compares: without leading detail fields, up to the rowid
    QString m_from;           // " FROM \"Table\""
    QString m_select;         // SELECT rowid, columns FROM table
    QStringList m_filter;     // the detail link conditions
    QString m_orderAsc, m_orderDesc;
    QString m_cmpColumns, m_cmpMarks; // ("GDate", rowid) and (? COLLATE NOCASE, ?)
    QString m_returning;              // what the INSERT adds to hand back the new rowid
    std::array<SqlStatement, size_t(Kind::KindCount)> m_fixed;
    QHash<QString, std::shared_ptr<SqlStatement>> m_adhoc;
    QHash<QString, std::shared_ptr<SqlStatement>> m_keyed;

    qint64 m_rowid = -1;
    QVariantList m_scratch; // the buffer the next row is read into
    int m_recNo = 0;        // 0: not known
    qint64 m_recNoStamp = -1;
    int m_count = -1;
    qint64 m_countStamp = -1;
    Nulls m_nulls = Nulls::Unknown;
    qint64 m_nullsStamp = -1;

    QPointer<TDataSet> m_master;
    QStringList m_masterFieldNames;
    QStringList m_detailFieldNames;
    QList<int> m_linkFields;
    QVariantList m_linkValues;
    bool m_linkEmpty = false;
    QList<QMetaObject::Connection> m_masterConnections;

    int m_disabled = 0;
    bool m_changedElsewhere = false;
    bool m_pendingScroll = false;
    bool m_pendingData = false;
};
