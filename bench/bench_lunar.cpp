// Lunar calendar: single conversions (table look-ups), the astronomy of one month's moons and terms,
// and this year's birthdays and anniversaries of 100,000 customers, against a raw SQLite read of as many
// birthday rows.
#include "BenchTiming.h"
#include "maintenance/LunarCalc.h"
#include "maintenance/SolarLunar.h"
#include "maintenance/ThisYearAnniversary.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QString>

#include <sqlite3.h>

#include <cstdio>
#include <vector>

using namespace LunarCalc;

namespace {

constexpr int Customers = 100000;
constexpr int Year = 2024;

// An empty marryDay means that no wedding day is known, and recalculationSeconds() then skips it.
// The kind says which calendar the date beside it is kept in.
struct Customer {
    QString birthDay;
    QString birthKind;
    QString marryDay;
    QString marryKind;
};

// The precision pads with zeros: 2024, 6, 5 becomes 2024-06-05. The day is not checked against the
// month.
QString dateText(int year, int month, int day) {
    return QString::asprintf("%.4d-%.2d-%.2d", year, month, day);
}

// Birthdays spread over all days of the year and many birth years; half of them kept in the lunar calendar.
std::vector<Customer> syntheticCustomers() {
    // A fixed seed, so repeated runs of the same build measure the same customers.
    QRandomGenerator random(1996);
    std::vector<Customer> customers;
    customers.reserve(Customers);
    // Birthdays draw from the first two entries, wedding days from all three, so some wedding days
    // come without a calendar.
    const QString kinds[] = {QStringLiteral("양"), QStringLiteral("음"), QString()};
    for (int i = 0; i < Customers; ++i) {
        Customer c;
        // The upper bounds are exclusive: years 1940 to 2014, months 1 to 12, days 1 to 30. A text
        // such as 1985-02-30 can therefore occur.
        c.birthDay = dateText(random.bounded(1940, 2015), random.bounded(1, 13), random.bounded(1, 31));
        c.birthKind = kinds[random.bounded(2)];
        // About two customers in three get a wedding day.
        if (random.bounded(3) != 0) {
            c.marryDay = dateText(random.bounded(1965, 2024), random.bounded(1, 13), random.bounded(1, 31));
            c.marryKind = kinds[random.bounded(3)];
        }
        customers.push_back(c);
    }
    return customers;
}

double secondsOf(const QElapsedTimer& timer) {
    return timer.nsecsElapsed() / 1e9;
}

// The average over all dates and repeats: 400 dates repeated 1,000 times are 400,000 conversions,
// so 0.2 s would give 0.5 microseconds each.
double microsecondsPerSolarToLunar(const std::vector<Date>& dates, int repeats) {
    QElapsedTimer timer;
    timer.start();
    int sink = 0;
    for (int r = 0; r < repeats; ++r)
        for (const Date& d : dates)
            sink += SolarToLunar(d).day;
    const double elapsed = secondsOf(timer);
    // Using the sum keeps the compiler from dropping the loop as dead code. The time is already
    // taken, so the print does not count.
    if (sink == 42)
        std::puts("");
    return elapsed * 1e6 / (double(dates.size()) * repeats);
}

double microsecondsPerLunarToSolar(const std::vector<LunarDay>& dates, int repeats) {
    QElapsedTimer timer;
    timer.start();
    int sink = 0;
    for (int r = 0; r < repeats; ++r)
        for (const LunarDay& d : dates)
            sink += LunarToSolar(d.year, d.month, d.day, d.leap).day;
    const double elapsed = secondsOf(timer);
    if (sink == 42)
        std::puts("");
    return elapsed * 1e6 / (double(dates.size()) * repeats);
}

// Empties the caches first, so that the conversions measured earlier cannot speed this up. The
// calendar is built and its values loaded before the clock starts, which leaves just the work per
// customer in the result.
double recalculationSeconds(const std::vector<Customer>& customers) {
    clearCaches();
    TSolarLunar calendar;
    calendar.loadDesignValues();
    QElapsedTimer timer;
    timer.start();
    qsizetype sink = 0;
    for (const Customer& c : customers) {
        // The result may be empty, in which case the customer adds nothing to the sum.
        if (const auto day = ThisYearAnniversary(c.birthDay, c.birthKind, Year, calendar))
            sink += day->size();
        if (!c.marryDay.isEmpty())
            if (const auto day = ThisYearAnniversary(c.marryDay, c.marryKind, Year, calendar))
                sink += day->size();
    }
    const double elapsed = secondsOf(timer);
    if (sink == 42)
        std::puts("");
    return elapsed;
}

bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The baseline: reading every customer's birthday and its calendar from an in-memory table.
double rawSqliteReadSeconds(const std::vector<Customer>& customers) {
    sqlite3* db = nullptr;
    // A negative time tells that there is no baseline.
    if (sqlite3_open(":memory:", &db) != SQLITE_OK)
        return -1;
    exec(db, "CREATE TABLE Gomast (Gono TEXT PRIMARY KEY, BirthDay TEXT, bEm TEXT)");
    // One transaction for all rows keeps the filling short; it happens before the clock starts and
    // is not part of the result.
    exec(db, "BEGIN");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO Gomast VALUES (?, ?, ?)", -1, &insert, nullptr);
    for (int i = 0; i < int(customers.size()); ++i) {
        // Padded to eight digits, 42 becoming 00000042. Each index gives a different key, as the
        // primary key demands.
        const QByteArray gono = QByteArray::number(i).rightJustified(8, '0');
        const QByteArray birthDay = customers[i].birthDay.toUtf8();
        const QByteArray kind = customers[i].birthKind.toUtf8();
        // SQLite copies the texts, because the byte arrays are gone at the end of each turn of the
        // loop.
        sqlite3_bind_text(insert, 1, gono.constData(), int(gono.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, birthDay.constData(), int(birthDay.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, kind.constData(), int(kind.size()), SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    exec(db, "COMMIT");

    // From here on the preparing, reading and finalizing of the query are timed.
    QElapsedTimer timer;
    timer.start();
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT BirthDay, bEm FROM Gomast", -1, &select, nullptr);
    std::size_t bytes = 0;
    int rows = 0;
    while (sqlite3_step(select) == SQLITE_ROW) {
        const unsigned char* birthDay = sqlite3_column_text(select, 0);
        const unsigned char* kind = sqlite3_column_text(select, 1);
        // Both columns are fetched as text and counted, so the read does real work. A
        // ten-character birthday with its kind adds 10 + 1 + 1 = 12.
        bytes += std::size_t(sqlite3_column_bytes(select, 0)) + (birthDay ? 1 : 0) + (kind ? 1 : 0);
        ++rows;
    }
    sqlite3_finalize(select);
    const double elapsed = secondsOf(timer);
    sqlite3_close(db);
    // A short read is reported on stderr, but its time is still returned.
    if (rows != int(customers.size()) || bytes == 0)
        std::fprintf(stderr, "raw read returned %d rows\n", rows);
    return elapsed;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);

    // Distinct dates spread over 90 years.
    std::vector<Date> solarDates;
    // Steps of 83 days: the last date lies 399 * 83 = 33,117 days after the first, in 2050.
    for (int i = 0; i < 400; ++i)
        solarDates.push_back(AddDays({1960, 1, 1}, i * 83));
    std::vector<LunarDay> lunarDates;
    // Twelve months to a year, from 1961 to 1994, with days running over 1 to 30 in steps of
    // seven. No leap months are asked for.
    for (int i = 0; i < 400; ++i)
        lunarDates.push_back({1961 + i / 12 % 60, 1 + i % 12, 1 + (i * 7) % 30, false, false});

    const double solarToLunar = microsecondsPerSolarToLunar(solarDates, 1000);
    const double lunarToSolar = microsecondsPerLunarToSolar(lunarDates, 1000);

    // A month's new and full moons and solar terms, worked out afresh.
    setCaching(false);
    // Starts once caching is off, so moons and terms already worked out by the conversions cannot
    // shorten the time.
    QElapsedTimer astronomy;
    astronomy.start();
    const Lunation lunation = LunationAround({2024, 6, 15});
    const SolarTermTriple terms = SolarTermsAround({2024, 6, 15, 23, 25});
    const double astronomyMs = astronomy.nsecsElapsed() / 1e6;
    // Has to be back on before the customers are measured, or their dates would be timed without
    // the caches.
    setCaching(true);
    if (lunation.newMoon.year + terms[0].moment.year == 42)
        std::puts("");

    const std::vector<Customer> customers = syntheticCustomers();
    const double recalculation = recalculationSeconds(customers);
    const double rawRead = rawSqliteReadSeconds(customers);

    std::printf("lunar: moons and terms of a month %.1f ms, computed once per month and thread\n",
                astronomyMs);
    // The conversions are table look-ups with nothing raw to hold them against: each has a ceiling in
    // microseconds. The year's dates of every customer are held against reading their birthdays.
    const bool met = reportFigures(
        {{"SolarToLunar (us per conversion)", solarToLunar, 0, 0, 1},
         {"LunarToSolar (us per conversion)", lunarToSolar, 0, 0, 1},
         {"this year's dates of 100,000 customers (ms)", recalculation * 1000, rawRead * 1000, 0, 2000}},
        "ours", "raw");
    // The exit code carries the verdict, so a script can tell a missed ceiling without reading the
    // table.
    return met ? 0 : 1;
}
