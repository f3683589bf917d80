#include "maintenance/ConversionError.h"
#include "maintenance/LunarCalc.h"
#include "maintenance/SolarLunar.h"
#include "maintenance/ThisYearAnniversary.h"

#include <QtTest>

namespace {

std::optional<QString> onFreshCalendar(const QString& date, const QString& kind, int year) {
    TSolarLunar calendar;
    calendar.loadDesignValues();
    return ThisYearAnniversary(date, kind, year, calendar);
}

} // namespace

class TestThisYearAnniversary : public QObject {
    Q_OBJECT
private slots:
    void givesThisYearsSolarDate_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("expected");
        QTest::newRow("solar anniversary") << "1990-05-17"
                                           << "양" << 2024 << "2024-05-17";
        // The text is built, not validated.
        QTest::newRow("solar leap day") << "1988-02-29"
                                        << "양" << 2023 << "2023-02-29";
        QTest::newRow("solar non-numeric") << "1990-ab-01"
                                           << "양" << 2024 << "2024-ab-01";
        QTest::newRow("lunar fourth month") << "1970-04-15"
                                            << "음" << 2020 << "2020-05-07";
        QTest::newRow("lunar new year") << "1950-01-01"
                                        << "음" << 2025 << "2025-01-29";
        // Lunar 2024-12-20 is solar 2025-01-19, so last lunar year's date is this year's birthday.
        QTest::newRow("lunar late twelfth month") << "1985-12-20"
                                                  << "음" << 2024 << "2024-01-30";
        // Lunar 2024-12-01 is solar 2024-12-31 itself, still this year.
        QTest::newRow("lunar twelfth month on the last day") << "1985-12-01"
                                                             << "음" << 2024 << "2024-12-31";
        // 2033 has a leap eleventh month: the eleventh month itself still lies in 2033.
        QTest::newRow("lunar eleventh month 2033") << "1990-11-15"
                                                   << "음" << 2033 << "2033-12-06";
        // Lunar 2001-11-18 is 2002-01-01 and lunar 2000-11-18 is 2000-12-13: 2001 has none, the next
        // one is given.
        QTest::newRow("no such day in 2001") << "1975-11-18"
                                             << "음" << 2001 << "2002-01-01";
    }

    void givesThisYearsSolarDate() {
        QFETCH(QString, date);
        QFETCH(QString, kind);
        QFETCH(int, year);
        QFETCH(QString, expected);
        QCOMPARE(onFreshCalendar(date, kind, year), std::optional<QString>(expected));
    }

    void lunarDatesFallInsideTheYearWheneverOneDoes() {
        TSolarLunar calendar;
        calendar.loadDesignValues();
        for (int year = 2000; year <= 2050; ++year) {
            for (int month = 1; month <= 12; ++month) {
                for (const int day : {1, 15, 29, 30}) {
                    const QString tail = QString::asprintf("-%.2d-%.2d", month, day);
                    const auto solar = [](int y, int m, int d) {
                        const LunarCalc::Date s = LunarCalc::LunarToSolar(y, m, d, false);
                        return QString::asprintf("%.4d-%.2d-%.2d", s.year, s.month, s.day);
                    };
                    const QString inThisLunarYear = solar(year, month, day);
                    const QString inLastLunarYear = solar(year - 1, month, day);
                    const QString prefix = QString::asprintf("%.4d-", year);
                    const QString given = *ThisYearAnniversary(QStringLiteral("1970") + tail,
                                                               QStringLiteral("음"), year, calendar);
                    if (inThisLunarYear.startsWith(prefix) || inLastLunarYear.startsWith(prefix))
                        QVERIFY2(given.startsWith(prefix),
                                 qPrintable(prefix + tail + QStringLiteral(" gave ") + given));
                    else
                        QCOMPARE(given, inThisLunarYear);
                }
            }
        }
    }

    void otherKindsGiveNothing() {
        QCOMPARE(onFreshCalendar(QStringLiteral("1990-05-17"), QString(), 2024), std::nullopt);
        QCOMPARE(onFreshCalendar(QStringLiteral("1990-05-17"), QStringLiteral("윤"), 2024), std::nullopt);
    }

    void nonNumericLunarDateThrows() {
        TSolarLunar calendar;
        QVERIFY_THROWS_EXCEPTION(ConversionError, ThisYearAnniversary(QStringLiteral("1990-ab-01"),
                                                                      QStringLiteral("음"), 2024, calendar));
    }

    void leapFlagOfTheCalendarIsNotUsed() {
        // The calendar was last showing a day of a leap month, as the entry screen may leave it.
        TSolarLunar calendar;
        calendar.setSolarDate(QStringLiteral("2020-05-23"));
        QVERIFY(calendar.IntercalaryMoon());
        QCOMPARE(ThisYearAnniversary(QStringLiteral("1970-04-15"), QStringLiteral("음"), 2020, calendar),
                 std::optional<QString>(QStringLiteral("2020-05-07")));
    }

    void oneCustomersLeapResultDoesNotMoveTheNext() {
        // In 2017 the fifth month had 29 days and a leap fifth month followed, so lunar 05-30 lands on
        // the leap month's first day and the conversion leaves the calendar's leap flag set.
        TSolarLunar calendar;
        calendar.loadDesignValues();
        QCOMPARE(ThisYearAnniversary(QStringLiteral("1970-05-30"), QStringLiteral("음"), 2017, calendar),
                 std::optional<QString>(QStringLiteral("2017-06-24")));
        QVERIFY(calendar.IntercalaryMoon());

        const auto next =
            ThisYearAnniversary(QStringLiteral("1980-05-10"), QStringLiteral("음"), 2017, calendar);
        QCOMPARE(next, onFreshCalendar(QStringLiteral("1980-05-10"), QStringLiteral("음"), 2017));
        QCOMPARE(next, std::optional<QString>(QStringLiteral("2017-06-04")));
    }

    void shortDateTextGivesEmptySolarDate() {
        // A lunar date of the wrong length cannot be converted and leaves the solar date empty.
        QCOMPARE(onFreshCalendar(QStringLiteral("1990-5-17"), QStringLiteral("음"), 2024),
                 std::optional<QString>(QString()));
    }
};

QTEST_MAIN(TestThisYearAnniversary)
#include "tst_ThisYearAnniversary.moc"
