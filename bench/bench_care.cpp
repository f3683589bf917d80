// The due list "접종 예정" against raw SQLite on a shop with 100,000 customers, 300,000 pets and
// 1,000,000 health records over three years: the list of the next 30 days with every overdue dose, and
// of one kind alone, each beside a raw sqlite3 statement running the same SQL and reading every column
// as text, in the same run. Then the analysis browser's data set of the same name opened over a month and
// a year of next dates (its count and first grid page), beside the raw count and first window of its
// statement. Target: within 1.5x of the raw query.

#include "BenchTiming.h"
#include "GridPage.h"
#include "RawSqlite.h"
#include "analysis/AnalyzeQuery.h"
#include "care/CareDue.h"
#include "platform/ProgramDir.h"
#include "store/DatabaseSetup.h"
#include "store/Query.h"

#include <QApplication>
#include <QDate>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {
constexpr int Customers = 100000;
constexpr int Pets = 300000;
constexpr int Records = 1000000;
const QDate First(2023, 1, 1);

long long sink = 0;

QString dateText(const QDate& d) {
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// Each pet gets its doses in rounds: the combined vaccine yearly in the even rounds, heartworm
// prevention every three months in the odd ones; the last dose of a pet's item is its latest.
void fill() {
    exec("BEGIN");
    sqlite3_stmt* customer = prepare("INSERT INTO Gomast (Gono, Name, Tel1, Handphone) VALUES (?, ?, ?, ?)");
    for (int c = 0; c < Customers; ++c) {
        bindText(customer, 1, QStringLiteral("%1").arg(c + 1, 6, 10, QLatin1Char('0')));
        bindText(customer, 2, QStringLiteral("고객%1").arg(c));
        bindText(customer, 3, QStringLiteral("02-555-%1").arg(c % 10000, 4, 10, QLatin1Char('0')));
        bindText(customer, 4, QStringLiteral("010-1234-%1").arg(c % 10000, 4, 10, QLatin1Char('0')));
        runOnce(customer);
    }
    sqlite3_finalize(customer);
    sqlite3_stmt* pet = prepare("INSERT INTO Pet (Gono, PetName, PetKinds) VALUES (?, ?, '말티즈')");
    for (int p = 0; p < Pets; ++p) {
        bindText(pet, 1, QStringLiteral("%1").arg(p % Customers + 1, 6, 10, QLatin1Char('0')));
        bindText(pet, 2, QStringLiteral("동물%1").arg(p));
        runOnce(pet);
    }
    sqlite3_finalize(pet);
    sqlite3_stmt* dose = prepare("INSERT INTO PetCare (PetNo, Kind, ItemName, GDate, Dose, LotNo, GivenBy, "
                                 "NextDate, Place, Latest, RemindDate, RemindWay, Bigo) "
                                 "VALUES (?, ?, ?, ?, '1ml', 'L2024', '박수의', ?, '', ?, '', '', '')");
    const int rounds = (Records + Pets - 1) / Pets;
    for (int i = 0; i < Records; ++i) {
        const int p = i % Pets, round = i / Pets;
        const bool vaccine = round % 2 == 0;
        const QDate given = First.addDays(round * 200 + p % 365);
        const QDate next = vaccine ? given.addMonths(12) : given.addMonths(3);
        // The pet's later round of the same item, if the records reach it, replaces this one.
        const bool latest = (round + 2 >= rounds) && (i + 2 * Pets >= Records);
        sqlite3_bind_int(dose, 1, p + 1);
        bindText(dose, 2, vaccine ? QStringLiteral("접종") : QStringLiteral("심장사상충"));
        bindText(dose, 3, vaccine ? QStringLiteral("종합백신") : QStringLiteral("심장사상충"));
        bindText(dose, 4, dateText(given));
        bindText(dose, 5, dateText(next));
        sqlite3_bind_int(dose, 6, latest ? 1 : 0);
        runOnce(dose);
    }
    sqlite3_finalize(dose);
    exec("COMMIT");
    exec("ANALYZE");
}

// Every column of every row read as text, as the list's rows keep them.
int rawRows(const CareDue::Filter& filter) {
    QVariantList binds;
    Raw raw(CareDue::sql(filter, &binds));
    for (int i = 0; i < binds.size(); ++i)
        raw.text(i + 1, binds.at(i).toString());
    int rows = 0;
    while (sqlite3_step(raw.st) == SQLITE_ROW) {
        ++rows;
        sink += sqlite3_column_int64(raw.st, 0) + sqlite3_column_int64(raw.st, 1);
        for (int c = 2; c < sqlite3_column_count(raw.st); ++c)
            sink += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raw.st, c))).size();
    }
    return rows;
}

// The data set's statement through raw sqlite3: its count and its first window, every column as text.
long long rawDataSet(const AnalyzeQuery::Statement& st, const QString& from, const QString& to) {
    const long long counted = Raw(QStringLiteral("SELECT count(*) FROM (%1) counted").arg(st.countSql))
                                  .text(1, from)
                                  .text(2, to)
                                  .readAsText();
    return counted + Raw(st.sql + QStringLiteral(" LIMIT %1").arg(TQuery::WindowSize + 1))
                         .text(1, from)
                         .text(2, to)
                         .readAsText();
}

int ourRows(const CareDue::Filter& filter) {
    const QList<CareDue::Row> rows = CareDue::list(filter);
    for (const CareDue::Row& r : rows)
        sink += r.petName.size() + r.ownerName.size() + r.mobile.size();
    return int(rows.size());
}
} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir home;
    ProgramDir::set(home.path());
    DatabaseSetup setup;
    setup.create();
    setup.upgrade();
    std::printf("Due list benchmark: %d customers, %d pets, %d health records\n", Customers, Pets, Records);
    fill();

    const QString today = QStringLiteral("2025-03-01");
    const CareDue::Filter all{today, QStringLiteral("2025-03-31"), true, QString(), today};
    CareDue::Filter heartworm = all;
    heartworm.kind = QStringLiteral("심장사상충");
    heartworm.withOverdue = false;

    std::vector<Figure> figures;
    const std::pair<const char*, CareDue::Filter> cases[] = {{"due in 30 days with the overdue (ms)", all},
                                                             {"heartworm due in 30 days (ms)", heartworm}};
    for (const auto& [name, filter] : cases) {
        std::vector<double> ours, base;
        int oursCount = 0, rawCount = 0;
        for (int round = 0; round < 7; ++round) {
            base.push_back(millis([&, f = filter] { rawCount = rawRows(f); }));
            ours.push_back(millis([&, f = filter] { oursCount = ourRows(f); }));
        }
        if (oursCount != rawCount || oursCount == 0) {
            std::fprintf(stderr, "%s: the list found %d rows, raw SQLite %d\n", name, oursCount, rawCount);
            return 1;
        }
        std::printf("  %s: %d rows\n", name, oursCount);
        figures.push_back({name, best(ours), best(base), 1.5});
    }

    // The browser's "접종 예정" opened over a month and a year of next dates: its count and first page.
    auto dm = TDm::create();
    const AnalyzeDataSet& dueSet = *AnalyzeDataSet::at(AnalyzeDataSet::CareDue);
    const std::tuple<const char*, QString, QString> periods[] = {
        {"data set \"접종 예정\", a month opened (ms)", QStringLiteral("2025-03-01"),
         QStringLiteral("2025-03-31")},
        {"data set \"접종 예정\", a year opened (ms)", QStringLiteral("2025-01-01"),
         QStringLiteral("2025-12-31")}};
    for (const auto& [name, from, to] : periods) {
        const AnalyzeQuery::Statement st = AnalyzeQuery::build(dueSet, from, to, {}, dueSet.sortField, false);
        std::vector<double> ours, base;
        for (int round = 0; round < 7; ++round) {
            base.push_back(millis([&, f = from, t = to] { sink += rawDataSet(st, f, t); }));
            ours.push_back(millis([&] {
                AnalyzeQuery::open(Dm->QrAnalyze, st);
                sink += firstGridPage();
            }));
        }
        std::printf("  %s: %d rows\n", name, Dm->QrAnalyze->RecordCount());
        figures.push_back({name, best(ours), best(base), 1.5});
    }

    const bool met = reportFigures(figures, "ours", "raw");
    std::printf("(%lld)\n", sink % 10);
    return met ? 0 : 1;
}
