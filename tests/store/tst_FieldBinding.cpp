/*
 * Ties real Qt widgets to table columns and checks both directions: what a box shows when the
 * table moves, edits, appends, cancels, posts or closes, and what the field holds after the user
 * types, picks or clicks. bind() joins one widget to one column; the tests then drive one side and
 * read the other, with no refresh call in between. The tests share the tables behind Dm, which
 * init() sets up again with two customers before each test, so an edit made by one test is not
 * there for the next.
 */
#include "store/Dm.h"
#include "store/FieldBinding.h"
#include "support/DatabaseFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

class TestFieldBinding : public QObject {
    Q_OBJECT
    std::unique_ptr<DatabaseFixture> m_store;
    // Held for its lifetime alone; the tests reach the tables through Dm.
    std::unique_ptr<TDm> m_dm;

private slots:
    void init() {
        m_store = std::make_unique<DatabaseFixture>();
        m_dm = TDm::create();
        DatabaseFixture::sql(QStringLiteral("INSERT INTO Gomast (Gono, Name, Outpay, Dmto, Memo) VALUES "
                                            "('00001', '홍길동', 1234567, '자택', 'first'), "
                                            "('00002', '김철수', -5000, '직장', 'second')"));
        // Ordered by Gono, 00001 is the current row at the start and Next() leads to 00002; the
        // expected texts below count on that.
        Dm->DbGomast->SetIndexName(QStringLiteral("IGONO"));
        // The rows were inserted by plain SQL, past the table object, so it has to read again to
        // see them.
        Dm->DbGomast->Refresh();
    }
    void cleanup() {
        // Reverse of init(): the table objects go while the database under them still exists. The
        // widgets are locals of the tests and are gone by now.
        m_dm.reset();
        m_store.reset();
    }

    void editsShowTheCurrentRow() {
        QLineEdit name, outpay;
        QLabel gono;
        QComboBox dmto;
        dmto.addItems({QStringLiteral("자택"), QStringLiteral("직장")});
        QPlainTextEdit memo;
        // This binding goes through the data source DsGomast, the others take the table itself;
        // both forms must follow the same current row.
        FieldBinding::bind(&name, Dm->DsGomast, QStringLiteral("Name"));
        FieldBinding::bind(&outpay, Dm->DbGomast, QStringLiteral("Outpay"));
        // The column is Gono; the small first letter checks that case does not matter in the name.
        FieldBinding::bind(&gono, Dm->DbGomast, QStringLiteral("gono"));
        FieldBinding::bind(&dmto, Dm->DbGomast, QStringLiteral("Dmto"));
        FieldBinding::bind(&memo, Dm->DbGomast, QStringLiteral("Memo"));
        QCOMPARE(name.text(), QStringLiteral("홍길동"));
        QCOMPARE(outpay.text(), QStringLiteral("1,234,567"));
        QCOMPARE(gono.text(), QStringLiteral("00001"));
        QCOMPARE(dmto.currentText(), QStringLiteral("자택"));
        QCOMPARE(memo.toPlainText(), QStringLiteral("first"));
        Dm->DbGomast->Next();
        QCOMPARE(name.text(), QStringLiteral("김철수"));
        QCOMPARE(outpay.text(), QStringLiteral("-5,000"));
        QCOMPARE(dmto.currentText(), QStringLiteral("직장"));
        QCOMPARE(memo.toPlainText(), QStringLiteral("second"));
        // While the row is edited the amount shows without separators.
        Dm->DbGomast->Edit();
        QCOMPARE(outpay.text(), QStringLiteral("-5000"));
        Dm->DbGomast->Cancel();
        QCOMPARE(outpay.text(), QStringLiteral("-5,000"));
        // A new row shows empty boxes.
        Dm->DbGomast->Append();
        QCOMPARE(name.text(), QString());
        QCOMPARE(memo.toPlainText(), QString());
        // The value is set from code, not typed, and still has to reach the bound box at once.
        Dm->DbGomast->FieldByName(QStringLiteral("Name")).SetAsString(QStringLiteral("새손님"));
        QCOMPARE(name.text(), QStringLiteral("새손님"));
        Dm->DbGomast->Cancel();
    }

    void typingWritesIntoTheEditBuffer() {
        QLineEdit name, outpay;
        QCheckBox printed;
        QComboBox dmto;
        dmto.addItems({QStringLiteral("자택"), QStringLiteral("직장")});
        QPlainTextEdit memo;
        FieldBinding::bind(&name, Dm->DbGomast, QStringLiteral("Name"));
        FieldBinding::bind(&outpay, Dm->DbGomast, QStringLiteral("Outpay"));
        FieldBinding::bind(&dmto, Dm->DbGomast, QStringLiteral("Dmto"));
        FieldBinding::bind(&memo, Dm->DbGomast, QStringLiteral("Memo"));
        // The table is still browsing here: the first key stroke itself must put the row into
        // edit.
        QTest::keyClicks(&name, QStringLiteral("X"));
        QCOMPARE(Dm->DbGomast->State(), DataSetState::Edit);
        QCOMPARE(Dm->DbGomast->FieldByName(QStringLiteral("Name")).AsString(), QStringLiteral("홍길동X"));
        outpay.clear();
        QTest::keyClicks(&outpay, QStringLiteral("-"));
        QCOMPARE(Dm->DbGomast->FieldByName(QStringLiteral("Outpay")).AsFloat(),
                 1234567.0); // not a number yet
        // The box now reads -12,500; the separator is dropped on the way to the field, which gets
        // -12500.
        QTest::keyClicks(&outpay, QStringLiteral("12,500"));
        QCOMPARE(Dm->DbGomast->FieldByName(QStringLiteral("Outpay")).AsFloat(), -12500.0);
        QCOMPARE(outpay.text(), QStringLiteral("-12,500")); // the user's text is left alone
        // setCurrentIndex() does not emit activated(), which Qt keeps for a choice by the user, so
        // the test emits it by hand.
        dmto.setCurrentIndex(1);
        emit dmto.activated(1);
        QCOMPARE(Dm->DbGomast->FieldByName(QStringLiteral("Dmto")).AsString(), QStringLiteral("직장"));
        // QPlainTextEdit has no separate signal for typed text; textChanged() also fires for
        // setPlainText(), so this stands in for typing.
        memo.setPlainText(QStringLiteral("note"));
        QCOMPARE(Dm->DbGomast->FieldByName(QStringLiteral("Memo")).AsString(), QStringLiteral("note"));
        Dm->DbGomast->Post();
        // Read back by SQL, so the stored row is compared and not the edit buffer. The engines
        // write the same amount as text differently: -12500 on PostgreSQL, -12500.0 on SQLite.
        QCOMPARE(DatabaseFixture::scalar(
                     QStringLiteral("SELECT Name || '/' || Outpay || '/' || Dmto || '/' || Memo FROM Gomast "
                                    "WHERE Gono = '00001'"))
                     .toString(),
                 DatabaseFixture::onPostgres() ? QStringLiteral("홍길동X/-12500/직장/note")
                                               : QStringLiteral("홍길동X/-12500.0/직장/note"));
        QCOMPARE(outpay.text(), QStringLiteral("-12,500"));

        TTable* sangpum = Dm->DbSangpum;
        DatabaseFixture::sql(QStringLiteral("INSERT INTO Sangpum (SangpumCode, prnstatus) VALUES (1, 0)"));
        sangpum->Refresh();
        FieldBinding::bind(&printed, sangpum, QStringLiteral("prnstatus"));
        QVERIFY(!printed.isChecked());
        // click() toggles the box and emits clicked() as a mouse click does, so it must open the
        // row for editing by itself.
        printed.click();
        QCOMPARE(sangpum->State(), DataSetState::Edit);
        QVERIFY(sangpum->FieldByName(QStringLiteral("prnstatus")).AsBoolean());
        sangpum->Post();
        QCOMPARE(DatabaseFixture::scalar(QStringLiteral("SELECT prnstatus FROM Sangpum")).toInt(), 1);
    }

    void readOnlyAndUnboundCases() {
        QLineEdit no;
        FieldBinding* b = FieldBinding::bind(&no, Dm->DbGomast, QStringLiteral("No"));
        // A new QLineEdit accepts typing, so it was bind() that locked the box for this column.
        QVERIFY(no.isReadOnly());
        QCOMPARE(b->field(), Dm->DbGomast->FindField(QStringLiteral("No")));
        QLineEdit name;
        // With automatic editing off, a key stroke must leave the table in Browse instead of
        // opening the row.
        FieldBinding::bind(&name, Dm->DbGomast, QStringLiteral("Name"))->setAutoEdit(false);
        QTest::keyClicks(&name, QStringLiteral("Z"));
        QCOMPARE(Dm->DbGomast->State(), DataSetState::Browse);
        Dm->DbGomast->Close();
        // A closed table has no current row, so the box must be emptied and not keep the last
        // name.
        QCOMPARE(name.text(), QString());
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestFieldBinding)
#include "tst_FieldBinding.moc"
