/*
 * Applies the catalogue rules by turning a kind into its shared table, code field and code
 * counter, then working on that table's current row. A new item goes through appendItem, which
 * opens a row with a provisional code, and later post, which settles the code and stores the row.
 * Staff rows take a separate path because their codes are typed, and are checked for duplicates
 * instead.
 */
#include "stock/ItemCatalogue.h"

#include "platform/Barcode.h"
#include "stock/CodeCounter.h"
#include "store/BookingRetry.h"
#include "store/Dm.h"
#include "store/SqlStatement.h"
#include "store/StoreError.h"
#include "store/TransactionGuard.h"

namespace {
CodeCounter::Catalogue counterOf(ItemCatalogue::Kind kind) {
    using K = ItemCatalogue::Kind;
    using C = CodeCounter::Catalogue;
    switch (kind) {
    case K::Sangpum:
        return C::Sangpum;
    case K::Style:
        return C::Style;
    case K::ClinicStyle:
        return C::ClinicStyle;
    case K::CarePay:
        return C::CarePay;
    // Staff has no counter. The callers keep it away from here: appendItem asks hasAutomaticCode
    // first, and post returns before it needs one.
    case K::Damdang:
        break;
    }
    return C::Sangpum;
}

// table() answers null while there is no data module; here that becomes a StoreError, so the
// methods below can use the table without a test of their own.
TTable* requireTable(TTable* table) {
    if (!table)
        throw StoreError(QStringLiteral("The data module is not open."));
    return table;
}
} // namespace

TTable* ItemCatalogue::table(Kind kind) {
    if (!Dm)
        return nullptr;
    switch (kind) {
    case Kind::Sangpum:
        return Dm->DbSangpum;
    case Kind::Style:
        return Dm->DbStyle;
    case Kind::ClinicStyle:
        return Dm->DbClinicStyle;
    case Kind::CarePay:
        return Dm->DbCarePay;
    case Kind::Damdang:
        return Dm->DbDamdang;
    }
    return nullptr;
}

QString ItemCatalogue::codeField(Kind kind) {
    switch (kind) {
    case Kind::Sangpum:
        return QStringLiteral("SangpumCode");
    case Kind::Damdang:
        return QStringLiteral("code");
    default:
        return QStringLiteral("Code");
    }
}

void ItemCatalogue::appendItem(Kind kind) {
    TTable* t = requireTable(table(kind));
    // Fetched before Append, so a failure in the counter leaves no half-begun row in the table.
    // The number is only a proposal until post claims it.
    const int code = hasAutomaticCode(kind) ? CodeCounter::next(counterOf(kind)) : 0;
    t->Append();
    switch (kind) {
    case Kind::Sangpum:
        t->FieldByName(QStringLiteral("SangpumCode")).SetAsInteger(code);
        t->FieldByName(QStringLiteral("prnstatus")).SetAsBoolean(false);
        t->FieldByName(QStringLiteral("Jaego")).SetAsFloat(0);
        t->FieldByName(QStringLiteral("Jukjung")).SetAsFloat(0);
        break;
    case Kind::Style:
        t->FieldByName(QStringLiteral("Code")).SetAsInteger(code);
        t->FieldByName(QStringLiteral("OutPay")).SetAsFloat(0);
        break;
    case Kind::ClinicStyle:
    case Kind::CarePay:
        t->FieldByName(QStringLiteral("Code")).SetAsInteger(code);
        break;
    case Kind::Damdang:
        t->FieldByName(QStringLiteral("Status")).SetAsBoolean(false);
        break;
    }
}

bool ItemCatalogue::staffCodeTaken(const QString& code) {
    TTable* t = requireTable(table(Kind::Damdang));
    const bool inserting = t->State() == DataSetState::Insert;
    // While inserting there is no stored row to leave out, so -1 is bound. While editing, the
    // row's own No is excluded; otherwise saving a staff member with an unchanged code would find
    // itself and be refused.
    const qint64 self = inserting ? -1 : t->FieldByName(QStringLiteral("No")).AsInteger();
    SqlStatement st;
    st.prepare(QStringLiteral("SELECT 1 FROM \"Damdang\" WHERE \"code\" = ? AND \"No\" <> ? LIMIT 1"));
    st.bindAll({code, self});
    const bool taken = st.step();
    st.reset();
    return taken;
}

void ItemCatalogue::post(Kind kind) {
    TTable* t = requireTable(table(kind));
    if (!t->isEditing())
        return;
    if (kind == Kind::Damdang) {
        // The store keeps no unique key on staff codes; two staff with one code would share their bookings.
        if (staffCodeTaken(t->FieldByName(QStringLiteral("code")).AsString()))
            throw StoreError(QString::fromUtf8(StaffDuplicate));
        t->Post();
        return;
    }
    // BookingRetry may run the block again, so claiming the code, posting the row and committing
    // stay together in one transaction: the counter must not advance without its item.
    BookingRetry::run([&] {
        TransactionGuard guard;
        TField& code = t->FieldByName(codeField(kind));
        // A new item's code is taken only now, inside the write: another counter may have stored an item
        // under the code shown when the entry began.
        if (t->State() == DataSetState::Insert)
            code.SetAsInteger(CodeCounter::claim(counterOf(kind), code.AsInteger()));
        else
            CodeCounter::remember(counterOf(kind), code.AsInteger());
        t->Post();
        guard.commit();
    });
}

bool ItemCatalogue::deleteCurrent(Kind kind) {
    TTable* t = requireTable(table(kind));
    if (t->IsEmpty())
        return false;
    t->Delete();
    return true;
}

QString ItemCatalogue::productBarcode(int code) {
    // The limit keeps the number at nine digits, since EAN-13 needs exactly twelve before the
    // check digit. Code 57 gives 880000000057, whose weighted sum is 8 + 24 + 5 + 21 = 58, so the
    // check digit is 2.
    if (code < 0 || code > 999999999)
        return {};
    return Barcode::ean13(QStringLiteral("880") + QStringLiteral("%1").arg(code, 9, 10, QLatin1Char('0')));
}

void ItemCatalogue::findProduct(const QString& name) {
    TTable* t = requireTable(table(Kind::Sangpum));
    // FindNearest searches by the index in force, so the name index must be set first. The table
    // stays in name order afterwards, also for a grid showing it.
    t->SetIndexName(QStringLiteral("ISANGPUMNAME"));
    t->FindNearest({name});
}
