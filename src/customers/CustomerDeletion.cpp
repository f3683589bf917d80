/*
 * Deletes the current row of a workspace table together with what depends on it. run() checks that
 * there is a row and goes on to deleteCustomer(), which removes the rows under the customer's
 * number by SQL and then the customer, or to deleteBooking(), which first takes the row's effect
 * on totals and stock back. Both cancel a pending edit and write under a TransactionGuard whose
 * commit() comes last, so an exception on the way keeps the deletion from being committed.
 */
#include "customers/CustomerDeletion.h"

#include "sales/CustomerChange.h"
#include "store/BookingRetry.h"
#include "store/Dm.h"
#include "store/RunningTotals.h"
#include "store/SqlDialect.h"
#include "store/SqlStatement.h"
#include "store/StoreError.h"
#include "store/TransactionGuard.h"

namespace {
const QString Gono = QStringLiteral("Gono");

// A product row's quantity goes back to stock; a row without a listed product returns nothing.
void returnStock(const TTable& row) {
    // Su is added to Jaego: deleting a sale of 3 with 7 in stock leaves 10.
    RunningTotals(*TDm::current().DbSangpum, QStringLiteral("SangpumCode"),
                  row[QStringLiteral("SangpumCode")].AsInteger())
        .add(QStringLiteral("Jaego"), row[QStringLiteral("Su")].AsInteger())
        .apply();
}
// The message for a row that has vanished before its delete, shared by the three checks in
// deleteBooking().
QString gone() {
    return QStringLiteral("다른 곳에서 이미 삭제된 내역입니다.\r목록을 다시 확인하세요.");
}
} // namespace

QString CustomerDeletion::question(Target target) {
    switch (target) {
    case Target::Customer:
        return QStringLiteral("고객의 모든정보가 삭제됩니다.\r\r삭제할 까요?");
    case Target::Pet:
        return QStringLiteral(" 선택된 동물정보가 삭제됩니다.\r\r삭제할 까요?");
    case Target::Sale:
        return QStringLiteral("선택된 판매정보가 삭제됩니다.\r\r삭제할 까요?");
    case Target::Grooming:
        return QStringLiteral("선택된 시술정보가 삭제됩니다.\r\r삭제할 까요?");
    case Target::Boarding:
        return QStringLiteral("선택된 동물 입실정보가 삭제됩니다.\r\r삭제할 까요?");
    case Target::Treatment:
        return QStringLiteral("선택된 진료내역 정보가 삭제됩니다.\r\r삭제할 까요?");
    case Target::Mating:
        return QStringLiteral("선택된 교배내역 정보가 삭제됩니다.\r\r삭제할 까요?");
    case Target::HotelStay:
        return QStringLiteral("선택된 동물호텔 이용 내역정보가 삭제됩니다.\r\r삭제할 까요?");
    }
    return QString();
}

TTable& CustomerDeletion::tableOf(Target target) {
    TDm& m = TDm::current();
    switch (target) {
    case Target::Customer:
        return *m.DbGomast;
    case Target::Pet:
        return *m.DbPet;
    case Target::Sale:
        return *m.DbSangpumOut;
    case Target::Grooming:
        return *m.DbInout;
    case Target::Boarding:
        return *m.DbHotel;
    case Target::Treatment:
        return *m.DbClinic;
    case Target::Mating:
        return *m.DbCross;
    case Target::HotelStay:
        return *m.DbInoutChk;
    }
    return *m.DbGomast;
}

bool CustomerDeletion::canDelete(Target target) {
    const TTable& t = tableOf(target);
    return t.Active() && !t.IsEmpty();
}

const QStringList& CustomerDeletion::customerTables() {
    static const QStringList tables{QStringLiteral("Inout"),    QStringLiteral("Pet"),
                                    QStringLiteral("InoutChk"), QStringLiteral("SangpumOut"),
                                    QStringLiteral("Hotel"),    QStringLiteral("Clinic"),
                                    QStringLiteral("Cross")};
    return tables;
}

// Deleting a customer visits this list after customerTables(); refreshCustomerTables() leaves it
// out.
const QStringList& CustomerDeletion::followingTables() {
    static const QStringList tables{QStringLiteral("AdConsent")};
    return tables;
}

// A name without a table object, or with a closed one, is skipped.
void CustomerDeletion::refreshCustomerTables() {
    for (const QString& name : customerTables())
        if (TTable* t = TDm::current().tableFor(name); t && t->Active())
            t->Refresh();
}

void CustomerDeletion::run(Target target) {
    if (!canDelete(target))
        return;
    if (target == Target::Customer)
        deleteCustomer();
    else
        deleteBooking(target);
}

void CustomerDeletion::deleteCustomer() {
    TTable& customer = *TDm::current().DbGomast;
    // Unsaved changes are dropped first, so the number read next is the stored one and not one
    // half typed.
    customer.Cancel();
    const QString gono = customer[Gono].AsString();
    {
        TransactionGuard guard;
        // The pets' health records go with the pets.
        SqlStatement care;
        // This must run before the loop below: the subquery finds the pets through their Pet rows,
        // which the loop deletes.
        care.prepare(
            QStringLiteral("DELETE FROM \"PetCare\" WHERE \"PetNo\" IN (SELECT \"No\" FROM \"Pet\" WHERE %1)")
                .arg(SqlDialect::nocaseEquals(QStringLiteral("Gono"))));
        care.bindAll({gono});
        care.run();
        // Compared as the detail lists compare, so exactly the rows the lists showed go.
        for (const QString& name : customerTables() + followingTables()) {
            SqlStatement st;
            st.prepare(
                QStringLiteral("DELETE FROM %1 WHERE %2")
                    .arg(SqlStatement::quoted(name), SqlDialect::nocaseEquals(QStringLiteral("Gono"))));
            st.bindAll({gono});
            st.run();
        }
        // The customer row goes last, through the table object, but in the same transaction as the
        // SQL above.
        customer.Delete();
        guard.commit();
    }
    // The SQL went past the table objects, so the open ones are read again once the deletion is
    // committed.
    refreshCustomerTables();
}

void CustomerDeletion::deleteBooking(Target target) {
    TTable& row = tableOf(target);
    row.Cancel();
    // Taken once, before the retries, so that each attempt returns to the row the user chose and
    // not to wherever the last attempt left the table.
    const qint64 bookmark = row.Bookmark();
    // The whole block may run more than once. Every write belongs inside it and under its guard,
    // or a repeated attempt would apply the totals twice.
    BookingRetry::run([&] {
        TransactionGuard guard;
        // Read again inside the write: another counter may have deleted the row meanwhile, and its totals
        // must not be reversed twice.
        if (!row.GotoBookmark(bookmark))
            throw StoreError(gone());
        if (target == Target::Sale)
            returnStock(row);
        // The reversal is worked out from the row's own fields, so it has to come before the
        // delete. A boarding row changes no totals and skips it.
        if (target != Target::Boarding)
            CustomerChange::reversalOf(row).applyTo(*TDm::current().DbGomast);
        // Should the customer's details have moved, the row to delete is found again by its identity.
        if (row.Bookmark() != bookmark && !row.GotoBookmark(bookmark))
            throw StoreError(gone());
        if (target == Target::Pet) {
            SqlStatement care;
            care.prepare(QStringLiteral("DELETE FROM \"PetCare\" WHERE \"PetNo\" = ?"));
            care.bindAll({row[QStringLiteral("No")].AsInteger()});
            care.run();
        }
        // The count is taken after the PetCare delete, so those rows cannot pass for the booking
        // row. If it stays the same across Delete(), no row went, and the exception keeps the
        // reversal above from being committed.
        const qint64 changes = SqlStatement::totalChanges();
        row.Delete();
        if (SqlStatement::totalChanges() == changes)
            throw StoreError(gone());
        guard.commit();
    });
}
