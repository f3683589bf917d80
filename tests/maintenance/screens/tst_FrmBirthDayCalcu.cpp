/*
 * Runs the yearly recalculation of customers' birthdays and wedding anniversaries through its
 * screen and reads the Gomast rows back with SQL. The tests that use the screen build a
 * ShopFixture, insert their customers, open the form, click suiButton1 and let events settle
 * before they check. The expected values spell out the rule: this year's solar date goes to
 * ybirthDay or yMarryday, and Nai counts the birth year as one. The last test calls
 * AnniversaryRecalc directly on one dataset row, with no form or button.
 */
#include "maintenance/AnniversaryRecalc.h"
#include "maintenance/SolarLunar.h"
#include "maintenance/screens/FrmBirthDayCalcu.h"
#include "platform/Clock.h"
#include "store/Dm.h"
#include "store/StoreError.h"
#include "support/ShopFixture.h"
#include "support/Typing.h"

#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

namespace {
QString s(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Returns the three columns in the order ybirthDay, Nai, yMarryday, which the expected lists must
// follow. They are queried from the table and not taken from the form's dataset, so the checks see
// what was stored.
QVariantList customerRow(const QString& gono) {
    return {ShopFixture::scalar(QStringLiteral("SELECT ybirthDay FROM Gomast WHERE Gono = ?"), {gono}),
            ShopFixture::scalar(QStringLiteral("SELECT Nai FROM Gomast WHERE Gono = ?"), {gono}),
            ShopFixture::scalar(QStringLiteral("SELECT yMarryday FROM Gomast WHERE Gono = ?"), {gono})};
}
} // namespace

class TestFrmBirthDayCalcu : public QObject {
    Q_OBJECT
private slots:
    // Every customer starts with ybirthDay "old", Nai 7 and yMarryday "old"; the run is in 2024.
    void recalculation_data() {
        QTest::addColumn<QString>("birthDay");
        QTest::addColumn<QString>("bEm");
        QTest::addColumn<QString>("marryDay");
        QTest::addColumn<QString>("mEm");
        QTest::addColumn<QString>("ybirthDay");
        QTest::addColumn<int>("nai");
        QTest::addColumn<QString>("yMarryday");
        // The age is 2024 - 1970 + 1 = 55. With no wedding date, yMarryday keeps its starting
        // value.
        QTest::newRow("solar birthday") << "1970-05-20" << s("양") << ""
                                        << ""
                                        << "2024-05-20" << 55 << "old";
        // Lunar 2024-12-20 is solar 2025-01-19, next year: last lunar year's date is used.
        QTest::newRow("lunar birthday into next year") << "1980-12-20" << s("음") << ""
                                                       << ""
                                                       << "2024-01-30" << 45 << "old";
        // Lunar 04-15 falls on solar 2024-05-22, inside the same year, so last lunar year's date
        // is not needed here. The age is 2024 - 1985 + 1 = 40.
        QTest::newRow("lunar birthday") << "1985-04-15" << s("음") << ""
                                        << ""
                                        << "2024-05-22" << 40 << "old";
        // Without a calendar mark no date is worked out and ybirthDay stays, but the age needs
        // just the year: 2024 - 1990 + 1 = 35.
        QTest::newRow("no calendar: only the age") << "1990-03-03"
                                                   << ""
                                                   << ""
                                                   << ""
                                                   << "old" << 35 << "old";
        // A blank date box leaves its separators behind, so the text is not empty. It must still
        // count as no date, even with a calendar marked, and the age stays 7.
        QTest::newRow("empty date box")
            << "    -  -" << s("양") << "    -  -" << s("양") << "old" << 7 << "old";
        QTest::newRow("no dates") << ""
                                  << ""
                                  << ""
                                  << ""
                                  << "old" << 7 << "old";
        // The anniversary group has no age of its own: a wedding date alone must leave Nai at 7.
        QTest::newRow("solar anniversary") << ""
                                           << ""
                                           << "1990-05-17" << s("양") << "old" << 7 << "2024-05-17";
        // Lunar 08-15 of 2024 is solar 2024-09-17; the wedding year 2001 plays no part in the
        // result.
        QTest::newRow("lunar anniversary") << ""
                                           << ""
                                           << "2001-08-15" << s("음") << "old" << 7 << "2024-09-17";
        // A lunar date that does not convert skips the birthday group: the age stays too.
        QTest::newRow("unconvertible lunar birthday")
            << "1970-ab-20" << s("음") << "1990-05-17" << s("양") << "old" << 7 << "2024-05-17";
        // The date is built from the year and the stored tail; the year that is no number stops the age.
        QTest::newRow("year not a number") << "abcd-05-20" << s("양") << ""
                                           << ""
                                           << "2024-05-20" << 7 << "old";
    }
    void recalculation() {
        QFETCH(QString, birthDay);
        QFETCH(QString, bEm);
        QFETCH(QString, marryDay);
        QFETCH(QString, mEm);
        QFETCH(QString, ybirthDay);
        QFETCH(int, nai);
        QFETCH(QString, yMarryday);
        ShopFixture shop;
        // "old" and 7 are markers that none of these cases would calculate, so a column the run
        // left alone can be told from one it wrote.
        ShopFixture::insert(QStringLiteral("Gomast"), {{"Gono", "00001"},
                                                       {"BirthDay", birthDay},
                                                       {"bEm", bEm},
                                                       {"MarryDay", marryDay},
                                                       {"mEm", mEm},
                                                       {"ybirthDay", "old"},
                                                       {"Nai", 7},
                                                       {"yMarryday", "old"}});
        TFrmBirthDayCalcu form;
        QVERIFY(Typing::click(form.suiButton1));
        Typing::settle();
        QCOMPARE(shop.prompter->lastText(), s("완료 되었습니다."));
        // The three columns are compared together, so writing a column that should have stayed
        // fails the case just as a wrong result does.
        QCOMPARE(customerRow(QStringLiteral("00001")), (QVariantList{ybirthDay, qlonglong(nai), yMarryday}));
    }

    void leapDayIsBuiltNotChecked() {
        ShopFixture shop;
        // Set after the fixture is built, so the run takes 2023 as its year and not the 2024 that
        // the other tests expect. 2023 has no 29 February.
        Clock::setNow(QDateTime(QDate(2023, 3, 1), QTime(9, 0)));
        ShopFixture::insert(QStringLiteral("Gomast"),
                            {{"Gono", "00001"}, {"BirthDay", "1988-02-29"}, {"bEm", s("양")}});
        TFrmBirthDayCalcu form;
        QVERIFY(Typing::click(form.suiButton1));
        Typing::settle();
        // The solar date is put together as text, "2023" plus the stored "-02-29". A validity
        // check or a shift to 1 March would break this.
        QCOMPARE(customerRow(QStringLiteral("00001")).first().toString(), QStringLiteral("2023-02-29"));
    }

    void everyCustomerAndTheGauge() {
        ShopFixture shop;
        // Odd numbers are solar and even ones lunar. Customer 12, for example, is "00012", born
        // 1962-04-12, lunar. Months run from 1 to 9 and days from 10 to 19, so the lunar dates too
        // fall inside solar 2024 and fit the LIKE '2024-%' below.
        for (int i = 1; i <= 30; ++i)
            ShopFixture::insert(
                QStringLiteral("Gomast"),
                {{"Gono", QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'))},
                 {"BirthDay", QStringLiteral("19%1-0%2-1%3").arg(50 + i).arg(1 + i % 9).arg(i % 10)},
                 {"bEm", i % 2 ? s("양") : s("음")}});
        TFrmBirthDayCalcu form;
        QVERIFY(Typing::click(form.suiButton1));
        Typing::settle();
        // Counts the customers whose new date and new age are both right; for one born in 1962 the
        // age must be 2024 - 1962 + 1 = 63. Fewer than 30 means somebody was skipped or
        // miscalculated.
        QCOMPARE(ShopFixture::scalar(
                     QStringLiteral("SELECT COUNT(*) FROM Gomast WHERE ybirthDay LIKE '2024-%' "
                                    "AND Nai = 2024 - CAST(substr(BirthDay, 1, 4) AS INTEGER) + 1"))
                     .toInt(),
                 30);
        // The gauge is scaled to the number of customers and must end full, one step for each of
        // the 30.
        QCOMPARE(form.bar1->maximum(), 30);
        QCOMPARE(form.bar1->value(), 30);
        QVERIFY(Dm->DbGomast->Eof()); // the table stands after its last customer
        QVERIFY(form.suiButton1->isEnabled());
    }

    // Customers born on the same lunar day in different years share this year's date, not their age;
    // the same day kept in the solar calendar stays that day.
    void sameLunarDayOfDifferentYears() {
        ShopFixture shop;
        const struct {
            const char* gono;
            const char* birthDay;
            const char* kind;
            const char* ybirthDay;
            // The third customer has the second one's date text but the solar mark. If a converted
            // date were shared by month and day alone, that row would get 2024-05-22 instead of
            // 2024-04-15.
            int nai;
        } customers[] = {{"00001", "1985-04-15", "음", "2024-05-22", 40},
                         {"00002", "1999-04-15", "음", "2024-05-22", 26},
                         {"00003", "1999-04-15", "양", "2024-04-15", 26},
                         {"00004", "2001-04-16", "음", "2024-05-23", 24}};
        // Birthday and anniversary get the same date and calendar, so both groups must reach the
        // same solar date; the check below expects ybirthDay in the first and third place.
        for (const auto& c : customers)
            ShopFixture::insert(QStringLiteral("Gomast"), {{"Gono", QLatin1String(c.gono)},
                                                           {"BirthDay", QLatin1String(c.birthDay)},
                                                           {"bEm", s(c.kind)},
                                                           {"MarryDay", QLatin1String(c.birthDay)},
                                                           {"mEm", s(c.kind)}});
        TFrmBirthDayCalcu form;
        QVERIFY(Typing::click(form.suiButton1));
        Typing::settle();
        for (const auto& c : customers)
            QCOMPARE(
                customerRow(QLatin1String(c.gono)),
                (QVariantList{QLatin1String(c.ybirthDay), qlonglong(c.nai), QLatin1String(c.ybirthDay)}));
    }

    void emptyTable() {
        ShopFixture shop;
        TFrmBirthDayCalcu form;
        QVERIFY(Typing::click(form.suiButton1));
        Typing::settle();
        // The whole list of messages is compared, not just the last one, so an error or question
        // shown before the closing message would fail too.
        QCOMPARE(shop.prompter->texts(), QStringList{s("완료 되었습니다.")});
    }

    // A write that fails part-way leaves every customer as before, and says why.
    void failedWriteChangesNobody() {
        ShopFixture shop;
        for (const char* gono : {"00001", "00002", "00003"})
            ShopFixture::insert(
                QStringLiteral("Gomast"),
                {{"Gono", QLatin1String(gono)}, {"BirthDay", "1970-05-20"}, {"bEm", s("양")}, {"Nai", 7}});
        // Refuses the UPDATE of customer 00003 alone; the writes to the other two are accepted and
        // have to be undone.
        ShopFixture::failWritesTo(QStringLiteral("Gomast"), QStringLiteral("UPDATE"),
                                  QStringLiteral("OLD.Gono = '00003'"));
        TFrmBirthDayCalcu form;
        QVERIFY(Typing::click(form.suiButton1));
        Typing::settle();
        QVERIFY(shop.prompter->lastText().contains(QStringLiteral("disk is full")));
        // A customer whose update survived would have Nai 55, so three rows with 7 prove that
        // nothing of the run was kept.
        QCOMPARE(ShopFixture::scalar(QStringLiteral("SELECT COUNT(*) FROM Gomast WHERE Nai = 7")).toInt(), 3);
    }

    // The record entry's rule on one customer: the same group semantics without a run.
    void oneBirthdayOnTheRow() {
        ShopFixture shop;
        ShopFixture::insert(QStringLiteral("Gomast"), {{"Gono", "00001"}});
        TSolarLunar calendar;
        calendar.loadDesignValues();
        Dm->DbGomast->First();
        // applyBirthday writes into the fields of the current row, so the dataset is placed on a
        // customer and put into editing first. The year is passed in, not read from the clock.
        Dm->DbGomast->Edit();
        AnniversaryRecalc::applyBirthday(*Dm->DbGomast, QStringLiteral("1970-05-20"), s("양"), 2024,
                                         calendar);
        QCOMPARE(Dm->DbGomast->FieldByName(QStringLiteral("ybirthDay")).AsString(),
                 QStringLiteral("2024-05-20"));
        QCOMPARE(Dm->DbGomast->FieldByName(QStringLiteral("Nai")).AsInteger(), 55);
        // The results were read from the row while it was being edited; Cancel drops them without
        // storing.
        Dm->DbGomast->Cancel();
        QVERIFY(AnniversaryRecalc::isEmptyDate(QStringLiteral("    -  -")));
        QVERIFY(!AnniversaryRecalc::isEmptyDate(QStringLiteral("1970-05-20")));
    }
};

// The class with Q_OBJECT is declared in this .cpp and not in a header, so its moc file has to be
// included below.
NUVIK_TEST_MAIN_BOTH_ENGINES(TestFrmBirthDayCalcu)
#include "tst_FrmBirthDayCalcu.moc"
