// The home screen on a shop of 100,000 customers and 1,000,000 booking rows: reading every figure of the
// day (the takings of today, 30 days and 13 months, the lists) beside raw sqlite3 statements that read the
// same sums and lists in the same run, and the home painted after a login.
#include "BenchTiming.h"
#include "DataSetGenerator.h"
#include "RawSqlite.h"
#include "analysis/ShopToday.h"
#include "app/screens/HomeView.h"
#include "platform/Clock.h"

#include <QApplication>
#include <QDate>
#include <cstdio>
#include <vector>

namespace {

long long sink = 0;

// The day's sums per line of business, grouped by the start of the date, as plain SQL over each source.
void rawSums(const QString& from, const QString& to, int keyLength) {
    static const char* const sources[][3] = {
        {"SangpumOut", "GDate", "OutPay"}, {"Inout", "GDate", "OutPay"},
        {"Clinic", "GDate", "OutPay"},     {"Cross", "GDate", "OutPay"},
        {"InoutChk", "OutTime", "OutPay"}, {"Pet", "SalesDay", "SalesPay"}};
    for (const auto& source : sources) {
        const QByteArray sql =
            QStringLiteral(
                "SELECT substr(%2, 1, %4), sum(%3), sum(InPay), sum(MiPay) FROM \"%1\" WHERE %2 BETWEEN "
                "?1 AND ?2 AND %2 <> '' AND PayGubun IN ('현금', '신용카드', '미수금', '적립금', '지급', "
                "'카드') "
                "GROUP BY substr(%2, 1, %4)")
                .arg(QLatin1String(source[0]), QLatin1String(source[1]), QLatin1String(source[2]))
                .arg(keyLength)
                .toUtf8();
        sqlite3_stmt* st = prepare(sql.constData());
        bindText(st, 1, from);
        bindText(st, 2, to);
        while (sqlite3_step(st) == SQLITE_ROW)
            sink += sqlite3_column_int64(st, 1);
        sqlite3_finalize(st);
    }
}

void rawList(const char* sql, const QString& a = QString(), const QString& b = QString()) {
    sqlite3_stmt* st = prepare(sql);
    if (!a.isEmpty())
        bindText(st, 1, a);
    if (!b.isEmpty())
        bindText(st, 2, b);
    while (sqlite3_step(st) == SQLITE_ROW)
        sink += sqlite3_column_bytes(st, 0);
    sqlite3_finalize(st);
}

void rawHome(const QDate& day) {
    const QString today = day.toString(Qt::ISODate);
    rawSums(day.addDays(-29).toString(Qt::ISODate), today, 10);
    rawSums(QDate(day.year(), day.month(), 1).addMonths(-12).toString(Qt::ISODate), today, 7);
    rawList("SELECT YTime, gono, gName, Bigo FROM Yeyak WHERE YDate = ?1 ORDER BY YTime, Num", today);
    rawList("SELECT Gono, Name, PetName, OutTime FROM Hotel ORDER BY OutTime, No");
    rawList(
        "SELECT Gono, Name, ybirthDay FROM Gomast WHERE ybirthDay BETWEEN ?1 AND ?2 UNION ALL SELECT Gono, "
        "Name, yMarryday FROM Gomast WHERE yMarryday BETWEEN ?1 AND ?2",
        today, day.addDays(6).toString(Qt::ISODate));
    rawList("SELECT SangPumName FROM Sangpum WHERE Jukjung > 0 AND coalesce(Jaego, 0) <= Jukjung");
    rawList("SELECT Gono, Name, MiPay FROM Gomast WHERE MiPay > 0 ORDER BY MiPay DESC LIMIT 5");
}

QDate lastBookingDay() {
    sqlite3_stmt* st = prepare("SELECT max(GDate) FROM SangpumOut");
    QDate day = QDate::currentDate();
    if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) == SQLITE_TEXT)
        day = QDate::fromString(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))),
                                Qt::ISODate);
    sqlite3_finalize(st);
    return day;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    DataSetGenerator::open("analysis-shop", "Home benchmark");
    const QDate day = lastBookingDay();
    Clock::setNow(QDateTime(day, QTime(18, 0)));
    std::printf("today is the shop's last booking day, %s\n", qPrintable(day.toString(Qt::ISODate)));

    constexpr int Rounds = 5;
    std::vector<double> ours, raw, painted, filled;
    HomeView home;
    home.setRestricted(false);
    home.resize(1366, 700);
    home.show();
    for (int round = 0; round < Rounds; ++round) {
        raw.push_back(millis([&] { rawHome(day); }));
        ours.push_back(millis([&] { sink += ShopToday::read(day).bookings; }));
        // After the login the home is drawn at once, with the figures it had; they follow.
        painted.push_back(millis([&] { sink += home.grab().width(); }));
        filled.push_back(millis([&] {
            home.refresh();
            sink += home.grab().width();
        }));
    }
    const bool met = reportFigures({{"every figure of the home (read)", best(ours), best(raw), 1.5},
                                    {"home read, filled and drawn", best(filled), best(raw), 1.5},
                                    {"home drawn after a login (ms)", best(painted), 0, 0, 100}});
    std::printf("(%lld)\n", sink);
    return met ? 0 : 1;
}
