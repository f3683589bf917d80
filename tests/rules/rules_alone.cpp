// Built from the core and rules libraries only, without Qt Widgets and without the shared test support
// (which links the whole program): the shop's rules work in a program that has no windows.
#include "platform/ProgramDir.h"
#include "stock/ItemCatalogue.h"
#include "stock/PurchaseBasket.h"
#include "stock/SupplierAccounts.h"
#include "store/Database.h"
#include "store/DatabaseSetup.h"
#include "store/Dm.h"
#include "store/SqlStatement.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
// Runs a query that yields one number. With no row it gives -1, which none of the expected values
// equals, so a missing row fails the comparison.
double number(const QString& sql) {
    SqlStatement st;
    st.prepare(sql);
    const double value = st.step() ? st.real(0) : -1;
    // Ends the query so that it does not stay open on the database.
    st.reset();
    return value;
}
} // namespace

class TestRulesAlone : public QObject {
    Q_OBJECT
private slots:
    void purchaseBooksStockAndSupplier() {
        QTemporaryDir home;
        // Comes before the setup so that the database is made in the temporary folder, which is
        // removed when home goes out of scope.
        ProgramDir::set(home.path());
        DatabaseSetup setup;
        setup.create();
        setup.upgrade();
        {
            // The block ends the life of the table objects before the database is closed below.
            const std::unique_ptr<TDm> dm = TDm::create();
            SupplierAccounts::appendSupplier();
            (*Dm->DbCompany)[QStringLiteral("Sangho")].SetAsString(QStringLiteral("한빛상사"));
            SupplierAccounts::postSupplier();
            ItemCatalogue::appendItem(ItemCatalogue::Kind::Sangpum);
            (*Dm->DbSangpum)[QStringLiteral("SangPumName")].SetAsString(QStringLiteral("사료"));
            (*Dm->DbSangpum)[QStringLiteral("LastInPay")].SetAsFloat(1200);
            ItemCatalogue::post(ItemCatalogue::Kind::Sangpum);

            QVERIFY(PurchaseBasket::addCurrentProduct());
            QVERIFY(PurchaseBasket::setQuantity(3));
            // Three pieces at the last purchase price of 1,200. Booking then raises the stock by 3
            // and the balance with the supplier by the same 3,600.
            QCOMPARE(PurchaseBasket::total(), 3600.0);
            QVERIFY(PurchaseBasket::book(PurchaseBasket::Booking::Purchase, QStringLiteral("2024-05-17")));

            QCOMPARE(number(QStringLiteral("SELECT Jaego FROM Sangpum")), 3.0);
            QCOMPARE(number(QStringLiteral("SELECT JanPay FROM Company")), 3600.0);
            QCOMPARE(number(QStringLiteral("SELECT SumPay FROM SangpumIn")), 3600.0);
            QVERIFY(PurchaseBasket::isEmpty());
        }
        Database::close();
    }
};

// Starts a QCoreApplication only, so no display is needed.
QTEST_GUILESS_MAIN(TestRulesAlone)
#include "rules_alone.moc"
