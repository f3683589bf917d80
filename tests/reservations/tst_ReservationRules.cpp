/*
 * Checks the reservation rules without opening a window: what is stored, refused, listed, changed
 * and deleted, when a reminder is due, which customers a typed name finds, and what the printed
 * list says. Tests that use the database build a ShopFixture first, and rows go in either through
 * ReservationBook, which applies the rules, or straight into the table. The reminder takes the
 * time from Clock and its lead from the stored setting, so a test sets both before asking. The
 * reminder's query is judged by its answers and by its plan, with separate expectations for SQLite
 * and Postgres.
 */
#include "forms/ReportOutput.h"
#include "platform/Clock.h"
#include "platform/ReportPainter.h"
#include "reservations/CustomerPicker.h"
#include "reservations/ReservationBook.h"
#include "reservations/ReservationReminder.h"
#include "reservations/ReservationReport.h"
#include "store/Database.h"
#include "store/DatabaseSetup.h"
#include "store/Dm.h"
#include "store/SqlStatement.h"
#include "support/PdfProbe.h"
#include "support/QueryPlan.h"
#include "support/ShopFixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// A complete reservation in which only name, date and time vary. It sets no weekday, so a weekday
// found in the table was worked out by the book. The date and time are passed on unchecked, which
// lets the refusal tests hand in broken ones.
Reservation reservation(const QString& name, const QString& date, const QString& time) {
    Reservation r;
    r.gono = QStringLiteral("00012");
    r.gName = name;
    r.tel = QStringLiteral("02)555-1234");
    r.handPhone = QStringLiteral("010-1234-5678");
    r.gDate = QStringLiteral("2024-05-17");
    r.yDate = date;
    r.yTime = time;
    r.damdang = QStringLiteral("김미용");
    r.bigo = QStringLiteral("전체 미용");
    return r;
}

// Goes past ReservationBook, so nothing is checked or completed: a row can hold any date and time
// text, and its weekday is not filled in.
void addRaw(const QString& date, const QString& time) {
    ShopFixture::insert(QStringLiteral("Yeyak"),
                        {{"gName", QStringLiteral("손님")}, {"YDate", date}, {"YTime", time}});
}

// The text must have seconds too, as in "2024-05-17 14:31:40"; anything that does not fit the
// pattern gives an invalid QDateTime.
QDateTime at(const char* moment) {
    return QDateTime::fromString(QString::fromLatin1(moment), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
} // namespace

class TestReservationRules : public QObject {
    Q_OBJECT
private slots:
    // Stored as typed, with the weekday of the reserved date; a time left empty keeps the mask's text.
    void addStoresTheRowWithItsWeekday() {
        ShopFixture f;
        // 2024-05-19 is a Sunday and 2024-05-20 a Monday, so the rows must come back with "일" and
        // "월" although neither was given.
        ReservationBook::add(
            reservation(QStringLiteral("김철수"), QStringLiteral("2024-05-19"), QStringLiteral("14:30")));
        ReservationBook::add(
            reservation(QStringLiteral("이영희"), QStringLiteral("2024-05-20"), QStringLiteral("  :  ")));
        QCOMPARE(ShopFixture::column(
                     QStringLiteral("SELECT gono || '|' || gName || '|' || Tel || '|' || HandPhone || '|' "
                                    "|| GDate || '|' || YDate || '|' || YTime || '|' || YWeek || '|' "
                                    "|| Damdang || '|' || Bigo FROM Yeyak ORDER BY Num")),
                 QStringList(
                     {QStringLiteral("00012|김철수|02)555-1234|010-1234-5678|2024-05-17|2024-05-19|14:30|일|"
                                     "김미용|전체 미용"),
                      QStringLiteral("00012|이영희|02)555-1234|010-1234-5678|2024-05-17|2024-05-20|  :  |월|"
                                     "김미용|전체 미용")}));
    }

    // Each row has a single fault, in the date or in the time, so the expected message shows which
    // check refused it.
    void refusesWhatWouldNeverBeListedOrReminded_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("message");
        const QString noDate = QString::fromUtf8(ReservationBook::NoDate);
        const QString noTime = QString::fromUtf8(ReservationBook::NoTime);
        QTest::newRow("empty date") << ""
                                    << "14:30" << noDate;
        // What the date box holds when nothing has been typed: the hyphens of its mask between
        // blanks.
        QTest::newRow("empty date box") << "    -  -"
                                        << "14:30" << noDate;
        QTest::newRow("half a date") << "2024-05-1"
                                     << "14:30" << noDate;
        // 2024 is a leap year, but its February ends on the 29th. The text has the right shape and
        // fails only against the calendar.
        QTest::newRow("30 February") << "2024-02-30"
                                     << "14:30" << noDate;
        QTest::newRow("month 13") << "2024-13-01"
                                  << "14:30" << noDate;
        QTest::newRow("25:70") << "2024-05-20"
                               << "25:70" << noTime;
        // The day ends at 23:59; midnight is written 00:00 and belongs to the next date.
        QTest::newRow("24:00") << "2024-05-20"
                               << "24:00" << noTime;
        // Partly filled masks are refused. Only a time with no digit at all counts as "no time",
        // as the accepted cases below show.
        QTest::newRow("half a time") << "2024-05-20"
                                     << "1 :3 " << noTime;
        QTest::newRow("minutes 60") << "2024-05-20"
                                    << "09:60" << noTime;
    }
    // The same rule is asked in two ways: refusal() only returns the message, while add() throws
    // it. Both must give the same text, and the table must stay empty.
    void refusesWhatWouldNeverBeListedOrReminded() {
        QFETCH(QString, date);
        QFETCH(QString, time);
        QFETCH(QString, message);
        ShopFixture f;
        const Reservation r = reservation(QStringLiteral("김철수"), date, time);
        QCOMPARE(ReservationBook::refusal(r), message);
        try {
            ReservationBook::add(r);
            // Reached only if add() returned, that is, if the bad reservation was accepted.
            QFAIL("stored");
        } catch (const ReservationRefused& e) {
            QCOMPARE(e.message(), message);
        }
        QCOMPARE(ShopFixture::scalar(QStringLiteral("SELECT COUNT(*) FROM Yeyak")).toInt(), 0);
    }

    // The stored text has a column of its own because it can differ from the typed one: an empty
    // time is stored as the mask's text. The other cases are the two ends of the clock, 00:00 and
    // 23:59, and the mask text itself.
    void acceptsEveryClockTimeAndNoTime_data() {
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("stored");
        QTest::newRow("midnight") << "00:00"
                                  << "00:00";
        QTest::newRow("last minute") << "23:59"
                                     << "23:59";
        QTest::newRow("mask text") << "  :  "
                                   << "  :  ";
        QTest::newRow("nothing") << ""
                                 << "  :  ";
    }
    void acceptsEveryClockTimeAndNoTime() {
        QFETCH(QString, time);
        QFETCH(QString, stored);
        ShopFixture f;
        ReservationBook::add(reservation(QStringLiteral("김철수"), QStringLiteral("2024-05-20"), time));
        QCOMPARE(ShopFixture::scalar(QStringLiteral("SELECT YTime FROM Yeyak")).toString(), stored);
    }

    // The list runs over the reserved dates of the range, by date and time; edit and cancel reach one row.
    void listEditAndCancel() {
        ShopFixture f;
        // Added out of order on purpose of the sorting check: by date and time the order is 가 (3
        // May, 10:00), 나 (3 May, 15:00), 다 (10 May). The fourth lies one day behind the range.
        ReservationBook::add(
            reservation(QStringLiteral("다"), QStringLiteral("2024-05-10"), QStringLiteral("09:00")));
        ReservationBook::add(
            reservation(QStringLiteral("나"), QStringLiteral("2024-05-03"), QStringLiteral("15:00")));
        ReservationBook::add(
            reservation(QStringLiteral("가"), QStringLiteral("2024-05-03"), QStringLiteral("10:00")));
        ReservationBook::add(
            reservation(QStringLiteral("밖"), QStringLiteral("2024-05-11"), QStringLiteral("10:00")));
        // Both ends belong to the range: reservations on 2024-05-03 and on 2024-05-10 are listed,
        // the one on 2024-05-11 is not.
        TQuery& q = ReservationBook::list(QStringLiteral("2024-05-03"), QStringLiteral("2024-05-10"));
        QStringList names;
        // current() reads the row on which this query stands, so moving the query is what changes
        // its answer.
        for (q.First(); !q.Eof(); q.Next())
            names << ReservationBook::current().gName;
        QCOMPARE(names, QStringList({"가", "나", "다"}));
        // The key is hidden from the grid but must stay in the query, because currentNum() needs
        // it to reach one row.
        QVERIFY(!q.FieldByName(QStringLiteral("Num")).Visible());
        QCOMPARE(q.FieldByName(QStringLiteral("YTime")).DisplayLabel(), QStringLiteral("예약시간"));
        QCOMPARE(q.FieldByName(QStringLiteral("YWeek")).DisplayLabel(), QStringLiteral("요일"));

        // The second row is "나". Its key is read before the update, since the update and the
        // cancel below both address the reservation by number and not by its place in the list.
        q.First();
        q.Next();
        const qint64 num = ReservationBook::currentNum();
        Reservation r = ReservationBook::current();
        // Moves the reservation from Friday to Saturday 2024-05-04. The expected "토" shows that an
        // update works the weekday out again.
        r.yDate = QStringLiteral("2024-05-04");
        r.yTime = QStringLiteral("08:15");
        ReservationBook::update(num, r);
        QCOMPARE(ShopFixture::column(
                     QStringLiteral("SELECT YDate || ' ' || YTime || ' ' || YWeek FROM Yeyak WHERE Num = ?"),
                     {num}),
                 QStringList({QStringLiteral("2024-05-04 08:15 토")}));
        // Only "나" may go. The rest comes back in the order of Num, which is the order of adding.
        ReservationBook::cancel(num);
        QCOMPARE(ShopFixture::column(QStringLiteral("SELECT gName FROM Yeyak ORDER BY Num")),
                 QStringList({"다", "가", "밖"}));
    }

    // The reminder at a moment, with the reservation of one row: due from now (to the minute) to now + lead.
    void reminder_data() {
        // The cases sit on the edges of the span. It begins with the current minute, included, and
        // ends at now plus lead, excluded: at 14:00 with 30 minutes, 14:29 is due and 14:30 is
        // not.
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<int>("alim");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<bool>("due");
        QTest::newRow("14:00, Alim 0, 14:29") << at("2024-05-17 14:00:00") << 0 << "2024-05-17"
                                              << "14:29" << true;
        QTest::newRow("14:00, Alim 0, 14:30") << at("2024-05-17 14:00:00") << 0 << "2024-05-17"
                                              << "14:30" << false;
        QTest::newRow("14:31, Alim 0, 14:29") << at("2024-05-17 14:31:00") << 0 << "2024-05-17"
                                              << "14:29" << false;
        // The clock shows 14:31:40, yet 14:31 still counts, because the seconds of the current
        // moment are dropped.
        QTest::newRow("14:31, Alim 0, 14:31") << at("2024-05-17 14:31:40") << 0 << "2024-05-17"
                                              << "14:31" << true;
        // The clock time would fit, the date does not: comparing times without dates would wrongly
        // report this one.
        QTest::newRow("14:00, Alim 0, tomorrow 14:29") << at("2024-05-17 14:00:00") << 0 << "2024-05-18"
                                                       << "14:29" << false;
        QTest::newRow("14:00, Alim 90, 15:29") << at("2024-05-17 14:00:00") << 90 << "2024-05-17"
                                               << "15:29" << true;
        // 14:00 plus 5 minutes is 14:05, the excluded end of the span.
        QTest::newRow("14:00, Alim 5, 14:05") << at("2024-05-17 14:00:00") << 5 << "2024-05-17"
                                              << "14:05" << false;
        // 2880 minutes are 48 hours, so the span ends on 2024-05-19 at 14:00. On the day between
        // every clock time is due, even 10:00, which is earlier than the current 14:00.
        QTest::newRow("14:00, Alim 2880, the day between")
            << at("2024-05-17 14:00:00") << 2880 << "2024-05-18"
            << "10:00" << true;
        QTest::newRow("14:00, Alim 2880, two days on 13:59")
            << at("2024-05-17 14:00:00") << 2880 << "2024-05-19"
            << "13:59" << true;
        QTest::newRow("14:00, Alim 2880, two days on 14:00")
            << at("2024-05-17 14:00:00") << 2880 << "2024-05-19"
            << "14:00" << false;
        // 23:50 plus 30 minutes is 00:20 of the next day. The span has a piece on either side of
        // midnight, and the cases from here on test both pieces and their edges.
        QTest::newRow("23:50, 30, 00:10 next day") << at("2024-05-17 23:50:00") << 30 << "2024-05-18"
                                                   << "00:10" << true;
        QTest::newRow("23:50, 30, 23:55") << at("2024-05-17 23:50:00") << 30 << "2024-05-17"
                                          << "23:55" << true;
        QTest::newRow("23:50, 30, 00:20 next day") << at("2024-05-17 23:50:00") << 30 << "2024-05-18"
                                                   << "00:20" << false;
        // Same clock time as the due case across midnight, but on the current date, where 00:10 is
        // almost a whole day past.
        QTest::newRow("23:50, 30, 00:10 same day") << at("2024-05-17 23:50:00") << 30 << "2024-05-17"
                                                   << "00:10" << false;
        // The year changes within the span, so month and day alone could not order the two dates.
        QTest::newRow("31 Dec 23:45, 30, 00:05") << at("2024-12-31 23:45:00") << 30 << "2025-01-01"
                                                 << "00:05" << true;
        // As text the mask begins with a blank, which sorts before any digit, so it lies below the
        // end 00:20. A reservation without a time must still not be reported.
        QTest::newRow("23:50, 30, no time next day") << at("2024-05-17 23:50:00") << 30 << "2024-05-18"
                                                     << "  :  " << false;
        // The same at the start of the day: the span is 00:00 to 00:30 and the untimed row of that
        // date stays out.
        QTest::newRow("00:00, 30, no time today") << at("2024-05-17 00:00:00") << 30 << "2024-05-17"
                                                  << "  :  " << false;
    }

    void reminder() {
        QFETCH(QDateTime, now);
        QFETCH(int, alim);
        QFETCH(QString, date);
        QFETCH(QString, time);
        QFETCH(bool, due);
        ShopFixture f;
        addRaw(date, time);
        addRaw(QStringLiteral("2024-05-16"), QStringLiteral("14:10")); // long past: never due
        ShopFixture::setSetting(QStringLiteral("Alim"), alim);
        Clock::setNow(now);
        // due() takes no arguments, so the rows, the setting and the clock must all be in place
        // before this call.
        QCOMPARE(ReservationReminder::due(), due);
    }

    void leadTime() {
        // 0 stands for the standard lead of 30 minutes; other values are taken as minutes. This
        // calculation needs no database, whereas storedAlim() below reads the setting and needs
        // the fixture.
        QCOMPARE(ReservationReminder::leadMinutes(0), 30);
        QCOMPARE(ReservationReminder::leadMinutes(45), 45);
        ShopFixture f;
        QCOMPARE(ReservationReminder::storedAlim(), 30); // the new shop's setting
    }

    // One query of seeks on the index of reserved date and time, reading nothing but the index; on a
    // server the three ranges are seeks on the lower() index of date and time.
    void reminderUsesTheIndex() {
        ShopFixture f;
        if (DatabaseFixture::onPostgres()) {
            // The plan is made for a span that reaches into the next day, 2024-05-17 14:00 to
            // 2024-05-18 14:30.
            const QStringList plan = QueryPlan::of(
                ReservationReminder::checkSql(),
                ReservationReminder::checkParameters(at("2024-05-17 14:00:00"), at("2024-05-18 14:30:00")));
            const QString text = plan.join(QLatin1Char('\n'));
            QVERIFY2(!text.contains(QStringLiteral("Seq Scan")), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("yeyak_iyeyakdue")), qPrintable(text));
            // One index condition for each of the three ranges. A lower count would mean that a
            // range is filtered row by row or has been dropped from the query.
            QCOMPARE(text.count(QStringLiteral("Index Cond: ((lower(ydate) ")), 3);
            return;
        }
        const QStringList plan = QueryPlan::of(
            ReservationReminder::checkSql(),
            ReservationReminder::checkParameters(at("2024-05-17 14:00:00"), at("2024-05-17 14:30:00")));
        QStringList searches;
        for (const QString& detail : plan) {
            // In SQLite's plan SCAN means reading a table or index from end to end, and SEARCH
            // means going to a key. Lines that are neither, such as the headings of a combined
            // query, are passed over.
            QVERIFY2(!detail.startsWith(QStringLiteral("SCAN")), qPrintable(detail));
            if (detail.startsWith(QStringLiteral("SEARCH")))
                searches << detail;
        }
        QCOMPARE(searches.size(), 3);
        // Two shapes are allowed: one date with a span of times, and a run of whole dates.
        // COVERING means that the index alone answers and the table is not read. SQLite prints >
        // and < for inclusive bounds as well, so the exact edges are left to reminder().
        for (const QString& search : searches)
            QVERIFY2(search.startsWith(
                         QStringLiteral("SEARCH Yeyak USING COVERING INDEX Yeyak_iYeyakDue (YDate=? AND "
                                        "YTime>? AND YTime<?)")) ||
                         search.startsWith(QStringLiteral(
                             "SEARCH Yeyak USING COVERING INDEX Yeyak_iYeyakDue (YDate>? AND YDate<?)")),
                     qPrintable(search));
    }

    // A shop whose reservations were kept before the index existed gets it at the next start.
    void indexMadeForAnExistingTable() {
        ShopFixture f;
        addRaw(QStringLiteral("2024-05-17"), QStringLiteral("10:45"));
        // The order matters: the data module goes first, then the index is dropped while the
        // database is still open, and then the database is closed. What follows opens the shop
        // again, with the table kept and the index gone.
        f.dm.reset();
        ShopFixture::sql(QStringLiteral("DROP INDEX Yeyak_iYeyakDue"));
        Database::close();
        DatabaseSetup setup;
        setup.create();
        // The table already exists at this point, so the missing index has to be added to it, with
        // its row in place.
        setup.upgrade();
        f.dm = TDm::create();
        // The engines ignore case in different ways, Postgres by indexing lower() of the columns
        // and SQLite by the NOCASE collation. The query must use the same form as the index, so
        // the definition is compared word for word.
        if (DatabaseFixture::onPostgres())
            QCOMPARE(
                ShopFixture::column(QStringLiteral("SELECT indexdef FROM pg_indexes WHERE indexname = "
                                                   "'yeyak_iyeyakdue'")),
                QStringList({QStringLiteral("CREATE INDEX yeyak_iyeyakdue ON public.yeyak USING btree "
                                            "(lower(ydate) NULLS FIRST, lower(ytime) NULLS FIRST, rowid)")}));
        else
            QCOMPARE(ShopFixture::column(QStringLiteral(
                         "SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = 'Yeyak'")),
                     QStringList({QStringLiteral(
                         "CREATE INDEX \"Yeyak_iYeyakDue\" ON \"Yeyak\" (\"YDate\" COLLATE NOCASE, "
                         "\"YTime\" COLLATE NOCASE)")}));
        // The reservation of 10:45 was stored before the index was dropped. It must have survived
        // the restart and be found by the reminder, at the fixture's own time of day.
        QVERIFY(ReservationReminder::due());
    }

    // The expected numbers follow the places of the names in the test below: "O'Brien" is third
    // and so 00003.
    void pickerMatchesTheTypedNameLiterally_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("part of a name") << "철" << QStringList({"00001", "00002"});
        QTest::newRow("quote") << "O'" << QStringList({"00003"});
        // % and _ are wildcards in a LIKE pattern. Taken as such, either would match all six
        // customers instead of the one whose name contains it.
        QTest::newRow("percent") << "%" << QStringList({"00004"});
        QTest::newRow("underscore") << "_" << QStringList({"00005"});
        // One backslash, written twice for C++. It is the usual escape character of LIKE, so it
        // too has to be matched as an ordinary letter of "c\d".
        QTest::newRow("backslash") << "\\" << QStringList({"00006"});
        QTest::newRow("nothing") << "없는" << QStringList();
    }
    void pickerMatchesTheTypedNameLiterally() {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        ShopFixture f;
        const char* names[] = {"김철수", "박철민", "O'Brien", "100%멍", "a_b", "c\\d"};
        // The bound has to match the number of names. Index 0 becomes customer number 00001,
        // padded to five digits.
        for (int i = 0; i < 6; ++i)
            ShopFixture::insert(QStringLiteral("Gomast"),
                                {{"Gono", QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0'))},
                                 {"Name", QString::fromUtf8(names[i])},
                                 {"Tel1", QStringLiteral("02)555-000%1").arg(i)},
                                 {"HandPhone", QStringLiteral("010-0000-000%1").arg(i)}});
        TQuery& q = CustomerPicker::find(typed);
        QStringList numbers;
        // A search without a match gives an empty query, and then the body must not run at all.
        for (q.First(); !q.IsEmpty() && !q.Eof(); q.Next())
            numbers << q.FieldByName(QStringLiteral("gono")).AsString();
        // Sorted here because this test is about which customers are found, not about their order.
        numbers.sort();
        QCOMPARE(numbers, found);
        QCOMPARE(q.FieldByName(QStringLiteral("Tel1")).DisplayLabel(), QStringLiteral("전화번호"));
    }

    void listTitle() {
        // Only month and day go into the title: 2024-05-03 becomes 0503 and 2024-05-10 becomes
        // 0510.
        QCOMPARE(ReservationReport::title(QStringLiteral("2024-05-03"), QStringLiteral("2024-05-10")),
                 QStringLiteral("(0503~0510) 일  예약자 명단"));
    }

    // The printed list read back from its PDF: title, the headings, every row and the count.
    void printedList() {
        // Reading the PDF back needs an outside program. Without it the test is reported as
        // skipped, not as passed.
        if (!PdfProbe::available())
            QSKIP("pdftotext is not installed");
        ShopFixture f;
        ReservationBook::add(
            reservation(QStringLiteral("김철수"), QStringLiteral("2024-05-03"), QStringLiteral("10:00")));
        // Has no time and a note of its own, so its line shows how an untimed reservation is
        // printed and that each row carries its own text.
        Reservation second =
            reservation(QStringLiteral("이영희"), QStringLiteral("2024-05-10"), QStringLiteral("  :  "));
        second.bigo = QStringLiteral("발톱 손질");
        ReservationBook::add(second);
        TQuery& q = ReservationBook::list(QStringLiteral("2024-05-03"), QStringLiteral("2024-05-10"));
        // The report takes its rows from the query, while the two dates are passed again for the
        // title. They must be the same as those of the list, or title and rows would disagree.
        const ReportDocument report =
            ReservationReport::build(q, QStringLiteral("2024-05-03"), QStringLiteral("2024-05-10"));
        // Removed together with the PDF when the test ends, also after a failed check.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("yeyak.pdf"));
        QVERIFY(ReportOutput::writePdf(ReportPainter(report), pdf));
        // A picture of the page for a person to look at, when NUVIK_SHOTS names a folder.
        if (const QString shots = qEnvironmentVariable("NUVIK_SHOTS");
            !shots.isEmpty() && QDir().mkpath(shots))
            QVERIFY(
                !ReportOutput::writePng(ReportPainter(report), shots + QStringLiteral("/reservation-report"))
                     .isEmpty());
        const QStringList lines = PdfProbe::text(pdf).split(u'\n');
        // The text read back has single blanks where several were printed: the title has two
        // before "예약자", here there is one. value() gives an empty text for a missing line, so a
        // page that is too short fails the comparison instead of stopping the program.
        QCOMPARE(lines.value(0), QStringLiteral("(0503~0510) 일 예약자 명단"));
        QCOMPARE(lines.value(1), QStringLiteral("고객성명 전화번호 이동전화 예약일 시간 담당자 예약 내용"));
        QCOMPARE(lines.value(2),
                 QStringLiteral("김철수 02)555-1234 010-1234-5678 2024-05-03 10:00 김미용 전체 미용"));
        // The untimed reservation is printed with its mask text, of which only the colon is left
        // after the blanks are reduced.
        QCOMPARE(lines.value(3),
                 QStringLiteral("이영희 02)555-1234 010-1234-5678 2024-05-10 : 김미용 발톱 손질"));
        // The count follows directly on the last row and matches the two reservations listed.
        QCOMPARE(lines.value(4), QStringLiteral("총 예약자 수 : 2"));
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestReservationRules)
#include "tst_ReservationRules.moc"
