// The cash book against raw SQLite on a book of 100,000 entries over ten years: listing one month with
// its totals, a write in the middle of the book with the balances after it, and the full recalculation.
// Each figure is measured beside a raw sqlite3 baseline doing the same reads and writes in the same run.
#include "BenchShop.h"
#include "BenchTiming.h"
#include "RawSqlite.h"
#include "cashbook/CashBook.h"
#include "platform/ProgramDir.h"
#include "store/Database.h"
#include "store/DatabaseSetup.h"
#include "store/Dm.h"
#include "store/Query.h"
#include "store/Table.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <vector>

namespace {

// fill() multiplies an entry's number by 3650 in int arithmetic, so this count can't go past about
// 588,000 without overflowing.
constexpr int Entries = 100000;
constexpr int Rounds = 7;

// Reads every row and column of a statement as a grid would: numbers as numbers, texts as QString.
long long readAll(const char* sql, const char* from = nullptr, const char* to = nullptr) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db(), sql, -1, &st, nullptr);
    // A null bound leaves its parameter unbound, which suits statements without one. SQLITE_STATIC
    // makes SQLite keep the pointer rather than a copy, so the text must outlive the statement;
    // the callers pass literals.
    if (from)
        sqlite3_bind_text(st, 1, from, -1, SQLITE_STATIC);
    if (to)
        sqlite3_bind_text(st, 2, to, -1, SQLITE_STATIC);
    // Text adds its length, other values add themselves as whole numbers, and NULL adds 0. A
    // statement yielding one number therefore returns that number, which the raw write uses to get
    // a balance.
    long long sum = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            sum += sqlite3_column_type(st, c) == SQLITE_TEXT
                       ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c))).size()
                       : sqlite3_column_int64(st, c);
    sqlite3_finalize(st);
    return sum;
}

// Leaves Janpay at 0 in every row; main() has the balances computed afterwards. One transaction
// spares a commit per insert.
void fill() {
    exec("BEGIN");
    sqlite3_stmt* st = nullptr;
    // ?1 appears twice, so a single bind gives No and No2 the same value.
    sqlite3_prepare_v2(
        db(),
        "INSERT INTO Account (No, No2, GDate, GaejungCode, GaejungName, InOutText, Inpay, Outpay, "
        "Janpay) VALUES (?1, ?1, ?2, ?3, ?4, ?5, ?6, ?7, 0)",
        -1, &st, nullptr);
    const QDate first(2015, 1, 1);
    for (int i = 1; i <= Entries; ++i) {
        // Integer division puts 27 or 28 entries on a day: 27 * 3650 / 100000 is 0 and 28 gives 1,
        // the next day. The last entry lands 3650 days on, on 2024-12-29.
        const QByteArray date = first.addDays(i * 3650 / Entries).toString(Qt::ISODate).toUtf8();
        const bool income = i % 3 == 0;
        sqlite3_bind_int(st, 1, i);
        // The binding outlasts the reset while date dies with each pass, so SQLite takes its own
        // copy.
        sqlite3_bind_text(st, 2, date.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, income ? "0001" : "0002", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 4, income ? "매출" : "사료 구입", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 5, "내역", -1, SQLITE_STATIC);
        sqlite3_bind_double(st, 6, income ? 30000 : 0);
        sqlite3_bind_double(st, 7, income ? 0 : 12000);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    exec("COMMIT");
}

// %1 is the first date to rebalance and %2 the balance before it. The window sums income less
// expense in date and number order: from 1,000, entries of +30,000 and -12,000 get 31,000 and
// 19,000.
const char* RawRebalance =
    "WITH Later AS (SELECT No, SUM(COALESCE(Inpay, 0) - COALESCE(Outpay, 0)) OVER (ORDER BY "
    "GDate, No ROWS UNBOUNDED PRECEDING) AS Run FROM Account WHERE GDate >= '%1') "
    "UPDATE Account SET Janpay = %2 + Later.Run FROM Later WHERE Account.No = Later.No";

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    BenchShop::create(home.path());
    fill();
    auto dm = TDm::create();
    CashBook::recalculate();
    std::printf("Cash book benchmark: %d entries from 2015 to 2024\n", Entries);
    std::vector<Figure> figures;

    {
        std::vector<double> ours, raw;
        // Raw and own runs alternate, so both meet similar machine conditions, and the fastest of
        // each counts.
        for (int r = 0; r < Rounds; ++r) {
            raw.push_back(millis([] {
                readAll("SELECT * FROM Account WHERE GDate >= ?1 AND GDate <= ?2 ORDER BY GDate, No2",
                        "2020-05-01", "2020-05-31");
                readAll("SELECT SUM(Inpay), SUM(Outpay) FROM Account WHERE GDate >= ?1 AND GDate <= ?2",
                        "2020-05-01", "2020-05-31");
            }));
            ours.push_back(millis([] {
                TQuery& q = *Dm->QrAnalyze;
                q.Close();
                q.SetSQL(QStringLiteral(
                    "SELECT * FROM Account WHERE GDate >= :d1 AND GDate <= :d2 ORDER BY GDate, No2"));
                q.ParamByName(QStringLiteral("d1")).SetAsString(QStringLiteral("2020-05-01"));
                q.ParamByName(QStringLiteral("d2")).SetAsString(QStringLiteral("2020-05-31"));
                q.Open();
                for (q.First(); !q.Eof(); q.Next())
                    q.Fields(3).AsString();
                CashBook::totals(QStringLiteral("2020-05-01"), QStringLiteral("2020-05-31"));
                q.Close();
            }));
        }
        figures.push_back({"one month listed with its three totals", best(ours), best(raw), 2.0});
    }

    {
        std::vector<double> ours, raw;
        for (int r = 0; r < Rounds; ++r) {
            raw.push_back(millis([] {
                exec("BEGIN IMMEDIATE");
                exec("INSERT INTO Account (No2, GDate, GaejungCode, GaejungName, InOutText, Inpay, Outpay, "
                     "Janpay) "
                     "VALUES (0, '2020-05-15', '0002', '사료 구입', '내역', 0, 5000, 0)");
                // The number is known only after the insert, so No2 goes in as 0 and is then set
                // to No.
                exec("UPDATE Account SET No2 = No WHERE No = last_insert_rowid()");
                // Strictly before the date here and from the date on in RawRebalance, so no entry
                // is missed or counted twice. The entries of fill() before 15 May, 1 to 53,726,
                // sum to 107,424,000; entry 53,727, an income, then gets 107,454,000.
                const long long before =
                    readAll("SELECT SUM(COALESCE(Inpay, 0) - COALESCE(Outpay, 0)) FROM Account "
                            "WHERE GDate < '2020-05-15'");
                exec(
                    QString::fromLatin1(RawRebalance).arg(QStringLiteral("2020-05-15")).arg(before).toUtf8());
                exec("COMMIT");
            }));
            // The new entry has the highest No and a No2 equal to it, so only it goes and each run
            // starts with the same number of entries. This stays outside the timing.
            exec("DELETE FROM Account WHERE No2 = (SELECT MAX(No) FROM Account)");
            ours.push_back(millis([] {
                TTable& account = *Dm->DbAccount;
                account.Append();
                account[QStringLiteral("GaejungCode")].SetAsString(QStringLiteral("0002"));
                account[QStringLiteral("GaejungName")].SetAsString(QStringLiteral("사료 구입"));
                account[QStringLiteral("InOutText")].SetAsString(QStringLiteral("내역"));
                account[QStringLiteral("Outpay")].SetAsFloat(5000);
                // The date isn't set on the appended row but passed here, along with the row still
                // being edited.
                CashBook::postEntry(account, QStringLiteral("2020-05-15"));
            }));
            exec("DELETE FROM Account WHERE No2 = (SELECT MAX(No) FROM Account)");
        }
        figures.push_back({"entry in the middle with the balances after it", best(ours), best(raw), 2.0});
    }

    {
        std::vector<double> ours, raw;
        for (int r = 0; r < Rounds; ++r) {
            raw.push_back(millis([] {
                exec("BEGIN IMMEDIATE");
                // With an empty date every dated entry qualifies, and the running sum starts from
                // 0.
                exec(QString::fromLatin1(RawRebalance).arg(QString()).arg(0).toUtf8());
                exec("COMMIT");
            }));
            ours.push_back(millis([] { CashBook::recalculate(); }));
        }
        figures.push_back({"full recalculation of every balance", best(ours), best(raw), 2.0});
    }
    const bool met = reportFigures(figures);
    // The data module's tables and queries go before the database they work on is closed.
    dm.reset();
    Database::close();
    return met ? 0 : 1;
}
