#include "reservations/ReservationBook.h"

#include "platform/CommonFunctions.h"
#include "store/Catalogue.h"
#include "store/Dm.h"
#include "store/StoreError.h"

#include <QDate>
#include <QTime>

namespace {
// The functions here reach their queries through this check, so a call made while no data module
// exists raises StoreError instead of dereferencing a null pointer.
TDm& module() {
    if (!Dm)
        throw StoreError(QStringLiteral("The data module is not open"));
    return *Dm;
}

void label(TQuery& q, const char* field, const char* text) {
    if (TField* f = q.FindField(QLatin1String(field)))
        f->SetDisplayLabel(QString::fromUtf8(text));
}

// Called from bindValues() once refuseUnlessValid() has accepted the date, so the parse succeeds
// there.
QString weekLetter(const QString& date) {
    return WeekdayName(QDate::fromString(date, QStringLiteral("yyyy-MM-dd")));
}

// The values of the insert and the update, in the order of their parameters :0 to :9, each cut to its
// field's size as every stored text is.
void bindValues(TQuery& q, const Reservation& r) {
    // Index i ties together fields[i], values[i] and parameter :i; index 6, for example, is YTime
    // in both arrays and in both statements. A new column means changing both arrays, the loop
    // bound and both SQL texts, and moving the update's key off :10.
    static const char* const fields[] = {"gono",  "gName", "Tel",   "HandPhone", "GDate",
                                         "YDate", "YTime", "YWeek", "Damdang",   "Bigo"};
    // A blank text or a lone ":" is stored as the five-character mask text. Its leading space
    // sorts below "0", so the reminder's lower limit '00:00' leaves such rows out.
    const QString time =
        ReservationBook::isEmptyTime(r.yTime) ? QString::fromLatin1(ReservationBook::EmptyTime) : r.yTime;
    const QString values[] = {
        r.gono, r.gName, r.tel, r.handPhone, r.gDate, r.yDate, time, weekLetter(r.yDate), r.damdang, r.bigo};
    const TableDef* yeyak = Catalogue::table(QStringLiteral("Yeyak"));
    for (int i = 0; i < 10; ++i) {
        // Without a catalogue entry for the table or the field, the value is bound uncut.
        const FieldDef* def = yeyak ? yeyak->field(QLatin1String(fields[i])) : nullptr;
        q.ParamByName(QString::number(i)).SetAsString(def ? Catalogue::fit(*def, values[i]) : values[i]);
    }
}

// Runs before the query is touched, so a refused reservation leaves QrTotal with its previous SQL
// and state.
void refuseUnlessValid(const Reservation& r) {
    const QString why = ReservationBook::refusal(r);
    if (!why.isEmpty())
        throw ReservationRefused(why);
}
} // namespace

TQuery& ReservationBook::listed() {
    return *module().QrYeyak;
}

TQuery& ReservationBook::list(const QString& from, const QString& to) {
    TQuery& q = listed();
    q.Close();
    // The limits are compared as text, which matches calendar order because year, month and day
    // are zero-padded and stand in that order.
    q.SetSQL(QStringLiteral(
        "SELECT * FROM YEYAK WHERE YDate >= :sdate AND YDate <= :edate ORDER BY YDate, yTime"));
    q.ParamByName(QStringLiteral("sdate")).SetAsString(from);
    q.ParamByName(QStringLiteral("edate")).SetAsString(to);
    q.Open();
    // Num is hidden rather than left out of the SELECT because currentNum() reads it from this
    // result.
    if (TField* num = q.FindField(QStringLiteral("Num")))
        num->SetVisible(false);
    label(q, "gono", "고객번호");
    label(q, "gName", "성명");
    label(q, "Tel", "전화번호");
    label(q, "HandPhone", "이동전화");
    label(q, "GDate", "접수일");
    label(q, "YDate", "예약일");
    label(q, "YTime", "예약시간");
    label(q, "YWeek", "요일");
    label(q, "Damdang", "담당자");
    label(q, "Bigo", "내용");
    return q;
}

// The length test turns away short forms such as "9:30" before parsing; "24:00" has the right
// length but fails as a time.
bool ReservationBook::isClockTime(const QString& text) {
    return text.size() == 5 && QTime::fromString(text, QStringLiteral("HH:mm")).isValid();
}

// A half-typed time such as "1 :  " is not empty: it counts as a given time and has to pass
// isClockTime().
bool ReservationBook::isEmptyTime(const QString& text) {
    return text.trimmed().isEmpty() || text == QLatin1String(EmptyTime) ||
           text.trimmed() == QLatin1String(":");
}

bool ReservationBook::isReservedDate(const QString& text) {
    return text.size() == 10 && QDate::fromString(text, QStringLiteral("yyyy-MM-dd")).isValid();
}

// The date is tested first, so when both are wrong the user is told about the date.
QString ReservationBook::refusal(const Reservation& r) {
    if (!isReservedDate(r.yDate))
        return QString::fromUtf8(NoDate);
    if (!isEmptyTime(r.yTime) && !isClockTime(r.yTime))
        return QString::fromUtf8(NoTime);
    return QString();
}

void ReservationBook::add(const Reservation& r) {
    refuseUnlessValid(r);
    TQuery& q = *module().QrTotal;
    q.Close();
    q.SetSQL(
        QStringLiteral("INSERT INTO YEYAK (gono, gName, Tel, HandPhone, GDate, YDate, YTime, YWeek, Damdang, "
                       "Bigo) VALUES (:0,:1,:2,:3,:4,:5,:6,:7,:8,:9)"));
    bindValues(q, r);
    q.ExecSQL();
}

void ReservationBook::update(qint64 num, const Reservation& r) {
    refuseUnlessValid(r);
    TQuery& q = *module().QrTotal;
    q.Close();
    q.SetSQL(QStringLiteral("UPDATE YEYAK SET gono=:0, gName=:1, Tel=:2, HandPhone=:3,GDate=:4, YDate=:5, "
                            "YTime=:6, YWeek=:7, Damdang=:8, Bigo=:9 WHERE NUM =:10"));
    bindValues(q, r);
    // The key follows the ten values as :10. A num that matches no row changes nothing and raises
    // no error here.
    q.ParamByName(QStringLiteral("10")).SetValue(QVariant(num));
    q.ExecSQL();
}

void ReservationBook::cancel(qint64 num) {
    TQuery& q = *module().QrTotal;
    q.Close();
    q.SetSQL(QStringLiteral("DELETE FROM YEYAK WHERE NUM = :num"));
    q.ParamByName(QStringLiteral("num")).SetValue(QVariant(num));
    q.ExecSQL();
}

Reservation ReservationBook::current() {
    TQuery& q = listed();
    Reservation r;
    // With the list closed or without rows, the result is a default-constructed Reservation, not
    // an error.
    if (!q.Active() || q.IsEmpty())
        return r;
    auto text = [&q](const char* field) { return q.FieldByName(QLatin1String(field)).AsString(); };
    r.gono = text("gono");
    r.gName = text("gName");
    r.tel = text("Tel");
    r.handPhone = text("HandPhone");
    r.gDate = text("GDate");
    r.yDate = text("YDate");
    // YWeek is not read back, since bindValues() derives it again from yDate on each write.
    r.yTime = text("YTime");
    r.damdang = text("Damdang");
    r.bigo = text("Bigo");
    return r;
}

// Returns 0 when the list is closed or has no rows, so test for it before passing the result to
// update() or cancel().
qint64 ReservationBook::currentNum() {
    TQuery& q = listed();
    if (!q.Active() || q.IsEmpty())
        return 0;
    return q.FieldByName(QStringLiteral("Num")).Value().toLongLong();
}
