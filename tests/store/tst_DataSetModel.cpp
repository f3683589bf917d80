/*
 * Tests how a data set reaches a Qt view: DataSetModel turns the rows of a TDataSet into cells,
 * and GridBinding keeps a grid's current row and the table's record in step. Each test gets a new
 * fixture database and data module, inserts customers by plain SQL and refreshes the table before
 * it builds a model, because those rows went in behind the table's back. Later changes go through
 * the data set or the grid, and the model's rows, texts and signals are checked against them.
 */
#include "forms/GridBinding.h"
#include "store/DataSetModel.h"
#include "store/Dm.h"
#include "store/TransactionGuard.h"
#include "support/DatabaseFixture.h"
#include "support/Typing.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// Clicks the row's cell as a person does, into the shown, active window of the grid.
bool clickCell(QTableView& grid, const QModelIndex& cell) {
    // visualRect() answers in viewport coordinates, so the click must go to the viewport and not
    // to the grid itself. A cell that is scrolled out of view has its centre outside the visible
    // area; callers scroll it into view first.
    return Typing::click(grid.viewport(), Qt::LeftButton, Qt::NoModifier, grid.visualRect(cell).center());
}
} // namespace

class TestDataSetModel : public QObject {
    Q_OBJECT
    std::unique_ptr<DatabaseFixture> m_store;
    // Declared after the fixture so that it is also destroyed before it, the same order cleanup()
    // uses: the data module works on the database that the fixture provides.
    std::unique_ptr<TDm> m_dm;

    // Customers 00001 .. n with Outpay = 1000 x number; customer 2 has three pets.
    static void fill(int customers) {
        // One transaction for the whole batch, which spares up to 5000 separate commits. The rows
        // count only once commit() is reached.
        TransactionGuard guard;
        for (int i = 1; i <= customers; ++i)
            DatabaseFixture::sql(
                QStringLiteral("INSERT INTO Gomast (Gono, Name, Outpay, Nai) VALUES (?, ?, ?, 0)"),
                {QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("손님%1").arg(i),
                 1000.0 * i});
        for (const char* pet : {"a", "b", "c"})
            DatabaseFixture::sql(QStringLiteral("INSERT INTO Pet (Gono, PetName) VALUES ('00002', ?)"),
                                 {QLatin1String(pet)});
        guard.commit();
    }

private slots:
    void init() {
        m_store = std::make_unique<DatabaseFixture>();
        m_dm = TDm::create();
        // The rows must come in Gono order, since the tests take row r to be customer r + 1: row
        // 449 is 00450.
        Dm->DbGomast->SetIndexName(QStringLiteral("IGONO"));
    }
    void cleanup() {
        m_dm.reset();
        m_store.reset();
    }

    void modelPassesTheTesterOverTablesAndQueries() {
        fill(450);
        Dm->DbGomast->Refresh();
        DataSetModel customers(Dm->DbGomast);
        QAbstractItemModelTester tester(&customers, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(customers.rowCount(), 450);
        QCOMPARE(customers.index(449, 0).data().toString(), QStringLiteral("00450"));
        Dm->QrAnalyze->SetSQL(QStringLiteral("SELECT Gono, Outpay FROM Gomast ORDER BY Gono DESC"));
        Dm->QrAnalyze->Open();
        DataSetModel analysis(Dm->DbGomast);
        QAbstractItemModelTester tester2(&analysis, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The tester watches resets and row changes while the data set changes under it.
        Dm->DbGomast->Append();
        // 00000 sorts before 00001, so the posted row must turn up as row 0 and push the others
        // down, taking the count from 450 to 451. The Delete below removes that same row, as it is
        // still the current one.
        Dm->DbGomast->FieldByName(QStringLiteral("Gono")).SetAsString(QStringLiteral("00000"));
        Dm->DbGomast->Post();
        QCOMPARE(customers.rowCount(), 451);
        QCOMPARE(customers.index(0, 0).data().toString(), QStringLiteral("00000"));
        Dm->DbGomast->Delete();
        Dm->DbGomast->Close();
        // A closed data set shows as an empty model. The model stays attached through Close and
        // Open and finds its 450 rows again.
        QCOMPARE(customers.rowCount(), 0);
        Dm->DbGomast->Open();
        QCOMPARE(customers.rowCount(), 450);
        DataSetModel query(Dm->QrAnalyze);
        QAbstractItemModelTester tester3(&query, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(query.rowCount(), 450);
        // The query sorts downwards, so its row 0 is customer 450 with Outpay 450 x 1000, shown
        // with a thousands separator.
        QCOMPARE(query.index(0, 0).data().toString(), QStringLiteral("00450"));
        QCOMPARE(query.index(0, 1).data().toString(), QStringLiteral("450,000"));
    }

    void columnsAreTheVisibleFieldsWithHeadingsAndFormats() {
        fill(3);
        Dm->DbGomast->Refresh();
        DataSetModel model(Dm->DbGomast);
        // Fields that are not shown get no column at all and answer -1, which is why Gono comes
        // out as column 0.
        QCOMPARE(model.columnOf(QStringLiteral("No")), -1);
        QCOMPARE(model.columnOf(QStringLiteral("Memo")), -1);
        const int gono = model.columnOf(QStringLiteral("Gono"));
        const int outpay = model.columnOf(QStringLiteral("Outpay"));
        QCOMPARE(gono, 0);
        QCOMPARE(model.headerData(gono, Qt::Horizontal).toString(), QStringLiteral("고객번호"));
        QCOMPARE(model.headerData(outpay, Qt::Horizontal).toString(), QStringLiteral("매출금액"));
        QCOMPARE(model.index(2, outpay).data().toString(), QStringLiteral("3,000"));
        // The display role gives formatted text, the edit role the bare number: "3,000" against
        // 3000.0 for the third customer.
        QCOMPARE(model.index(2, outpay).data(Qt::EditRole).toDouble(), 3000.0);
        QCOMPARE(Qt::Alignment(model.index(2, outpay).data(Qt::TextAlignmentRole).toInt()) & Qt::AlignRight,
                 Qt::AlignRight);
        QCOMPARE(Qt::Alignment(model.index(2, gono).data(Qt::TextAlignmentRole).toInt()) & Qt::AlignRight,
                 Qt::Alignment());
        // The row being edited shows its buffer.
        Dm->DbGomast->Last();
        Dm->DbGomast->Edit();
        // The spy starts after Edit(), so the signal it catches comes from the assignment: typing
        // into the buffer must repaint the cell before anything is posted.
        QSignalSpy repaint(&model, &QAbstractItemModel::dataChanged);
        Dm->DbGomast->FieldByName(QStringLiteral("Outpay")).SetAsFloat(-12345);
        QVERIFY(!repaint.isEmpty());
        QCOMPARE(model.index(2, outpay).data().toString(), QStringLiteral("-12,345"));
        Dm->DbGomast->Cancel();
        QCOMPARE(model.index(2, outpay).data().toString(), QStringLiteral("3,000"));
    }

    void rowsAreFetchedInWindows() {
        fill(5000);
        Dm->DbGomast->Refresh();
        DataSetModel model(Dm->DbGomast);
        QCOMPARE(model.rowCount(), 5000);
        // Building the model and asking for its row count loads no rows; the first cell that is
        // read loads the first window.
        QCOMPARE(model.fetchedWindows(), 0);
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("00001"));
        QCOMPARE(model.index(DataSetModel::WindowRows - 1, 0).data().toString(), QStringLiteral("00200"));
        QCOMPARE(model.fetchedWindows(), 1);
        // Scrolling on continues from the window before; a jump counts from the start.
        for (int row = 0; row < 5000; row += 37)
            QCOMPARE(model.index(row, 0).data().toString(),
                     QStringLiteral("%1").arg(row + 1, 5, 10, QLatin1Char('0')));
        // A window holds 200 rows, so 5000 rows make 25 windows. Steps of 37 are shorter than a
        // window and touch each one; the first was already loaded above, so the loop may add just
        // 24. A higher count would mean that a window was fetched twice.
        QCOMPARE(model.fetchedWindows(), 25);
        QCOMPARE(model.index(4999, 0).data().toString(), QStringLiteral("05000"));
        QCOMPARE(model.index(17, 0).data().toString(), QStringLiteral("00018"));
        QCOMPARE(model.rowId(4999),
                 DatabaseFixture::scalar(QStringLiteral("SELECT rowid FROM Gomast WHERE Gono = '05000'"))
                     .toLongLong());
    }

    void gridAndTableShareTheCurrentRow() {
        fill(500);
        Dm->DbGomast->Refresh();
        // The customers over their pets, in one window as a screen shows them.
        QWidget window; // before its grids, which it must outlive
        QTableView grid;
        QTableView pets;
        // The layout makes both grids children of the window although they live on the stack.
        // Locals die in reverse order, so the grids leave their parent first; the other way round
        // the window would delete them itself.
        auto* grids = new QVBoxLayout(&window);
        grids->addWidget(&grid);
        grids->addWidget(&pets);
        GridBinding* binding = GridBinding::bind(&grid, Dm->DsGomast);
        GridBinding::bind(&pets, Dm->DsPet);
        window.resize(600, 600);
        QVERIFY(Typing::showActive(&window));
        QCOMPARE(grid.currentIndex().row(), 0);
        // The table moves: the grid follows, also far away from the rows it has seen.
        QVERIFY(Dm->DbGomast->FindKey({QStringLiteral("00321")}));
        // Rows count from 0, so customer 00321 sits in row 320.
        QCOMPARE(grid.currentIndex().row(), 320);
        QCOMPARE(grid.selectionModel()->selectedRows().size(), 1);
        // The grid moves: the table and its details follow, and nothing echoes back. The grid is scrolled
        // back to its top as with the scroll bar, and the second row clicked.
        grid.scrollToTop();
        // Set up after FindKey() so that it counts the click alone. Two signals would mean that
        // the grid's move came back to the table as a second move.
        QSignalSpy scrolls(Dm->DbGomast, &TDataSet::afterScroll);
        QVERIFY(clickCell(grid, binding->model()->index(1, 2)));
        QCOMPARE(scrolls.size(), 1);
        QCOMPARE(Dm->DbGomast->FieldByName(QStringLiteral("Gono")).AsString(), QStringLiteral("00002"));
        // RecNo counts from 1 while the grid's rows count from 0, so row 1 is record 2.
        QCOMPARE(Dm->DbGomast->RecNo(), 2);
        QCOMPARE(grid.currentIndex().row(), 1);
        QCOMPARE(Dm->DbPet->RecordCount(), 3);
        QCOMPARE(pets.model()->rowCount(), 3);
        QVERIFY(clickCell(pets, pets.model()->index(2, 0)));
        QCOMPARE(Dm->DbPet->FieldByName(QStringLiteral("PetName")).AsString(), QStringLiteral("c"));
        QVERIFY(clickCell(grid, grid.currentIndex())); // back to the customers, on the same row
        QCOMPARE(Dm->DbGomast->FieldByName(QStringLiteral("Gono")).AsString(), QStringLiteral("00002"));
        Typing::press(Qt::Key_Down);
        QCOMPARE(Dm->DbGomast->FieldByName(QStringLiteral("Gono")).AsString(), QStringLiteral("00003"));
        QCOMPARE(pets.model()->rowCount(), 0);
        // A row posted elsewhere appears and is selected.
        Dm->DbGomast->Append();
        Dm->DbGomast->FieldByName(QStringLiteral("Gono")).SetAsString(QStringLiteral("00002A"));
        Dm->DbGomast->Post();
        QCOMPARE(grid.model()->rowCount(), 501);
        // Gono order puts 00002A between 00002 and 00003, hence row 2. After the Delete below,
        // 00003 moves up into the same row and becomes the current one, so the row number stays
        // while its text changes.
        QCOMPARE(grid.currentIndex().row(), 2);
        Dm->DbGomast->Delete();
        QCOMPARE(grid.model()->rowCount(), 500);
        QCOMPARE(grid.currentIndex().row(), 2);
        QCOMPARE(grid.currentIndex().data().toString(), QStringLiteral("00003"));
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestDataSetModel)
#include "tst_DataSetModel.moc"
