#include "customers/screens/FrmCustomer.h"
#include "store/ChangeFeed.h"
#include "store/DataSetModel.h"
#include "store/Dm.h"
#include "support/ShopFixture.h"
#include "support/Typing.h"

#include <QLabel>
#include <QTableView>
#include <QtTest>

namespace {
QString s(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QString gono(int i) {
    return QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
}

// What the list shows in the row: its customer number.
QString gonoAt(QTableView* list, int row) {
    auto* model = static_cast<DataSetModel*>(list->model());
    return model->index(row, model->columnOf(QStringLiteral("Gono"))).data().toString();
}
} // namespace

// Two counters at one shop: the customer workspace open on this one shows what the other one books,
// without moving the operator off the customer he has chosen.
class TestWorkspaceRefresh : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { DatabaseFixture::setEngine(DatabaseFixture::Engine::Postgres); }

    void anotherCountersCustomerAppearsWhileTheChosenOneStays() {
        ShopFixture shop;
        for (int i = 1; i <= 40; ++i)
            ShopFixture::sql(QStringLiteral("INSERT INTO Gomast (Gono, Name, Nai) VALUES (?, ?, 0)"),
                             {gono(i), s("손님%1").arg(i)});
        ShopFixture::sql(QStringLiteral("INSERT INTO Pet (Gono, PetName) VALUES ('00025', '초코')"));
        ShopFixture::refreshAll();
        TFrmCustomer form;
        form.resize(1100, 760);
        QVERIFY(Typing::showActive(&form));
        QTableView* customers = form.DBGrid1;
        customers->setFocus();
        QCOMPARE(Typing::focused(), customers);
        // The operator walks down the list to the 25th customer.
        for (int i = 1; i < 25; ++i)
            Typing::press(Qt::Key_Down);
        QCOMPARE(Dm->DbGomast->FieldByName(QStringLiteral("Gono")).AsString(), gono(25));
        QCOMPARE(gonoAt(customers, customers->currentIndex().row()), gono(25));
        QCOMPARE(form.lblCount->text(), QStringLiteral("40"));
        QCOMPARE(form.DBGrid2->model()->rowCount(), 1);
        const int line = customers->visualRect(customers->currentIndex()).top();

        // The other counter registers a customer, removes one above the chosen one and books a pet for him.
        QCOMPARE(ShopFixture::sqlElsewhere(
                     s("INSERT INTO Gomast (Gono, Name, Nai) VALUES ('00041', '다른계산대손님', 0); "
                       "DELETE FROM Gomast WHERE Gono = '00003'; "
                       "INSERT INTO Pet (Gono, PetName) VALUES ('00025', '보리')")),
                 QString());
        QTRY_COMPARE(gonoAt(customers, 39), QStringLiteral("00041"));
        QTRY_COMPARE(form.DBGrid2->model()->rowCount(), 2);
        QCOMPARE(customers->model()->rowCount(), 40);
        QCOMPARE(form.lblCount->text(), QStringLiteral("40"));
        // Still the same customer, chosen in the list, on the same line of the screen.
        QCOMPARE(Dm->DbGomast->FieldByName(QStringLiteral("Gono")).AsString(), gono(25));
        QCOMPARE(gonoAt(customers, customers->currentIndex().row()), gono(25));
        QCOMPARE(customers->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(customers->visualRect(customers->currentIndex()).top(), line);
        QCOMPARE(Typing::focused(), customers);
        // The list goes on working under the keys.
        Typing::press(Qt::Key_Down);
        QCOMPARE(Dm->DbGomast->FieldByName(QStringLiteral("Gono")).AsString(), gono(26));
        Typing::press(Qt::Key_Up);
        Typing::press(Qt::Key_Up);
        QCOMPARE(Dm->DbGomast->FieldByName(QStringLiteral("Gono")).AsString(), gono(24));
        if (!qEnvironmentVariableIsEmpty("NUVIK_SHOT"))
            form.grab().save(qEnvironmentVariable("NUVIK_SHOT"));
    }
};

QTEST_MAIN(TestWorkspaceRefresh)
#include "tst_WorkspaceRefresh.moc"
