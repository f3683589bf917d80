#pragma once
#include <QtGlobal>

class TTable;

// All or nothing for a group of writes (a booking: its rows, the stock, the basket, the customer's totals):
//
//     TransactionGuard guard;
//     ... Post() on several table objects, ExecSQL() on queries ...
//     guard.commit();
//
// The guard begins a transaction on the program's connection; commit() makes every write of the group
// durable at once; leaving the scope without commit() (an exception, an early return) rolls all of them
// back, and the guard puts the table objects back as they were before the group, not each caller:
//  - a row begun inside the group (Append, Edit) and left in insert or edit state is cancelled, so the
//    next move of a screen posts nothing;
//  - every open table object re-reads its row and count, so it shows what is stored;
//  - a row that was being entered when the group began (a dialog's new pet, a payment being entered)
//    is in insert or edit state again with the values it had then, so the dialog can confirm it again.
// A guard opened inside another joins it: only the outermost commits; an inner guard left without
// commit() dooms the whole group, and the outer commit() then rolls back and raises StoreError.
// Outside any guard each post and delete is its own durable transaction.
class TransactionGuard {
public:
    TransactionGuard();
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;

    void commit();
    bool isOutermost() const { return m_outermost; }

    // True while a guard holds a transaction open.
    static bool active();
    // Bumped at every rollback: cached counts and positions taken before it are no longer true.
    static quint64 generation();
    // Told by a table object that writes or starts an edit while a group is open.
    static void touched(TTable* table);

private:
    void rollBack();

    bool m_outermost = false;
    bool m_done = false;
};
