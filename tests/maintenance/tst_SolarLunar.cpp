/*
 * Checks TSolarLunar, which keeps a solar and a lunar date in step and derives weekday, lunar
 * mansion, year, month and day names and the times of solar terms and moon phases from them.
 * Writing either date, or the leap month flag, recomputes the rest and emits OnChange once. Much
 * of the code covers writes that cannot be converted: text of the wrong length and text that is
 * not a number are treated differently, and neither signals. Expected values are literals from
 * known days, so the calendar is not checked against itself.
 */
#include "maintenance/ConversionError.h"
#include "maintenance/SolarLunar.h"
#include "platform/Clock.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Every property, so a failed write can be shown to leave all of them alone.
QStringList snapshot(const TSolarLunar& calendar) {
    // The order matters: nonNumericDateThrowsAndKeepsEverythingElse replaces entry 0 for the solar
    // and entry 1 for the lunar date by position.
    return {calendar.SolarDate(),
            calendar.LunarDate(),
            calendar.IntercalaryMoon() ? "leap" : "regular",
            calendar.LargeMonthBool() ? "30" : "29",
            calendar.WeekDayStr(),
            calendar.S28DayStr(),
            calendar.zStr1(),
            calendar.zStr2(),
            calendar.zStr3(),
            calendar.zStr4(),
            calendar.zStr5(),
            calendar.zStr6(),
            calendar.zStr7()};
}

} // namespace

class TestSolarLunar : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this after every test and data row, so the time set in startsOnToday cannot
    // leak into the tests that follow.
    void cleanup() { Clock::reset(); }

    void designDayShowsEveryProperty() {
        TSolarLunar calendar;
        calendar.loadDesignValues();
        QCOMPARE(calendar.SolarDate(), QStringLiteral("2004-02-12"));
        // The lunar month begins on the day of the new moon, 2004-01-22 by zStr5. Counting that
        // day as 1, February 12 is day 22.
        QCOMPARE(calendar.LunarDate(), QStringLiteral("2004-01-22"));
        QCOMPARE(calendar.IntercalaryMoon(), false);
        // From the new moon of January 22 to the next on February 20 (zStr7) are 29 days, hence a
        // short month.
        QCOMPARE(calendar.LargeMonthBool(), false);
        QCOMPARE(calendar.WeekDayStr(), QStringLiteral("목요일"));
        // The mansion follows from the days since 1996-02-04, modulo 28. This day is 2930 days
        // later and 2930 mod 28 is 18; eighteen steps on from 昴 is 斗.
        QCOMPARE(calendar.S28DayStr(), QStringLiteral("斗"));
        QCOMPARE(calendar.zStr1(), QStringLiteral("甲申년 丙寅월 辛酉일"));
        QCOMPARE(calendar.zStr2(), QStringLiteral("이번달 절입 : 입춘 양력2004년 02월 04일 20시 56분"));
        QCOMPARE(calendar.zStr3(), QStringLiteral("이번달 중기 : 우수 양력2004년 02월 19일 16시 50분"));
        QCOMPARE(calendar.zStr4(), QStringLiteral("다음달 절입 : 경칩 양력2004년 03월 05일 14시 56분"));
        QCOMPARE(calendar.zStr5(), QStringLiteral("이번달 합삭일시 : 양력 2004년 01월 22일 06시 05분 "));
        QCOMPARE(calendar.zStr6(), QStringLiteral("이번달   망일시 : 양력 2004년 02월 06일 17시 47분 "));
        QCOMPARE(calendar.zStr7(), QStringLiteral("다음달 합삭일시 : 양력 2004년 02월 20일 18시 18분 "));
    }

    void startsOnToday() {
        // The clock has to be set before the calendar is created, because the constructor takes
        // today's date from it. The day chosen is the first of a leap month, so the flag must be
        // worked out at the start too.
        Clock::setNow(QDateTime(QDate(2020, 5, 23), QTime(10, 0)));
        TSolarLunar calendar;
        QCOMPARE(calendar.SolarDate(), QStringLiteral("2020-05-23"));
        QCOMPARE(calendar.LunarDate(), QStringLiteral("2020-04-01"));
        QCOMPARE(calendar.IntercalaryMoon(), true);
    }

    void solarDateGivesLunarDate_data() {
        QTest::addColumn<QString>("solar");
        QTest::addColumn<QString>("lunar");
        QTest::addColumn<bool>("leap");
        QTest::addColumn<QString>("weekday");
        // This row and the next enclose the leap month: 29 days after its first day the third
        // month begins and the flag is off again.
        QTest::newRow("leap second month 2004") << "2004-03-21"
                                                << "2004-02-01" << true << "일요일";
        QTest::newRow("third month after it") << "2004-04-19"
                                              << "2004-03-01" << false << "월요일";
        QTest::newRow("leap fourth month 2020") << "2020-05-23"
                                                << "2020-04-01" << true << "토요일";
        QTest::newRow("weekday reference") << "1996-02-04"
                                           << "1995-12-16" << false << "일요일";
        // One day before the reference the difference is -1. The weekday has to wrap back to
        // Saturday instead of giving a negative index.
        QTest::newRow("before the reference") << "1996-02-03"
                                              << "1995-12-15" << false << "토요일";
    }

    void solarDateGivesLunarDate() {
        QFETCH(QString, solar);
        QFETCH(QString, lunar);
        QFETCH(bool, leap);
        QFETCH(QString, weekday);
        TSolarLunar calendar;
        calendar.setIntercalaryMoon(!leap); // the old flag must not survive the write
        calendar.setSolarDate(solar);
        QCOMPARE(calendar.SolarDate(), solar);
        QCOMPARE(calendar.LunarDate(), lunar);
        QCOMPARE(calendar.IntercalaryMoon(), leap);
        QCOMPARE(calendar.WeekDayStr(), weekday);
    }

    // The 28 mansions repeat without regard to months. From the reference day, 10 days on is the
    // last of the cycle, 11 days on the first, 28 days on the same one again, and one day back the
    // one before.
    void mansionsCountFromTheReferenceDay() {
        TSolarLunar calendar;
        calendar.setSolarDate(QStringLiteral("1996-02-04"));
        QCOMPARE(calendar.S28DayStr(), QStringLiteral("昴"));
        calendar.setSolarDate(QStringLiteral("1996-02-14"));
        QCOMPARE(calendar.S28DayStr(), QStringLiteral("진"));
        calendar.setSolarDate(QStringLiteral("1996-02-15"));
        QCOMPARE(calendar.S28DayStr(), QStringLiteral("角"));
        calendar.setSolarDate(QStringLiteral("1996-03-03"));
        QCOMPARE(calendar.S28DayStr(), QStringLiteral("昴"));
        calendar.setSolarDate(QStringLiteral("1996-02-03"));
        QCOMPARE(calendar.S28DayStr(), QStringLiteral("胃"));
    }

    void lunarDateAsksForRegularOrLeapMonth() {
        TSolarLunar calendar;
        calendar.setIntercalaryMoon(false);
        // Without a second argument the current flag decides which fourth month is meant. In 2020
        // the leap month follows 30 days after the regular one, so the two answers are May 7 and
        // June 6.
        calendar.setLunarDate(QStringLiteral("2020-04-15"));
        QCOMPARE(calendar.SolarDate(), QStringLiteral("2020-05-07"));
        QCOMPARE(calendar.IntercalaryMoon(), false);

        // Setting the flag converts the same lunar text again, now as the leap month.
        calendar.setIntercalaryMoon(true);
        QCOMPARE(calendar.SolarDate(), QStringLiteral("2020-06-06"));
        QCOMPARE(calendar.LunarDate(), QStringLiteral("2020-04-15"));
        QCOMPARE(calendar.IntercalaryMoon(), true);

        // The flag is still true from above, and the explicit argument overrides it.
        calendar.setLunarDate(QStringLiteral("2020-04-15"), false);
        QCOMPARE(calendar.SolarDate(), QStringLiteral("2020-05-07"));
    }

    void lunarDayBeyondTheMonthCountsOn() {
        TSolarLunar calendar;
        // The twelfth lunar month of 2024 has only 29 days, so day 30 runs over into the first day
        // of the next year. LunarDate is then rewritten to that real day, and the month length is
        // that of the new month.
        calendar.setLunarDate(QStringLiteral("2024-12-30"), false);
        QCOMPARE(calendar.SolarDate(), QStringLiteral("2025-01-29"));
        QCOMPARE(calendar.LunarDate(), QStringLiteral("2025-01-01"));
        QCOMPARE(calendar.LargeMonthBool(), true);
    }

    void yearNameChangesAtSpringStart() {
        TSolarLunar calendar;
        // Spring begins at 20:56 on February 4, 2004, but the date carries no time, so the whole
        // day already counts to the new year. February 3 still has the old year's name.
        calendar.setSolarDate(QStringLiteral("2004-02-04"));
        QVERIFY2(calendar.zStr1().startsWith(QStringLiteral("甲申년 ")), qPrintable(calendar.zStr1()));
        calendar.setSolarDate(QStringLiteral("2004-02-03"));
        QVERIFY2(calendar.zStr1().startsWith(QStringLiteral("癸未년 ")), qPrintable(calendar.zStr1()));
    }

    void wrongLengthEmptiesTheOtherDate() {
        TSolarLunar calendar;
        calendar.loadDesignValues();
        QSignalSpy changes(&calendar, &TSolarLunar::OnChange);
        // Nine characters instead of ten: the write is not taken over and SolarDate keeps its old
        // text, but the lunar date is emptied. Everything else stays as it was and no signal is
        // sent.
        calendar.setSolarDate(QStringLiteral("2004-2-12"));
        QCOMPARE(calendar.SolarDate(), QStringLiteral("2004-02-12"));
        QCOMPARE(calendar.LunarDate(), QString());
        QCOMPARE(calendar.WeekDayStr(), QStringLiteral("목요일"));
        QCOMPARE(changes.count(), 0);

        calendar.loadDesignValues();
        calendar.setLunarDate(QStringLiteral("2004-1-22"));
        QCOMPARE(calendar.LunarDate(), QStringLiteral("2004-01-22"));
        QCOMPARE(calendar.SolarDate(), QString());
        // Ten characters, but a Hangul syllable counts two bytes, so eleven long.
        calendar.loadDesignValues();
        // The design values are loaded again first, since the write before emptied one of the
        // dates.
        calendar.setSolarDate(QStringLiteral("2004년02-12"));
        QCOMPARE(calendar.SolarDate(), QStringLiteral("2004-02-12"));
        QCOMPARE(calendar.LunarDate(), QString());
        QCOMPARE(calendar.WeekDayStr(), QStringLiteral("목요일"));
    }

    void nonNumericDateThrowsAndKeepsEverythingElse_data() {
        QTest::addColumn<bool>("lunar");
        QTest::addColumn<QString>("text");
        QTest::newRow("solar month") << false << "2004-ab-12";
        QTest::newRow("solar year") << false << "20x4-02-12";
        // Two blanks hold no digit at all and are refused, whereas one blank before a digit is
        // accepted, as signedAndBlankPaddedNumbersAreRead shows.
        QTest::newRow("solar day blank") << false << "2004-02-  ";
        // Nine characters but ten bytes, because the syllable counts two. The text passes the
        // length test and fails only when the month is converted.
        QTest::newRow("solar Hangul") << false << "2004-0가12";
        QTest::newRow("lunar day") << true << "2004-01-2x";
        QTest::newRow("empty mask") << true << "    -  -  ";
    }

    void nonNumericDateThrowsAndKeepsEverythingElse() {
        QFETCH(bool, lunar);
        QFETCH(QString, text);
        TSolarLunar calendar;
        calendar.loadDesignValues();
        QStringList expected = snapshot(calendar);
        expected[lunar ? 1 : 0] = text; // the written text itself is kept
        QSignalSpy changes(&calendar, &TSolarLunar::OnChange);
        bool thrown = false;
        try {
            // Unlike a wrong length, text of the right length is stored before the conversion
            // throws, and the opposite date is not emptied.
            if (lunar)
                calendar.setLunarDate(text);
            else
                calendar.setSolarDate(text);
        } catch (const ConversionError&) {
            thrown = true;
        }
        QVERIFY(thrown);
        QCOMPARE(snapshot(calendar), expected);
        QCOMPARE(changes.count(), 0);
    }

    void signedAndBlankPaddedNumbersAreRead() {
        TSolarLunar calendar;
        // A plus sign or a leading blank may take the place of the zero, so this reads as February
        // 4. From January 22 as day 1 that is lunar day 14. The text itself is kept as written,
        // not tidied up.
        calendar.setSolarDate(QStringLiteral("2004-+2- 4"));
        QCOMPARE(calendar.LunarDate(), QStringLiteral("2004-01-14"));
        QCOMPARE(calendar.SolarDate(), QStringLiteral("2004-+2- 4"));
    }

    void lunarDateWithoutMatchGivesZeroDate() {
        TSolarLunar calendar;
        // There is no thirteenth month to find, so the solar date becomes zeros without an
        // exception.
        calendar.setLunarDate(QStringLiteral("2004-13-01"), false);
        QCOMPARE(calendar.SolarDate(), QStringLiteral("0000-00-00"));
        // The derived properties describe that meaningless day; the write must simply not fail.
        QVERIFY(!calendar.LunarDate().isEmpty());
        QVERIFY(!calendar.zStr5().isEmpty());
    }

    void everyRecomputationSignalsOnce() {
        TSolarLunar calendar;
        QSignalSpy changes(&calendar, &TSolarLunar::OnChange);
        calendar.setSolarDate(QStringLiteral("2004-03-21"));
        QCOMPARE(changes.count(), 1);
        // The write before set the leap flag, and this one uses it. It signals although the dates
        // come out the same, since the signal marks a recomputation and not a difference.
        calendar.setLunarDate(QStringLiteral("2004-02-01"));
        QCOMPARE(changes.count(), 2);
        // Clearing the flag reads the same lunar text as the regular second month, which starts on
        // February 20.
        calendar.setIntercalaryMoon(false);
        QCOMPARE(changes.count(), 3);
        QCOMPARE(calendar.SolarDate(), QStringLiteral("2004-02-20"));
        calendar.setSolarDate(QStringLiteral("2004-3-21"));
        QCOMPARE(changes.count(), 3);
    }

    void propertiesAreReachableByName() {
        TSolarLunar calendar;
        QVERIFY(calendar.setProperty("SolarDate", QStringLiteral("2004-02-12")));
        QCOMPARE(calendar.property("LunarDate").toString(), QStringLiteral("2004-01-22"));
        QCOMPARE(calendar.property("S28DayStr").toString(), QStringLiteral("斗"));
        // WeekDayStr is derived and has no setter, so setProperty returns false and the value
        // stays.
        QVERIFY(!calendar.setProperty("WeekDayStr", QStringLiteral("월요일")));
        QCOMPARE(calendar.WeekDayStr(), QStringLiteral("목요일"));
    }
};

QTEST_MAIN(TestSolarLunar)
#include "tst_SolarLunar.moc"
