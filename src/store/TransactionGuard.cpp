#include "store/TransactionGuard.h"

#include "store/SqlDialect.h"
#include "store/SqlStatement.h"
#include "store/StoreError.h"
#include "store/Table.h"

#include <QList>
#include <QPointer>

namespace {
// A row being entered when the group began: where it stood and what the dialog had put into it.
struct Entry {
    QPointer<TTable> table;
    bool inserting = false;
    qint64 bookmark = -1;
    QVariantList values;
};

int s_depth = 0;
bool s_doomed = false;
quint64 s_generation = 0;
QList<QPointer<TTable>> s_touched;
QList<Entry> s_entries;

void forgetGroup() {
    s_touched.clear();
    s_entries.clear();
}

void restore(const Entry& entry) {
    TTable* table = entry.table;
    if (!table || !table->Active())
        return;
    try {
        if (entry.inserting) {
            table->Append();
        } else {
            if (!table->GotoBookmark(entry.bookmark))
                return;
            table->Edit();
        }
        // Only what differs from a fresh row is set, so an entry nobody had typed into stays unmodified
        // and the next move drops it rather than storing an empty row.
        for (int i = 0; i < table->FieldCount() && i < entry.values.size(); ++i) {
            const QVariant now = table->Fields(i).Value();
            const QVariant& then = entry.values.at(i);
            if (table->Fields(i).DataType() != FieldType::AutoInc &&
                (now != then || now.isNull() != then.isNull()))
                table->setFieldValue(i, then);
        }
    } catch (const StoreError&) {
        // The row stays as the rollback left it; the failure itself is what the operator is told.
    }
}
} // namespace

TransactionGuard::TransactionGuard() {
    SqlStatement::requireOpen();
    // A transaction that someone else began (a plain BEGIN) is joined like an outer guard.
    if (s_depth == 0 && !SqlStatement::inTransaction()) {
        SqlStatement::exec(SqlDialect::beginWrite());
        m_outermost = true;
        s_doomed = false;
        forgetGroup();
        for (TTable* table : TTable::tablesBeingEdited()) {
            Entry entry;
            entry.table = table;
            entry.inserting = table->State() == DataSetState::Insert;
            entry.bookmark = table->Bookmark();
            for (int i = 0; i < table->FieldCount(); ++i)
                entry.values << table->Fields(i).Value();
            s_entries << entry;
        }
    }
    ++s_depth;
}

TransactionGuard::~TransactionGuard() {
    --s_depth;
    if (m_done) {
        if (m_outermost)
            forgetGroup();
        return;
    }
    if (!m_outermost) {
        s_doomed = true;
        return;
    }
    s_doomed = false;
    rollBack();
}

void TransactionGuard::rollBack() {
    QList<QPointer<TTable>> dropped = s_touched;
    const QList<Entry> entries = s_entries;
    forgetGroup();
    ++s_generation;
    try {
        if (SqlStatement::inTransaction())
            SqlStatement::exec(QStringLiteral("ROLLBACK"));
    } catch (const StoreError&) {
        // Without a connection there is nothing to roll back; the table objects are still put right.
    }
    // Every half-written row goes before any table re-reads: a master that moves makes its details
    // post what they hold.
    for (const Entry& entry : entries)
        dropped << entry.table;
    TTable::discardEdits(dropped);
    TTable::resyncAll();
    for (const Entry& entry : entries)
        restore(entry);
}

void TransactionGuard::commit() {
    if (m_done)
        return;
    if (!m_outermost) {
        m_done = true;
        return;
    }
    if (s_doomed)
        throw StoreError(QStringLiteral("작업의 한 단계가 실패하여 모든 변경을 취소했습니다."));
    SqlStatement::exec(QStringLiteral("COMMIT"));
    m_done = true;
}

bool TransactionGuard::active() {
    return s_depth > 0;
}

quint64 TransactionGuard::generation() {
    return s_generation;
}

void TransactionGuard::touched(TTable* table) {
    if (s_depth == 0)
        return;
    for (const QPointer<TTable>& t : s_touched)
        if (t == table)
            return;
    s_touched << table;
}
