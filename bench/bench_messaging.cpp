// The message window's recipient list against raw SQLite on a shop with 100,000 customers: reading every
// customer row into the recipient grid (query, number rules, model, a shown grid scrolled to its end), and
// building the batches of 10,000 recipients, beside raw sqlite3 doing the same reading and joining in the
// same run.

#include "BenchShop.h"
#include "BenchTiming.h"
#include "RawSqlite.h"
#include "messaging/BatchPlan.h"
#include "messaging/Recipient.h"
#include "messaging/RecipientModel.h"
#include "store/Database.h"
#include "store/Dm.h"
#include "store/Query.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {
constexpr int Customers = 100000;
constexpr int BatchRecipients = 10000;
// Every timed block adds something it computed to this sum, and main prints its last digit, so the
// measured work has a visible result and cannot be optimised away.
long long sink = 0;

// The text pointer SQLite returns lasts only until the next step or finalize, so it is copied into
// a QString at once. A NULL column gives a null pointer, which fromUtf8 turns into a null string.
QString column(sqlite3_stmt* st, int c) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
}

// Customers with a mobile written with hyphens, most with a phone, some with neither usable.
void fill() {
    BenchShop::fill(
        "INSERT INTO Gomast (Gono, Name, Tel11, Tel12, Tel13, Handphone) VALUES (?, ?, ?, ?, ?, ?)",
        Customers, [](int i) {
            // Customer 8 becomes 000008 with phone 02, 508, 0008 and mobile 010-1008-0008.
            // Customer 70 has neither number whole: 70 % 10 leaves the last phone part empty and
            // 70 % 7 gives the short mobile. The zero padding makes the text order of Gono the
            // numeric order.
            return QStringList{QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')),
                               QStringLiteral("홍길동%1").arg(i % 1000),
                               QStringLiteral("02"),
                               QStringLiteral("%1").arg(500 + i % 400),
                               i % 10 == 0 ? QString()
                                           : QStringLiteral("%1").arg(i % 10000, 4, 10, QLatin1Char('0')),
                               i % 7 == 0 ? QStringLiteral("0101234")
                                          : QStringLiteral("010-%1-%2")
                                                .arg(1000 + i % 9000)
                                                .arg(i % 10000, 4, 10, QLatin1Char('0'))};
        });
}

} // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin while QApplication is constructed, so this has to come first.
    BenchShop::drawOffScreen();
    QApplication app(argc, argv);
    // Declared before dm, so the directory is removed only after dm has been destroyed.
    QTemporaryDir home;
    BenchShop::create(home.path());
    std::printf("Messaging benchmark: %d customers, batches of %d recipients\n", Customers, BatchRecipients);
    fill();
    auto dm = TDm::create();
    const char* select = "SELECT Name, Tel11, Tel12, Tel13, Handphone FROM Gomast ORDER BY Gono";

    std::vector<Figure> figures;
    QList<Recipient> recipients;
    {
        QTableView grid;
        RecipientModel model;
        grid.setModel(&model);
        grid.resize(800, 600);
        grid.show();
        std::vector<double> ours, base, paint;
        for (int round = 0; round < 3; ++round) {
            // Raw and store runs alternate within each round, so a slow spell of the machine
            // touches both. The raw side applies the same number rules through fromRecord and
            // drops the customers it rejects, but fills no model.
            base.push_back(millis([&] {
                QList<Recipient> raw;
                sqlite3_stmt* st = prepare(select);
                while (sqlite3_step(st) == SQLITE_ROW)
                    if (auto r = Recipient::fromRecord(
                            column(st, 0), column(st, 1) + column(st, 2) + column(st, 3), column(st, 4)))
                        raw << *r;
                sqlite3_finalize(st);
                sink += raw.size();
            }));
            ours.push_back(millis([&] {
                dm->QrAnalyze->SetSQL(QString::fromLatin1(select));
                dm->QrAnalyze->Open();
                // The list is declared outside this block because the batch measurement below
                // takes its recipients from the last round.
                recipients = Recipient::readAll(*dm->QrAnalyze, Recipient::Source::Customers);
                model.setRecipients(recipients);
                dm->QrAnalyze->Close();
            }));
            // The grid after the fill: scrolled to the last row and painted, as the user sees it.
            paint.push_back(millis([&] {
                // No event loop runs here, so grab() is what forces the layout and painting to
                // happen inside the timed block.
                grid.scrollToBottom();
                sink += grid.grab().width();
            }));
        }
        std::printf("  %lld recipients listed; grid to its last row and painted in %.1f ms\n",
                    static_cast<long long>(recipients.size()), best(paint));
        figures.push_back({"100,000 customers into the recipient grid (ms)", best(ours), best(base), 3});
        // Nothing raw is measured for painting, hence the zero in place of a base time.
        figures.push_back({"grid scrolled to the end and painted (ms)", best(paint), 0, 0});
    }

    {
        const QList<Recipient> some = recipients.mid(0, BatchRecipients);
        std::vector<double> ours, base;
        int batches = 0;
        for (int round = 0; round < 7; ++round) {
            base.push_back(millis([&] {
                // The inner query orders and limits the rows before they are joined; a LIMIT
                // outside would act on the single row the aggregate returns. Each customer adds a
                // piece such as 홍길동8:010-1008-0008; and the separator is empty because the
                // semicolon is already in it.
                sqlite3_stmt* st = prepare("SELECT group_concat(Name || ':' || Handphone || ';', '') FROM "
                                           "(SELECT Name, Handphone FROM Gomast ORDER BY Gono LIMIT ?)");
                sqlite3_bind_int(st, 1, BatchRecipients);
                while (sqlite3_step(st) == SQLITE_ROW)
                    sink += sqlite3_column_bytes(st, 0);
                sqlite3_finalize(st);
            }));
            ours.push_back(millis([&] {
                // Works from the list already in memory, while the raw side reads its rows from
                // the database within its time.
                const BatchPlan plan = BatchPlan::build(some, BatchPlan::Kind::Voice);
                batches = int(plan.batches().size());
                sink += plan.total();
            }));
        }
        std::printf("  %d recipients in %d batches in %.2f ms (limit 100 ms)\n", BatchRecipients, batches,
                    best(ours));
        // The 100 repeats the limit in the printed line above; change both together.
        figures.push_back({"batches of 10,000 recipients (ms)", best(ours), best(base), 0, 100});
    }

    const bool met = reportFigures(figures, "ours", "raw");
    std::printf("(%lld)\n", sink % 10);
    // A missed limit becomes exit code 1, so a calling script can notice it.
    return met ? 0 : 1;
}
