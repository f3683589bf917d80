/*
 * Runs analysis statements against a small shop and compares the rows that come back. Typed
 * conditions go through AnalyzeQuery::condition, build joins them with the period and the sort
 * into a statement with its binds, and open puts that statement on the query object shared through
 * TDm. Bad fields or bounds must end in a Refusal before a statement is opened. The last test
 * fills in a thousand sales to check that a large result is counted and paged instead of copied,
 * and that the shared query then returns to plain use.
 */
#include "AnalysisShop.h"
#include "analysis/AnalyzeQuery.h"
#include "platform/Refusal.h"
#include "store/Dm.h"
#include "store/Query.h"

#include <QtTest>

using Conditions = QList<QStringList>; // field, from, to as typed

namespace {

// Every value of one column of the opened result, in its order.
QStringList columnOf(TQuery* q, const QString& field) {
    QStringList values;
    // First rewinds the query, so the column can be read whatever row an earlier read stopped at.
    // An empty result is at Eof at once and gives an empty list.
    for (q->First(); !q->Eof(); q->Next())
        values << q->FieldByName(field).AsString();
    return values;
}

// Takes the path of a typed search: each triple of field, from and to becomes a condition checked
// against the data set, then build and open follow. An empty sort stands for the data set's own
// sortField. The result stays open on the shared QrAnalyze, so the next open replaces it.
QStringList run(int set, const QString& from, const QString& to, const Conditions& typed, const QString& sort,
                bool descending, const QString& shown) {
    const AnalyzeDataSet& data = *AnalyzeDataSet::at(set);
    QList<AnalyzeCondition> conditions;
    for (const QStringList& c : typed)
        conditions << AnalyzeQuery::condition(data, c.at(0), c.at(1), c.at(2));
    TQuery* q = TDm::instance()->QrAnalyze;
    AnalyzeQuery::open(q, AnalyzeQuery::build(data, from, to, conditions,
                                              sort.isEmpty() ? data.sortField : sort, descending));
    return columnOf(q, shown);
}

} // namespace

class TestAnalyzeQuery : public QObject {
    Q_OBJECT
private slots:
    // The set column is the number handed to AnalyzeDataSet::at: 7 for sales, 3 for low stock, 1
    // for products, 0 for customers and 8 for hotel stays. Sets 0, 1 and 3 are run with an empty
    // period. The order of the expected names matters, because the lists are compared element by
    // element.
    void selectsTheRows_data() {
        QTest::addColumn<int>("set");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<Conditions>("conditions");
        QTest::addColumn<QString>("sort");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("expected");

        const QString all0 = QStringLiteral("2023-01-01"), all1 = QStringLiteral("2024-12-31");
        QTest::newRow("sales of a period, by date") << 7 << "2024-01-01"
                                                    << "2024-03-31" << Conditions{} << "" << false
                                                    << "SangpumName" << QStringList{"사료", "간식", "장난감"};
        // The first and the last sale expected here lie at the ends of the period, so a strict
        // comparison at either end would lose one.
        QTest::newRow("both period ends inclusive") << 7 << "2024-03-10"
                                                    << "2024-04-01" << Conditions{} << "" << false
                                                    << "SangpumName" << QStringList{"간식", "장난감", "샴푸"};
        QTest::newRow("from after to: nothing")
            << 7 << "2024-04-01"
            << "2024-01-01" << Conditions{} << "" << false << "SangpumName" << QStringList{};
        QTest::newRow("amount range") << 7 << all0 << all1 << Conditions{{"OutPay", "5000", "12000"}} << ""
                                      << false << "SangpumName" << QStringList{"목줄", "사료", "샴푸"};
        QTest::newRow("amount typed with separators")
            << 7 << all0 << all1 << Conditions{{"OutPay", "5,000", "12,000"}} << "" << false << "SangpumName"
            << QStringList{"목줄", "사료", "샴푸"};
        // As text, "5000" sorts before "900", so a text comparison would drop amounts between
        // 1,000 and 8,999. All three expected sales need the bounds 900 and 9000 taken as numbers.
        QTest::newRow("amounts compare as numbers, not text")
            << 7 << all0 << all1 << Conditions{{"OutPay", "900", "9000"}} << "" << false << "SangpumName"
            << QStringList{"목줄", "간식", "샴푸"};
        QTest::newRow("date range compares as text")
            << 7 << all0 << all1 << Conditions{{"GDate", "2024-03-01", "2024-03-31"}} << "" << false
            << "SangpumName" << QStringList{"간식", "장난감"};
        // The range is wide enough to let every sale of the shop through, which leaves only the
        // sort to decide the order. The dearest comes first, where the default sort would go by
        // date.
        QTest::newRow("sorted on the amount, descending")
            << 7 << all0 << all1 << Conditions{{"OutPay", "1000", "100000"}} << "OutPay" << true
            << "SangpumName" << QStringList{"장난감", "사료", "샴푸", "목줄", "간식"};
        // The condition on Gono has equal bounds, which is how an exact match is expressed. The
        // sort is on a third field, so neither condition can be mistaken for part of the ordering.
        QTest::newRow("conditions kept after a sort")
            << 7 << all0 << all1 << Conditions{{"Gono", "001", "001"}, {"OutPay", "6000", "20000"}}
            << "SangpumName" << false << "SangpumName" << QStringList{"사료", "샴푸"};
        // The ranges 1000 to 10000 and 6000 to 40000 overlap only from 6000 to 10000. If the
        // second condition replaced the first, or the two were joined with OR, more than this one
        // sale would appear.
        QTest::newRow("two conditions on one field narrow together")
            << 7 << all0 << all1 << Conditions{{"OutPay", "1000", "10000"}, {"OutPay", "6000", "40000"}} << ""
            << false << "SangpumName" << QStringList{"샴푸"};
        QTest::newRow("low stock") << 3 << ""
                                   << "" << Conditions{} << "" << false << "SangPumName"
                                   << QStringList{"사료", "장난감"};
        QTest::newRow("low stock narrowed by a condition")
            << 3 << ""
            << "" << Conditions{{"OutPay", "20,000", "40,000"}} << "" << false << "SangPumName"
            << QStringList{"장난감"};
        QTest::newRow("all products by code, descending")
            << 1 << ""
            << "" << Conditions{} << "SangpumCode" << true << "SangPumName"
            << QStringList{"장난감", "간식", "사료"};
        // The apostrophe would end a string literal if the bound were pasted into the SQL. Finding
        // customer 004 shows that it reaches the engine as a value.
        QTest::newRow("customers: a quote in a bound matched literally")
            << 0 << ""
            << "" << Conditions{{"Name", "O'Brien", "O'Brien"}} << "" << false << "Gono"
            << QStringList{"004"};
        QTest::newRow("customers: SQL in a bound is only text")
            << 0 << ""
            << "" << Conditions{{"Name", "' OR 1=1 --", "' OR 1=1 --"}} << "" << false << "Gono"
            << QStringList{};
        // Both the condition and the sort name the field in a case of their own, "outpay" and
        // "OUTPAY", so field names have to be matched without regard to case. The bounds also
        // carry separators up to the million.
        QTest::newRow("customers by sales, a field named in other letter case")
            << 0 << ""
            << "" << Conditions{{"outpay", "2,500", "1,200,000"}} << "OUTPAY" << true << "Gono"
            << QStringList{"003", "001", "002"};
        QTest::newRow("hotel stays by check-in date")
            << 8 << "2024-03-01"
            << "2024-03-31" << Conditions{} << "" << false << "PetName" << QStringList{"보리"};
    }
    void selectsTheRows() {
        QFETCH(int, set);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(Conditions, conditions);
        QFETCH(QString, sort);
        QFETCH(bool, descending);
        QFETCH(QString, shown);
        QFETCH(QStringList, expected);
        // The fixture has to exist before run, which reaches the store through TDm::instance, and
        // it must outlive the comparison.
        AnalysisShop shop;
        QCOMPARE(run(set, from, to, conditions, sort, descending, shown), expected);
    }

    // Each row spoils one input and keeps the others usable, so a refusal can only come from the
    // part named in the row. For the condition rows the sort is a valid field of the same data
    // set.
    void refusesFieldsAndBoundsItCannotUse_data() {
        QTest::addColumn<int>("set");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("sort");

        QTest::newRow("field with SQL") << 0 << "Name = '' OR 1=1 --"
                                        << "a"
                                        << "b"
                                        << "Gono";
        QTest::newRow("quoted field") << 0 << "\"Name\""
                                      << "a"
                                      << "b"
                                      << "Gono";
        QTest::newRow("field of another table") << 7 << "Handphone"
                                                << "a"
                                                << "b"
                                                << "Gdate";
        QTest::newRow("empty field") << 7 << ""
                                     << "a"
                                     << "b"
                                     << "Gdate";
        QTest::newRow("amount that is no number") << 7 << "OutPay"
                                                  << "abc"
                                                  << "100"
                                                  << "Gdate";
        // The lower bound is a good number here, so this row fails unless the upper bound is
        // checked as well.
        QTest::newRow("amount with SQL") << 7 << "OutPay"
                                         << "1"
                                         << "1 OR 1=1"
                                         << "Gdate";
        // Sort fields go into the ORDER BY text and cannot be bound as values, so build has to
        // match them against the data set's fields.
        QTest::newRow("sort with SQL") << 7 << "OutPay"
                                       << "1"
                                       << "2"
                                       << "Gdate; DROP TABLE Gomast";
        QTest::newRow("sort on a field of another table") << 0 << "Name"
                                                          << "a"
                                                          << "b"
                                                          << "GDate";
    }
    void refusesFieldsAndBoundsItCannotUse() {
        QFETCH(int, set);
        QFETCH(QString, field);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, sort);
        AnalysisShop shop;
        const AnalyzeDataSet& data = *AnalyzeDataSet::at(set);
        bool refused = false;
        // The refusal may come from condition, for the field or a bound, or from build, for the
        // sort. Both calls stand inside the try so that either one counts. An empty message counts
        // as a failure, since the user would be told nothing.
        try {
            AnalyzeQuery::build(data, "2023-01-01", "2024-12-31",
                                {AnalyzeQuery::condition(data, field, from, to)}, sort, false);
        } catch (const Refusal& e) {
            refused = !e.message().isEmpty();
        }
        QVERIFY(refused);
        // Gomast must still hold its four rows, whatever SQL the refused input carried.
        QCOMPARE(ShopFixture::scalar("SELECT count(*) FROM Gomast").toInt(), 4);
    }

    void refusesAnEleventhCondition() {
        AnalysisShop shop;
        const AnalyzeDataSet& sales = *AnalyzeDataSet::at(7);
        QList<AnalyzeCondition> conditions;
        // The same condition is added each time on purpose: repeats are neither merged nor
        // dropped, so they use up the limit like different ones.
        for (int i = 0; i < AnalyzeQuery::MaxConditions; ++i)
            conditions << AnalyzeQuery::condition(sales, "OutPay", "0", "100000");
        // A full set is still accepted. Two binds belong to the period and two to each condition,
        // so ten conditions, for example, would give 22.
        QCOMPARE(
            AnalyzeQuery::build(sales, "2023-01-01", "2024-12-31", conditions, "GDate", false).binds.size(),
            2 + 2 * AnalyzeQuery::MaxConditions);
        conditions << conditions.first();
        QVERIFY_THROWS_EXCEPTION(
            Refusal, AnalyzeQuery::build(sales, "2023-01-01", "2024-12-31", conditions, "GDate", false));
    }

    // A result far larger than one window is neither copied nor read whole: a count and pages.
    void largeResultIsReadInWindowsInOrder() {
        ShopFixture shop;
        // Zero-padded numbers are written differently by each engine.
        const QString customer =
            ShopFixture::onPostgres() ? "lpad((i % 7)::text, 5, '0')" : "printf('%05d', i % 7)";
        // The month runs from 1 to 12 and the day from 1 to 28, so every date exists in any month
        // and lies in 2024. For i = 1000 the remainders are 4 and 20, giving 2024-05-21.
        const QString date =
            ShopFixture::onPostgres()
                ? "'2024-' || lpad((1 + i % 12)::text, 2, '0') || '-' || lpad((1 + i % 28)::text, 2, '0')"
                : "printf('2024-%02d-%02d', 1 + i % 12, 1 + i % 28)";
        // OutPay takes only the 37 values from 0 to 36 over 1000 rows, so each amount is shared by
        // many sales. That makes the order of ties matter when pages are read separately.
        ShopFixture::sql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                         "INSERT INTO SangpumOut (Gono, GDate, SangpumName, OutPay) "
                         "SELECT " +
                         customer + ", " + date + ", 'item' || i, i % 37 FROM n");
        const AnalyzeDataSet& sales = *AnalyzeDataSet::at(7);
        TQuery* q = TDm::instance()->QrAnalyze;
        AnalyzeQuery::open(q, AnalyzeQuery::build(sales, "2024-01-01", "2024-12-31", {}, "OutPay", true));
        QCOMPARE(q->RecordCount(), 1000);
        // Nothing among the temporary tables but the counter's own scratch copies of stored tables.
        const char* otherTemporaries =
            ShopFixture::onPostgres()
                ? "SELECT count(*) FROM pg_class WHERE relkind = 'r' AND relpersistence = 't' AND "
                  "pg_table_is_visible(oid) AND relname NOT IN (SELECT relname FROM pg_class WHERE relkind = "
                  "'r' "
                  "AND relpersistence <> 't')"
                : "SELECT count(*) FROM sqlite_temp_master WHERE type = 'table' AND name NOT IN (SELECT name "
                  "FROM "
                  "sqlite_master)";
        // This comes after RecordCount, so that a copy made for counting would be noticed too.
        QCOMPARE(ShopFixture::scalar(otherTemporaries).toInt(), 0);
        // Ties on OutPay are settled by rowid in the same direction as the sort. Without a fixed
        // second key, two windows could repeat or skip rows of equal amount.
        const QStringList expected =
            ShopFixture::column("SELECT SangpumName FROM SangpumOut ORDER BY OutPay DESC, rowid DESC");
        QCOMPARE(columnOf(q, "SangpumName"), expected);
        // a window far down, as a grid scrolled there asks for it
        const QList<DataRow> rows = q->fetchRows(900, 50, nullptr);
        // Offset 900 counts from zero, so the window covers the expected entries 900 to 949.
        // columnOf has already left the cursor at the end, so the window must not depend on the
        // current row.
        QCOMPARE(rows.size(), 50);
        QCOMPARE(rows.first().values.at(q->FieldByName("SangpumName").Index()).toString(), expected.at(900));
        QCOMPARE(rows.last().values.at(q->FieldByName("SangpumName").Index()).toString(), expected.at(949));
        // The next user of the shared query object gets a plain one again.
        q->SetSQL("SELECT * FROM SangpumOut LIMIT 3");
        // SetSQL has to clear the windowed state that open set up, or the three-row statement
        // would be read under the former result's rules.
        QVERIFY(!q->Windowed());
        q->Open();
        QCOMPARE(q->RecordCount(), 3);
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestAnalyzeQuery)
#include "tst_AnalyzeQuery.moc"
