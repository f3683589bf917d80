/*
 * Checks the data module's open and close behaviour, its master-detail links, field display
 * settings, query formatting and durability against a working database. Qt Test calls init()
 * before each test function and cleanup() after it, so no test sees rows left by another, and the
 * tests reach the module through the global Dm while m_dm owns it. Rows go in through addRow() and
 * are read back through column() or by direct SQL, which shows what was really stored. main() has
 * a second role: started with --post-and-die, the same executable becomes the child process that
 * the kill test launches and then inspects.
 */
#include "platform/ProgramDir.h"
#include "store/AliasRegistry.h"
#include "store/Database.h"
#include "store/Dm.h"
#include "store/StoreError.h"
#include "support/DatabaseFixture.h"

#include <QApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>
#include <csignal>
#include <unistd.h>

namespace {

// Goes through the table's own Append and Post, so master-detail behaviour takes part. In a linked
// detail table Append already fills in the link field, and a value given here for that field
// replaces it. The new row is the current one afterwards, which lets a test add a customer and
// look at its details straight away.
void addRow(TTable* t, const QList<QPair<const char*, QVariant>>& values) {
    t->Append();
    for (const auto& [name, value] : values)
        t->FieldByName(QLatin1String(name)).SetValue(value);
    t->Post();
}

// Reads the rows the table currently shows, so a linked detail table gives just those of its
// current master. It moves the cursor: the table is left at its end, and a caller that needs a
// certain row must position again.
QStringList column(TTable* t, const char* field) {
    QStringList out;
    t->First();
    while (!t->Eof()) {
        out << t->FieldByName(QLatin1String(field)).AsString();
        t->Next();
    }
    return out;
}

} // namespace

// A test that needs the module gone, such as the failed start or the kill test, resets m_dm
// itself; cleanup() copes with that because resetting an empty pointer does nothing.
class TestDm : public QObject {
    Q_OBJECT
    std::unique_ptr<DatabaseFixture> m_store;
    // Declared after m_store so that it is also destroyed before it, the same order cleanup()
    // follows.
    std::unique_ptr<TDm> m_dm;

    // Three customers; 00001 and 00002 have bookings in every booking table, 00003 has none.
    void fill() {
        for (const char* gono : {"00001", "00002", "00003"})
            addRow(Dm->DbGomast,
                   {{"Gono", QString::fromLatin1(gono)}, {"Name", QStringLiteral("손님") + gono}});
        // Customers and dates are both entered in descending order, so a test that sees ascending
        // dates knows the order comes from the table and not from the order of entry.
        for (const char* gono : {"00002", "00001"}) {
            const QString g = QString::fromLatin1(gono);
            for (const char* date : {"2024-03-02", "2024-01-15"}) {
                const QString d = QString::fromLatin1(date);
                // The text is number plus date, for example 000012024-01-15, so one value tells
                // both whose row it is and which of the two.
                addRow(Dm->DbInout, {{"Gono", g}, {"GDate", d}, {"SiSulName", g + d}});
                addRow(Dm->DbSangpumOut, {{"Gono", g}, {"GDate", d}, {"SangpumName", g + d}});
                addRow(Dm->DbClinic, {{"Gono", g}, {"GDate", d}, {"ClinicName", g + d}});
                addRow(Dm->DbCross, {{"Gono", g}, {"GDate", d}, {"PetName", g + d}});
                // This table keeps its date in OutTime, not GDate.
                addRow(Dm->DbInoutChk, {{"Gono", g}, {"OutTime", d}, {"PetName", g + d}});
                // No date field is set for a pet; the date in the name just keeps the customer's
                // two pets apart.
                addRow(Dm->DbPet, {{"Gono", g}, {"PetName", g + d}});
            }
        }
    }

private slots:
    void init() {
        // The store has to exist before TDm::create(), which opens the tables in it and throws if
        // one is missing.
        m_store = std::make_unique<DatabaseFixture>();
        m_dm = TDm::create();
    }
    void cleanup() {
        // The module goes first, while the database under its open tables is still there.
        m_dm.reset();
        m_store.reset();
    }

    void moduleIsGlobalAndOpensEveryTableInOrder() {
        QCOMPARE(TDm::instance(), m_dm.get());
        QCOMPARE(Dm, m_dm.get());
        // Count, first and last entry pin down the table list; adding a table to the module means
        // changing this number.
        QCOMPARE(Dm->tables().size(), 26);
        QCOMPARE(Dm->tables().first(), Dm->DbUser);
        QCOMPARE(Dm->tables().last(), Dm->DbUserList);
        for (TTable* t : Dm->tables())
            QVERIFY2(t->Active(), qPrintable(t->TableName()));
        // The lookup is given a file name with its extension, here in lower case.
        QCOMPARE(Dm->tableFor(QStringLiteral("gaejung.db")), Dm->DbGaejung);
        QCOMPARE(Dm->DsSangpumIpgo->DataSet(), Dm->DbSangpumIn);
        QCOMPARE(Dm->DsAnalyze->DataSet(), Dm->QrAnalyze);
        QCOMPARE(Dm->DbSetup->RecordCount(), 1); // the default settings row
        Dm->CloseAll();
        for (TTable* t : Dm->tables())
            QVERIFY(!t->Active());
        Dm->OpenAll();
        QVERIFY(Dm->DbCross->Active());
    }

    void aTableThatCannotBeOpenedStopsTheStart() {
        // The module from init() must go first: it holds the tables open, and Dm has to be null at
        // the end to show that the failed start left no global behind.
        m_dm.reset();
        DatabaseFixture::sql(QStringLiteral("DROP TABLE \"Hotel\""));
        try {
            TDm::create();
            QFAIL("opened without the Hotel table");
        } catch (const StoreError& e) {
            // The message must name the table, so that the user can tell which one is at fault.
            QVERIFY2(e.message().contains(QStringLiteral("Hotel")), qPrintable(e.message()));
        }
        QCOMPARE(Dm, nullptr);
    }

    void customerDetailsFollowTheCustomerWithoutRefresh() {
        fill();
        TTable* details[] = {Dm->DbPet,      Dm->DbInout,  Dm->DbSangpumOut,
                             Dm->DbInoutChk, Dm->DbClinic, Dm->DbCross};
        Dm->DbGomast->SetIndexName(QStringLiteral("IGONO"));
        // Nothing after this line calls Refresh; moving the customer alone has to bring the right
        // detail rows.
        QVERIFY(Dm->DbGomast->FindKey({QStringLiteral("00002")}));
        for (TTable* d : details) {
            QCOMPARE(d->RecordCount(), 2);
            QCOMPARE(column(d, "Gono"), QStringList({"00002", "00002"}));
        }
        // Booking rows come in date order.
        QCOMPARE(column(Dm->DbInout, "GDate"), QStringList({"2024-01-15", "2024-03-02"}));
        QCOMPARE(column(Dm->DbSangpumOut, "GDate"), QStringList({"2024-01-15", "2024-03-02"}));
        // In number order the row before 00002 is 00001.
        Dm->DbGomast->Prior();
        QCOMPARE(Dm->DbGomast->FieldByName(QStringLiteral("Gono")).AsString(), QStringLiteral("00001"));
        // Read without calling First: after the customer moves, the detail table must already
        // stand on its first row, the January one.
        QCOMPARE(Dm->DbClinic->FieldByName(QStringLiteral("ClinicName")).AsString(),
                 QStringLiteral("000012024-01-15"));
        for (TTable* d : details)
            QCOMPARE(column(d, "Gono"), QStringList({"00001", "00001"}));
        // The last customer is 00003, who has no bookings or pets.
        Dm->DbGomast->Last();
        for (TTable* d : details) {
            QVERIFY(d->IsEmpty());
            QCOMPARE(d->RecordCount(), 0);
        }
    }

    void detailsAreEmptyWithoutACustomerAndTakeTheLinkWhenAppended() {
        for (TTable* d : {Dm->DbPet, Dm->DbInout, Dm->DbCross})
            QVERIFY(d->IsEmpty());
        // Direct SQL bypasses DbPet, so the table has to be refreshed before it could notice the
        // row.
        DatabaseFixture::sql(QStringLiteral("INSERT INTO Pet (Gono, PetName) VALUES ('00001', 'stray')"));
        Dm->DbPet->Refresh();
        QVERIFY(Dm->DbPet->IsEmpty()); // no current customer, so no pets shown
        addRow(Dm->DbGomast, {{"Gono", QStringLiteral("00001")}, {"Name", QStringLiteral("홍길동")}});
        // Posting customer 00001 makes it current, and the pet inserted earlier now has an owner
        // to appear under.
        QCOMPARE(Dm->DbPet->RecordCount(), 1);
        Dm->DbInout->Append();
        // The number is there right after Append, before any field is set.
        QCOMPARE(Dm->DbInout->FieldByName(QStringLiteral("Gono")).AsString(), QStringLiteral("00001"));
        Dm->DbInout->FieldByName(QStringLiteral("GDate")).SetAsString(QStringLiteral("2024-05-05"));
        Dm->DbInout->Post();
        // Reads the stored row, to show that the link value was saved and not merely displayed.
        QCOMPARE(DatabaseFixture::scalar(QStringLiteral("SELECT Gono FROM Inout")).toString(),
                 QStringLiteral("00001"));
        QCOMPARE(Dm->DbInout->RecordCount(), 1);
        // A customer being inserted has no bookings yet.
        Dm->DbGomast->Append();
        QVERIFY(Dm->DbInout->IsEmpty());
        QVERIFY(Dm->DbPet->IsEmpty());
        Dm->DbGomast->Cancel();
        // Cancel returns to customer 00001, and the details come back with it: the booking posted
        // above and the one pet.
        QCOMPARE(Dm->DbInout->RecordCount(), 1);
        QCOMPARE(Dm->DbPet->RecordCount(), 1);
    }

    void supplierLedgerFollowsTheSupplier() {
        addRow(Dm->DbCompany, {{"Code", 1}, {"Sangho", QStringLiteral("가나상사")}});
        addRow(Dm->DbCompany, {{"Code", 2}, {"Sangho", QStringLiteral("다라상사")}});
        // Supplier 1 gets two rows and supplier 2 gets one, so the counts tell them apart.
        // Supplier 2 is current meanwhile, hence the explicit Companycode.
        for (int code : {1, 2, 1})
            addRow(Dm->DbSangpumIn, {{"Companycode", code},
                                     {"Ggubun", QStringLiteral("매입")},
                                     {"GDate", "2024-02-0" + QString::number(code)}});
        Dm->DbCompany->SetIndexName(QStringLiteral("ICode"));
        Dm->DbCompany->First();
        QCOMPARE(Dm->DbSangpumIn->RecordCount(), 2);
        QCOMPARE(column(Dm->DbSangpumIn, "Companycode"), QStringList({"1", "1"}));
        Dm->DbCompany->Next();
        QCOMPARE(Dm->DbSangpumIn->RecordCount(), 1);
        Dm->DbSangpumIn->Append();
        QCOMPARE(Dm->DbSangpumIn->FieldByName(QStringLiteral("Companycode")).AsInteger(), 2);
        // Drops the row that was appended just to look at its link value.
        Dm->DbSangpumIn->Cancel();
    }

    void postingTheCustomerKeepsTheDetailRow() {
        // The workspace takes a pet's amounts off the customer, posts the customer, then deletes the pet:
        // the pet that was selected must still be the current one.
        fill();
        Dm->DbGomast->SetIndexName(QStringLiteral("IGONO"));
        QVERIFY(Dm->DbGomast->FindKey({QStringLiteral("00001")}));
        // The last pet is chosen because a detail table that jumped back to its first row on Post
        // would then show a different name.
        Dm->DbPet->Last();
        const QString chosen = Dm->DbPet->FieldByName(QStringLiteral("PetName")).AsString();
        Dm->DbGomast->Edit();
        Dm->DbGomast->FieldByName(QStringLiteral("MiPay")).SetAsFloat(-100);
        Dm->DbGomast->Post();
        QCOMPARE(Dm->DbPet->FieldByName(QStringLiteral("PetName")).AsString(), chosen);
        Dm->DbPet->Delete();
        QCOMPARE(
            DatabaseFixture::scalar(QStringLiteral("SELECT count(*) FROM Pet WHERE PetName = ?"), {chosen})
                .toInt(),
            0);
        // One of the two pets is left, so Delete took a single row.
        QCOMPARE(Dm->DbPet->RecordCount(), 1);
        // Renumbering the customer takes the details along to the new number.
        DatabaseFixture::sql(QStringLiteral("UPDATE Pet SET Gono = '00009' WHERE Gono = '00001'"));
        Dm->DbGomast->Edit();
        Dm->DbGomast->FieldByName(QStringLiteral("Gono")).SetAsString(QStringLiteral("00009"));
        Dm->DbGomast->Post();
        QCOMPARE(Dm->DbPet->RecordCount(), 1);
        // The bookings still carry 00001, so the renumbered customer has none.
        QCOMPARE(Dm->DbInout->RecordCount(), 0);
    }

    void aPendingDetailEditIsPostedWhenTheCustomerMoves() {
        fill();
        Dm->DbGomast->First();
        Dm->DbInout->Edit();
        Dm->DbInout->FieldByName(QStringLiteral("Bigo")).SetAsString(QStringLiteral("메모"));
        // The edited booking was never posted by hand; leaving the customer has to do it.
        Dm->DbGomast->Next();
        QCOMPARE(Dm->DbInout->State(), DataSetState::Browse);
        // Exactly one row must have the note, so the edit reached one booking and did not spill
        // over to its neighbour.
        QCOMPARE(
            DatabaseFixture::scalar(QStringLiteral("SELECT count(*) FROM Inout WHERE Bigo = '메모'")).toInt(),
            1);
    }

    void fieldHeadingsVisibilityAndFormats() {
        TTable* g = Dm->DbGomast;
        QCOMPARE(g->FieldByName(QStringLiteral("Gono")).DisplayLabel(), QStringLiteral("고객번호"));
        QVERIFY(g->FieldByName(QStringLiteral("Gono")).Visible());
        QVERIFY(!g->FieldByName(QStringLiteral("No")).Visible());
        QVERIFY(!g->FieldByName(QStringLiteral("Memo")).Visible());
        QCOMPARE(g->FieldByName(QStringLiteral("Outpay")).DisplayFormat(), QStringLiteral(",0;-,0"));
        QCOMPARE(g->FieldByName(QStringLiteral("Incount")).DisplayFormat(), QStringLiteral(",0;-,0"));
        QCOMPARE(g->FieldByName(QStringLiteral("Nai")).DisplayFormat(), QString());
        for (TTable* booking : {Dm->DbInout, Dm->DbClinic, Dm->DbCross, Dm->DbSangpumOut, Dm->DbInoutChk}) {
            // Not every booking table has all of these columns, so FindField is used and a missing
            // one is skipped.
            for (const char* hidden : {"No", "Gono", "Name", "GMonth", "Code"})
                if (TField* f = booking->FindField(QLatin1String(hidden)))
                    QVERIFY2(!f->Visible(),
                             qPrintable(booking->TableName() + QLatin1Char('.') + QLatin1String(hidden)));
            QVERIFY(booking->FieldByName(QStringLiteral("OutPay")).Visible());
            QCOMPARE(booking->FieldByName(QStringLiteral("OutPay")).DisplayFormat(),
                     QStringLiteral(",0;-,0"));
        }
        QCOMPARE(Dm->DbInout->FieldByName(QStringLiteral("PetName")).DisplayLabel(),
                 QStringLiteral("동물명"));
        QCOMPARE(Dm->DbSangpumOut->FieldByName(QStringLiteral("Su")).DisplayFormat(),
                 QStringLiteral(",0;-,0"));
        QVERIFY(!Dm->DbHotel->FieldByName(QStringLiteral("Memo")).Visible());
        QCOMPARE(Dm->DbStyle->FieldByName(QStringLiteral("OutPay")).DisplayFormat(), QStringLiteral(",0"));
        QCOMPARE(Dm->DbCarePay->FieldByName(QStringLiteral("OutPay")).DisplayFormat(), QStringLiteral(",0"));
        for (const char* f : {"OutPay", "LastInPay", "Jaego", "Jukjung"})
            QCOMPARE(Dm->DbSangpum->FieldByName(QLatin1String(f)).DisplayFormat(), QStringLiteral(",0"));
        QCOMPARE(Dm->DbClinicStyle->FieldByName(QStringLiteral("OutPay")).DisplayFormat(),
                 QStringLiteral(",0;-,0"));
        // Tables taken as the file has them.
        for (TTable* plain : {Dm->DbUser, Dm->DbSetup, Dm->DbBarcode, Dm->DbLabel, Dm->DbTemp1,
                              Dm->DbContract, Dm->DbUserList}) {
            for (int i = 0; i < plain->FieldCount(); ++i) {
                // With no heading of its own a field shows its column name.
                QCOMPARE(plain->Fields(i).DisplayLabel(), plain->Fields(i).FieldName());
                QVERIFY(plain->Fields(i).Visible());
                QCOMPARE(plain->Fields(i).DisplayFormat(), QString());
            }
        }
        // Headings survive closing and opening again (the restore does that).
        Dm->CloseAll();
        // Display settings must be there again after the tables are reopened, not just after the
        // first opening.
        Dm->OpenAll();
        QCOMPARE(Dm->DbGomast->FieldByName(QStringLiteral("Name")).DisplayLabel(), QStringLiteral("성명"));
    }

    void analyzeQueryFormatsNumbersAndLeavesTexts() {
        addRow(Dm->DbGomast, {{"Gono", QStringLiteral("00001")},
                              {"Name", QStringLiteral("김")},
                              {"Outpay", 1234567.0},
                              {"Nai", 1234}});
        // The formatting is tied to this query object. Numeric result columns get thousands
        // separators, including computed ones such as Twice (2 * 1234567 shows as 2,469,134).
        TQuery* q = Dm->QrAnalyze;
        q->SetSQL(
            QStringLiteral("SELECT Gono, Name, Outpay, Nai, Outpay * 2 AS Twice, count(*) AS Cnt FROM Gomast "
                           "GROUP BY Gono, Name, Outpay, Nai"));
        q->Open();
        QCOMPARE(q->FieldByName(QStringLiteral("Outpay")).DisplayText(), QStringLiteral("1,234,567"));
        // The same column has no display format in DbGomast, so the separator comes from the
        // query.
        QCOMPARE(q->FieldByName(QStringLiteral("Nai")).DisplayText(), QStringLiteral("1,234"));
        QCOMPARE(q->FieldByName(QStringLiteral("Twice")).DisplayText(), QStringLiteral("2,469,134"));
        // Gono holds digits but is text; treated as a number it would lose its leading zeros.
        QCOMPARE(q->FieldByName(QStringLiteral("Gono")).DisplayText(), QStringLiteral("00001"));
        QCOMPARE(q->FieldByName(QStringLiteral("Name")).DisplayText(), QStringLiteral("김"));
        QCOMPARE(q->FieldByName(QStringLiteral("Gono")).DisplayFormat(), QString());
        // Each opening formats the new columns again.
        q->Close();
        q->SetSQL(QStringLiteral("SELECT -5000.0 AS Minus, 'x' AS T"));
        q->Open();
        QCOMPARE(q->FieldByName(QStringLiteral("Minus")).DisplayText(), QStringLiteral("-5,000"));
        QCOMPARE(q->FieldByName(QStringLiteral("T")).DisplayText(), QStringLiteral("x"));
        // Other queries are not formatted.
        Dm->QrTotal->SetSQL(QStringLiteral("SELECT 1234567.0 AS Sum"));
        Dm->QrTotal->Open();
        QCOMPARE(Dm->QrTotal->FieldByName(QStringLiteral("Sum")).DisplayText(), QStringLiteral("1234567"));
    }

    void aPostIsOnDiskWhenTheProgramIsKilledRightAfter() {
        // Taken now because the child needs it as an argument to open the same store.
        const QString home = ProgramDir::path();
        // Module and database are both let go before the child starts, so that the parent holds
        // nothing open while the child writes.
        m_dm.reset();
        Database::close();
        QProcess child;
        // The child's errors appear in the test output, while its standard output stays readable
        // here.
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--post-and-die"), home});
        QVERIFY(child.waitForFinished(30000));
        // A kill by signal counts as a crash. A child that returned normally, with 2 for a
        // database that would not open, fails here.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        // Proves that the child got past both posts before it died, so an earlier crash cannot
        // pass for the intended one.
        QVERIFY(child.readAllStandardOutput().contains("posted"));
        QVERIFY(Database::openConfigured());
        m_dm = TDm::create();
        Dm->DbGomast->SetIndexName(QStringLiteral("IGONO"));
        QVERIFY(Dm->DbGomast->FindKey({QStringLiteral("77777")}));
        QCOMPARE(Dm->DbGomast->FieldByName(QStringLiteral("Name")).AsString(),
                 QStringLiteral("살아남은 손님"));
        // The child gave the booking no Gono, so finding it under 77777 also shows that the link
        // value reached the disk.
        QCOMPARE(Dm->DbInout->RecordCount(), 1);
    }
};

// The child of the kill test: posts a customer and a booking, then dies without any clean-up.
static int postAndDie(const char* home) {
    // The directory must be set before openConfigured(), so that the child works on the parent's
    // store.
    ProgramDir::set(QString::fromLocal8Bit(home));
    if (!Database::openConfigured())
        return 2;
    auto dm = TDm::create();
    addRow(Dm->DbGomast, {{"Gono", QStringLiteral("77777")}, {"Name", QStringLiteral("살아남은 손님")}});
    addRow(Dm->DbInout, {{"GDate", QStringLiteral("2024-06-01")}, {"OutPay", 30000.0}});
    fputs("posted\n", stdout);
    // SIGKILL throws away whatever is still in the stdio buffer, so without this flush the parent
    // would never see the word.
    fflush(stdout);
    ::kill(::getpid(), SIGKILL);
    // Reached if the kill did not work; the normal exit then makes the parent's crash check fail.
    return 3;
}

int main(int argc, char** argv) {
    // Checked before the test setup, so the child runs no tests and needs no QApplication. The
    // count must be at least 3 because argv[2] is read.
    if (argc >= 3 && qstrcmp(argv[1], "--post-and-die") == 0) {
        QCoreApplication app(argc, argv);
        return postAndDie(argv[2]);
    }
    QApplication app(argc, argv);
    return runOnBothEngines<TestDm>(argc, argv);
}

#include "tst_Dm.moc"
