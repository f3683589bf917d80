// Built from the widget-free libraries only (platform, store and every subsystem's rules), without Qt
// Widgets and without the shared test support (which links the whole program): the shop's rules work in
// a program that has no windows.
#include "platform/IniFile.h"
#include "platform/ProgramDir.h"
#include "platform/Prompter.h"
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
    // Without windows nobody answers: a question is answered no (cancel where it may be cancelled), an
    // input box and a file dialog are cancelled, a failed save is refused and told to the log, and none of
    // them waits.
    void promptsWithoutWindowsAreAnsweredNo() {
        Prompter& prompter = Prompter::current();
        QVERIFY(!prompter.confirm(QStringLiteral("삭제하시겠습니까?")));
        QCOMPARE(prompter.ask(Prompter::Icon::Question, QStringLiteral("저장할까요?"), QString(), true),
                 Prompter::Answer::Cancel);
        QVERIFY(!prompter.input(QStringLiteral("고객 번호"), QStringLiteral("번호"), QStringLiteral("12")));
        QVERIFY(prompter.saveFileName(QStringLiteral("저장"), QString(), QString()).isEmpty());

        QTemporaryDir home;
        IniFile ini(home.filePath(QStringLiteral("no-such-folder/Nuvik.ini")));
        ini.setValue(QStringLiteral("Backup"), QStringLiteral("Counter"), QStringLiteral("1"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Nuvik.ini에 설정을 저장하지")));
        QVERIFY(!ini.saveOrTell());
    }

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
