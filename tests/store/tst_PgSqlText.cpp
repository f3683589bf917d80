/*
 * Checks the text work that turns the program's SQL into what PostgreSQL accepts: translating a
 * statement, splitting a script into statements and telling utility statements from queries.
 * Translation renumbers parameter marks as $n, lower-cases quoted names and turns LIKE into ILIKE,
 * while texts in single quotes and comments must come through unchanged. Everything works on
 * strings alone, so no database is needed.
 */
#include "store/PgSqlText.h"

#include <QtTest>

// The program's SQL as the server reads it: only spelling changes, never what quoted text says.
class TestPgSqlText : public QObject {
    Q_OBJECT
private slots:
    // The names column holds one entry for each parameter number, not for each mark; a parameter
    // without a name has an empty entry.
    void translates_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("positional marks") << "SELECT a FROM t WHERE b = ? AND c > ?"
                                          << "SELECT a FROM t WHERE b = $1 AND c > $2" << QStringList{"", ""};
        // Explicit numbers are kept, so the three marks use only $2 and $1 and yield two entries.
        QTest::newRow("numbered marks") << "SELECT 1 WHERE x = ?2 OR y = ?1 OR z = ?2"
                                        << "SELECT 1 WHERE x = $2 OR y = $1 OR z = $2" << QStringList{"", ""};
        // Names match regardless of letter case: :D1 reuses $1, and the list keeps the spelling
        // met first.
        QTest::newRow("named marks share a number")
            << "SELECT * FROM Account WHERE GDate BETWEEN :d1 AND :d2 OR GDate = :D1"
            << "SELECT * FROM Account WHERE GDate BETWEEN $1 AND $2 OR GDate = $1"
            << QStringList{":d1", ":d2"};
        // PostgreSQL lower-cases unquoted names, so quoted ones must be lowered too to mean the
        // same column. The double quotes around Q belong to the text and stay.
        QTest::newRow("quoted names fold, texts stay")
            << "SELECT \"Gono\" FROM \"Gomast\" WHERE \"Name\" = 'Kim ? :x \"Q\"'"
            << "SELECT \"gono\" FROM \"gomast\" WHERE \"name\" = 'Kim ? :x \"Q\"'" << QStringList{};
        QTest::newRow("doubled quotes inside a text") << "SELECT 'it''s ?' , ?"
                                                      << "SELECT 'it''s ?' , $1" << QStringList{""};
        // PostgreSQL treats quoted collation names as case-sensitive, so "C" must not be lowered
        // like "Name".
        QTest::newRow("a collation keeps its case") << "TEXT COLLATE \"C\", \"Name\""
                                                    << "TEXT COLLATE \"C\", \"name\"" << QStringList{};
        QTest::newRow("like ignores letter case")
            << "WHERE Name LIKE ? ESCAPE '\\' AND x NOT like 'a%'"
            << "WHERE Name ILIKE $1 ESCAPE '\\' AND x NOT ILIKE 'a%'" << QStringList{""};
        // The double colon is a cast, so regclass is no parameter. Marks inside both kinds of
        // comment are skipped, which leaves :yes with number 2.
        QTest::newRow("casts and comments")
            << "SELECT ?::regclass -- why ?\n/* :no */ , :yes"
            << "SELECT $1::regclass -- why ?\n/* :no */ , $2" << QStringList{"", ":yes"};
        // Only the whole word LIKE may change, not names that contain it.
        QTest::newRow("names with a like inside") << "SELECT likes, unlike FROM t"
                                                  << "SELECT likes, unlike FROM t" << QStringList{};
    }
    void translates() {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        QFETCH(QStringList, names);
        const PgSqlText::Translated t = PgSqlText::translate(sql);
        QCOMPARE(t.sql, expected);
        QCOMPARE(t.parameterNames, names);
    }

    // Semicolons in texts, quoted names and comments do not split. A comment stays with the
    // statement after it, and the last pieces, holding only a comment or blanks, are dropped,
    // leaving two statements.
    void splitsStatementsOutsideQuotes() {
        QCOMPARE(PgSqlText::splitStatements(
                     QStringLiteral("UPDATE a SET x = ';'; -- one;\nDELETE FROM \"b;c\" ; /* ; */ ;  ")),
                 QStringList({"UPDATE a SET x = ';'", "-- one;\nDELETE FROM \"b;c\""}));
    }

    void utilityStatements_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("utility");
        // The leading blank and parenthesis must not hide the SELECT.
        QTest::newRow("select") << " (SELECT 1)" << false;
        QTest::newRow("with") << "with x as (select 1) select * from x" << false;
        QTest::newRow("insert") << "INSERT INTO t VALUES (1)" << false;
        QTest::newRow("vacuum") << "VACUUM" << true;
        QTest::newRow("begin") << "BEGIN" << true;
        QTest::newRow("create") << "CREATE TABLE t (a int)" << true;
    }
    void utilityStatements() {
        QFETCH(QString, sql);
        QFETCH(bool, utility);
        QCOMPARE(PgSqlText::isUtility(sql), utility);
    }
};

QTEST_MAIN(TestPgSqlText)
#include "tst_PgSqlText.moc"
