#include "customers/CustomerRenumber.h"

#include "customers/CustomerDeletion.h"
#include "customers/CustomerFile.h"
#include "store/Catalogue.h"
#include "store/Dm.h"
#include "store/SqlDialect.h"
#include "store/SqlStatement.h"
#include "store/StoreError.h"
#include "store/TransactionGuard.h"

namespace {
void backInEdit(TTable& customer, const QString& gono) {
    if (CustomerFile::findNumber(gono))
        customer.Edit();
}
} // namespace

CustomerRenumber::Result CustomerRenumber::change(const QString& oldNumber, const QString& typed) {
    if (typed.trimmed().isEmpty())
        return Result::Empty;
    // Cut to the field's size now, so the booking rows get exactly the number the customer row stores.
    const QString newNumber =
        Catalogue::fit(*Catalogue::table(QStringLiteral("Gomast"))->field(QStringLiteral("Gono")), typed);
    TTable& customer = CustomerFile::table();
    // Looking the number up posts the row the record entry was editing.
    if (CustomerFile::findNumber(newNumber)) {
        backInEdit(customer, oldNumber);
        return Result::InUse;
    }
    try {
        TransactionGuard guard;
        for (const QString& name : CustomerDeletion::customerTables() + CustomerDeletion::followingTables()) {
            SqlStatement st;
            st.prepare(
                QStringLiteral("UPDATE %1 SET Gono = ? WHERE %2")
                    .arg(SqlStatement::quoted(name), SqlDialect::nocaseEquals(QStringLiteral("Gono"))));
            st.bindAll({newNumber, oldNumber});
            st.run();
        }
        if (!CustomerFile::findNumber(oldNumber))
            throw StoreError(QStringLiteral("고객번호 [%1]을 찾을 수 없습니다.").arg(oldNumber));
        customer.Edit();
        customer[QStringLiteral("Gono")].SetAsString(newNumber);
        customer.Post();
        guard.commit();
    } catch (const StoreError&) {
        // Nothing was renumbered; the record entry goes on editing the customer under the old number.
        backInEdit(customer, oldNumber);
        throw;
    }
    customer.Edit();
    CustomerDeletion::refreshCustomerTables();
    return Result::Changed;
}
