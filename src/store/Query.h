#pragma once
#include "store/DataSet.h"
#include "store/Param.h"
#include "store/SqlStatement.h"

#include <QList>
#include <memory>

// The query object (QrAnalyze, QrTotal, ...): an SQL text with named parameters, and the result as a
// read-only data set that grids and loops walk like a table.
//
//     Dm->QrAnalyze->Close();
//     Dm->QrAnalyze->SetSQL("SELECT * FROM Account WHERE GDate BETWEEN :d1 AND :d2 ORDER BY GDate, No2");
//     Dm->QrAnalyze->ParamByName("d1").SetAsString(from);
//     Dm->QrAnalyze->ParamByName("d2").SetAsString(to);
//     Dm->QrAnalyze->Open();
//
// Result columns keep a real type: a column straight from a stored table has the catalogue's type, others
// the declared type or the kind of value SQLite returns. A result of a few hundred rows is held in memory;
// a larger one stays with the engine and is read in windows, so that a grid over 100,000 rows neither holds
// them all nor runs the query again for every page: SQLite writes it once into a temporary table of the
// connection, a PostgreSQL server keeps it in a held cursor (nothing but the windows read comes over the
// wire). Inside a transaction the result is read whole (a rollback would take the temporary table or the
// cursor with it). The result is the state of the data when Open() ran; Refresh() runs the query again.
//
// The row number a server's stored tables carry as a column of their own ("SELECT *" returns it there, not
// on SQLite) is no field of the result unless the select list names rowid.
class TQuery : public TDataSet {
    Q_OBJECT
public:
    static constexpr int WindowSize = 256;

    explicit TQuery(const QString& name = QString(), QObject* parent = nullptr);
    ~TQuery() override;

    QString Name() const override { return m_name; }

    // Changing the text closes the query and turns windowed reading off; parameters of the same name keep
    // their values.
    void SetSQL(const QString& sql);
    void ClearSQL() { SetSQL(QString()); }
    void AddSQL(const QString& line);
    const QString& SQL() const { return m_sql; }
    // Case-insensitive; StoreError when the text has no such parameter.
    TParam& ParamByName(const QString& name);
    QStringList ParamNames() const;

    // Windowed: the result is not copied. Open() reads the first window with a LIMIT and counts the rows;
    // any other window is read again with LIMIT and OFFSET when it is needed. For browsing large
    // read-only results (the analysis grid) where copying every row to show one page costs too much.
    // The rows of a later window are those of the moment it is read; the text must not end in a LIMIT
    // of its own and should order its rows fully, so that windows meet without gaps or repeats. Set it
    // after the text.
    void SetWindowed(bool windowed);
    bool Windowed() const { return m_windowed; }
    // What counts a windowed result's rows: the same text without its ORDER BY spares a sort of every row
    // just to count them. Empty: the text is counted whole. Takes the same parameters as the text.
    void SetCountSQL(const QString& sql) { m_countSql = sql; }

    void Open() override;
    void Close() override;
    // Runs statements that return no rows (UPDATE, DELETE, INSERT, CREATE, DROP); the rows changed.
    int ExecSQL();

    void First() override;
    void Last() override;
    void Next() override;
    void Prior() override;
    int MoveBy(int distance) override;
    void SetRecNo(int recNo) override;
    int RecNo() override { return m_hasRow ? m_pos + 1 : 0; }
    int RecordCount() override { return Active() ? m_count : 0; }
    void Refresh() override;
    // After a lost server connection came back: every open query runs again, keeping its row, so that its
    // grid shows what the server kept and what other counters wrote meanwhile; a held cursor went with the
    // old session.
    static void reopenAll();

    QList<DataRow> fetchRows(int first, int count, const DataRow* before,
                             const QList<int>& fields = {}) override;
    qint64 currentId() const override { return m_hasRow ? m_pos : -1; }
    void gotoRow(int row, qint64 id) override;

private:
    // Binds the named parameters; unnamed ones ("?") take the positional values in order.
    void bindParams(SqlStatement& st, const QVariantList& positional = {});
    QList<DataRow> fetchPage(int first, int count);
    // Open() without its clean-up: the columns, the first window and where the rest of the result stays.
    void openResult(const QString& sql);
    // The steps of Open(): the result's columns (typed: the type is known before any row is read), the
    // first window of rows (more: there are rows after it), a large result copied into the temporary
    // table or (windowed) only counted, and the fields, window and first row of the opened query.
    QList<FieldDef> describeColumns(const SqlStatement& st, QList<bool>* typed);
    // The statement's columns that are fields (all but a server table's own row number).
    QList<int> shownColumns(const SqlStatement& st) const;
    // stepped: the statement already stands on its first row (or found none).
    QList<QVariantList> readFirstWindow(SqlStatement& st, bool stepped, bool found, bool* more) const;
    static void typeComputedColumns(QList<FieldDef>& defs, const QList<bool>& typed,
                                    const QList<QVariantList>& stored);
    static bool inTransaction();
    QVariantList storedRow(const SqlStatement& st) const;
    void readRest(SqlStatement& st, QList<QVariantList>& stored) const;
    void materialize(const QString& sql);
    // PostgreSQL: declares the held cursor and fetches the first window from it into st.
    void declareCursor(const QString& sql, SqlStatement& st);
    void countCursor();
    void countPaged(const QString& sql);
    void showResult(const QList<FieldDef>& defs, const QList<QVariantList>& stored);
    void moveTo(int pos);
    bool loadWindow(int pos);
    QVariantList convertRow(const QVariantList& stored) const;
    void dropTemp();

    QString m_name;
    QString m_sql;
    QString m_countSql;
    QList<TParam> m_params;
    QString m_tempTable;         // holds a large result while the query is open
    bool m_materialized = false; // the result is in the temporary table
    bool m_cursor = false;       // the result is in the server's cursor (named as the temporary table)
    QList<int> m_columns;        // the statement's column of each field
    bool m_windowed = false;
    bool m_paged = false;         // windowed and larger than the first window
    QList<QVariantList> m_window; // rows m_windowStart ... of the result, as stored
    int m_windowStart = 0;
    int m_count = 0;
    int m_pos = -1;
    SqlStatement m_windowStatement;
};
