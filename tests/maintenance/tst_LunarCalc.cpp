/*
 * Checks the calendar arithmetic from the bottom up: day counts, minute arithmetic, sexagenary
 * names, solar terms, moons, and the conversion between solar and lunar dates. Expected values
 * come from QDate, from a slow year-by-year count, from fixed rows, or from converting a date
 * there and back. The random tests use fixed seeds, so a failure repeats on the next run. Caching
 * is a switch shared by the whole process; tests that change it depend on cleanup to turn it on
 * again.
 */
#include "maintenance/LunarCalc.h"

#include <QDate>
#include <QRandomGenerator>
#include <QtTest>

using namespace LunarCalc;

namespace {

// Day counting the slow, obvious way, as a reference for the closed formula.
int walkedDaysInYear(int year) {
    // Each rule corrects the one before it. For 2000 February goes 28, 29, 28, 29, which gives 366
    // days; for 4000 the last rule takes it back to 28 and the year has 365. The remainder is also
    // zero for negative multiples and for year 0, so the same rules hold there.
    int february = 28;
    if (year % 4 == 0)
        ++february;
    if (year % 100 == 0)
        --february;
    if (year % 400 == 0)
        ++february;
    if (year % 4000 == 0)
        --february;
    // 337 is the length of the other eleven months, 365 - 28.
    return 337 + february;
}

// Gives later minus earlier, negative when the arguments are in the opposite order. For 1996-01-01
// and 1995-12-31 the first loop adds 365, then 1 - 365 is added, and the result is 1.
int walkedDaysBetween(const Date& later, const Date& earlier) {
    int days = 0;
    // At most one of the two loops runs; within a single year neither does, and the day numbers
    // alone decide.
    for (int year = earlier.year; year < later.year; ++year)
        days += walkedDaysInYear(year);
    for (int year = later.year; year < earlier.year; ++year)
        days -= walkedDaysInYear(year);
    return days + DayOfYear(later.year, later.month, later.day) -
           DayOfYear(earlier.year, earlier.month, earlier.day);
}

Date randomDate(QRandomGenerator& random, int firstYear, int lastYear) {
    // The upper limit of bounded is exclusive, hence the + 1 here and for the day, and 13 for the
    // month.
    const int year = random.bounded(firstYear, lastYear + 1);
    const int month = random.bounded(1, 13);
    return {year, month, random.bounded(1, DaysInMonth(year, month) + 1)};
}

// Good for years from 1 on only: QDate has no year 0, so its count of earlier years would not
// match.
QDate toQDate(const Date& date) {
    return QDate(date.year, date.month, date.day);
}

} // namespace

// Lets Moment be the type of a test data column. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(LunarCalc::Moment)

class TestLunarCalc : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this after each test function and each data row, also after a failed one, so a
    // test that stopped with caching off does not affect the next.
    void cleanup() { setCaching(true); }

    // In 2004 the first of March is 31 + 29 + 1 = 61, in 2003 it is 60. A day past the end of its
    // month is simply counted on: 30 February 2003 is 31 + 30 = 61, the same as 2 March, 59 + 2.
    void dayOfYearCountsLeapDaysAndCarriesOverflow() {
        QCOMPARE(DayOfYear(2004, 1, 1), 1);
        QCOMPARE(DayOfYear(2004, 3, 1), 61);
        QCOMPARE(DayOfYear(2003, 3, 1), 60);
        QCOMPARE(DayOfYear(2004, 12, 31), 366);
        QCOMPARE(DayOfYear(2003, 2, 30), DayOfYear(2003, 3, 2));
    }

    void daysBetweenAgreesWithQDate() {
        // QDate counts the proleptic Gregorian calendar; both agree wherever no year 4000 or 8000 lies
        // between the dates.
        QRandomGenerator random(20040212);
        // The ranges stop just short of 4000 and 8000 or start just after them, so no pair has one
        // of these years between its dates.
        for (const auto& [first, last] : {std::pair{1, 3999}, std::pair{4001, 7999}, std::pair{1900, 2100}}) {
            for (int i = 0; i < 4000; ++i) {
                const Date a = randomDate(random, first, last);
                const Date b = randomDate(random, first, last);
                // DaysBetween is first minus second, while daysTo counts from its object to its
                // argument, so the two dates change places.
                QCOMPARE(DaysBetween(a, b), int(toQDate(b).daysTo(toQDate(a))));
            }
        }
        QCOMPARE(DaysBetween({1996, 1, 1}, {1995, 12, 31}), 1);
        QCOMPARE(DaysBetween({1995, 12, 31}, {1996, 1, 1}), -1);
    }

    void daysBetweenKeepsTheFourThousandRuleAndFarYears() {
        // Year 4000 has 365 days here although it is divisible by 400.
        QCOMPARE(DaysBetween({4001, 1, 1}, {4000, 1, 1}), 365);
        QCOMPARE(DaysBetween({4000, 3, 1}, {4000, 2, 28}), 1);
        QCOMPARE(DaysBetween({8000, 3, 1}, {8000, 2, 28}), 1);
        QCOMPARE(DaysBetween({2000, 3, 1}, {2000, 2, 28}), 2);
        QCOMPARE(DaysBetween({1, 1, 1}, {0, 1, 1}), 365); // year 0 is divisible by 4000
        // The leap rules run on below zero: -4 is a leap year and -100 is not.
        QCOMPARE(DaysBetween({-4, 3, 1}, {-4, 2, 28}), 2);
        QCOMPARE(DaysBetween({-100, 3, 1}, {-100, 2, 28}), 1);
        // Across 4000 the count is one day short of QDate's.
        QCOMPARE(DaysBetween({4500, 6, 1}, {3500, 6, 1}),
                 int(QDate(3500, 6, 1).daysTo(QDate(4500, 6, 1))) - 1);

        QRandomGenerator random(1996);
        // QDate cannot be the reference for years this far back, so the walked count is used; it
        // follows the 4000 rule as well.
        for (int i = 0; i < 2000; ++i) {
            const Date a = randomDate(random, -9000, 9999);
            const Date b = randomDate(random, -9000, 9999);
            QCOMPARE(DaysBetween(a, b), walkedDaysBetween(a, b));
        }
    }

    void dateTimeBeforeIsExactMinuteArithmetic() {
        QRandomGenerator random(525949);
        for (int i = 0; i < 5000; ++i) {
            const Date day = randomDate(random, -3000, 9000);
            const Moment base{day.year, day.month, day.day, random.bounded(24), random.bounded(60)};
            // The factor is 64 bits wide, so the product reaches 6,000,000,000 minutes either way,
            // beyond a 32-bit integer and more than eleven thousand years. Minute counts therefore
            // have to stay 64-bit throughout.
            const std::int64_t minutes = random.bounded(-2000000000, 2000000000) * std::int64_t(3);
            const Moment moved = DateTimeBefore(base, minutes);
            // MinutesBetween must undo DateTimeBefore exactly. The checks after it make sure the
            // result is a normalized moment, not merely one that lies the right distance away.
            QCOMPARE(MinutesBetween(base, moved), minutes);
            QVERIFY(moved.month >= 1 && moved.month <= 12);
            QVERIFY(moved.day >= 1 && moved.day <= DaysInMonth(moved.year, moved.month));
            QVERIFY(moved.hour >= 0 && moved.hour < 24 && moved.minute >= 0 && moved.minute < 60);
        }
        QCOMPARE(DateTimeBefore({2004, 3, 1, 0, 5}, 10), (Moment{2004, 2, 29, 23, 55}));
        // A negative count moves forward, here across the end of the year.
        QCOMPARE(DateTimeBefore({2003, 12, 31, 23, 59}, -1), (Moment{2004, 1, 1, 0, 0}));
        // Going back from 1 March 4000 lands on the 28th, as the year has no 29 February.
        QCOMPARE(DateTimeBefore({4000, 3, 1, 0, 0}, 1), (Moment{4000, 2, 28, 23, 59}));
    }

    // The rows sit on either side of the borders where a name changes: the 입춘 minute for year and
    // month, 23:30 for the day, and half past an odd hour for the double hour.
    void sexagenaryAt_data() {
        QTest::addColumn<Moment>("moment");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("hour");
        // The minute of 입춘 1996 (22:08) still belongs to the year before.
        QTest::newRow("minute of 입춘 1996") << Moment{1996, 2, 4, 22, 8} << "乙亥"
                                             << "戊寅"
                                             << "辛未"
                                             << "己亥";
        // At 22:08 the month is already 寅, but its stem is still reckoned from the old year 乙,
        // giving 戊寅. One minute later the year is 丙子 and the month becomes 庚寅, so the year turns a
        // minute after the month.
        QTest::newRow("minute after") << Moment{1996, 2, 4, 22, 9} << "丙子"
                                      << "庚寅"
                                      << "辛未"
                                      << "己亥";
        // Day and double hour change together at 23:30, half an hour before the calendar date
        // does. The new hour 庚子 already belongs to the day 壬申.
        QTest::newRow("day turns at 23:30") << Moment{1996, 2, 4, 23, 30} << "丙子"
                                            << "庚寅"
                                            << "壬申"
                                            << "庚子";
        QTest::newRow("before midnight") << Moment{1996, 2, 4, 23, 29} << "丙子"
                                         << "庚寅"
                                         << "辛未"
                                         << "己亥";
        QTest::newRow("first double hour") << Moment{1996, 2, 4, 1, 29} << "乙亥"
                                           << "己丑"
                                           << "辛未"
                                           << "戊子";
        // 01:29 is still 戊子 and 01:30 is 己丑: a double hour runs from half past one odd hour to
        // half past the next.
        QTest::newRow("second double hour") << Moment{1996, 2, 4, 1, 30} << "乙亥"
                                            << "己丑"
                                            << "辛未"
                                            << "己丑";
        QTest::newRow("design day") << Moment{2004, 2, 12, 23, 25} << "甲申"
                                    << "丙寅"
                                    << "辛酉"
                                    << "己亥";
        // 입춘 2004 came at 20:56.
        QTest::newRow("before 입춘 2004") << Moment{2004, 2, 4, 20, 55} << "癸未"
                                          << "乙丑"
                                          << "癸丑"
                                          << "壬戌";
        // Only year and month differ from the row before; 입춘 has no influence on day and hour.
        QTest::newRow("after 입춘 2004") << Moment{2004, 2, 4, 20, 57} << "甲申"
                                         << "丙寅"
                                         << "癸丑"
                                         << "壬戌";
        QTest::newRow("long before") << Moment{1900, 6, 15, 12, 0} << "庚子"
                                     << "壬午"
                                     << "己未"
                                     << "庚午";
    }

    void sexagenaryAt() {
        QFETCH(Moment, moment);
        QFETCH(QString, year);
        QFETCH(QString, month);
        QFETCH(QString, day);
        QFETCH(QString, hour);
        // The four members are positions in the cycle of sixty and index SexagenaryNames directly,
        // so each has to lie in 0 to 59.
        const Sexagenary names = SexagenaryAt(moment);
        QCOMPARE(SexagenaryNames[names.year].toString(), year);
        QCOMPARE(SexagenaryNames[names.month].toString(), month);
        QCOMPARE(SexagenaryNames[names.day].toString(), day);
        QCOMPARE(SexagenaryNames[names.hour].toString(), hour);
    }

    void nameTablesFollowStemsAndBranches() {
        QCOMPARE(SexagenaryNames[0].toString(), QStringLiteral("甲子"));
        QCOMPARE(SexagenaryNames[7].toString(), QStringLiteral("辛未"));
        QCOMPARE(SexagenaryNames[12].toString(), QStringLiteral("丙子"));
        QCOMPARE(SexagenaryNames[59].toString(), QStringLiteral("癸亥"));
        // Stem and branch advance together, one with period 10 and the other with period 12.
        // Position 12 has stem 2, 丙, and branch 0, 子, hence 丙子. The pairs repeat only after 60
        // steps.
        for (int i = 0; i < 60; ++i) {
            QCOMPARE(SexagenaryNames[i].at(0), QStringView(u"甲乙丙丁戊己庚辛壬癸").at(i % 10));
            QCOMPARE(SexagenaryNames[i].at(1), QStringView(u"子丑寅卯辰巳午未申酉戌亥").at(i % 12));
        }
    }

    void solarTermsAroundReachTheNextSpring() {
        // In the last solar month the third term is the next year's 입춘.
        const SolarTermTriple terms = SolarTermsAround({2005, 1, 25, 12, 0});
        // The three terms are the one that opens the solar month, the one within it, and the one
        // that opens the next month. Their index runs on to 24 instead of falling back to 0, so
        // the name table needs a 25th entry, again 입춘.
        QCOMPARE(terms[0].index, 22);
        QCOMPARE(terms[1].index, 23);
        QCOMPARE(terms[2].index, 24);
        QCOMPARE(SolarTermNames[terms[2].index].toString(), QStringLiteral("입춘"));
        QCOMPARE(terms[2].moment, SolarTermsAround({2005, 2, 15, 0, 0})[0].moment);
        // The 입춘 minute itself already begins the first solar month.
        const Moment spring = SolarTermsAround({2004, 2, 15, 0, 0})[0].moment;
        QCOMPARE(SolarTermsAround(spring)[0].index, 0);
        // A minute before spring the same moment is still the third term, with index 24; from the
        // minute itself on it is the first, with index 0.
        QCOMPARE(SolarTermsAround(DateTimeBefore(spring, 1))[2].moment, spring);
        QCOMPARE(SolarTermsAround(DateTimeBefore(spring, 1))[2].index, 24);
    }

    void solarTerms_data() {
        // Published moments (Korean standard time) of the terms around the design day and of solstices.
        QTest::addColumn<Moment>("moment");
        // This is the position in the triple, 0 to 2, and not the term's own index of 0 to 24.
        QTest::addColumn<int>("index");
        QTest::addColumn<Moment>("expected");
        QTest::newRow("입춘 2004") << Moment{2004, 2, 12, 23, 25} << 0 << Moment{2004, 2, 4, 20, 56};
        QTest::newRow("우수 2004") << Moment{2004, 2, 12, 23, 25} << 1 << Moment{2004, 2, 19, 16, 50};
        QTest::newRow("경칩 2004") << Moment{2004, 2, 12, 23, 25} << 2 << Moment{2004, 3, 5, 14, 56};
        // A solstice or equinox lies inside its solar month, so it is found at position 1.
        QTest::newRow("동지 2000") << Moment{2000, 12, 25, 0, 0} << 1 << Moment{2000, 12, 21, 22, 37};
        QTest::newRow("춘분 2024") << Moment{2024, 4, 1, 0, 0} << 1 << Moment{2024, 3, 20, 12, 6};
    }

    void solarTerms() {
        QFETCH(Moment, moment);
        QFETCH(int, index);
        QFETCH(Moment, expected);
        QCOMPARE(SolarTermsAround(moment)[std::size_t(index)].moment, expected);
    }

    // The result lies in 0 up to but not including 360, for any number of turns and either sign.
    void normalizeDegrees_data() {
        QTest::addColumn<double>("angle");
        QTest::addColumn<double>("expected");
        QTest::newRow("inside") << 359.5 << 359.5;
        QTest::newRow("negative") << -30.0 << 330.0;
        QTest::newRow("full turns") << 720.0 << 0.0;
        QTest::newRow("negative turns") << -720.0 << 0.0;
        QTest::newRow("many turns") << 3605.25 << 5.25;
        // Eleven turns have to be added: 3960 - 3605.25 = 354.75. Ten would leave the angle
        // negative.
        QTest::newRow("many negative turns") << -3605.25 << 354.75;
    }

    void normalizeDegrees() {
        QFETCH(double, angle);
        QFETCH(double, expected);
        // QCOMPARE allows doubles a relative error, which is no allowance at all where 0.0 is
        // expected: whole turns must give zero and not a value just under 360.
        QCOMPARE(NormalizeDegrees(angle), expected);
    }

    // The date column leaves hour and minute at zero, and the test passes only its date part on.
    void lunationAroundFindsTheMonthsMoons_data() {
        QTest::addColumn<Moment>("date");
        QTest::addColumn<Moment>("newMoon");
        QTest::addColumn<Moment>("fullMoon");
        QTest::addColumn<Moment>("nextNewMoon");
        // Published moments of new and full moon, Korean standard time.
        QTest::newRow("mid month") << Moment{2004, 2, 12} << Moment{2004, 1, 22, 6, 5}
                                   << Moment{2004, 2, 6, 17, 47} << Moment{2004, 2, 20, 18, 18};
        // The day of a new moon belongs to the month that it opens, although the moon comes at
        // 07:41 and the day began earlier.
        QTest::newRow("new moon day") << Moment{2004, 3, 21} << Moment{2004, 3, 21, 7, 41}
                                      << Moment{2004, 4, 5, 20, 3} << Moment{2004, 4, 19, 22, 21};
        // The last day before the next new moon still gives the same three moments as the row
        // above.
        QTest::newRow("day before new moon") << Moment{2004, 4, 18} << Moment{2004, 3, 21, 7, 41}
                                             << Moment{2004, 4, 5, 20, 3} << Moment{2004, 4, 19, 22, 21};
        // The new moon of Seollal 2016 came at 23:39, still on 8 February.
        QTest::newRow("new moon before midnight") << Moment{2016, 2, 8} << Moment{2016, 2, 8, 23, 39}
                                                  << Moment{2016, 2, 23, 3, 20} << Moment{2016, 3, 9, 10, 54};
    }

    void lunationAroundFindsTheMonthsMoons() {
        QFETCH(Moment, date);
        QFETCH(Moment, newMoon);
        QFETCH(Moment, fullMoon);
        QFETCH(Moment, nextNewMoon);
        const Lunation lunation = LunationAround(date.date());
        QCOMPARE(lunation.newMoon, newMoon);
        QCOMPARE(lunation.fullMoon, fullMoon);
        QCOMPARE(lunation.nextNewMoon, nextNewMoon);
    }

    // A lunar month opens on the day of the new moon; large means that it has 30 days and not 29.
    // From 22 January 2004, 12 February is day 22, and the next month opens on 20 February, so
    // this one is small.
    void solarToLunar_data() {
        QTest::addColumn<Moment>("solar");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<bool>("leap");
        QTest::addColumn<bool>("large");
        QTest::newRow("design day") << Moment{2004, 2, 12} << 2004 << 1 << 22 << false << false;
        // A leap month repeats the number of the month it follows, so only the flag tells the two
        // apart.
        QTest::newRow("leap second month 2004") << Moment{2004, 3, 21} << 2004 << 2 << 1 << true << false;
        QTest::newRow("after the leap month") << Moment{2004, 4, 19} << 2004 << 3 << 1 << false << true;
        QTest::newRow("leap fourth month 2020") << Moment{2020, 5, 23} << 2020 << 4 << 1 << true << false;
        QTest::newRow("regular fourth month 2020") << Moment{2020, 5, 7} << 2020 << 4 << 15 << false << true;
        // Until the lunar new year the lunar year lags behind the solar one. This month is small,
        // so its day 29 is the last and the next row is new year's day.
        QTest::newRow("twelfth month in January")
            << Moment{2025, 1, 28} << 2024 << 12 << 29 << false << false;
        QTest::newRow("new year 2025") << Moment{2025, 1, 29} << 2025 << 1 << 1 << false << true;
        QTest::newRow("leap sixth month 2025") << Moment{2025, 7, 25} << 2025 << 6 << 1 << true << false;
    }

    void solarToLunar() {
        QFETCH(Moment, solar);
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(bool, leap);
        QFETCH(bool, large);
        const LunarDay lunar = SolarToLunar(solar.date());
        QCOMPARE(lunar.year, year);
        QCOMPARE(lunar.month, month);
        QCOMPARE(lunar.day, day);
        QCOMPARE(lunar.leap, leap);
        QCOMPARE(lunar.largeMonth, large);
    }

    void lunarToSolarPicksRegularOrLeapMonth() {
        QCOMPARE(LunarToSolar(2020, 4, 15, false), (Date{2020, 5, 7}));
        // The leap fourth month opens on 23 May 2020, so its 15th day is 14 days later, 6 June.
        QCOMPARE(LunarToSolar(2020, 4, 15, true), (Date{2020, 6, 6}));
        // Asking for a leap month the year does not have gives the regular one.
        QCOMPARE(LunarToSolar(2020, 5, 1, true), LunarToSolar(2020, 5, 1, false));
        // The twelfth month of 2024 has 29 days; its 30th day is the next new year's day.
        QCOMPARE(LunarToSolar(2024, 12, 30, false), (Date{2025, 1, 29}));
        QCOMPARE(LunarToSolar(2024, 12, 1, false), (Date{2024, 12, 31}));
        QCOMPARE(LunarToSolar(2024, 1, 1, false), (Date{2024, 2, 10}));
    }

    // A month outside 1 to 12 or a day below 1 gives the date 0-0-0, which callers can tell from a
    // real one. The leap flag makes no difference to that.
    void lunarToSolarRefusesImpossibleMonthsAndDays() {
        QCOMPARE(LunarToSolar(2004, 0, 1, false), (Date{0, 0, 0}));
        QCOMPARE(LunarToSolar(2004, 13, 1, false), (Date{0, 0, 0}));
        QCOMPARE(LunarToSolar(2004, 5, 0, false), (Date{0, 0, 0}));
        QCOMPARE(LunarToSolar(2004, -1, -1, true), (Date{0, 0, 0}));
    }

    void roundTripEveryWeekFrom1950To2050() {
        int leapDays = 0;
        // Steps of seven days reach every lunar month, since none is shorter than 29 days, and
        // keep the run short.
        for (QDate day(1950, 1, 1); day.year() <= 2050; day = day.addDays(7)) {
            const Date solar{day.year(), day.month(), day.day()};
            const LunarDay lunar = SolarToLunar(solar);
            // Counted to prove that leap months were really visited; a converter that never
            // reported one could otherwise still pass the round trip.
            leapDays += lunar.leap ? 1 : 0;
            QVERIFY(lunar.day >= 1 && lunar.day <= (lunar.largeMonth ? 30 : 29));
            // The leap flag has to go back in with the other values, or a day of a leap month
            // would return as the same day of the regular month.
            const Date back = LunarToSolar(lunar.year, lunar.month, lunar.day, lunar.leap);
            if (!(back == solar))
                QFAIL(qPrintable(QStringLiteral("%1 -> lunar %2-%3-%4%5 -> %6-%7-%8")
                                     .arg(day.toString(Qt::ISODate))
                                     .arg(lunar.year)
                                     .arg(lunar.month)
                                     .arg(lunar.day)
                                     .arg(lunar.leap ? " leap" : "")
                                     .arg(back.year)
                                     .arg(back.month)
                                     .arg(back.day)));
        }
        // A century holds about 37 leap months of some 4 weeks each.
        QVERIFY(leapDays > 100);
    }

    void cachedConversionsEqualPlainOnes() {
        QList<Date> dates;
        QRandomGenerator random(2020);
        for (int i = 0; i < 20; ++i)
            dates << randomDate(random, 1900, 2100);
        QList<LunarDay> plainLunar;
        QList<Date> plainSolar;
        QList<Lunation> plainLunations;
        setCaching(false);
        // The plain answers are collected first with caching off, so they cannot come from an
        // entry that the cached run has stored.
        for (const Date& d : dates) {
            plainLunar << SolarToLunar(d);
            // The solar numbers are reused as a lunar date. A lunar month has no day 31, hence the
            // limit of 30, and even days ask for a leap month, which most years do not have, so
            // the fallback to the regular month is covered too.
            plainSolar << LunarToSolar(d.year, d.month, std::min(d.day, 30), d.day % 2 == 0);
            plainLunations << LunationAround(d);
        }
        setCaching(true);
        for (int pass = 0; pass < 2; ++pass) { // the second pass is answered from the caches
            for (int i = 0; i < dates.size(); ++i) {
                const Date& d = dates[i];
                QCOMPARE(SolarToLunar(d), plainLunar[i]);
                QCOMPARE(LunarToSolar(d.year, d.month, std::min(d.day, 30), d.day % 2 == 0), plainSolar[i]);
                QCOMPARE(LunationAround(d), plainLunations[i]);
            }
        }
    }

    void cacheStaysCorrectWhenEntriesAreDisplaced() {
        // Far more distinct dates than the caches hold, then the first ones again.
        setCaching(true);
        // Both answers are taken before the flood and concern the same day: the leap second month
        // of 2004 opens on 21 March.
        const LunarDay first = SolarToLunar({2004, 3, 21});
        const Date firstBack = LunarToSolar(2004, 2, 1, true);
        for (QDate day(2003, 1, 1); day.year() < 2005; day = day.addDays(1))
            LunationAround({day.year(), day.month(), day.day()});
        // These are 12 * 30 * 13 = 4680 different requests. One of them is 2004, 2, 1 without the
        // leap flag, which must not be mistaken for the leap request kept above.
        for (int month = 1; month <= 12; ++month)
            for (int d = 1; d <= 30; ++d)
                for (int year = 2000; year < 2013; ++year)
                    LunarToSolar(year, month, d, false);
        QCOMPARE(SolarToLunar({2004, 3, 21}), first);
        QCOMPARE(LunarToSolar(2004, 2, 1, true), firstBack);
        // Asked once more without the caches, to show that the first answers were right and not
        // just repeated.
        setCaching(false);
        QCOMPARE(SolarToLunar({2004, 3, 21}), first);
        QCOMPARE(LunarToSolar(2004, 2, 1, true), firstBack);
    }
};

QTEST_MAIN(TestLunarCalc)
#include "tst_LunarCalc.moc"
