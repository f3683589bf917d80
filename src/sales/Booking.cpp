/*
 * Collects the parts of one sale or payment as a list of steps and writes them together. The
 * methods that describe the booking only queue steps and add up amounts; post() checks the steps,
 * works out the customer's change and then runs the writes in a transaction, which BookingRetry
 * may repeat. Steps run in the order they were queued, except that deletions wait until the
 * customer has been updated. Tables are kept by pointer, so they must outlive the call of post().
 * PostedBooking and LastBooking are set only after the writes have succeeded.
 */
#include "sales/Booking.h"

#include "platform/Clock.h"
#include "platform/CommonFunctions.h"
#include "sales/BookingDates.h"
#include "sales/PostedBooking.h"
#include "stock/SupplierAccounts.h"
#include "store/BookingRetry.h"
#include "store/Dm.h"
#include "store/StoreError.h"
#include "store/TransactionGuard.h"

#include <cmath>

namespace {
bool editing(const TTable& table) {
    return table.isEditing();
}

// False for NaN as well as for either infinity, in any of the four amounts.
bool finite(const PostingRules::Amounts& a) {
    return std::isfinite(a.price) && std::isfinite(a.received) && std::isfinite(a.owed) &&
           std::isfinite(a.points);
}
} // namespace

Booking::Booking(PostingRules::Screen screen, PayKind kind, const QString& date)
    : m_screen(screen), m_kind(kind), m_date(date) {
    m_rate = PointRates::rate(PostingRules::rateKindOf(screen), kind);
}

void Booking::setRateKind(PointRates::Kind kind) {
    // Only the rate is replaced. Money is worked out from it later, so rows queued before this
    // call get the new rate too.
    m_rate = PointRates::rate(kind, m_kind);
}

void Booking::postPrepared(TTable& table, const PostingRules::Amounts& amounts, const Values& values) {
    Step step;
    step.table = &table;
    step.amounts = amounts;
    step.values = values;
    m_steps << step;
    // The running sum feeds total() and customerChange(), while each step keeps its own amounts
    // for its row.
    m_amounts.price += amounts.price;
    m_amounts.received += amounts.received;
    m_amounts.owed += amounts.owed;
    m_amounts.points += amounts.points;
}

void Booking::appendRow(TTable& table, const PostingRules::Amounts& amounts, const Values& values) {
    postPrepared(table, amounts, values);
    // postPrepared() has just queued the step with its amounts counted, so only its kind needs
    // changing.
    m_steps.last().kind = StepKind::Append;
}

void Booking::lowerStock(int productCode, int quantity) {
    Step step;
    step.kind = StepKind::Stock;
    step.code = productCode;
    step.quantity = quantity;
    m_steps << step;
}

void Booking::alsoWrite(std::function<void(const QString& gono)> write) {
    Step step;
    step.kind = StepKind::Also;
    step.also = std::move(write);
    m_steps << step;
}

void Booking::emptyTable(TTable& table) {
    Step step;
    step.kind = StepKind::Empty;
    step.table = &table;
    m_steps << step;
}

void Booking::deleteCurrentRow(TTable& table) {
    Step step;
    step.kind = StepKind::Delete;
    step.table = &table;
    // The row is remembered now, because the writes before the deletion may move the table's
    // cursor.
    step.bookmark = table.Bookmark();
    m_steps << step;
}

void Booking::chargeCustomer(const QString& gono) {
    // The flag, not the text, decides: even an empty number turns off the use of the current
    // customer.
    m_byNumber = true;
    m_customerNumber = gono;
}

PostingRules::Money Booking::total() const {
    // The rules see the sum once: rows priced 1000 and 2000 go in as 3000, not as two results
    // added together.
    return PostingRules::money(m_screen, m_kind, m_amounts, m_rate);
}

CustomerChange Booking::customerChange() const {
    CustomerChange change = PostingRules::customerChange(m_screen, total());
    change.visitDate = PostingRules::visitDate(m_screen, m_kind, m_date, Clock::todayText());
    // Comes last, so the adjustment is added to what the rules gave instead of being replaced by
    // it.
    change += m_extra;
    return change;
}

void Booking::check(const Step& step) const {
    // Stock changes and extra writes carry no table and have nothing to check here.
    if (!step.table)
        return;
    TTable& table = *step.table;
    if (!table.Active())
        throw StoreError(QStringLiteral("%1 is not open").arg(table.TableName()));
    if (step.kind == StepKind::Prepared && !editing(table))
        throw StoreError(QStringLiteral("%1: the booking row is not being edited").arg(table.TableName()));
    // -1 is the default of a step, and a negative bookmark means that there was no current row
    // when the deletion was queued.
    if (step.kind == StepKind::Delete && step.bookmark < 0)
        throw StoreError(QStringLiteral("%1: there is no row to delete").arg(table.TableName()));
    if (!finite(step.amounts))
        throw BookingError(QStringLiteral("금액을 바르게 입력하세요."));
    // An unknown field stops the booking here rather than half-way through it.
    for (const auto& [name, value] : step.values)
        table.FieldByName(name);
}

void Booking::writeRow(TTable& table, const Step& step) const {
    BookingDates::of(m_date).writeTo(table);
    if (PostingRules::writesMoney(m_screen)) {
        const PostingRules::Money m = PostingRules::money(m_screen, m_kind, step.amounts, m_rate);
        // Tables name the price column differently: OutPay is used where it exists, otherwise
        // SalesPay.
        const QString priceField =
            table.FindField(QStringLiteral("OutPay")) ? QStringLiteral("OutPay") : QStringLiteral("SalesPay");
        table[priceField].SetAsFloat(m.outPay);
        table[QStringLiteral("InPay")].SetAsFloat(m.inPay);
        table[QStringLiteral("MiPay")].SetAsFloat(m.miPay);
        if (m.hasPoints)
            table[QStringLiteral("BonusPoint")].SetAsFloat(m.bonusPoint);
        if (!m.payGubun.isEmpty())
            table[QStringLiteral("PayGubun")].SetAsString(m.payGubun);
    }
    // Written last, so a value given for a date or money field wins over the one from the rules.
    for (const auto& [name, value] : step.values)
        table[name].SetValue(value);
}

void Booking::write(const Step& step, const QString& gono, const QString& name,
                    TPostedBooking& posted) const {
    switch (step.kind) {
    case StepKind::Prepared:
        writeRow(*step.table, step);
        step.table->Post();
        noteRow(*step.table, posted);
        break;
    case StepKind::Append:
        step.table->Append();
        (*step.table)[QStringLiteral("Gono")].SetAsString(gono);
        (*step.table)[QStringLiteral("Name")].SetAsString(name);
        writeRow(*step.table, step);
        step.table->Post();
        noteRow(*step.table, posted);
        break;
    case StepKind::Stock:
        // moveStock() takes a signed change: a quantity of 3 is passed as -3, a returned quantity
        // of -2 as 2.
        SupplierAccounts::moveStock(step.code, -step.quantity);
        break;
    case StepKind::Empty:
        step.table->EmptyTable();
        break;
    case StepKind::Also:
        // Runs inside the transaction and again on each repeated attempt, so the function must
        // bear being called more than once.
        step.also(gono);
        break;
    case StepKind::Delete:
        if (!step.table->GotoBookmark(step.bookmark))
            throw StoreError(QStringLiteral("%1: the row to delete is gone").arg(step.table->TableName()));
        step.table->Delete();
        break;
    }
}

void Booking::noteRow(TTable& table, TPostedBooking& posted) const {
    // The first table the booking writes is its receipt's (a check-out's stay, not the boarding row).
    const TField* no = table.FindField(QStringLiteral("No"));
    // The first table with a No field fixes posted.Table; later rows are noted only if they belong
    // to the same table. The number is read after Post().
    if (!no || (!posted.Table.isEmpty() && posted.Table.compare(table.TableName(), Qt::CaseInsensitive) != 0))
        return;
    posted.Table = table.TableName();
    posted.Rows << no->AsInteger();
}

void Booking::post() {
    TTable& customer = *TDm::current().DbGomast;
    // The pet edit screen is the one screen allowed to book without a valid date.
    if (m_screen != PostingRules::Screen::PetEdit && !IsDateText(m_date))
        throw BookingError(QStringLiteral("날짜를 바르게 입력하세요."));
    // The sum is tested apart from the steps, since finite amounts can still overflow when added.
    if (!finite(m_amounts) || !std::isfinite(m_rate))
        throw BookingError(QStringLiteral("금액을 바르게 입력하세요."));
    for (const Step& step : m_steps)
        check(step);

    // The customer: the current one, or the one whose number the booking names, found once the rows
    // are posted (moving the customer list makes its detail tables post or drop a row being entered).
    if (!m_byNumber && (!customer.Active() || customer.IsEmpty()))
        throw BookingError(QStringLiteral("등록된 고객이 없습니다."));
    // Change, number, name and money are all fixed before the first write, so each attempt works
    // with the same values wherever the customer table's cursor goes.
    const CustomerChange change = customerChange();
    const QString gono = m_byNumber ? m_customerNumber : customer[QStringLiteral("Gono")].AsString();
    const QString name = m_byNumber ? QString() : customer[QStringLiteral("Name")].AsString();
    const PostingRules::Money money = total();

    // A failure hands the prepared rows back to their screens as they were being entered, so a booking
    // that lost a race with another counter is simply written again.
    TPostedBooking posted;
    BookingRetry::run([&] {
        // Reset on each attempt; otherwise the rows of a failed attempt would be listed together
        // with those of the next.
        posted = TPostedBooking{true, m_screen, m_kind, QString(), {}};
        TransactionGuard guard;
        for (const Step& step : m_steps)
            if (step.kind != StepKind::Delete)
                write(step, gono, name, posted);
        // The current customer was checked above. A named one must be located first, and if that
        // fails the rows are still booked without any change of totals.
        const bool hasCustomer =
            !m_byNumber || (customer.Active() && customer.Locate(QStringLiteral("Gono"), {gono}));
        if (hasCustomer && !change.isEmpty())
            change.applyTo(customer);
        // Deletions come after the customer's change, in a pass of their own.
        for (const Step& step : m_steps)
            if (step.kind == StepKind::Delete)
                write(step, gono, name, posted);
        guard.commit();
    });
    PostedBooking = posted;

    // Screens without a note leave the previous LastBooking as it is.
    if (PostingRules::writesNote(m_screen))
        LastBooking = PostingRules::note(m_screen, money, m_date);
}
