/*
 * Checks the daily takings by writing bookings into a fresh shop and summing a period in two ways:
 * run leaves one row per date in Temp1, and sums returns the figures in a map keyed by date. Both
 * results are turned into the same lines of text, one per date with the amounts between bars, so
 * one expected list serves for both. The cases fix which bookings count, on which date, and under
 * which kind of payment.
 */
#include "analysis/DailySummary.h"
#include "store/Dm.h"
#include "store/Table.h"
#include "support/ShopFixture.h"

#include <QRegularExpression>
#include <QtTest>

// A booking as the test writes it: the table first, then field, value pairs.
using Booking = QVariantList;
using Bookings = QList<Booking>;

namespace {

// The order here sets the place of every amount in the compared lines, and summary, line and
// summed all follow it. The date must stay first, as they skip it with mid(1). Each name is both a
// column of Temp1 and a key of DailySummary::Sums.
const QStringList Columns{"Gdate",    "PetPay",  "SangpumPay", "SisulPay", "ClinicPay", "CrossPay",
                          "HotelPay", "CashPay", "CreditPay",  "MisuPay",  "PointPay",  "TotalPay"};

// Pairs start at index 1, after the table name. The test on i + 1 keeps a field name without a
// value at the end from reading past the list.
void book(const Booking& b) {
    QVariantMap values;
    for (int i = 1; i + 1 < b.size(); i += 2)
        values.insert(b.at(i).toString(), b.at(i + 1));
    ShopFixture::insert(b.at(0).toString(), values);
}

// Temp1 as lines "date|PetPay|...|TotalPay", empty columns empty.
QStringList summary() {
    QStringList lines;
    // Each column name is wrapped into an expression, so PetPay becomes coalesce(CAST(CAST(PetPay
    // AS INTEGER) AS TEXT), ''). The inner cast writes 60000 without decimals, and coalesce is
    // needed because joining a null with || would make the whole line null.
    const QStringList rows =
        ShopFixture::column("SELECT Gdate || '|' || " +
                            QStringList(Columns.mid(1))
                                .replaceInStrings(QRegularExpression("^(.*)$"),
                                                  "coalesce(CAST(CAST(\\1 AS INTEGER) AS TEXT), '')")
                                .join(" || '|' || ") +
                            " FROM Temp1 ORDER BY Gdate");
    for (const QString& r : rows)
        lines << r;
    return lines;
}

// The expected line of a date: the columns named, every other one empty.
QString line(const char* date, const QMap<QString, qint64>& values) {
    QStringList fields{QString::fromLatin1(date)};
    for (const QString& c : Columns.mid(1))
        fields << (values.contains(c) ? QString::number(values.value(c)) : QString());
    return fields.join('|');
}

// A negative value for points means points taken from the customer, a positive one points earned.
// The amounts are independent arguments, because a payment of an old debt has money received but
// no sale.
Booking sale(const char* date, const char* kind, double out, double in, double owed, double points = 0) {
    return {"SangpumOut", "Gono", "001",   "GDate", date,    "PayGubun", QString::fromUtf8(kind),
            "OutPay",     out,    "InPay", in,      "MiPay", owed,       "BonusPoint",
            points};
}
Booking service(const char* table, const char* date, const char* kind, double out, double in, double owed,
                double points = 0) {
    return {table,    "Gono", "001",   "GDate", date,    "PayGubun", QString::fromUtf8(kind),
            "OutPay", out,    "InPay", in,      "MiPay", owed,       "BonusPoint",
            points};
}
// What is owed is worked out as pay less received. The two dates are stored separately so that the
// cases can show which one decides the day.
Booking stay(const char* in, const char* out, const char* kind, double pay, double received) {
    return {"InoutChk", "Gono",     "001",
            "InTime",   in,         "OutTime",
            out,        "PayGubun", QString::fromUtf8(kind),
            "OutPay",   pay,        "InPay",
            received,   "MiPay",    pay - received};
}
// Pet sales keep their date in SalesDay and their price in SalesPay, unlike the other bookings, so
// they need a builder of their own.
Booking pet(const char* date, const char* kind, double pay, double received) {
    return {"Pet",      "Gono", "001",   "SalesDay", date,    "PayGubun",    QString::fromUtf8(kind),
            "SalesPay", pay,    "InPay", received,   "MiPay", pay - received};
}

// The same lines from the sums read without Temp1 (a sum of 0 shows empty, as Temp1 keeps it).
QStringList summed(const QString& from, const QString& to, int keyLength = 10) {
    QStringList lines;
    // QMap keeps its keys sorted, so the lines come out by date just as summary orders them. A key
    // length of 10 keeps the whole date, and 7 cuts it to the month, such as 2024-05.
    const QMap<QString, DailySummary::Sums> sums = DailySummary::sums(from, to, keyLength);
    for (auto it = sums.cbegin(); it != sums.cend(); ++it) {
        QStringList fields{it.key()};
        for (const QString& c : Columns.mid(1)) {
            const qint64 value = qint64(it.value().value(c));
            fields << (value ? QString::number(value) : QString());
        }
        if (fields.mid(1).join(QString()).isEmpty())
            continue; // a day with nothing but zeros has no Temp1 row
        lines << fields.join('|');
    }
    return lines;
}

} // namespace

class TestDailySummary : public QObject {
    Q_OBJECT
private slots:
    // Each line: date|PetPay|SangpumPay|SisulPay|ClinicPay|CrossPay|HotelPay|CashPay|CreditPay|MisuPay|
    //            PointPay|TotalPay, over the period 2024-05-01 .. 2024-05-31.
    void sumsEveryDate_data() {
        QTest::addColumn<Bookings>("bookings");
        QTest::addColumn<QStringList>("expected");

        // The bookings lie one day before and one day after the period, so a bound that is off by
        // a day would show up.
        QTest::newRow("empty period")
            << Bookings{sale("2024-04-30", "현금", 1000, 1000, 0), sale("2024-06-01", "현금", 1000, 1000, 0)}
            << QStringList{};
        // The stay is counted on the day of check-out, the 12th, and nothing is entered for the
        // 10th.
        QTest::newRow("card-paid hotel check-out only")
            << Bookings{stay("2024-05-10", "2024-05-12", "신용카드", 60000, 60000)}
            << QStringList{
                   line("2024-05-12", {{"HotelPay", 60000}, {"CreditPay", 60000}, {"TotalPay", 60000}})};
        // The 20,000 of grooming is missing from both SisulPay and MisuPay, leaving 10,000 +
        // 30,000 = 40,000 owed. Sales and treatments of the same payment kind do count.
        QTest::newRow("grooming left owing not counted; sale and treatment are")
            << Bookings{service("Inout", "2024-05-03", "미수금", 20000, 0, 20000),
                        sale("2024-05-03", "미수금", 10000, 0, 10000),
                        service("Clinic", "2024-05-03", "미수금", 30000, 0, 30000)}
            << QStringList{line(
                   "2024-05-03",
                   {{"SangpumPay", 10000}, {"ClinicPay", 30000}, {"MisuPay", 40000}, {"TotalPay", 40000}})};
        QTest::newRow("sale wholly from points")
            << Bookings{sale("2024-05-04", "적립금", 7000, 0, 0, -7000)}
            << QStringList{
                   line("2024-05-04", {{"SangpumPay", 7000}, {"PointPay", 7000}, {"TotalPay", 7000}})};
        QTest::newRow("grooming paid from points")
            << Bookings{service("Inout", "2024-05-04", "적립금", 15000, 0, 0, -15000)}
            << QStringList{
                   line("2024-05-04", {{"SisulPay", 15000}, {"PointPay", 15000}, {"TotalPay", 15000}})};
        // Paying out points is no turnover, so only PointPay is filled, with the sign turned to
        // positive, and TotalPay stays empty.
        QTest::newRow("payout of 5,000 points") << Bookings{sale("2024-05-05", "지급", 0, 0, 0, -5000)}
                                                << QStringList{line("2024-05-05", {{"PointPay", 5000}})};
        // Money received for an old debt raises the cash but not the sales, which were counted
        // when the debt arose. The 3,000 points earned do not appear under PointPay.
        QTest::newRow("cash payment of an amount owed")
            << Bookings{sale("2024-05-06", "현금", 0, 30000, 0, 3000)}
            << QStringList{line("2024-05-06", {{"CashPay", 30000}})};
        QTest::newRow("card payment of an amount owed counts as card")
            << Bookings{sale("2024-05-06", "카드", 0, 20000, 0, 2000)}
            << QStringList{line("2024-05-06", {{"CreditPay", 20000}})};
        // The 1,000 points taken back belong to the cash return, so PointPay stays empty. Adding
        // them would count part of the same return a second time.
        QTest::newRow("cash return with negative points counted once")
            << Bookings{sale("2024-05-07", "현금", -10000, -10000, 0, -1000)}
            << QStringList{
                   line("2024-05-07", {{"SangpumPay", -10000}, {"CashPay", -10000}, {"TotalPay", -10000}})};
        QTest::newRow("stay across the period start counts, one past the end does not")
            << Bookings{stay("2024-04-28", "2024-05-02", "현금", 90000, 90000),
                        stay("2024-05-30", "2024-06-01", "현금", 60000, 60000)}
            << QStringList{
                   line("2024-05-02", {{"HotelPay", 90000}, {"CashPay", 90000}, {"TotalPay", 90000}})};
        // The business columns add up to 612,000, and so do the payments: 450,000 in cash, 62,000
        // by card and 100,000 owed. The cash is 400,000 received for the pet plus 50,000 for the
        // Cross booking.
        QTest::newRow("every line of business on one day, part paid")
            << Bookings{pet("2024-05-08", "현금", 500000, 400000),
                        service("Inout", "2024-05-08", "신용카드", 30000, 30000, 0),
                        service("Cross", "2024-05-08", "현금", 50000, 50000, 0),
                        service("Clinic", "2024-05-08", "신용카드", 20000, 20000, 0),
                        sale("2024-05-08", "신용카드", 12000, 12000, 0),
                        sale("2024-05-09", "현금", 3000, 3000, 0)}
            << QStringList{line("2024-05-08", {{"PetPay", 500000},
                                               {"SangpumPay", 12000},
                                               {"SisulPay", 30000},
                                               {"ClinicPay", 20000},
                                               {"CrossPay", 50000},
                                               {"CashPay", 450000},
                                               {"CreditPay", 62000},
                                               {"MisuPay", 100000},
                                               {"TotalPay", 612000}}),
                           line("2024-05-09", {{"SangpumPay", 3000}, {"CashPay", 3000}, {"TotalPay", 3000}})};
        // A payment kind outside the known ones drops the booking altogether, its sale amount
        // included, so the day gets no row.
        QTest::newRow("unknown payment kind and empty date not counted")
            << Bookings{sale("2024-05-10", "기타", 5000, 5000, 0), sale("", "현금", 5000, 5000, 0)}
            << QStringList{};
    }
    void sumsEveryDate() {
        QFETCH(Bookings, bookings);
        QFETCH(QStringList, expected);
        ShopFixture shop;
        // The leftover row lies inside the period and is in no expected list, so the case fails
        // unless run clears Temp1 first.
        ShopFixture::sql("INSERT INTO Temp1 (Gdate, TotalPay) VALUES ('2024-05-20', 999)"); // last run's
        for (const Booking& b : bookings)
            book(b);
        QList<int> steps;
        DailySummary::run("2024-05-01", "2024-05-31", [&](int step) { steps << step; });
        QCOMPARE(summary(), expected);
        // The home's and the closing slip's sums are the same rules, read without Temp1.
        QCOMPARE(summed("2024-05-01", "2024-05-31"), expected);
        // The progress callback must receive every step from 0 to Steps once and in rising order,
        // so a gauge with that maximum starts empty and ends full, whatever the bookings.
        QList<int> gauge;
        for (int k = 0; k <= DailySummary::Steps; ++k)
            gauge << k;
        QCOMPARE(steps, gauge);
    }

    // Days add up across the steps into one row each, and a summary of one day equals that day's row.
    void periodsAgree() {
        ShopFixture shop;
        for (const Booking& b :
             {sale("2024-05-01", "현금", 1000, 1000, 0), sale("2024-05-02", "신용카드", 2000, 2000, 0),
              service("Clinic", "2024-05-02", "현금", 3000, 2000, 1000)})
            book(b);
        DailySummary::run("2024-05-01", "2024-05-31");
        const QStringList month = summary();
        // Only the second day may remain, so this run must also remove the row of 1 May left by
        // the first. The month's list is taken beforehand because Temp1 is overwritten.
        DailySummary::run("2024-05-02", "2024-05-02");
        QCOMPARE(summary(), QStringList{month.at(1)});
        // By month: the month's one line adds up its days.
        QCOMPARE(summed("2024-05-01", "2024-05-31", 7), QStringList{line("2024-05", {{"SangpumPay", 3000},
                                                                                     {"ClinicPay", 3000},
                                                                                     {"CashPay", 3000},
                                                                                     {"CreditPay", 2000},
                                                                                     {"MisuPay", 1000},
                                                                                     {"TotalPay", 6000}})});
        QCOMPARE(month.at(1), line("2024-05-02", {{"SangpumPay", 2000},
                                                  {"ClinicPay", 3000},
                                                  {"CashPay", 2000},
                                                  {"CreditPay", 2000},
                                                  {"MisuPay", 1000},
                                                  {"TotalPay", 5000}}));
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestDailySummary)
#include "tst_DailySummary.moc"
