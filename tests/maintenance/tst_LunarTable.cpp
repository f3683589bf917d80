/*
 * Compares the lunar conversions with a published calendar, with days chosen near difficult
 * borders, and with the year table rebuilt from the astronomical computation. The calendar is read
 * from a tab-separated file, and its test is skipped where no such file is found; the other tests
 * need no outside data. The table test calls LunarYears directly, while the rest go through
 * SolarToLunar and LunarToSolar.
 */
#include "maintenance/LunarCalc.h"
#include "maintenance/LunarTable.h"
#include "maintenance/LunarYears.h"

#include <QFile>
#include <QtTest>

using namespace LunarCalc;

namespace {

// The calendar the Korea Astronomy and Space Science Institute publishes: every lunar month's first
// solar day and its length. It lives beside the repository, not in it.
QString publishedCalendarPath() {
    // The order is the priority: environment variable, folder set at build time, fixed folder. The
    // first one that holds the file wins.
    const QStringList candidates{qEnvironmentVariable("NUVIK_SHARED_DATA"),
                                 QStringLiteral(NUVIK_SHARED_DATA_DIR), QStringLiteral("/work/shared/data")};
    for (const QString& folder : candidates) {
        const QString path = folder + QStringLiteral("/korean-lunar-months.tsv");
        // An unset environment variable arrives as an empty folder; without this check the file
        // would be looked for in the root directory.
        if (!folder.isEmpty() && QFile::exists(path))
            return path;
    }
    return {};
}

// One line of the file: a lunar month, the solar date of its first day, and its length of 29 or 30
// days.
struct PublishedMonth {
    int year = 0;
    int month = 0;
    bool leap = false;
    QDate firstDay;
    int days = 0;
};

// A file that cannot be opened gives an empty list, which the caller's check on the number of
// months turns into a failure.
QList<PublishedMonth> readPublishedCalendar(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QList<PublishedMonth> months;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // Blank lines and those that begin with # carry no month.
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList f = line.split(u'\t');
        // A line without exactly five fields is dropped silently here, but the missing month then
        // shows up as a gap in the caller's check.
        if (f.size() != 5)
            continue;
        // The fields are year, month, leap flag, first day and length. Only the text 1 counts as
        // leap; a number that cannot be read becomes 0.
        months.append(
            {f[0].toInt(), f[1].toInt(), f[2] == u"1", QDate::fromString(f[3], Qt::ISODate), f[4].toInt()});
    }
    return months;
}

Date toDate(const QDate& day) {
    return {day.year(), day.month(), day.day()};
}

QString describe(const LunarDay& d) {
    return QStringLiteral("%1-%2-%3%4").arg(d.year).arg(d.month).arg(d.day).arg(d.leap ? " (leap)" : "");
}

} // namespace

class TestLunarTable : public QObject {
    Q_OBJECT
private slots:
    void everyPublishedDayConvertsBothWays() {
        const QString path = publishedCalendarPath();
        if (path.isEmpty())
            QSKIP("the published calendar korean-lunar-months.tsv is not beside the repository");
        const QList<PublishedMonth> months = readPublishedCalendar(path);
        // At 12 or 13 months a year, this asks for some 145 years and so catches a file that was
        // cut short.
        QVERIFY(months.size() > 1800);
        for (qsizetype i = 0; i < months.size(); ++i) {
            const PublishedMonth& m = months[i];
            if (i + 1 < months.size())
                QCOMPARE(m.firstDay.addDays(m.days), months[i + 1].firstDay); // the file has no gaps
            // Day 1 is the first day itself, so the offset is day - 1. The expected large flag
            // follows from the length, which also tests the month length for each day.
            for (int day = 1; day <= m.days; ++day) {
                const QDate solar = m.firstDay.addDays(day - 1);
                const LunarDay expected{m.year, m.month, day, m.leap, m.days == 30};
                const LunarDay lunar = SolarToLunar(toDate(solar));
                if (!(lunar == expected))
                    QFAIL(qPrintable(
                        QStringLiteral("%1 gives lunar %2, published %3")
                            .arg(solar.toString(Qt::ISODate), describe(lunar), describe(expected))));
                // Converted back from the published values and not from the result above, so each
                // direction is tested on its own.
                const Date back = LunarToSolar(m.year, m.month, day, m.leap);
                if (!(back == toDate(solar)))
                    QFAIL(qPrintable(QStringLiteral("lunar %1 gives %2-%3-%4, published %5")
                                         .arg(describe(expected))
                                         .arg(back.year)
                                         .arg(back.month)
                                         .arg(back.day)
                                         .arg(solar.toString(Qt::ISODate))));
            }
        }
    }

    void namedDays_data() {
        QTest::addColumn<QDate>("solar");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<bool>("leap");
        // New moons close to midnight, and the leap months that the old model placed elsewhere.
        QTest::newRow("Seollal 2016") << QDate(2016, 2, 8) << 2016 << 1 << 1 << false;
        // The twelfth month of 2015 is small: day 29 is followed by the new year. A new moon put
        // on the wrong side of midnight would shift both rows.
        QTest::newRow("day before Seollal 2016") << QDate(2016, 2, 7) << 2015 << 12 << 29 << false;
        QTest::newRow("second month 2017") << QDate(2017, 2, 26) << 2017 << 2 << 1 << false;
        QTest::newRow("eighth month 2015") << QDate(2015, 8, 14) << 2015 << 7 << 1 << false;
        QTest::newRow("leap fifth month 1922") << QDate(1922, 6, 25) << 1922 << 5 << 1 << true;
        QTest::newRow("leap eleventh month 2033") << QDate(2033, 12, 22) << 2033 << 11 << 1 << true;
        QTest::newRow("Chuseok 2033") << QDate(2033, 9, 8) << 2033 << 8 << 15 << false;
        QTest::newRow("before 1912, on 120 degrees east") << QDate(1903, 10, 20) << 1903 << 9 << 1 << false;
    }

    void namedDays() {
        QFETCH(QDate, solar);
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(bool, leap);
        const LunarDay lunar = SolarToLunar(toDate(solar));
        QCOMPARE(lunar.year, year);
        QCOMPARE(lunar.month, month);
        QCOMPARE(lunar.day, day);
        QCOMPARE(lunar.leap, leap);
        // The way back includes the leap flag, without which the rows for 1922 and 2033 would give
        // the regular month.
        QCOMPARE(LunarToSolar(year, month, day, leap), toDate(solar));
    }

    void tableIsWhatTheAstronomyGives_data() {
        QTest::addColumn<int>("year");
        for (const int year : {1900, 1922, 1955, 2033, 2057, 2100})
            QTest::newRow(qPrintable(QString::number(year))) << year;
    }

    void tableIsWhatTheAstronomyGives() {
        // The committed table is the generator's output; years beyond the published calendar rest on it.
        QFETCH(int, year);
        // Compute yields the months for a range of years, here a single one, and FromMonths
        // gathers those that belong to the lunar year.
        const LunarYears::Year computed = LunarYears::FromMonths(year, LunarYears::Compute(year, year));
        // The table has one packed entry for each year, counted from FirstYear, so 1900 is found
        // at 1900 - FirstYear.
        QCOMPARE(LunarYears::Pack(computed), LunarTable::Years[std::size_t(year - LunarTable::FirstYear)]);
        // Unpacking must restore what was packed. The count is compared first, as a mismatch ends
        // the test before the loop reads months that one side does not have.
        const LunarYears::Year unpacked = LunarYears::Unpack(year, LunarYears::Pack(computed));
        QCOMPARE(unpacked.count, computed.count);
        for (int i = 0; i < computed.count; ++i) {
            QCOMPARE(unpacked.months[i].firstDay, computed.months[i].firstDay);
            QCOMPARE(unpacked.months[i].number, computed.months[i].number);
            QCOMPARE(unpacked.months[i].leap, computed.months[i].leap);
        }
    }

    void yearsOutsideTheTableAreComputed() {
        // 1899's twelfth month ends where the table's 1900 begins.
        const Date newYear1900 = LunarToSolar(1900, 1, 1, false);
        QCOMPARE(newYear1900, (Date{1900, 1, 31}));
        const LunarDay before = SolarToLunar({1900, 1, 30});
        // The day before the 1900 new year falls in a year that the table does not hold, so the
        // answer has to join up with the table without a gap.
        QCOMPARE(before.year, 1899);
        QCOMPARE(before.month, 12);
        // Uses the day number just returned, so the test holds whether that twelfth month has 29
        // or 30 days.
        QCOMPARE(LunarToSolar(1899, 12, before.day, false), (Date{1900, 1, 30}));
        // Years too far out are refused and not computed: one direction returns an empty LunarDay,
        // the other the date 0-0-0.
        QCOMPARE(SolarToLunar({999, 6, 1}), LunarDay{});
        QCOMPARE(LunarToSolar(3001, 1, 1, false), (Date{0, 0, 0}));
    }
};

QTEST_MAIN(TestLunarTable)
#include "tst_LunarTable.moc"
