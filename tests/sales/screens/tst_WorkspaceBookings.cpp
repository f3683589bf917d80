// The customer workspace opens the pet, sale, payment and payout screens, greeting the customer first
// where the shop greets.
#include "customers/screens/FrmCustomer.h"
#include "sales/screens/FrmMessage.h"
#include "sales/screens/FrmPetEdit.h"
#include "sales/screens/FrmSangpumOut.h"
#include "store/Dm.h"
#include "support/SalesFixture.h"
#include "support/Typing.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

// Drives the customer workspace from its buttons to the dialogs they open. The fixture notes the
// class names of the dialogs in opened, in order, and closes them as cancelled unless a test sets
// onModal to act as the operator. Customer and pet rows are written before the workspace is built,
// and the checks afterwards read the tables and the datasets shared through Dm.
class TestWorkspaceBookings : public QObject {
    Q_OBJECT
private slots:
    void buttonsOpenTheScreens_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("birthday");
        QTest::addColumn<QStringList>("opened");
        // An empty birthday stands for a customer who is not greeted.
        QTest::newRow("pet") << "btnPet"
                             << "" << QStringList{"TFrmPetInput"};
        QTest::newRow("pet, birthday today") << "btnPet"
                                             << "2024-05-17" << QStringList{"TFrmMessage", "TFrmPetInput"};
        QTest::newRow("sale") << "btnSales"
                              << "" << QStringList{"TFrmSangpumOut"};
        // With today at 2024-05-17, a birthday one day ahead is greeted, while the one seven days
        // ahead in the next row is not.
        QTest::newRow("sale, birthday tomorrow")
            << "btnSales"
            << "2024-05-18" << QStringList{"TFrmMessage", "TFrmSangpumOut"};
        QTest::newRow("sale, birthday in a week") << "btnSales"
                                                  << "2024-05-24" << QStringList{"TFrmSangpumOut"};
        // Payments and payouts never greet.
        QTest::newRow("payment, birthday today") << "btnInpay"
                                                 << "2024-05-17" << QStringList{"TFrmInPay"};
        QTest::newRow("payout, birthday today") << "btnService"
                                                << "2024-05-17" << QStringList{"TFrmServicePoint"};
    }
    void buttonsOpenTheScreens() {
        QFETCH(QString, button);
        QFETCH(QString, birthday);
        QFETCH(QStringList, opened);
        SalesFixture shop;
        SalesFixture::sql(QStringLiteral("UPDATE Gomast SET ybirthDay = ?"), {birthday});
        // The row was changed by SQL behind the open datasets, so they are read again before the
        // workspace uses them.
        SalesFixture::refreshAll();
        TFrmCustomer workspace;
        // Found by object name, as the data row holds only text. An unknown name gives a null
        // pointer, hence the check before use.
        auto* b = workspace.findChild<QPushButton*>(button);
        QVERIFY(b);
        QVERIFY(b->isEnabled());
        QVERIFY(Typing::showActive(&workspace));
        QVERIFY(Typing::click(b));
        Typing::settle();
        QCOMPARE(shop.opened, opened);
        // Every screen was closed as cancelled: nothing booked, no row left being entered.
        QCOMPARE(SalesFixture::count("SangpumOut") + SalesFixture::count("Pet"), 0);
        QCOMPARE(Dm->DbSangpumOut->State(), DataSetState::Browse);
        QCOMPARE(Dm->DbPet->State(), DataSetState::Browse);
    }

    void greetingWindowShowsTheLines() {
        SalesFixture shop;
        SalesFixture::sql(QStringLiteral("UPDATE Gomast SET ybirthDay = '2024-05-18'"));
        SalesFixture::refreshAll();
        QString first, second;
        // Called for both dialogs in turn. The greeting's texts are copied out while it exists,
        // then Escape closes it; the sale screen falls through to Rejected. That it opens at all
        // shows that a dismissed greeting does not stop the sale.
        shop.onModal = [&](QDialog& dialog) {
            if (auto* greeting = qobject_cast<TFrmMessage*>(&dialog)) {
                first = greeting->Label1->text();
                second = greeting->Label2->text();
                if (!Typing::showActive(greeting))
                    return int(QDialog::Rejected);
                Typing::press(Qt::Key_Escape);
                return greeting->result();
            }
            return int(QDialog::Rejected);
        };
        TFrmCustomer workspace;
        QVERIFY(Typing::showActive(&workspace));
        QVERIFY(Typing::click(workspace.btnSales));
        Typing::settle();
        QCOMPARE(first, QStringLiteral("김철수님의 2024-05-18일"));
        QCOMPARE(second, QStringLiteral("생일을 축하드립니다."));
        QCOMPARE(shop.opened, (QStringList{"TFrmMessage", "TFrmSangpumOut"}));
    }

    // A sale made from the workspace shows in its history and its totals.
    void saleFromTheWorkspace() {
        SalesFixture shop;
        SalesFixture::addProduct(1, "881", "사료", 12000, 5);
        shop.onModal = [](QDialog& dialog) {
            auto* sale = qobject_cast<TFrmSangpumOut*>(&dialog);
            if (!sale)
                return int(QDialog::Rejected);
            // The check macros cannot return the int needed here, so a failed step gives Rejected,
            // and the record count below then finds no sale.
            if (!Typing::showActive(sale) || !Typing::click(sale->btnInput) ||
                !Typing::click(sale->btnOk_Cash))
                return int(QDialog::Rejected);
            return sale->result();
        };
        TFrmCustomer workspace;
        QVERIFY(Typing::showActive(&workspace));
        QVERIFY(Typing::click(workspace.btnSales));
        Typing::settle();
        QCOMPARE(Dm->DbSangpumOut->RecordCount(), 1);
        // btnInput added one unit of the only product, so the customer's sales go up by its price
        // of 12,000.
        QCOMPARE((*Dm->DbGomast)[QStringLiteral("Outpay")].AsFloat(), SalesFixture::Outpay + 12000);
        QVERIFY(LastBooking.Posted);
        QCOMPARE(LastBooking.KindText, QStringLiteral(" 용품"));
    }

    void petEditFromThePetList() {
        SalesFixture shop;
        // Gono ties the pet to the fixture's customer, so that the workspace lists it in row 0.
        SalesFixture::insert(QStringLiteral("Pet"), {{"Gono", SalesFixture::Gono}, {"PetName", "초코"}});
        TFrmCustomer workspace;
        QVERIFY(Typing::showActive(&workspace));
        QTableView* pets = workspace.DBGrid2;
        // Mouse events of a table go to its viewport. The click comes before btnEdit so that the
        // pet is the current row and its list has the focus.
        QVERIFY(Typing::click(pets->viewport(), Qt::LeftButton, Qt::NoModifier,
                              pets->visualRect(pets->model()->index(0, 0)).center()));
        QCOMPARE(Typing::focused(), pets);
        QVERIFY(Typing::click(workspace.btnEdit));
        Typing::settle();
        QCOMPARE(shop.opened, QStringList{"TFrmPetEdit"});
        // The edit was cancelled, so the pet's row must not stay open for editing.
        QCOMPARE(Dm->DbPet->State(), DataSetState::Browse);
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestWorkspaceBookings)
#include "tst_WorkspaceBookings.moc"
