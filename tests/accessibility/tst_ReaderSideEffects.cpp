// Text set through the accessibility interface (a screen reader's dictation, an on-screen keyboard) has
// the side effects typing has: the cash book lists again after its second date, the entry's account list
// follows the code, and a sale's owed amount follows its price.
#include "cashbook/CashBook.h"
#include "cashbook/screens/CashBookShop.h"
#include "cashbook/screens/FrmAccount.h"
#include "cashbook/screens/FrmAccountInPut.h"
#include "customers/screens/BookingButtons.h"
#include "forms/AmountEdit.h"
#include "forms/DateEdit.h"
#include "sales/screens/FrmSisul.h"
#include "sales/screens/ServiceShop.h"
#include "store/Dm.h"
#include "store/Table.h"
#include "support/ShopFixture.h"
#include "support/Typing.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {
// What AT-SPI's SetTextContents does: the whole text replaced through the accessibility interface.
void setByReader(QWidget* box, const QString& text) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
    QVERIFY(accessible && accessible->editableTextInterface() && accessible->textInterface());
    accessible->editableTextInterface()->replaceText(0, accessible->textInterface()->characterCount(), text);
}

// The two accounts and an income entry on each of two days.
struct Book : CashBookShop {
    Book() {
        for (const auto& [date, income] : {std::pair{"2024-05-10", 30000.0}, {"2024-05-17", 12000.0}}) {
            TTable& account = *Dm->DbAccount;
            account.Append();
            account[QStringLiteral("GaejungCode")].SetAsString(QStringLiteral("0001"));
            account[QStringLiteral("GaejungName")].SetAsString(QStringLiteral("매출"));
            account[QStringLiteral("Inpay")].SetAsFloat(income);
            CashBook::postEntry(account, QLatin1String(date));
        }
    }
};
} // namespace

class TestReaderSideEffects : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QAccessible::setActive(true); }

    // The second date set by a reader lists the period, as a typed one does; the first alone does not.
    void cashBookListsAfterTheSecondDate() {
        Book shop;
        TFrmAccount form;
        QVERIFY(Typing::showActive(&form));
        QCOMPARE(form.DBGrid1->model()->rowCount(), 1); // today
        setByReader(form.Date1, QStringLiteral("2024-05-01"));
        QCOMPARE(form.DBGrid1->model()->rowCount(), 1);
        setByReader(form.Date2, QStringLiteral("2024-05-31"));
        QCOMPARE(form.Date2->text(), QStringLiteral("2024-05-31"));
        QCOMPARE(form.DBGrid1->model()->rowCount(), 2);
        QCOMPARE(form.Edit1->text(), QStringLiteral("42,000"));
    }

    // The account code set by a reader moves the code list; Enter then takes that account.
    void entryCodeMovesTheAccountList() {
        Book shop;
        TFrmAccount form;
        QVERIFY(Typing::showActive(&form));
        QString taken;
        shop.onModal = [&](QDialog& dialog) {
            auto* input = qobject_cast<TFrmAccountInPut*>(&dialog);
            if (!input || !Typing::showActive(input))
                return int(QDialog::Rejected);
            setByReader(input->Edit1, QStringLiteral("2"));
            if ((*Dm->DbGaejung)[QStringLiteral("GaejungCode")].AsString() == u"0002") {
                input->Edit1->setFocus();
                Typing::press(Qt::Key_Return);
                taken = input->DBEdit2->text();
            }
            return int(QDialog::Rejected);
        };
        form.DBGrid1->setFocus();
        Typing::press(Qt::Key_Insert);
        QCOMPARE(shop.opened, QStringList{"TFrmAccountInPut"});
        QCOMPARE(taken, QStringLiteral("사료 구입"));
    }

    // A price set by a reader leaves the rest owing, as a typed price does, and is booked so.
    void owedFollowsThePrice() {
        ServiceShop shop;
        BookingButtons::prepare(BookingButtons::Button::Sisul);
        TFrmSisul form;
        QVERIFY(Typing::showActive(&form));
        QVERIFY(Dm->DbStyle->Locate(QStringLiteral("Code"), {1}));
        form.showPriceList();
        form.pickStyle();
        QCOMPARE(form.InPay->value(), 50000.0);
        QCOMPARE(form.MiPay->value(), 0.0);
        setByReader(form.OutPay, QStringLiteral("65,000"));
        QCOMPARE(form.OutPay->value(), 65000.0);
        QCOMPARE(form.MiPay->value(), 15000.0);
        ServiceShop::choose(form.PetName, QStringLiteral("초코"));
        ServiceShop::choose(form.Damdang, QStringLiteral("박미용"));
        QVERIFY(Typing::click(form.btnApply));
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(ServiceShop::last(QStringLiteral("Inout"), QStringLiteral("MiPay")).toDouble(), 15000.0);
        QCOMPARE(CustomerTotals::of(QStringLiteral("00001")).owed, 15000.0);
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestReaderSideEffects)
#include "tst_ReaderSideEffects.moc"
