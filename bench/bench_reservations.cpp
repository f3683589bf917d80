// The reservation reminder against raw SQLite on a shop with 100,000 reservations over three years: the
// minute's check of the workspace, at moments spread over the period (at midnight as well), beside a raw
// sqlite3 statement answering the same question in the same run. The list of one week is measured too.

#include "BenchShop.h"
#include "BenchTiming.h"
#include "RawSqlite.h"
#include "platform/Clock.h"
#include "reservations/ReservationBook.h"
#include "reservations/ReservationReminder.h"
#include "store/Database.h"
#include "store/Dm.h"
#include "store/Query.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <sqlite3.h>
#include <vector>

namespace {
// Over 1,095 days this makes 91 full passes and 355 rows more, so the first 355 days hold 92
// reservations and the later ones 91.
constexpr int Reservations = 100000;
constexpr int Checks = 2000;

long long sink = 0;

const QDate First(2022, 1, 1);
const int Days = 3 * 365;

// Reservations between 09:00 and 20:50 on every day of the period, ten minutes apart, 91 a day, with a few
// booked just after midnight and a few without a time.
void fill() {
    std::mt19937 random(7);
    BenchShop::fill(
        "INSERT INTO Yeyak (gono, gName, Tel, HandPhone, GDate, YDate, YTime, YWeek, Damdang, "
        "Bigo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        Reservations, [&random](int i) {
            const QDate day = First.addDays(i % Days);
            int minutes = 9 * 60 + int(random() % 72) * 10;
            if (i % 97 == 0)
                minutes = int(random() % 30);
            const QString time = i % 101 == 0
                                     ? QStringLiteral("  :  ")
                                     : QTime(minutes / 60, minutes % 60).toString(QStringLiteral("HH:mm"));
            return QStringList{QStringLiteral("%1").arg(i % 5000, 5, 10, QLatin1Char('0')),
                               QStringLiteral("손님%1").arg(i),
                               QStringLiteral("02)555-%1").arg(i % 10000, 4, 10, QLatin1Char('0')),
                               QStringLiteral("010-1234-%1").arg(i % 10000, 4, 10, QLatin1Char('0')),
                               day.addDays(-3).toString(QStringLiteral("yyyy-MM-dd")),
                               day.toString(QStringLiteral("yyyy-MM-dd")),
                               time,
                               QStringLiteral("월"),
                               QStringLiteral("김미용"),
                               QStringLiteral("전체 미용")};
        });
}

} // namespace

int main(int argc, char** argv) {
    BenchShop::drawOffScreen();
    QApplication app(argc, argv);
    QTemporaryDir home;
    BenchShop::create(home.path());
    std::printf("Reservation benchmark: %d reservations over %d days\n", Reservations, Days);
    fill();
    auto dm = TDm::create();

    // The moments of the checks: any minute of the period, every fifth one at 23:50.
    std::mt19937 random(11);
    std::vector<QDateTime> moments;
    for (int i = 0; i < Checks; ++i) {
        const QDate day = First.addDays(int(random() % Days));
        const QTime time = i % 5 == 0 ? QTime(23, 50) : QTime(int(random() % 24), int(random() % 60));
        moments.emplace_back(day, time);
    }

    std::vector<Figure> figures;
    int dueOurs = 0, dueRaw = 0;
    {
        sqlite3_stmt* raw = prepare(ReservationReminder::checkSql().toUtf8().constData());
        std::vector<double> ours, base;
        for (int round = 0; round < 7; ++round) {
            dueRaw = 0;
            base.push_back(millis([&] {
                for (const QDateTime& now : moments) {
                    const QDateTime until = now.addSecs(30 * 60);
                    const QString end = until.time().toString(QStringLiteral("HH:mm"));
                    const bool oneDay = now.date() == until.date();
                    bindText(raw, 1, now.date().toString(QStringLiteral("yyyy-MM-dd")));
                    bindText(raw, 2, until.date().toString(QStringLiteral("yyyy-MM-dd")));
                    bindText(raw, 3, now.time().toString(QStringLiteral("HH:mm")));
                    bindText(raw, 4, end);
                    bindText(raw, 5, oneDay ? end : QStringLiteral("24:00"));
                    bindText(raw, 6, oneDay ? end : QStringLiteral("00:00"));
                    dueRaw += sqlite3_step(raw) == SQLITE_ROW;
                    sqlite3_reset(raw);
                }
            }));
            dueOurs = 0;
            ours.push_back(millis([&] {
                for (const QDateTime& now : moments) {
                    Clock::setNow(now);
                    dueOurs += ReservationReminder::due();
                }
            }));
        }
        sqlite3_finalize(raw);
        if (dueOurs != dueRaw) {
            std::fprintf(stderr, "the reminder found %d, raw SQLite %d\n", dueOurs, dueRaw);
            return 1;
        }
        std::printf("  reminder: %d of %d checks found a reservation due; one check %.1f us\n", dueOurs,
                    Checks, best(ours) * 1000 / Checks);
        // Under 1 ms (1000 microseconds) each, and within twice the raw look-up.
        figures.push_back({"reminder check (one, in microseconds)", best(ours) * 1000 / Checks,
                           best(base) * 1000 / Checks, 2, 1000});
    }

    // The reservation screen's list of one week, every row read as the grid shows it.
    {
        const QString from = QStringLiteral("2023-05-01"), to = QStringLiteral("2023-05-07");
        std::vector<double> ours, base;
        for (int round = 0; round < 7; ++round) {
            base.push_back(millis([&] {
                sqlite3_stmt* st =
                    prepare("SELECT * FROM YEYAK WHERE YDate >= ? AND YDate <= ? ORDER BY YDate, yTime");
                bindText(st, 1, from);
                bindText(st, 2, to);
                while (sqlite3_step(st) == SQLITE_ROW)
                    for (int c = 0; c < sqlite3_column_count(st); ++c)
                        sink += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)))
                                    .size();
                sqlite3_finalize(st);
            }));
            ours.push_back(millis([&] {
                TQuery& q = ReservationBook::list(from, to);
                for (q.First(); !q.Eof(); q.Next())
                    for (int c = 0; c < q.FieldCount(); ++c)
                        sink += q.Fields(c).AsString().size();
                q.Close();
            }));
        }
        figures.push_back({"list of one week (ms)", best(ours), best(base), 0});
    }

    const bool met = reportFigures(figures, "ours", "raw");
    std::printf("(%lld)\n", sink % 10);
    return met ? 0 : 1;
}
