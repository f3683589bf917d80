#pragma once
#include "store/Field.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

enum class DataSetState { Inactive, Browse, Edit, Insert };

// One row as grids fetch it: its identity (the table's rowid, a query's row index) and its values.
struct DataRow {
    qint64 id = 0;
    QVariantList values;
};

// What table objects (TTable) and query objects (TQuery) share: a current row, the field objects, the
// navigation calls and the signals grids and bound edits listen to. Errors raise StoreError; the data set
// stays usable afterwards.
//
// Bof() is true after First() and after a Prior() that found no row before; Eof() is true after Last()
// and after a Next() that found no row after; both are true on an empty data set. A move while the
// data set is edited first posts the row when a field was changed, otherwise cancels the edit.
class TDataSet : public QObject {
    Q_OBJECT
public:
    explicit TDataSet(QObject* parent = nullptr);
    ~TDataSet() override;

    virtual void Open() = 0;
    virtual void Close() = 0;
    // Closes every table and query object of the program. Run before Database::close(): an object left
    // open keeps prepared statements that stop SQLite from letting go of the file.
    static void CloseEverything();
    void SetActive(bool active) { active ? Open() : Close(); }
    bool Active() const { return m_state != DataSetState::Inactive; }
    DataSetState State() const { return m_state; }
    bool Modified() const { return m_modified; }
    // The row is being edited or inserted: there is an edit buffer to post or cancel.
    bool isEditing() const { return m_state == DataSetState::Edit || m_state == DataSetState::Insert; }

    virtual void First() = 0;
    virtual void Last() = 0;
    virtual void Next() = 0;
    virtual void Prior() = 0;
    // Moves by rows (negative: back); returns the rows actually moved.
    virtual int MoveBy(int distance) = 0;
    // Moves to the row number (1-based), clamped to the rows there are.
    virtual void SetRecNo(int recNo) = 0;
    // 1-based number of the current row, 0 on an empty or closed data set.
    virtual int RecNo() = 0;
    virtual int RecordCount() = 0;
    virtual void Refresh() = 0;
    bool Bof() const { return m_bof; }
    bool Eof() const { return m_eof; }
    bool IsEmpty() const { return !m_hasRow; }

    // Editing; a read-only data set raises StoreError.
    virtual bool CanModify() const { return false; }
    virtual void Append();
    void Insert() { Append(); }
    virtual void Edit();
    virtual void Post();
    virtual void Cancel();
    virtual void Delete();
    // Posts a changed row or cancels an unchanged one; nothing in browse state.
    void CheckBrowseMode();

    int FieldCount() const { return int(m_fields.size()); }
    TField& Fields(int index) const { return *m_fields.at(size_t(index)); }
    // Case-insensitive; nullptr when the data set has no such column.
    TField* FindField(const QString& name) const;
    // Case-insensitive; StoreError naming the field and the data set when there is no such column.
    TField& FieldByName(const QString& name) const;
    TField& operator[](const QString& name) const { return FieldByName(name); }
    QStringList FieldNames() const;
    virtual QString Name() const = 0;

    // Used by the field objects: the current value (the edit buffer while edited) and the buffer's setter.
    QVariant fieldValue(int index) const;
    void setFieldValue(int index, const QVariant& value);

    // For grid models: rows first .. first+count-1 of the data set in its order. `before`, when given, is
    // the row at first-1, which lets a table continue from it instead of counting rows from the start.
    // `fields`, when not empty, are the field indices the caller needs (a grid skips hidden memos and
    // pictures); the other values of the rows may be left empty.
    virtual QList<DataRow> fetchRows(int first, int count, const DataRow* before,
                                     const QList<int>& fields = {}) = 0;
    // Identity of the current row in the terms of fetchRows(); -1 when there is none.
    virtual qint64 currentId() const = 0;
    // Moves to the row a grid shows at `row` (0-based) whose identity is `id`.
    virtual void gotoRow(int row, qint64 id) = 0;

signals:
    void afterOpen();
    void afterClose();
    // The current row changed: a move, a post, a delete, a reopen.
    void afterScroll();
    void stateChanged();
    void afterPost();
    void afterDelete();
    // Rows were added, changed or removed, or the set of rows changed (order, master, reopen).
    void dataChanged();
    // A field of the edit buffer was set.
    void fieldChanged(TField* field);

protected:
    [[noreturn]] void readOnlyError() const;
    void requireActive() const;
    void setState(DataSetState state);
    // Replaces the field objects; ones whose name and type stay keep their headings and formats.
    void defineFields(const QList<FieldDef>& defs);
    void clearFields() { m_fields.clear(); }

    std::vector<std::unique_ptr<TField>> m_fields;
    QVariantList m_row;    // the current row as stored
    QVariantList m_buffer; // the edit buffer in edit and insert state
    DataSetState m_state = DataSetState::Inactive;
    bool m_hasRow = false;
    bool m_bof = true;
    bool m_eof = true;
    bool m_modified = false;
};
