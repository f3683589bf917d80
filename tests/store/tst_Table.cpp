/*
 * Drives TTable against a real database and checks what it shows, what it stores and how it moves.
 * A typical case posts five customers through the table, picks an index, moves or edits, and then
 * compares the current row, RecNo and RecordCount, at times with values read by direct SQL. The
 * database is shared by all cases, while the rows of four tables are deleted and the Gomast table
 * object is made anew before each one. Later cases cover display formats, row numbers, packing,
 * changes made behind the table's back and the query plans of the moves.
 */
#include "platform/CodePage.h"
#include "store/AutoIncNumbers.h"
#include "store/Dm.h"
#include "store/StoreError.h"
#include "store/Table.h"
#include "store/TransactionGuard.h"
#include "support/DatabaseFixture.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Goes through Append and Post as a form would, so the new row is the current one on return.
// Fields not set here are left to Post to fill.
void addCustomer(TTable& t, const QString& gono, const QString& name, double outpay = 0) {
    t.Append();
    t.FieldByName(QStringLiteral("Gono")).SetAsString(gono);
    t.FieldByName(QStringLiteral("Name")).SetAsString(name);
    t.FieldByName(QStringLiteral("Outpay")).SetAsFloat(outpay);
    t.Post();
}

// Collects a field from first row to last in the table's present order. The cursor is moved and
// ends at Eof, so a caller that needs its old position must find it again.
QStringList walk(TTable& t, const QString& field) {
    QStringList out;
    t.First();
    while (!t.Eof()) {
        out << t.FieldByName(field).AsString();
        t.Next();
    }
    return out;
}

// The mirror of walk. It relies on Bof staying false when Prior arrives at the first row and
// turning true only when a further Prior finds nothing before it; otherwise the first row would be
// missing from the list.
QStringList walkBack(TTable& t, const QString& field) {
    QStringList out;
    t.Last();
    while (!t.Bof()) {
        out << t.FieldByName(field).AsString();
        t.Prior();
    }
    return out;
}

} // namespace

class TestTable : public QObject {
    Q_OBJECT
    std::unique_ptr<DatabaseFixture> m_store;
    // Declared after the fixture, so that it would also be destroyed before the database it reads.
    std::unique_ptr<TTable> m_gomast;

    TTable& gomast() { return *m_gomast; }
    // The posting order differs from the order by number and from the order by name, so each order
    // can be told apart. Outpay is 1000 times the number, which makes sorting by it equal to
    // sorting by Gono. "kim" and "Kim" differ in case alone, and "kim" is posted first.
    void fillCustomers() {
        addCustomer(gomast(), QStringLiteral("00003"), QStringLiteral("Choi"), 3000);
        addCustomer(gomast(), QStringLiteral("00001"), QStringLiteral("kim"), 1000);
        addCustomer(gomast(), QStringLiteral("00005"), QStringLiteral("Park"), 5000);
        addCustomer(gomast(), QStringLiteral("00002"), QStringLiteral("Kim"), 2000);
        addCustomer(gomast(), QStringLiteral("00004"), QStringLiteral("Lee"), 4000);
    }

private slots:
    // One database for all cases (making it is the slow part); every case starts from empty tables.
    void initTestCase() { m_store = std::make_unique<DatabaseFixture>(); }
    // Runs after the last cleanup, when the Gomast table object is already gone.
    void cleanupTestCase() { m_store.reset(); }
    // The rows are deleted by SQL before the table is opened, so it never holds a row that has
    // vanished. A new TTable also starts without the index, display format or edit state of the
    // case before.
    void init() {
        for (const char* table : {"Gomast", "Sangpum", "UserList", "Inout"})
            DatabaseFixture::sql(QStringLiteral("DELETE FROM \"%1\"").arg(QLatin1String(table)));
        m_gomast = std::make_unique<TTable>(QStringLiteral("Gomast"));
        gomast().Open();
    }
    // Releases the table before the next init deletes rows behind it.
    void cleanup() { m_gomast.reset(); }

    // An empty table is at both ends at once and its RecNo is 0, since real rows count from 1.
    // Next has nowhere to go and raises nothing, but Edit and Delete need a current row and throw.
    void emptyTableIsBofAndEof() {
        QVERIFY(gomast().IsEmpty());
        QVERIFY(gomast().Bof());
        QVERIFY(gomast().Eof());
        QCOMPARE(gomast().RecordCount(), 0);
        QCOMPARE(gomast().RecNo(), 0);
        gomast().Next();
        QVERIFY(gomast().Eof());
        QVERIFY_THROWS_EXCEPTION(StoreError, gomast().Edit());
        QVERIFY_THROWS_EXCEPTION(StoreError, gomast().Delete());
    }

    void navigationFollowsPrimaryOrderAndIndexes() {
        fillCustomers();
        QCOMPARE(gomast().RecordCount(), 5);
        // Primary order is the row number, i.e. the order of posting.
        QCOMPARE(walk(gomast(), QStringLiteral("Gono")),
                 QStringList({"00003", "00001", "00005", "00002", "00004"}));
        // Index names are matched without regard to case: this one is given in capitals and the
        // name index below in small letters, and both are found.
        gomast().SetIndexName(QStringLiteral("IGONO"));
        QCOMPARE(walk(gomast(), QStringLiteral("Gono")),
                 QStringList({"00001", "00002", "00003", "00004", "00005"}));
        QCOMPARE(walkBack(gomast(), QStringLiteral("Gono")),
                 QStringList({"00005", "00004", "00003", "00002", "00001"}));
        // Names compare without regard to case; equal names keep the order of their rows.
        gomast().SetIndexName(QStringLiteral("iname"));
        QCOMPARE(walk(gomast(), QStringLiteral("Gono")),
                 QStringList({"00003", "00001", "00002", "00004", "00005"}));
        // An order chosen by index name can be read back as the fields it sorts on.
        QCOMPARE(gomast().IndexFields(), QStringList({"Name"}));
        gomast().SetIndexFieldNames(QStringLiteral("Outpay"));
        QCOMPARE(walk(gomast(), QStringLiteral("Gono")),
                 QStringList({"00001", "00002", "00003", "00004", "00005"}));
        // The switch must fail before it changes anything, as the next line still finds the Outpay
        // order in force.
        QVERIFY_THROWS_EXCEPTION(StoreError, gomast().SetIndexName(QStringLiteral("INOPE")));
        QCOMPARE(gomast().IndexFieldNames(), QStringLiteral("Outpay")); // a failed switch keeps the order
    }

    // Two different promises: changing the index keeps the current row, while closing and opening
    // keeps the index but goes back to the first row.
    void orderIsKeptAcrossReopenAndCurrentRowSurvivesSwitch() {
        fillCustomers();
        gomast().SetIndexName(QStringLiteral("IGONO"));
        QVERIFY(gomast().FindKey({QStringLiteral("00004")}));
        gomast().SetIndexName(QStringLiteral("INAME"));
        // The row is still customer 00004 (Lee); only its position is new, counted in the order by
        // name.
        QCOMPARE(gomast().FieldByName(QStringLiteral("Gono")).AsString(), QStringLiteral("00004"));
        QCOMPARE(gomast().RecNo(), 4); // Choi, kim, Kim, Lee
        gomast().Close();
        gomast().Open();
        QCOMPARE(gomast().IndexName(), QStringLiteral("INAME"));
        // Reopened by name the table stands on Choi and not on Lee, where it was closed.
        QCOMPARE(gomast().FieldByName(QStringLiteral("Name")).AsString(), QStringLiteral("Choi"));
    }

    // Follows one cursor over the five rows, so each check depends on the move before it. Here the
    // rows by number are simply 1 to 5, and RecNo equals the last digit of Gono.
    void bofEofRecNoAndMoves() {
        fillCustomers();
        gomast().SetIndexName(QStringLiteral("IGONO"));
        gomast().First();
        QVERIFY(gomast().Bof());
        QVERIFY(!gomast().Eof());
        QCOMPARE(gomast().RecNo(), 1);
        // Prior on the first row stays there, and RecNo does not fall to 0.
        gomast().Prior();
        QVERIFY(gomast().Bof());
        QCOMPARE(gomast().RecNo(), 1);
        QCOMPARE(gomast().MoveBy(3), 3);
        QCOMPARE(gomast().FieldByName(QStringLiteral("Gono")).AsString(), QStringLiteral("00004"));
        QCOMPARE(gomast().RecNo(), 4);
        // MoveBy returns the rows really passed. From row 4 of 5 a move by 10 passes one, stops on
        // the last row and sets Eof.
        QCOMPARE(gomast().MoveBy(10), 1);
        QVERIFY(gomast().Eof());
        QCOMPARE(gomast().RecNo(), 5);
        // From row 5 two rows back is row 3; a move towards the start is returned as a negative
        // count.
        QCOMPARE(gomast().MoveBy(-2), -2);
        QCOMPARE(gomast().FieldByName(QStringLiteral("Gono")).AsString(), QStringLiteral("00003"));
        gomast().SetRecNo(2);
        QCOMPARE(gomast().FieldByName(QStringLiteral("Gono")).AsString(), QStringLiteral("00002"));
        // A number past the end is no error: it is held to the last row.
        gomast().SetRecNo(99);
        QCOMPARE(gomast().FieldByName(QStringLiteral("Gono")).AsString(), QStringLiteral("00005"));
        // RecNo counted afresh after a search.
        QVERIFY(gomast().FindKey({QStringLiteral("00003")}));
        QCOMPARE(gomast().RecNo(), 3);
        gomast().Last();
        // Last sets Eof at once, without a further Next, just as First sets Bof.
        QVERIFY(gomast().Eof());
        QCOMPARE(gomast().RecNo(), 5);
    }

    // A failed search must leave the cursor alone, so the checks after "Pa" and "Zed" still expect
    // Park, the row found before them.
    void findKeyMovesOnlyOnAnExactMatch() {
        fillCustomers();
        gomast().SetIndexName(QStringLiteral("INAME"));
        QVERIFY(gomast().FindKey({QStringLiteral("Park")}));
        QCOMPARE(gomast().FieldByName(QStringLiteral("Gono")).AsString(), QStringLiteral("00005"));
        // The beginning of a name is not enough for FindKey; FindNearest is the call that accepts
        // it.
        QVERIFY(!gomast().FindKey({QStringLiteral("Pa")}));
        QCOMPARE(gomast().FieldByName(QStringLiteral("Gono")).AsString(), QStringLiteral("00005"));
        QVERIFY(!gomast().FindKey({QStringLiteral("Zed")}));
        QCOMPARE(gomast().FieldByName(QStringLiteral("Gono")).AsString(), QStringLiteral("00005"));
        // The index ignores letter case; of two equal names the first row is found.
        QVERIFY(gomast().FindKey({QStringLiteral("KIM")}));
        QCOMPARE(gomast().FieldByName(QStringLiteral("Gono")).AsString(), QStringLiteral("00001"));
        // The name index has one field, so a key of two values is refused with an exception and
        // not reported as merely not found.
        QVERIFY_THROWS_EXCEPTION(StoreError, gomast().FindKey({QStringLiteral("a"), QStringLiteral("b")}));
    }

    // The result is the first row whose name is equal to or greater than the key, ignoring case,
    // or the last row when no such name exists.
    void findNearestIsFirstAtOrAfter_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        QTest::newRow("exact") << "Lee"
                               << "Lee";
        QTest::newRow("prefix") << "pa"
                                << "Park";
        // "Kz" sorts after both Kims, because z comes after i, and before Lee.
        QTest::newRow("between") << "Kz"
                                 << "Lee";
        // "K" is shorter than "kim" and so sorts before it. Of the two equal names the earlier row
        // wins, which is the one in small letters.
        QTest::newRow("case") << "K"
                              << "kim";
        QTest::newRow("empty goes first") << ""
                                          << "Choi";
        QTest::newRow("after all goes last") << "Zzz"
                                             << "Park";
    }
    void findNearestIsFirstAtOrAfter() {
        QFETCH(QString, key);
        QFETCH(QString, name);
        fillCustomers();
        gomast().SetIndexName(QStringLiteral("INAME"));
        gomast().FindNearest({key});
        QCOMPARE(gomast().FieldByName(QStringLiteral("Name")).AsString(), name);
    }

    // Locate searches by field names and not by the current index, and without options it compares
    // text exactly. Two flags loosen that: one ignores case, the other accepts the beginning of a
    // value.
    void locateOnAnyField_data() {
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<int>("options");
        QTest::addColumn<QString>("gono"); // empty: not found
        // The options travel through the data table as an int, so the flags are joined with | here
        // and turned back into LocateOptions in the test.
        const int ci = int(LocateOption::CaseInsensitive), pk = int(LocateOption::PartialKey);
        QTest::newRow("exact") << "Name" << QVariantList{"Lee"} << 0 << "00004";
        QTest::newRow("case differs") << "Name" << QVariantList{"lee"} << 0 << "";
        QTest::newRow("case-insensitive") << "name" << QVariantList{"LEE"} << ci << "00004";
        QTest::newRow("partial") << "Name" << QVariantList{"Pa"} << pk << "00005";
        QTest::newRow("partial case") << "Name" << QVariantList{"pa"} << pk << "";
        QTest::newRow("partial, no case") << "Name" << QVariantList{"pA"} << (ci | pk) << "00005";
        // Taken as a LIKE pattern, "%" would match every row. No name begins with a percent sign,
        // so nothing may be found.
        QTest::newRow("wildcards are text") << "Name" << QVariantList{"%"} << (ci | pk) << "";
        // All fields must match in the same row. Without options "Kim" does not match "kim", so
        // 00002 is the one hit.
        QTest::newRow("two fields") << "Name;Outpay" << QVariantList{"Kim", 2000} << 0 << "00002";
        QTest::newRow("number as text") << "Outpay" << QVariantList{"3000"} << 0 << "00003";
        // Ignoring case, both 00001 and 00002 match, and the first in the order by number is
        // taken.
        QTest::newRow("first in order") << "Name" << QVariantList{"kim"} << ci << "00001";
    }
    void locateOnAnyField() {
        QFETCH(QString, fields);
        QFETCH(QVariantList, values);
        QFETCH(int, options);
        QFETCH(QString, gono);
        fillCustomers();
        gomast().SetIndexName(QStringLiteral("IGONO"));
        // Starting on the last row shows that the search covers the rows before the cursor too. It
        // also gives a failed search a known row, 00005, to stay on.
        gomast().Last();
        const bool found = gomast().Locate(fields, values, LocateOptions(options));
        QCOMPARE(found, !gono.isEmpty());
        QCOMPARE(gomast().FieldByName(QStringLiteral("Gono")).AsString(),
                 found ? gono : QStringLiteral("00005"));
    }

    // Names of fields have to be known to the table before they are used; an unknown one raises
    // StoreError. The second name carries a quote and a condition that would change a statement it
    // was pasted into.
    void unknownFieldNamesNeverReachSql() {
        fillCustomers();
        QVERIFY_THROWS_EXCEPTION(StoreError, gomast().FieldByName(QStringLiteral("Nope")));
        QVERIFY_THROWS_EXCEPTION(StoreError,
                                 gomast().Locate(QStringLiteral("Name\" OR 1=1 --"), {QStringLiteral("x")}));
        // One unknown name spoils the whole list, though Name itself exists.
        QVERIFY_THROWS_EXCEPTION(StoreError, gomast().SetIndexFieldNames(QStringLiteral("Name;Drop")));
        // Lookup ignores case, but the field answers with its declared spelling.
        QCOMPARE(gomast().FieldByName(QStringLiteral("outpay")).FieldName(), QStringLiteral("Outpay"));
        try {
            gomast().FieldByName(QStringLiteral("Nope"));
        } catch (const StoreError& e) {
            QVERIFY(e.message().contains(QStringLiteral("Nope")));
            QVERIFY(e.message().contains(QStringLiteral("Gomast")));
        }
    }

    // One long run in the order by number. The cursor goes from 00003 to 00004 by the move that
    // posts, stays there through the cancelled insert, and then both deletions start from it.
    void statesEditPostCancelDelete() {
        fillCustomers();
        gomast().SetIndexName(QStringLiteral("IGONO"));
        QSignalSpy states(&gomast(), &TDataSet::stateChanged);
        QSignalSpy posts(&gomast(), &TDataSet::afterPost);
        QVERIFY(gomast().FindKey({QStringLiteral("00003")}));
        gomast().Edit();
        QCOMPARE(gomast().State(), DataSetState::Edit);
        gomast().FieldByName(QStringLiteral("Name")).SetAsString(QStringLiteral("Changed"));
        QCOMPARE(gomast().FieldByName(QStringLiteral("Name")).AsString(), QStringLiteral("Changed"));
        gomast().Cancel();
        QCOMPARE(gomast().FieldByName(QStringLiteral("Name")).AsString(), QStringLiteral("Choi"));
        gomast().Edit();
        gomast().FieldByName(QStringLiteral("Name")).SetAsString(QStringLiteral("Cho"));
        gomast().Post();
        QCOMPARE(gomast().State(), DataSetState::Browse);
        // The cancelled edit does not count as a post.
        QCOMPARE(posts.size(), 1);
        // Edit, Cancel, Edit and Post change the state once each, which makes four. FindKey adds
        // none, as the table stays in Browse.
        QCOMPARE(states.size(), 4);
        QCOMPARE(DatabaseFixture::scalar(QStringLiteral("SELECT Name FROM Gomast WHERE Gono = '00003'"))
                     .toString(),
                 QStringLiteral("Cho"));
        // A move while editing posts a changed row.
        gomast().Edit();
        gomast().FieldByName(QStringLiteral("Name")).SetAsString(QStringLiteral("Chae"));
        // Next first stores "Chae" and then moves on to 00004. If the post were refused, the edit
        // could not be left this way.
        gomast().Next();
        QCOMPARE(gomast().State(), DataSetState::Browse);
        QCOMPARE(DatabaseFixture::scalar(QStringLiteral("SELECT Name FROM Gomast WHERE Gono = '00003'"))
                     .toString(),
                 QStringLiteral("Chae"));
        QCOMPARE(gomast().FieldByName(QStringLiteral("Gono")).AsString(), QStringLiteral("00004"));
        // An insert that is cancelled goes back to the row that was current.
        gomast().Append();
        QCOMPARE(gomast().State(), DataSetState::Insert);
        // A new row's fields are null until Post, unlike the stored row, where
        // storedValuesAreTypedAndNeverNull finds an empty text and a zero.
        QVERIFY(gomast().FieldByName(QStringLiteral("Gono")).IsNull());
        gomast().Cancel();
        QCOMPARE(gomast().FieldByName(QStringLiteral("Gono")).AsString(), QStringLiteral("00004"));
        QCOMPARE(gomast().RecordCount(), 5);
        // Setting a field outside edit state is refused.
        QVERIFY_THROWS_EXCEPTION(StoreError, gomast().FieldByName(QStringLiteral("Name")).SetAsString("x"));
        // Delete moves to the next row, or to the one before when the last row goes.
        gomast().Delete();
        QCOMPARE(gomast().FieldByName(QStringLiteral("Gono")).AsString(), QStringLiteral("00005"));
        QCOMPARE(gomast().RecordCount(), 4);
        gomast().Delete();
        QCOMPARE(gomast().FieldByName(QStringLiteral("Gono")).AsString(), QStringLiteral("00003"));
        QVERIFY(gomast().Eof());
        QCOMPARE(gomast().RecNo(), 3);
        QCOMPARE(walk(gomast(), QStringLiteral("Gono")), QStringList({"00001", "00002", "00003"}));
    }

    void aRefusedPostKeepsTheRowForCorrection() {
        TTable sangpum(QStringLiteral("Sangpum"));
        sangpum.Open();
        // The first round stores product 7. The second fills in another product 7 and leaves it in
        // Insert state, so that the refused Post happens inside the try below.
        for (int round = 0; round < 2; ++round) {
            sangpum.Append();
            sangpum.FieldByName(QStringLiteral("SangpumCode")).SetAsInteger(7);
            sangpum.FieldByName(QStringLiteral("SangPumName")).SetAsString(QStringLiteral("사료"));
            if (round == 0)
                sangpum.Post();
        }
        try {
            sangpum.Post();
            QFAIL("a second product 7 was stored");
        } catch (const StoreError& e) {
            // The engines word the refusal differently but share this word, in capitals or in
            // small letters.
            QVERIFY2(e.message().contains(QStringLiteral("UNIQUE"), Qt::CaseInsensitive),
                     qPrintable(e.message()));
        }
        // A refused Post leaves the state and the typed values as they were, so changing the code
        // to 8 is enough to store the row.
        QCOMPARE(sangpum.State(), DataSetState::Insert);
        QCOMPARE(sangpum.FieldByName(QStringLiteral("SangPumName")).AsString(), QStringLiteral("사료"));
        sangpum.FieldByName(QStringLiteral("SangpumCode")).SetAsInteger(8);
        sangpum.Post();
        QCOMPARE(sangpum.RecordCount(), 2);
        // Operators may share a name.
        TTable users(QStringLiteral("UserList"));
        users.Open();
        // Unlike the product code, dName is not unique, so posting the same name twice must
        // succeed.
        for (int i = 0; i < 2; ++i) {
            users.Append();
            users.FieldByName(QStringLiteral("dName")).SetAsString(QStringLiteral("관리자"));
            users.Post();
        }
        QCOMPARE(users.RecordCount(), 2);
    }

    // After Post the new row is current at its sorted place, not at the end where Append might
    // suggest.
    void postedRowIsCurrentInTheTableOrder() {
        fillCustomers();
        gomast().SetIndexName(QStringLiteral("INAME"));
        addCustomer(gomast(), QStringLiteral("00006"), QStringLiteral("Jung"));
        QCOMPARE(gomast().FieldByName(QStringLiteral("Gono")).AsString(), QStringLiteral("00006"));
        QCOMPARE(gomast().RecNo(), 2); // Choi, Jung, kim, Kim, Lee, Park
        QCOMPARE(gomast().RecordCount(), 6);
        // No was not set by addCustomer; the store assigned it during Post and the table read it
        // back.
        QVERIFY(gomast().FieldByName(QStringLiteral("No")).AsInteger() > 0);
        QVERIFY(gomast().FieldByName(QStringLiteral("No")).ReadOnly());
        gomast().Edit();
        // The refusal comes from the field being read-only and not from the state, since the table
        // is in Edit here.
        QVERIFY_THROWS_EXCEPTION(StoreError, gomast().FieldByName(QStringLiteral("No")).SetAsInteger(99));
        gomast().Cancel();
    }

    // Checks the types in the database itself, because the field accessors convert and would hide
    // a number stored as text.
    void storedValuesAreTypedAndNeverNull() {
        gomast().Append();
        gomast().FieldByName(QStringLiteral("Gono")).SetAsString(QStringLiteral("00009"));
        gomast().FieldByName(QStringLiteral("Incount")).SetAsString(QStringLiteral("12.5"));
        gomast().FieldByName(QStringLiteral("Nai")).SetValue(3.6);
        // Text that is no number is refused at once and the earlier 3.6 stays. Nai holds whole
        // numbers, so 3.6 is stored as 4, rounded and not cut to 3.
        QVERIFY_THROWS_EXCEPTION(StoreError, gomast().FieldByName(QStringLiteral("Nai")).SetAsString("abc"));
        gomast().Post();
        QCOMPARE(gomast().FieldByName(QStringLiteral("Incount")).AsFloat(), 12.5);
        QCOMPARE(gomast().FieldByName(QStringLiteral("Nai")).AsInteger(), 4);
        // pg_typeof gives a column's type even for NULL, so PostgreSQL needs the separate NULL
        // check, which prints as t. SQLite's typeof would answer "null", so there the three type
        // names prove both things.
        if (DatabaseFixture::onPostgres())
            QCOMPARE(DatabaseFixture::scalar(
                         QStringLiteral("SELECT concat_ws(',', pg_typeof(Name), pg_typeof(Outpay), "
                                        "pg_typeof(Nai), Name IS NOT NULL) FROM Gomast"))
                         .toString(),
                     QStringLiteral("text,double precision,bigint,t"));
        else
            QCOMPARE(DatabaseFixture::scalar(
                         QStringLiteral("SELECT typeof(Name) || typeof(Outpay) || typeof(Nai) FROM Gomast"))
                         .toString(),
                     QStringLiteral("textrealinteger"));
        // Neither Name nor MiPay was set, and they read back as an empty text and as zero.
        QCOMPARE(gomast().FieldByName(QStringLiteral("Name")).AsString(), QString());
        QCOMPARE(gomast().FieldByName(QStringLiteral("MiPay")).AsFloat(), 0.0);
    }

    // Sizes count bytes of the code page, in which a Hangul syllable takes two and an ASCII letter
    // one. A cut in the middle of a syllable would leave half a character.
    void textIsCutToItsSizeWithoutSplittingASyllable() {
        // Gomast.Name is 20 bytes: ten syllables fit, the eleventh is dropped whole.
        const QString eleven = QStringLiteral("가나다라마바사아자차카");
        gomast().Append();
        gomast().FieldByName(QStringLiteral("Name")).SetAsString(eleven);
        // The leading letter shifts the syllables to odd offsets: the text needs 1 + 7 × 2 = 15
        // bytes. The seventh syllable is dropped whole, which leaves 13 bytes.
        gomast()
            .FieldByName(QStringLiteral("Handphone"))
            .SetAsString(QStringLiteral("a가나다라마바사"));                            // 14 bytes
        // One byte is left after the letter, too little for a syllable, so it stays unused.
        gomast().FieldByName(QStringLiteral("Sex")).SetAsString(QStringLiteral("a가")); // 2 bytes: 'a' only
        gomast().Post();
        const QString stored = DatabaseFixture::scalar(QStringLiteral("SELECT Name FROM Gomast")).toString();
        QCOMPARE(stored, eleven.left(10));
        QCOMPARE(CodePage::byteLength(stored), 20);
        QCOMPARE(DatabaseFixture::scalar(QStringLiteral("SELECT Handphone FROM Gomast")).toString(),
                 QStringLiteral("a가나다라마바"));
        QCOMPARE(DatabaseFixture::scalar(QStringLiteral("SELECT Sex FROM Gomast")).toString(),
                 QStringLiteral("a"));
    }

    // A format may have two parts split by a semicolon, the first for positive values and zero,
    // the second for negative ones. The comma asks for grouping by thousands.
    void displayFormatsOfFields_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("money") << ",0;-,0" << 1234567.0 << "1,234,567";
        QTest::newRow("money negative") << ",0;-,0" << -45000.0 << "-45,000";
        // Rounding to the nearest even number would give 1,234 here; the expected text rounds the
        // half up.
        QTest::newRow("points half up") << ",0;-,0" << 1234.5 << "1,235";
        QTest::newRow("plain") << ",0" << -1234.0 << "-1,234";
        QTest::newRow("small") << ",0" << 999.0 << "999";
        QTest::newRow("zero") << ",0;-,0" << 0.0 << "0";
        // -0.4 rounds to zero and must then lose its sign as well, or it would show as "-0".
        QTest::newRow("tiny negative is zero") << ",0;-,0" << -0.4 << "0";
        QTest::newRow("analysis") << "###,##0;-###,##0" << -1000000.0 << "-1,000,000";
        QTest::newRow("no format") << "" << 1234.5 << "1234.5";
    }
    void displayFormatsOfFields() {
        QFETCH(QString, format);
        QFETCH(double, value);
        QFETCH(QString, text);
        // A field can be set only in an editing state, so a row is begun for that purpose and
        // cancelled at the end; nothing is stored.
        gomast().Append();
        TField& f = gomast().FieldByName(QStringLiteral("Outpay"));
        f.SetDisplayFormat(format);
        f.SetAsFloat(value);
        QCOMPARE(f.DisplayText(), text);
        gomast().Cancel();
    }

    // Deletes the row with the highest number, the case in which "highest plus one" would hand the
    // same number out again. If the rows are 1 to 5, row 5 goes and the new row must be 6; after
    // the table is emptied the next must be 7. The numbers are compared with the one read, so the
    // starting value does not matter.
    void autoIncNumbersAreNeverReused() {
        fillCustomers();
        gomast().Last();
        const int last = gomast().FieldByName(QStringLiteral("No")).AsInteger();
        gomast().Delete();
        // Pack rebuilds or cleans the storage, which must not set the numbering back.
        gomast().Pack();
        addCustomer(gomast(), QStringLiteral("00010"), QStringLiteral("New"));
        QCOMPARE(gomast().FieldByName(QStringLiteral("No")).AsInteger(), last + 1);
        gomast().EmptyTable();
        QVERIFY(gomast().IsEmpty());
        QCOMPARE(gomast().RecordCount(), 0);
        gomast().Pack();
        addCustomer(gomast(), QStringLiteral("00011"), QStringLiteral("Newer"));
        QCOMPARE(gomast().FieldByName(QStringLiteral("No")).AsInteger(), last + 2);
    }

    // Neither engine vacuums inside a transaction: Pack leaves the space for later and the writes around it
    // are committed together (on a server a refused VACUUM would have ended the whole transaction).
    void packInsideATransactionKeepsTheTransaction() {
        fillCustomers();
        TransactionGuard guard;
        // No index is set, so the last row is the one posted last, 00004. That is why 00004 is
        // missing from the list below.
        gomast().Last();
        gomast().Delete();
        gomast().Pack();
        addCustomer(gomast(), QStringLiteral("00020"), QStringLiteral("After"));
        // The deletion before Pack and the insert after it both have to survive this commit.
        guard.commit();
        QCOMPARE(DatabaseFixture::column(QStringLiteral("SELECT Gono FROM Gomast ORDER BY Gono")),
                 QStringList({"00001", "00002", "00003", "00005", "00020"}));
        QCOMPARE(gomast().RecordCount(), 5);
    }

    void packGivesSpaceBackAndKeepsRows() {
        TTable sangpum(QStringLiteral("Sangpum"));
        sangpum.Open();
        // One transaction for the 400 posts. It has to be committed before Pack, which gives no
        // space back inside a transaction.
        TransactionGuard guard;
        for (int i = 1; i <= 400; ++i) {
            sangpum.Append();
            sangpum.FieldByName(QStringLiteral("SangpumCode")).SetAsInteger(i);
            // "880" and the number padded to ten digits: product 7 becomes 8800000000007, the key
            // searched for at the end.
            sangpum.FieldByName(QStringLiteral("BarCode"))
                .SetAsString(QStringLiteral("880%1").arg(i, 10, 10, QLatin1Char('0')));
            sangpum.FieldByName(QStringLiteral("SangPumName"))
                .SetAsString(QString(30, QLatin1Char('x')) + QString::number(i));
            sangpum.Post();
        }
        guard.commit();
        DatabaseFixture::sql(QStringLiteral("DELETE FROM Sangpum WHERE SangpumCode > 10"));
        // The rows were deleted behind the table, which may still stand on one of them.
        sangpum.Refresh();
        // The file's pages on SQLite; on PostgreSQL the table's, whose empty tail VACUUM gives back.
        const QString size = DatabaseFixture::onPostgres()
                                 ? QStringLiteral("SELECT pg_relation_size('sangpum')")
                                 : QStringLiteral("PRAGMA page_count");
        // Pages on SQLite but bytes on PostgreSQL; the value is only compared with a later one
        // from the same query.
        const qint64 pagesBefore = DatabaseFixture::scalar(size).toLongLong();
        sangpum.SetIndexName(QStringLiteral("ISANGPUMNAME"));
        // Moves off the first row, so that RecNo 1 after Pack means something. The names sort as
        // text (1, 10, 2 and so on), which puts the one ending in 7 in eighth place.
        sangpum.FindKey({QString(30, QLatin1Char('x')) + QStringLiteral("7")});
        sangpum.Pack();
        QVERIFY(DatabaseFixture::scalar(size).toLongLong() < pagesBefore);
        QCOMPARE(sangpum.RecordCount(), 10);
        QCOMPARE(sangpum.RecNo(), 1); // a packed table stands on its first row
        // The indexes have to work after packing too, so a key is searched in another one.
        sangpum.SetIndexName(QStringLiteral("IBarcode"));
        QVERIFY(sangpum.FindKey({QStringLiteral("8800000000007")}));
        QCOMPARE(sangpum.FieldByName(QStringLiteral("SangpumCode")).AsInteger(), 7);
    }

    // Separates what is read fresh from what is held: RecordCount follows the SQL at once, while
    // the current row's fields keep their old values until Refresh.
    void refreshAfterBulkSqlKeepsTheCurrentRow() {
        fillCustomers();
        gomast().SetIndexName(QStringLiteral("IGONO"));
        QVERIFY(gomast().FindKey({QStringLiteral("00003")}));
        QCOMPARE(gomast().RecordCount(), 5);
        // Made after the search, so the one signal counted below belongs to Refresh.
        QSignalSpy data(&gomast(), &TDataSet::dataChanged);
        DatabaseFixture::sql(QStringLiteral("UPDATE Gomast SET Outpay = Outpay + 1"));
        DatabaseFixture::sql(QStringLiteral("DELETE FROM Gomast WHERE Gono IN ('00001', '00004')"));
        // The count is never stale, even before the refresh.
        QCOMPARE(gomast().RecordCount(), 3);
        QCOMPARE(gomast().FieldByName(QStringLiteral("Outpay")).AsFloat(), 3000.0);
        gomast().Refresh();
        QCOMPARE(data.size(), 1);
        QCOMPARE(gomast().FieldByName(QStringLiteral("Gono")).AsString(), QStringLiteral("00003"));
        QCOMPARE(gomast().FieldByName(QStringLiteral("Outpay")).AsFloat(), 3001.0);
        // 00001 is gone, so 00003 has moved from third to second place, behind 00002.
        QCOMPARE(gomast().RecNo(), 2);
        // The current row deleted by SQL: the next one in order becomes current.
        DatabaseFixture::sql(QStringLiteral("DELETE FROM Gomast WHERE Gono = '00003'"));
        gomast().Refresh();
        // 00004 was deleted earlier, so the next row after 00003 is 00005.
        QCOMPARE(gomast().FieldByName(QStringLiteral("Gono")).AsString(), QStringLiteral("00005"));
    }

    // Rows posted through the table hold an empty name, but plain SQL can leave NULL. A comparison
    // with NULL is never true in SQL, so moves that merely asked for a greater or smaller key
    // would skip such rows or stop at them.
    void rowsWithNullKeysWrittenBySqlAreStillReached() {
        fillCustomers();
        DatabaseFixture::sql(QStringLiteral("INSERT INTO Gomast (Gono) VALUES ('00000')"));
        DatabaseFixture::sql(QStringLiteral("INSERT INTO Gomast (Gono) VALUES ('00006')"));
        gomast().SetIndexName(QStringLiteral("INAME"));
        gomast().Refresh();
        // NULL names sort first, then the others by name.
        QCOMPARE(walk(gomast(), QStringLiteral("Gono")),
                 QStringList({"00000", "00006", "00003", "00001", "00002", "00004", "00005"}));
        QCOMPARE(walkBack(gomast(), QStringLiteral("Gono")),
                 QStringList({"00005", "00004", "00002", "00001", "00003", "00006", "00000"}));
        // Position is counted with the NULL names included: 00006 is the second of them, and 00002
        // comes fifth, after 00000, 00006, 00003 and 00001.
        QVERIFY(gomast().Locate(QStringLiteral("Gono"), {QStringLiteral("00006")}));
        QCOMPARE(gomast().RecNo(), 2);
        QVERIFY(gomast().Locate(QStringLiteral("Gono"), {QStringLiteral("00002")}));
        QCOMPARE(gomast().RecNo(), 5);
    }

    // A row loaded by SQL brings its own number, far above those given out so far. After restore,
    // even with 0 as its number, the next post must continue from the highest row: 500 gives 501.
    void rowsLoadedWithTheirOwnNumbersAreNumberedOnAfterThem() {
        addCustomer(gomast(), QStringLiteral("00001"), QStringLiteral("Kim"));
        DatabaseFixture::sql(
            QStringLiteral("INSERT INTO Gomast (No, Gono, Name) VALUES (500, '00500', 'Loaded')"));
        AutoIncNumbers::restore(QStringLiteral("Gomast"), 0);
        gomast().Refresh();
        addCustomer(gomast(), QStringLiteral("00002"), QStringLiteral("Lee"));
        QCOMPARE(gomast().FieldByName(QStringLiteral("No")).AsInteger(), 501);
        QCOMPARE(gomast().RecordCount(), 3);
    }

    // Guards speed and not results: a move that sorts or scans the table would return the same
    // rows. On SQLite "TEMP B-TREE" in a plan means a sort; a plan must also name the index or go
    // by row number.
    void movesUseTheIndexes() {
        if (DatabaseFixture::onPostgres())
            return serverMovesUseTheIndexes();
        gomast().SetIndexName(QStringLiteral("INAME"));
        const QStringList plans = gomast().queryPlans();
        QVERIFY(!plans.isEmpty());
        for (const QString& plan : plans) {
            QVERIFY2(!plan.contains(QLatin1String("TEMP B-TREE")), qPrintable(plan));
            QVERIFY2(plan.contains(QLatin1String("Gomast_INAME")) ||
                         plan.contains(QLatin1String("rowid=?")) ||
                         plan.contains(QLatin1String("INTEGER PRIMARY KEY")),
                     qPrintable(plan));
        }
        TTable inout(QStringLiteral("Inout"));
        inout.SetIndexName(QStringLiteral("IGONO_GDATE"));
        // The link limits the detail rows to the master's Gono, the leading part of the index by
        // its name. Each plan must therefore be a SEARCH, which starts at a key, and not a SCAN.
        inout.SetMaster(&gomast(), QStringLiteral("Gono"), QStringLiteral("Gono"));
        inout.Open();
        for (const QString& plan : inout.queryPlans()) {
            QVERIFY2(!plan.contains(QLatin1String("TEMP B-TREE")), qPrintable(plan));
            QVERIFY2(plan.contains(QLatin1String("SEARCH")), qPrintable(plan));
        }
    }

private:
    // The server's planner picks a plan by the table's size: with the customers of a shop, every move is
    // an index scan with no sort.
    void serverMovesUseTheIndexes() {
        DatabaseFixture::sql(QStringLiteral("INSERT INTO Gomast (Gono, Name) SELECT lpad(g::text, 5, '0'), "
                                            "'N' || g FROM generate_series(1, 5000) g"));
        // Gives the planner the new row count and value spread; without fresh statistics it could
        // still plan for a small table and choose a sequential scan.
        DatabaseFixture::sql(QStringLiteral("ANALYZE gomast"));
        gomast().SetIndexName(QStringLiteral("INAME"));
        // Plans are asked without values: a move whose NULL values make it empty at once says nothing.
        int checked = 0;
        for (const QString& plan : gomast().queryPlans()) {
            if (plan.contains(QLatin1String("One-Time Filter: false")))
                continue;
            ++checked;
            QVERIFY2(!plan.contains(QLatin1String("Sort")) && !plan.contains(QLatin1String("Seq Scan")),
                     qPrintable(plan));
            // PostgreSQL folds unquoted names to small letters, so the index names are looked for
            // in that form.
            QVERIFY2(plan.contains(QLatin1String("gomast_iname")) ||
                         plan.contains(QLatin1String("gomast_rowid")),
                     qPrintable(plan));
        }
        // Without this count the loop would also pass if every plan had been skipped.
        QVERIFY(checked >= 2);
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestTable)
#include "tst_Table.moc"
