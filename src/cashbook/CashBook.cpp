/*
 * Writes the cash book's entries and keeps their running balances right. Adding, changing and
 * deleting share one pattern: inside BookingRetry and a transaction, the rows are changed,
 * rebalanceFrom recomputes Janpay from the earliest date touched, and the commit comes last.
 * Because the balances are written by SQL, past the open table object, that object is refreshed
 * afterwards. Dates are compared as text, both here and in the queries, so they must be written in
 * a form that sorts by time.
 */
#include "cashbook/CashBook.h"

#include "store/BookingRetry.h"
#include "store/ChangeRecord.h"
#include "store/ChangeWatch.h"
#include "store/Dm.h"
#include "store/Query.h"
#include "store/StoreError.h"
#include "store/Table.h"
#include "store/TransactionGuard.h"

#include <QRegularExpression>

namespace {

// First field of the first row, or an invalid QVariant when there is no row. deleteEntry uses that
// difference to tell a missing entry.
QVariant scalar(const QString& sql, const QList<std::pair<QString, QVariant>>& params = {}) {
    TQuery q(QStringLiteral("QrCashBook"));
    q.SetSQL(sql);
    for (const auto& [name, value] : params)
        q.ParamByName(name).SetValue(value);
    q.Open();
    const QVariant result = q.Eof() ? QVariant() : q.Fields(0).Value();
    q.Close();
    return result;
}

int exec(const QString& sql, const QList<std::pair<QString, QVariant>>& params = {}) {
    TQuery q(QStringLiteral("QrCashBook"));
    q.SetSQL(sql);
    for (const auto& [name, value] : params)
        q.ParamByName(name).SetValue(value);
    return q.ExecSQL();
}

// What one entry adds to the balance. Without COALESCE, a NULL on either side would make the
// difference NULL, and SUM would skip the entry's other amount too.
const QString& net() {
    static const QString text = QStringLiteral("COALESCE(Inpay, 0) - COALESCE(Outpay, 0)");
    return text;
}

} // namespace

// A period without entries gives zeros, since SUM over no rows is NULL and COALESCE replaces it.
CashBook::Totals CashBook::totals(const QString& from, const QString& to) {
    TQuery q(QStringLiteral("QrCashBook"));
    q.SetSQL(QStringLiteral("SELECT COALESCE(SUM(Inpay), 0) AS Income, COALESCE(SUM(Outpay), 0) AS Expense "
                            "FROM Account WHERE GDate >= :d1 AND GDate <= :d2"));
    q.ParamByName(QStringLiteral("d1")).SetAsString(from);
    q.ParamByName(QStringLiteral("d2")).SetAsString(to);
    q.Open();
    Totals totals{q.Fields(0).AsFloat(), q.Fields(1).AsFloat()};
    q.Close();
    return totals;
}

// Adds a running sum of the later entries to the balance before the date. With 500 before it and
// entries of +100 and -30 from it on, Janpay becomes 600 and then 570. Entries of the same day
// follow No, and entries before the date are not touched.
void CashBook::rebalanceFrom(const QString& date) {
    // The balance before the date is read by the same statement that writes the later ones, so an entry
    // another counter books at the same moment is either in both or in neither.
    exec(QStringLiteral("WITH Before AS (SELECT COALESCE(SUM(") + net() +
             QStringLiteral("), 0) AS Sum FROM Account WHERE GDate < :d), Later AS (SELECT No, SUM(") +
             net() +
             QStringLiteral(") OVER (ORDER BY GDate, No ROWS UNBOUNDED PRECEDING) AS Run FROM Account "
                            "WHERE GDate >= :d) "
                            "UPDATE Account SET Janpay = (SELECT Sum FROM Before) + Later.Run FROM Later "
                            "WHERE Account.No = Later.No"),
         {{QStringLiteral("d"), date}});
}

// Does nothing when the data module is missing or its table is closed.
void CashBook::refreshTable() {
    if (Dm && Dm->DbAccount->Active())
        Dm->DbAccount->Refresh();
}

void CashBook::postEntry(TTable& account, const QString& date) {
    const bool inserting = account.State() == DataSetState::Insert;
    QString from = date;
    if (!inserting) {
        const QString stored = scalar(QStringLiteral("SELECT GDate FROM Account WHERE No = :no"),
                                      {{QStringLiteral("no"), account[QStringLiteral("No")].Value()}})
                                   .toString();
        // An edit may move the entry to another day, and balances change from the earlier of the
        // two. Moved from 2024-03-10 to 2024-03-05, the book is recomputed from the 5th; moved the
        // other way, also from the 5th, where the entry is now missing.
        from = std::min(from, stored);
    }
    BookingRetry::run([&] {
        TransactionGuard guard;
        account[QStringLiteral("GDate")].SetAsString(date);
        account.Post();
        // A new row's number is known after the first Post, so No2 is set to it by a second one. A
        // row that already has No2 equal to No is not posted again.
        const qint64 no = account[QStringLiteral("No")].AsInteger();
        if (qint64(account[QStringLiteral("No2")].AsFloat()) != no) {
            account.Edit();
            account[QStringLiteral("No2")].SetAsFloat(double(no));
            account.Post();
        }
        rebalanceFrom(from);
        guard.commit();
    });
    // Brings the recomputed balances into the table object, which has not seen the SQL update.
    account.Refresh();
}

bool CashBook::deleteEntry(qint64 no2) {
    // Read before the delete, since afterwards the row can no longer tell from which date to
    // rebalance.
    const QVariant date =
        scalar(QStringLiteral("SELECT GDate FROM Account WHERE No2 = :no2 ORDER BY No LIMIT 1"),
               {{QStringLiteral("no2"), no2}});
    if (!date.isValid())
        return false;
    BookingRetry::run([&] {
        TransactionGuard guard;
        // Called before the DELETE, while the rows it names still exist.
        ChangeWatch::deleting(QStringLiteral("Account"), QStringLiteral("No2 = ?"), {no2});
        exec(QStringLiteral("DELETE FROM Account WHERE No2 = :no2"), {{QStringLiteral("no2"), no2}});
        rebalanceFrom(date.toString());
        guard.commit();
    });
    refreshTable();
    return true;
}

// Swaps a period's entries for one row holding their sums. Removing 300 income and 120 expense and
// carrying the same amounts leaves a net of 180 either way, so the balances after the period do
// not change.
void CashBook::deletePeriod(const QString& from, const QString& to) {
    BookingRetry::run([&] {
        TransactionGuard guard;
        // Summed inside the transaction: the carried row must hold exactly what the delete removes.
        const Totals removed = totals(from, to);
        const QVariant count =
            scalar(QStringLiteral("SELECT COUNT(*) FROM Account WHERE GDate >= :d1 AND GDate <= :d2"),
                   {{QStringLiteral("d1"), from}, {QStringLiteral("d2"), to}});
        // One row for the whole period: what went and the carried entry that replaces it.
        ChangeRecord::write(QStringLiteral("출납 기간 삭제"), QStringLiteral("Account"), from + u'~' + to,
                            QStringLiteral("행=%1; Inpay=%2; Outpay=%3")
                                .arg(count.toLongLong())
                                .arg(removed.income, 0, 'f', 0)
                                .arg(removed.expense, 0, 'f', 0),
                            QStringLiteral("이월 Inpay=%1; Outpay=%2")
                                .arg(removed.income, 0, 'f', 0)
                                .arg(removed.expense, 0, 'f', 0));
        exec(QStringLiteral("DELETE FROM Account WHERE GDate >= :d1 AND GDate <= :d2"),
             {{QStringLiteral("d1"), from}, {QStringLiteral("d2"), to}});
        // No2 is 0 here because the row's own number is not known until it is inserted. The update
        // that follows finds the row by that 0 and gives it its No, so 0 must not be used as a
        // lasting order number.
        exec(QStringLiteral(
                 "INSERT INTO Account (No2, GDate, GaejungCode, GaejungName, InOutText, Inpay, Outpay, "
                 "Janpay) VALUES (0, :d2, :code, :name, :text, :income, :expense, 0)"),
             {{QStringLiteral("d2"), to},
              {QStringLiteral("code"), QString::fromUtf8(CarriedCode)},
              {QStringLiteral("name"), QString::fromUtf8(CarriedName)},
              {QStringLiteral("text"), from + u'~' + to},
              {QStringLiteral("income"), removed.income},
              {QStringLiteral("expense"), removed.expense}});
        exec(QStringLiteral("UPDATE Account SET No2 = No WHERE No2 = 0"));
        // Gives the carried row its balance, replacing the 0 it was inserted with; this has to
        // come after the insert.
        rebalanceFrom(from);
        guard.commit();
    });
    refreshTable();
}

// Rewrites the stored balances from the entries' amounts; the amounts themselves are not changed.
void CashBook::recalculate() {
    BookingRetry::run([] {
        TransactionGuard guard;
        rebalanceFrom(QString());
        guard.commit();
    });
    refreshTable();
}

int CashBook::entryCount() {
    return scalar(QStringLiteral("SELECT COUNT(*) FROM Account")).toInt();
}

// Codes that are not purely digits are ignored, and spaces around a number are allowed. With
// "0001", "0012" and "A7" the result is "0013"; with no numeric code it is "0001".
QString CashBook::nextAccountCode() {
    TQuery q(QStringLiteral("QrCashBook"));
    q.SetSQL(QStringLiteral("SELECT GaejungCode FROM GAEJUNG"));
    q.Open();
    int highest = 0;
    static const QRegularExpression digits(QStringLiteral("^\\s*[0-9]+\\s*$"));
    for (q.First(); !q.Eof(); q.Next()) {
        const QString code = q.Fields(0).AsString();
        if (digits.match(code).hasMatch())
            highest = std::max(highest, code.trimmed().toInt());
    }
    q.Close();
    // The next number would need five digits. A higher code already in the table, such as "10000",
    // ends here too.
    if (highest >= 9999)
        return QString();
    return QString::asprintf("%04d", highest + 1);
}
