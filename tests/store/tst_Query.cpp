/*
 * Exercises TQuery against a real database, from binding parameters and typing result columns to
 * reading large results and running statements that return no rows. Each test gets a fresh
 * DatabaseFixture, usually fills Sangpum through addProducts, then sets a text, gives its
 * parameters values, opens the query and checks it through the data set calls. The expected
 * numbers follow from the formulas in addProducts, so changing those formulas changes results
 * throughout. keptResults looks at the engine's own catalogue to tell whether an open query holds
 * its result there or in memory.
 */
#include "store/Catalogue.h"
#include "store/Query.h"
#include "store/StoreError.h"
#include "store/Table.h"
#include "store/TransactionGuard.h"
#include "support/DatabaseFixture.h"

#include <QtTest>

class TestQuery : public QObject {
    Q_OBJECT
    std::unique_ptr<DatabaseFixture> m_store;

    // Product i gets values computed from i: product 2 has barcode 88000002, OutPay 200, Jaego 2
    // and prnstatus 0. Jaego wraps at 7, so product 7 has 0 in stock.
    static void addProducts(int count) {
        // One transaction covers all the inserts, and it has to be committed before returning: a
        // guard that goes out of scope uncommitted rolls the rows back. It also has to be over
        // before a test opens a query, because an open transaction changes how large results are
        // kept.
        TransactionGuard guard;
        for (int i = 1; i <= count; ++i)
            DatabaseFixture::sql(
                QStringLiteral(
                    "INSERT INTO Sangpum (SangpumCode, BarCode, SangPumName, OutPay, Jaego, prnstatus) "
                    "VALUES (?, ?, ?, ?, ?, ?)"),
                {i, QStringLiteral("88%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("상품%1").arg(i),
                 i * 100.0, i % 7, i % 2});
        guard.commit();
    }
    // Results the engine keeps for open queries: SQLite's temporary tables, the server's cursors and
    // temporary tables. The counter's scratch copies of stored tables are left out.
    static int keptResults() {
        // Temporary tables are matched by name against stored ones, so a scratch copy sharing its
        // name with a stored table is not counted. Only cursors whose name begins with nuvik count
        // on the server.
        return DatabaseFixture::scalar(
                   DatabaseFixture::onPostgres()
                       ? QStringLiteral(
                             "SELECT (SELECT count(*) FROM pg_cursors WHERE name LIKE 'nuvik%') + "
                             "(SELECT count(*) FROM pg_class t WHERE relpersistence = 't' AND relkind = "
                             "'r' AND NOT EXISTS (SELECT 1 FROM pg_class s WHERE s.relname = t.relname "
                             "AND s.relpersistence <> 't'))")
                       : QStringLiteral(
                             "SELECT count(*) FROM sqlite_temp_master WHERE type = 'table' AND name "
                             "NOT IN (SELECT name FROM sqlite_master)"))
            .toInt();
    }
    static QStringList fieldNames(TDataSet& data) {
        QStringList names;
        for (int i = 0; i < data.FieldCount(); ++i)
            names << data.Fields(i).FieldName();
        return names;
    }

private slots:
    void init() { m_store = std::make_unique<DatabaseFixture>(); }
    // Releasing the fixture here matters because init builds the new one before the assignment
    // would destroy the old, and two would otherwise exist at once.
    void cleanup() { m_store.reset(); }

    void parametersAreBoundNeverSpliced() {
        addProducts(3);
        TQuery q;
        q.SetSQL(QStringLiteral("SELECT * FROM Sangpum WHERE SangPumName = :name OR SangpumCode = :Code"));
        QCOMPARE(q.ParamNames(), QStringList({"name", "Code"}));
        // Spliced into the text, this value would make the condition true for all 3 products;
        // bound, it is just a name nobody has, so only the code matches. The lookup ignores case:
        // NAME finds :name, and code below finds :Code.
        q.ParamByName(QStringLiteral("NAME")).SetAsString(QStringLiteral("x' OR '1'='1"));
        QVERIFY_THROWS_EXCEPTION(StoreError, q.Open()); // :Code has no value yet
        // A failed Open leaves the query closed, so the missing value can be given and Open called
        // again.
        QVERIFY(!q.Active());
        q.ParamByName(QStringLiteral("code")).SetAsInteger(2);
        q.Open();
        QCOMPARE(q.RecordCount(), 1);
        QCOMPARE(q.FieldByName(QStringLiteral("SangpumCode")).AsInteger(), 2);
        QVERIFY_THROWS_EXCEPTION(StoreError, q.ParamByName(QStringLiteral("other")));
        // A new text closes the query and keeps the values of parameters it still has.
        q.SetSQL(
            QStringLiteral("SELECT count(*) AS n FROM Sangpum WHERE SangpumCode >= :code AND ':not' <> ''"));
        QVERIFY(!q.Active());
        // The quoted ':not' is a string literal and does not become a parameter. The name is now
        // spelled as in the new text, while the value 2 set earlier remains, so codes 2 and 3 are
        // counted.
        QCOMPARE(q.ParamNames(), QStringList({"code"}));
        q.Open();
        QCOMPARE(q.FieldByName(QStringLiteral("n")).AsInteger(), 2);
    }

    void resultColumnsKeepRealTypes() {
        addProducts(2);
        TQuery q;
        q.SetSQL(QStringLiteral(
            "SELECT SangpumCode, SangPumName, OutPay, prnstatus, OutPay * Jaego AS Worth, "
            "count(*) OVER () AS Cnt, 'x' || SangPumName AS Label FROM Sangpum ORDER BY SangpumCode"));
        q.Open();
        QCOMPARE(q.FieldByName(QStringLiteral("SangpumCode")).DataType(), FieldType::Integer);
        QCOMPARE(q.FieldByName(QStringLiteral("SangPumName")).DataType(), FieldType::Text);
        // The size comes through from the stored column's declaration, not from the length of the
        // names in the result.
        QCOMPARE(q.FieldByName(QStringLiteral("SangPumName")).Size(), 40);
        QCOMPARE(q.FieldByName(QStringLiteral("OutPay")).DataType(), FieldType::Float);
        QCOMPARE(q.FieldByName(QStringLiteral("prnstatus")).DataType(), FieldType::Boolean);
        QCOMPARE(q.FieldByName(QStringLiteral("Worth")).DataType(), FieldType::Float);
        QCOMPARE(q.FieldByName(QStringLiteral("Cnt")).DataType(), FieldType::Integer);
        QCOMPARE(q.FieldByName(QStringLiteral("Label")).DataType(), FieldType::Text);
        QCOMPARE(q.FieldByName(QStringLiteral("prnstatus")).AsBoolean(), true);
        q.Next();
        // Row 2 has OutPay 200 and Jaego 2, hence 400.
        QCOMPARE(q.FieldByName(QStringLiteral("Worth")).AsFloat(), 400.0);
        QCOMPARE(q.FieldByName(QStringLiteral("prnstatus")).AsString(), QStringLiteral("False"));
        // A query's result is read-only: both ways of starting a change throw.
        QVERIFY_THROWS_EXCEPTION(StoreError, q.Edit());
        QVERIFY_THROWS_EXCEPTION(StoreError, q.Append());
    }

    void largeResultsAreReadInWindows() {
        addProducts(1000);
        TQuery q;
        q.SetSQL(QStringLiteral(
            "SELECT SangpumCode, OutPay FROM Sangpum WHERE SangpumCode > :from ORDER BY SangpumCode DESC"));
        q.ParamByName(QStringLiteral("from")).SetAsInteger(10);
        q.Open();
        // Exactly one result is held by the engine while the query is open; Close must release it,
        // as the last check shows.
        QCOMPARE(keptResults(), 1);
        QCOMPARE(q.RecordCount(), 990);
        QCOMPARE(q.FieldByName(QStringLiteral("SangpumCode")).AsInteger(), 1000);
        double sum = 0;
        int rows = 0;
        for (q.First(); !q.Eof(); q.Next()) {
            sum += q.FieldByName(QStringLiteral("OutPay")).AsFloat();
            ++rows;
        }
        QCOMPARE(rows, 990);
        // The filter drops codes 1 to 10, whose sum is 55, from the sum of 1 to 1000.
        QCOMPARE(sum, 100.0 * (1000 * 1001 / 2 - 55));
        // Running off the end sets Eof but leaves the position on the last row, code 11.
        QCOMPARE(q.RecNo(), 990);
        QCOMPARE(q.FieldByName(QStringLiteral("SangpumCode")).AsInteger(), 11);
        q.SetRecNo(300);
        // Codes descend from 1000, so record n holds code 1001 - n: record 300 is 701.
        QCOMPARE(q.FieldByName(QStringLiteral("SangpumCode")).AsInteger(), 701);
        QCOMPARE(q.MoveBy(-299), -299);
        // Arriving at record 1 does not set Bof; only trying to move before it does.
        QVERIFY(!q.Bof());
        q.Prior();
        QVERIFY(q.Bof());
        // fetchRows counts from 0 while RecNo counts from 1: offset 500 is record 501, code 500. A
        // row's id is its offset, so the third row has 502.
        const QList<DataRow> page = q.fetchRows(500, 3, nullptr);
        QCOMPARE(page.size(), 3);
        QCOMPARE(page.at(0).values.at(0).toInt(), 500);
        QCOMPARE(page.at(2).id, 502);
        // The result is what Open saw; a refresh runs the query again.
        DatabaseFixture::sql(QStringLiteral("DELETE FROM Sangpum WHERE SangpumCode > 500"));
        QCOMPARE(q.RecordCount(), 990);
        q.Refresh();
        QCOMPARE(q.RecordCount(), 490);
        q.Close();
        QCOMPARE(keptResults(), 0);
    }

    void largeResultInsideATransactionStaysInMemory() {
        addProducts(600);
        // Nothing is written under this guard, so leaving it uncommitted loses nothing; the
        // products were committed earlier. The query is declared after it and is therefore
        // destroyed first.
        TransactionGuard guard;
        TQuery q;
        q.SetSQL(QStringLiteral("SELECT SangpumCode FROM Sangpum ORDER BY SangpumCode"));
        q.Open();
        QCOMPARE(keptResults(), 0);
        QCOMPARE(q.RecordCount(), 600);
        q.Last();
        QCOMPARE(q.FieldByName(QStringLiteral("SangpumCode")).AsInteger(), 600);
    }

    void execSqlRunsStatementsAndCountsRows() {
        addProducts(10);
        TQuery q;
        q.SetSQL(QStringLiteral("UPDATE Sangpum SET Jaego = Jaego + :n WHERE SangpumCode <= :last;\n"
                                "DELETE FROM Sangpum WHERE SangpumCode > :last;"));
        q.ParamByName(QStringLiteral("n")).SetAsInteger(5);
        q.ParamByName(QStringLiteral("last")).SetAsInteger(4);
        // The count adds up both statements, 4 rows updated and 6 deleted, and the single value of
        // :last serves both. The stock left is 1 + 2 + 3 + 4 plus 5 for each of the 4 rows, 30.
        QCOMPARE(q.ExecSQL(), 4 + 6);
        QCOMPARE(DatabaseFixture::scalar(QStringLiteral("SELECT sum(Jaego) FROM Sangpum")).toInt(),
                 1 + 2 + 3 + 4 + 20);
        q.SetSQL(QStringLiteral("DROP TABLE IF EXISTS \"Temp\""));
        q.ExecSQL();
        q.SetSQL(QStringLiteral(
            "CREATE TABLE \"Temp\" (Code DECIMAL(4,0), Sangho VARCHAR(20), Ip DECIMAL(7,0) DEFAULT 0, "
            "bp DECIMAL(7,0) DEFAULT 0, PRIMARY KEY (Code))"));
        q.ExecSQL();
        q.SetSQL(QStringLiteral("INSERT INTO \"Temp\" (Code, Sangho) VALUES (7, 'x')"));
        QCOMPARE(q.ExecSQL(), 1);
        q.SetSQL(QStringLiteral("SELECT * FROM \"Temp\""));
        q.Open();
        // A DECIMAL column is reported as Float even with no decimal places.
        QCOMPARE(q.FieldByName(QStringLiteral("Ip")).DataType(), FieldType::Float);
        QCOMPARE(q.FieldByName(QStringLiteral("Sangho")).DataType(), FieldType::Text);
        q.SetSQL(QStringLiteral("SELECT nothing FROM Sangpum"));
        // SetSQL accepts the unknown column; the error appears when the text is run.
        QVERIFY_THROWS_EXCEPTION(StoreError, q.Open());
    }

    // "SELECT *" gives the table's own fields on both engines: the row number a server's table keeps as a
    // column of its own is no field, in a small result, a large one read in windows and a join alike; a
    // select list that names rowid gets it once.
    void selectStarGivesTheTablesFieldsOnly_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("extra"); // fields before the table's own
        QTest::newRow("small") << "SELECT * FROM Sangpum WHERE SangpumCode <= 5" << 5 << QStringList();
        QTest::newRow("large") << "SELECT * FROM Sangpum ORDER BY SangpumCode" << 600 << QStringList();
        // This text is a marker, not SQL: the test replaces it with a plain select and turns
        // windowing on explicitly.
        QTest::newRow("windowed") << "windowed" << 600 << QStringList();
        QTest::newRow("rowid named") << "SELECT rowid, * FROM Sangpum ORDER BY rowid" << 600
                                     << QStringList({"rowid"});
        QTest::newRow("join") << "SELECT s.*, b.* FROM Sangpum s JOIN Sangpum b ON b.SangpumCode = "
                                 "s.SangpumCode + 1 WHERE s.SangpumCode = 1"
                              << 1 << QStringList();
    }
    void selectStarGivesTheTablesFieldsOnly() {
        QFETCH(QString, sql);
        QFETCH(int, rows);
        QFETCH(QStringList, extra);
        addProducts(600);
        QStringList own;
        for (const FieldDef& f : Catalogue::table(QStringLiteral("Sangpum"))->fields)
            own << f.name;
        TQuery q;
        if (sql == QLatin1String("windowed")) {
            q.SetSQL(QStringLiteral("SELECT * FROM Sangpum ORDER BY SangpumCode"));
            q.SetWindowed(true);
        } else {
            q.SetSQL(sql);
        }
        q.Open();
        QCOMPARE(q.RecordCount(), rows);
        QStringList expected = extra + own;
        if (sql.contains(QLatin1String("JOIN")))
            expected << own;
        // Order, spelling and repeats all count here: the join must list the table's fields twice
        // under the same names.
        QCOMPARE(fieldNames(q), expected);
        // Every window has a value for each field and none more, the last one included.
        const QList<DataRow> last = q.fetchRows(rows - 1, 1, nullptr);
        QCOMPARE(last.size(), 1);
        QCOMPARE(last.at(0).values.size(), expected.size());
        // Fields named ahead of the star shift the table's own, so with rowid first the code sits
        // one place further right. In the join this index falls in the first half, the row of s
        // with code 1.
        const int code = int(extra.size() + own.indexOf(QStringLiteral("SangpumCode")));
        QCOMPARE(last.at(0).values.at(code).toInt(), sql.contains(QLatin1String("JOIN")) ? 1 : rows);
        // With repeated names FieldByName takes the first, so the join gives product 1's name from
        // s, not product 2's from b.
        q.Last();
        QCOMPARE(q.FieldByName(QStringLiteral("SangPumName")).AsString(),
                 QStringLiteral("상품%1").arg(sql.contains(QLatin1String("JOIN")) ? 1 : rows));
        if (!extra.isEmpty())
            QCOMPARE(q.FieldByName(QStringLiteral("rowid")).AsInteger(), rows);
    }

    void emptyResult() {
        TQuery q;
        q.SetSQL(QStringLiteral("SELECT * FROM Gomast"));
        q.Open();
        QVERIFY(q.Active());
        QVERIFY(q.IsEmpty());
        QVERIFY(q.Eof());
        QCOMPARE(q.RecordCount(), 0);
        // The fields are known even without rows, and reading one then gives an empty string
        // instead of throwing.
        QCOMPARE(q.FieldCount(), Catalogue::table(QStringLiteral("Gomast"))->fields.size());
        QCOMPARE(q.FieldByName(QStringLiteral("Name")).AsString(), QString());
        // A text holding only a comment has no statement to open, so Open throws and the query
        // stays closed.
        q.SetSQL(QStringLiteral("  -- nothing to run\n"));
        QVERIFY_THROWS_EXCEPTION(StoreError, q.Open());
        QVERIFY(!q.Active());
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestQuery)
#include "tst_Query.moc"
