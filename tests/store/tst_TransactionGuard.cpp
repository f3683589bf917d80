/*
 * Checks that writes grouped by a TransactionGuard are stored together or not at all, and that the
 * table objects agree with the database afterwards. Before each test init() sets up a store, a
 * data module on top of it and two customers, with '00001' current. The tests write through Dm's
 * tables or a TQuery and then compare two views: stored() asks the database by SQL, while
 * RecordCount, RecNo and the fields tell what the table objects believe. A guard that ends without
 * commit() rolls back, so the failure cases simply throw or leave the block.
 */
#include "store/AliasRegistry.h"
#include "store/Database.h"
#include "store/Dm.h"
#include "store/SqlStatement.h"
#include "store/StoreError.h"
#include "store/TransactionGuard.h"
#include "support/DatabaseFixture.h"

#include <QtTest>

namespace {

// Goes through the table object and not through SQL, so that its cursor takes part: after Post the
// new customer is the current one.
void addCustomer(const QString& gono, double outpay = 0) {
    Dm->DbGomast->Append();
    Dm->DbGomast->FieldByName(QStringLiteral("Gono")).SetAsString(gono);
    Dm->DbGomast->FieldByName(QStringLiteral("Outpay")).SetAsFloat(outpay);
    Dm->DbGomast->Post();
}

// No customer number is set: the row takes that of the current customer, which is why the count
// for '00002' in the rollback test finds a booking made here.
void addBooking(double amount) {
    Dm->DbInout->Append();
    Dm->DbInout->FieldByName(QStringLiteral("GDate")).SetAsString(QStringLiteral("2024-04-01"));
    Dm->DbInout->FieldByName(QStringLiteral("OutPay")).SetAsFloat(amount);
    Dm->DbInout->Post();
}

// A null or a query without rows comes out as 0, and reals are turned into whole numbers.
int stored(const char* sql) {
    return DatabaseFixture::scalar(QLatin1String(sql)).toInt();
}

} // namespace

class TestTransactionGuard : public QObject {
    Q_OBJECT
    std::unique_ptr<DatabaseFixture> m_store;
    // Declared after the store, so that it is also destroyed before it if cleanup() has not run.
    std::unique_ptr<TDm> m_dm;

    // A booking: rows, the customer's totals; `failAt` throws after that many rows.
    void book(int rows, int failAt = -1) {
        // book(5, 3) posts 1000, 2000 and 3000 and throws before the fourth row, with the
        // customer's total still untouched. The default of -1 never equals i, so nothing fails.
        TransactionGuard guard;
        double total = 0;
        for (int i = 0; i < rows; ++i) {
            if (i == failAt)
                throw StoreError(QStringLiteral("card terminal went away"));
            addBooking(1000.0 * (i + 1));
            total += 1000.0 * (i + 1);
        }
        // The total is added to what the customer already owes: five rows give 1000 + 2000 + 3000
        // + 4000 + 5000 = 15000.
        Dm->DbGomast->Edit();
        Dm->DbGomast->FieldByName(QStringLiteral("Outpay"))
            .SetAsFloat(Dm->DbGomast->FieldByName(QStringLiteral("Outpay")).AsFloat() + total);
        Dm->DbGomast->Post();
        // Reached only when no step has thrown; otherwise the guard is destroyed uncommitted and
        // the posted rows go with it.
        guard.commit();
    }

private slots:
    void init() {
        // The store comes first because the data module's tables work on the database it opens.
        m_store = std::make_unique<DatabaseFixture>();
        m_dm = TDm::create();
        // FindKey looks up by the current index, so the customer-number index has to be chosen
        // before the search below.
        Dm->DbGomast->SetIndexName(QStringLiteral("IGONO"));
        addCustomer(QStringLiteral("00001"));
        addCustomer(QStringLiteral("00002"));
        // Adding '00002' left that customer current; the tests expect to book on '00001'.
        QVERIFY(Dm->DbGomast->FindKey({QStringLiteral("00001")}));
    }
    void cleanup() {
        // The reverse of init(): the tables go while their database is still open, since the
        // fixture's destructor closes it.
        m_dm.reset();
        m_store.reset();
    }

    void committedBookingIsStoredWhole() {
        book(5);
        QVERIFY(!TransactionGuard::active());
        QCOMPARE(stored("SELECT count(*) FROM Inout"), 5);
        QCOMPARE(stored("SELECT Outpay FROM Gomast WHERE Gono = '00001'"), 15000);
        QCOMPARE(Dm->DbInout->RecordCount(), 5);
        // And it is on disk: a fresh connection sees it.
        m_dm.reset();
        Database::close();
        QVERIFY(Database::openConfigured());
        QCOMPARE(stored("SELECT count(*) FROM Inout"), 5);
    }

    void failedBookingLeavesNothingAndTablesShowTheStoredState() {
        // One committed booking of 1000 gives the failed one below a state to return to that is
        // not simply empty.
        book(1);
        QCOMPARE(Dm->DbInout->RecordCount(), 1);
        QVERIFY_THROWS_EXCEPTION(StoreError, book(5, 3));
        QCOMPARE(stored("SELECT count(*) FROM Inout"), 1);
        QCOMPARE(stored("SELECT Outpay FROM Gomast WHERE Gono = '00001'"), 1000);
        // The table objects forgot the rows of the rolled-back booking.
        QCOMPARE(Dm->DbInout->RecordCount(), 1);
        QCOMPARE(Dm->DbInout->RecNo(), 1);
        QCOMPARE(Dm->DbInout->FieldByName(QStringLiteral("OutPay")).AsFloat(), 1000.0);
        QCOMPARE(Dm->DbGomast->FieldByName(QStringLiteral("Outpay")).AsFloat(), 1000.0);
        // A customer added and made current inside the group is gone afterwards.
        {
            // Never committed: the end of the block is the rollback under test.
            TransactionGuard guard;
            addCustomer(QStringLiteral("00003"));
            QCOMPARE(Dm->DbGomast->RecordCount(), 3);
            QCOMPARE(Dm->DbGomast->FieldByName(QStringLiteral("Gono")).AsString(), QStringLiteral("00003"));
        }
        QCOMPARE(Dm->DbGomast->RecordCount(), 2);
        // The current row has vanished, so the table settles on the last customer left, '00002' at
        // position 2.
        QCOMPARE(Dm->DbGomast->FieldByName(QStringLiteral("Gono")).AsString(), QStringLiteral("00002"));
        QCOMPARE(Dm->DbGomast->RecNo(), 2);
        // Writing goes on normally afterwards, each post on its own.
        addBooking(7);
        QCOMPARE(stored("SELECT count(*) FROM Inout WHERE Gono = '00002'"), 1);
    }

    void nestedGuardsJoinTheOuterOne() {
        {
            TransactionGuard outer;
            {
                TransactionGuard inner;
                QVERIFY(!inner.isOutermost());
                addBooking(1);
                // Ends only the inner step; the rows are kept for good when the outer guard
                // commits.
                inner.commit();
            }
            addBooking(2);
            outer.commit();
        }
        QCOMPARE(stored("SELECT count(*) FROM Inout"), 2);
        // An inner step that gives up dooms the whole group.
        {
            TransactionGuard outer;
            addBooking(3);
            {
                TransactionGuard inner;
                addBooking(4);
            }
            // The inner guard ended without commit(), so the outer commit has to refuse. The group
            // still stays active until the outer guard itself is destroyed, and only then are rows
            // 3 and 4 gone.
            QVERIFY_THROWS_EXCEPTION(StoreError, outer.commit());
            QVERIFY(TransactionGuard::active());
        }
        QVERIFY(!TransactionGuard::active());
        QCOMPARE(stored("SELECT count(*) FROM Inout"), 2);
        QCOMPARE(Dm->DbInout->RecordCount(), 2);
    }

    // After a rollback no table object holds a half-written row, so the next move of the customer list
    // (which makes its detail tables post what they hold) writes nothing. A row that was being entered
    // before the group is handed back as it was.
    void rollbackLeavesNothingToPost_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("entry"); // the table in insert or edit state afterwards
        QTest::newRow("customer edited in the group") << "edit customer" << QString();
        QTest::newRow("customer posted, then edited again") << "post customer, edit again" << QString();
        QTest::newRow("booking row appended in the group") << "append booking" << QString();
        QTest::newRow("entry of a dialog posted in the group") << "post entry" << QStringLiteral("Inout");
        QTest::newRow("entry of a dialog left alone by the group") << "keep entry" << QStringLiteral("Inout");
    }
    void rollbackLeavesNothingToPost() {
        QFETCH(QString, step);
        QFETCH(QString, entry);
        TTable& customer = *Dm->DbGomast;
        TTable& bookings = *Dm->DbInout;
        // Two step names contain this word. Their entry of 777 is begun before the guard exists,
        // so it belongs to the user and not to the group.
        if (step.contains(QLatin1String("entry"))) {
            bookings.Append();
            bookings.FieldByName(QStringLiteral("OutPay")).SetAsFloat(777);
        }
        // Leaves the customer in edit state on purpose; a caller that wants the change stored
        // posts it itself.
        const auto lowerTotals = [&customer] {
            customer.Edit();
            customer.FieldByName(QStringLiteral("Outpay")).SetAsFloat(-5);
        };
        try {
            TransactionGuard guard;
            if (step == QLatin1String("edit customer")) {
                lowerTotals();
            } else if (step == QLatin1String("post customer, edit again")) {
                lowerTotals();
                customer.Post();
                // The group now holds both a posted change and a pending one, and the rollback has
                // to undo the two of them.
                lowerTotals();
            } else if (step == QLatin1String("append booking")) {
                bookings.Append();
                bookings.FieldByName(QStringLiteral("OutPay")).SetAsFloat(5);
            } else if (step == QLatin1String("post entry")) {
                // The date is typed inside the group, so the entry handed back must lack it: 777
                // and an empty GDate show the state from before the guard, not from just before
                // Post.
                bookings.FieldByName(QStringLiteral("GDate")).SetAsString(QStringLiteral("2024-04-02"));
                bookings.Post();
                lowerTotals();
            }
            // Every step ends here, even "keep entry", which did nothing inside the group.
            throw StoreError(QStringLiteral("disk is full"));
        } catch (const StoreError&) {
        }
        QStringList editing;
        for (TTable* t : TTable::tablesBeingEdited())
            editing << t->TableName();
        QCOMPARE(editing, entry.isEmpty() ? QStringList() : QStringList{entry});
        QCOMPARE(customer.FieldByName(QStringLiteral("Outpay")).AsFloat(), 0.0);
        if (!entry.isEmpty()) {
            QCOMPARE(bookings.State(), DataSetState::Insert);
            QCOMPARE(bookings.FieldByName(QStringLiteral("OutPay")).AsFloat(), 777.0);
            QCOMPARE(bookings.FieldByName(QStringLiteral("GDate")).AsString(), QString());
            // Otherwise the move below would post the entry with its 777 and the count of changes
            // would rise.
            bookings.Cancel(); // the dialog is closed
        }
        // Comparing the number of changes also catches a write that puts back the same values,
        // which the sums below could not show.
        const qint64 changes = SqlStatement::totalChanges();
        // To '00002' and back to '00001': two moves, each a chance for a leftover row to be
        // posted.
        customer.Next();
        customer.Prior();
        QCOMPARE(SqlStatement::totalChanges(), changes);
        QCOMPARE(stored("SELECT count(*) FROM Inout"), 0);
        QCOMPARE(stored("SELECT sum(Outpay) FROM Gomast"), 0);
    }

    // An entry nobody typed into comes back unmodified: the next move drops it instead of storing it.
    void untouchedEntryStaysUnmodified() {
        Dm->DbInout->Append();
        try {
            TransactionGuard guard;
            // Posting stores a row in which nothing was typed. The rollback must bring the entry
            // back with its unmodified state too, or the move below would store it as if it had
            // been filled in.
            Dm->DbInout->Post();
            throw StoreError(QStringLiteral("disk is full"));
        } catch (const StoreError&) {
        }
        QCOMPARE(Dm->DbInout->State(), DataSetState::Insert);
        QVERIFY(!Dm->DbInout->Modified());
        Dm->DbGomast->Next();
        QCOMPARE(stored("SELECT count(*) FROM Inout"), 0);
    }

    void sqlOfQueriesTakesPartInTheGroup() {
        {
            TransactionGuard guard;
            TQuery q;
            q.SetSQL(QStringLiteral("DELETE FROM Gomast"));
            // Both customers from init() are deleted, and the table object sees that inside the
            // group; the rollback must bring back the rows and the table's count alike.
            QCOMPARE(q.ExecSQL(), 2);
            QCOMPARE(Dm->DbGomast->RecordCount(), 0);
        }
        QCOMPARE(stored("SELECT count(*) FROM Gomast"), 2);
        QCOMPARE(Dm->DbGomast->RecordCount(), 2);
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestTransactionGuard)
#include "tst_TransactionGuard.moc"
