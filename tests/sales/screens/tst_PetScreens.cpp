// The pet sale and pet edit dialogs, on the rows the workspace prepares.
#include "customers/screens/BookingButtons.h"
#include "forms/AmountEdit.h"
#include "forms/DateEdit.h"
#include "sales/screens/FrmPetEdit.h"
#include "sales/screens/FrmPetInput.h"
#include "store/Dm.h"
#include "support/SalesFixture.h"
#include "support/Typing.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
// The operator moves on from the box with Tab.
void leave(QWidget* box) {
    // Tab goes to whichever widget holds the focus, so the focus is checked first; otherwise the
    // key could leave another box and the checks that follow would prove nothing about this one. A
    // failed check returns from this helper alone, and the calling test runs on with the failure
    // already recorded.
    QCOMPARE(Typing::focused(), box);
    Typing::press(Qt::Key_Tab);
    QVERIFY(!box->hasFocus());
}

// A click into the amount box, then the new amount typed over the old one.
void retype(AmountEdit* box, const QString& text) {
    Typing::clickAndType(box, text);
    QCOMPARE(box->text(), text);
}

// A pet of the customer, sold by card with 100,000 still owed, put in edit as the workspace does.
void petInEdit() {
    // The row goes straight into the table and leaves the customer's own debt as the fixture set
    // it. The amounts agree with each other: 300,000 sold less 200,000 received leaves 100,000
    // owed.
    SalesFixture::insert(QStringLiteral("Pet"), {{"Gono", SalesFixture::Gono},
                                                 {"Name", "김철수"},
                                                 {"PetName", "초코"},
                                                 {"PetKinds", "푸들"},
                                                 {"BirthDay", "2022-02-02"},
                                                 {"SalesDay", "2024-04-01"},
                                                 {"SalesPay", 300000.0},
                                                 {"InPay", 200000.0},
                                                 {"MiPay", 100000.0},
                                                 {"PayGubun", "신용카드"}});
    // The dialog works on the dataset's current record, so the record has to be in edit before a
    // TFrmPetEdit is built.
    Dm->DbPet->Edit();
}
} // namespace

// Each slot builds its SalesFixture before anything touches the store, and the counts and totals
// it checks are measured from that fresh start. After that the record is prepared, by
// BookingButtons or petInEdit, and only then is the dialog built on it.
class TestPetScreens : public QObject {
    Q_OBJECT
private slots:
    void registrationFields() {
        SalesFixture shop;
        // Puts DbPet on a new record for the customer. The number, the name and the sale date
        // checked below come from this step, since nothing has been typed yet.
        BookingButtons::prepare(BookingButtons::Button::Pet);
        TFrmPetInput form;
        QVERIFY(Typing::showActive(&form));
        QCOMPARE(form.windowTitle(), QStringLiteral("애완동물 분양"));
        QCOMPARE(form.Gono->text(), QStringLiteral("00012"));
        QCOMPARE(form.Name->text(), QStringLiteral("김철수"));
        QVERIFY(form.Gono->isReadOnly());
        QCOMPARE(form.edtSalesDay->text(), QStringLiteral("2024-05-17"));
        QCOMPARE(form.SalesPay->text(), QStringLiteral("0"));

        // Age from the birth date: the year of birth counts 0.
        QVERIFY(Typing::typeDate(form.edtBirthDay, QStringLiteral("2021-04-01")));
        QCOMPARE(form.edtBirthDay->text(), QStringLiteral("2021-04-01"));
        leave(form.edtBirthDay);
        // 2021 counts 0, so 2024 gives 2024 - 2021 = 3. The month and day play no part.
        QCOMPARE(form.Nai->text(), QStringLiteral("3"));
        // A date that does not begin with a year leaves the age.
        QVERIFY(Typing::typeDate(form.edtBirthDay, QString()));
        leave(form.edtBirthDay);
        QCOMPARE(form.Nai->text(), QStringLiteral("3"));

        // The price fills what is received, what is received fills what is owed; both may be retyped.
        retype(form.SalesPay, QStringLiteral("300000"));
        leave(form.SalesPay);
        // Tab out of the price copies it whole into what is received, so nothing is owed: 300,000
        // - 300,000 = 0.
        QCOMPARE(form.InPay->value(), 300000.0);
        QCOMPARE(form.MiPay->value(), 0.0);
        retype(form.InPay, QStringLiteral("200000"));
        leave(form.InPay);
        // 300,000 sold - 200,000 received = 100,000 owed.
        QCOMPARE(form.MiPay->value(), 100000.0);
        // 90,000 differs on purpose from the computed 100,000, so the stored row shows whether the
        // typed figure survived or was worked out again when booking.
        retype(form.MiPay, QStringLiteral("90000"));
        QVERIFY(Typing::clickAndTypeText(form.PetName, QStringLiteral("초코")));
        QVERIFY(Typing::clickAndTypeText(form.PetKinds, QStringLiteral("말티즈")));
        QVERIFY(Typing::choose(form.Sex, 1));
        // The birth date was typed over with nothing above, so it is entered again for the stored
        // row to carry it.
        QVERIFY(Typing::typeDate(form.edtBirthDay, QStringLiteral("2021-04-01")));
        // The button chosen is what decides the payment kind; the card button must store the card
        // text in PayGubun.
        QVERIFY(Typing::click(form.btnCard));
        QCOMPARE(form.result(), int(QDialog::Accepted));

        // value(0) gives an empty map when no row was stored, so a lost pet shows up as a failed
        // comparison and not as an access past the end.
        const QVariantMap pet = SalesFixture::rows("Pet").value(0);
        QCOMPARE(pet.value("PetName").toString(), QStringLiteral("초코"));
        QCOMPARE(pet.value("PetKinds").toString(), QStringLiteral("말티즈"));
        QCOMPARE(pet.value("Sex").toString(), QStringLiteral("수"));
        QCOMPARE(pet.value("Nai").toInt(), 3);
        QCOMPARE(pet.value("BirthDay").toString(), QStringLiteral("2021-04-01"));
        QCOMPARE(pet.value("SalesDay").toString(), QStringLiteral("2024-05-17"));
        QCOMPARE(pet.value("PayGubun").toString(), QStringLiteral("신용카드"));
        QCOMPARE(pet.value("MiPay").toDouble(), 90000.0);
        // The typed-over debt is what the customer owes.
        QCOMPARE(SalesFixture::customer("MiPay").toDouble(), SalesFixture::Owed + 90000);
        QCOMPARE(SalesFixture::customer("Incount").toDouble(), SalesFixture::Visits + 1);
        QCOMPARE(SalesFixture::customer("LastDate").toString(), QStringLiteral("2024-05-17"));
        // A pet's price is not added to Outpay; the sale touches the debt, the visit count and the
        // last date.
        QCOMPARE(SalesFixture::customer("Outpay").toDouble(), SalesFixture::Outpay);
    }

    void cancelDiscardsThePet() {
        SalesFixture shop;
        BookingButtons::prepare(BookingButtons::Button::Pet);
        {
            // The inner block destroys the dialog before the dataset is looked at, so the checks
            // cover whatever it does on its way out as well as the click.
            TFrmPetInput form;
            QVERIFY(Typing::showActive(&form));
            QVERIFY(Typing::clickAndTypeText(form.PetName, QStringLiteral("초코")));
            QVERIFY(Typing::click(form.btnCancel));
        }
        // Browse means the prepared record was dropped. The second prepare below relies on that,
        // as it starts another new record on the same dataset.
        QCOMPARE(Dm->DbPet->State(), DataSetState::Browse);
        QCOMPARE(SalesFixture::count("Pet"), 0);
        // Closing the window any other way is a cancel too.
        BookingButtons::prepare(BookingButtons::Button::Pet);
        {
            TFrmPetInput form;
            QVERIFY(Typing::showActive(&form));
            form.close();
        }
        QCOMPARE(Dm->DbPet->State(), DataSetState::Browse);
        QCOMPARE(SalesFixture::count("Pet"), 0);
        // Two dialogs were opened and dismissed, and neither may count as a visit.
        QCOMPARE(SalesFixture::customer("Incount").toDouble(), SalesFixture::Visits);
    }

    void editMovesTheDebtAndKeepsThePaymentKind() {
        SalesFixture shop;
        petInEdit();
        TFrmPetEdit form;
        QVERIFY(Typing::showActive(&form));
        QCOMPARE(form.windowTitle(), QStringLiteral("애완동물 정보 수정"));
        // The debt the pet had when the dialog opened is the base for the customer's correction:
        // new debt less opening debt is what moves.
        QCOMPARE(form.openingMiPay(), 100000.0);
        QCOMPARE(form.edtBirthDay->text(), QStringLiteral("2022-02-02"));
        QCOMPARE(form.edtSalesDay->text(), QStringLiteral("2024-04-01"));
        // Only what is received fills what is owed here.
        retype(form.SalesPay, QStringLiteral("280000"));
        leave(form.SalesPay);
        // Unlike the registration dialog, a changed price leaves what is received alone, so
        // 200,000 stays until it is retyped.
        QCOMPARE(form.InPay->value(), 200000.0);
        retype(form.InPay, QStringLiteral("280000"));
        leave(form.InPay);
        // 280,000 sold - 280,000 received = 0 owed.
        QCOMPARE(form.MiPay->value(), 0.0);
        QVERIFY(Typing::typeDate(form.edtBirthDay, QStringLiteral("2022-03-03")));
        QVERIFY(Typing::click(form.btnApply));
        QCOMPARE(form.result(), int(QDialog::Accepted));

        const QVariantMap pet = SalesFixture::rows("Pet").value(0);
        QCOMPARE(pet.value("PayGubun").toString(), QStringLiteral("신용카드"));
        QCOMPARE(pet.value("MiPay").toDouble(), 0.0);
        QCOMPARE(pet.value("BirthDay").toString(), QStringLiteral("2022-03-03"));
        QCOMPARE(pet.value("SalesDay").toString(), QStringLiteral("2024-04-01"));
        // The debt went from 100,000 to 0, so the customer's total moves by -100,000. It may pass
        // below zero, because the inserted pet never raised it.
        QCOMPARE(SalesFixture::customer("MiPay").toDouble(), SalesFixture::Owed - 100000);
        // An edit is not a visit: the count and the last date stay as they were.
        QCOMPARE(SalesFixture::customer("Incount").toDouble(), SalesFixture::Visits);
        QCOMPARE(SalesFixture::customer("LastDate").toString(), QLatin1String(SalesFixture::LastDate));
        QCOMPARE(SalesFixture::customer("Outpay").toDouble(), SalesFixture::Outpay);
    }

    void editWithoutDebtChangeLeavesTheCustomer() {
        SalesFixture shop;
        petInEdit();
        // With updates of the customer table set to fail, an attempt to write the customer would
        // bring up a message. The empty message list below therefore shows that an unchanged debt
        // causes no such write.
        SalesFixture::failWritesTo(QStringLiteral("Gomast"), QStringLiteral("UPDATE"));
        TFrmPetEdit form;
        QVERIFY(Typing::showActive(&form));
        QVERIFY(Typing::clickAndTypeText(form.Feed, QStringLiteral("로얄캐닌")));
        QVERIFY(Typing::click(form.btnApply));
        QCOMPARE(shop.prompter->texts(), QStringList());
        QCOMPARE(SalesFixture::rows("Pet").value(0).value("Feed").toString(), QStringLiteral("로얄캐닌"));
    }

    void editCancelled() {
        SalesFixture shop;
        petInEdit();
        TFrmPetEdit form;
        QVERIFY(Typing::showActive(&form));
        // The debt is changed before cancelling, so an edit that slipped through would be seen in
        // both the pet row and the customer's total.
        retype(form.MiPay, QStringLiteral("0"));
        QVERIFY(Typing::click(form.btnCancel));
        QCOMPARE(Dm->DbPet->State(), DataSetState::Browse);
        QCOMPARE(SalesFixture::rows("Pet").value(0).value("MiPay").toDouble(), 100000.0);
        QCOMPARE(SalesFixture::customer("MiPay").toDouble(), SalesFixture::Owed);
    }

    // The store refuses the booking: the dialog stays open on its pet, and a second try books it once.
    void refusedRegistrationCanBeRetried() {
        SalesFixture shop;
        BookingButtons::prepare(BookingButtons::Button::Pet);
        TFrmPetInput form;
        QVERIFY(Typing::showActive(&form));
        QVERIFY(Typing::clickAndTypeText(form.PetName, QStringLiteral("초코")));
        retype(form.SalesPay, QStringLiteral("300000"));
        leave(form.SalesPay);
        retype(form.InPay, QStringLiteral("200000"));
        leave(form.InPay);
        // The failure is switched on just before the click, so the preparation and typing run on a
        // working store.
        SalesFixture::failWritesTo(QStringLiteral("Gomast"), QStringLiteral("UPDATE"));
        QVERIFY(Typing::click(form.btnCash));
        QVERIFY(form.isVisible());
        QVERIFY(shop.prompter->lastText().contains(QStringLiteral("disk is full")));
        // The refused customer update takes the pet row with it: the booking is stored whole or
        // not at all.
        QCOMPARE(SalesFixture::count("Pet"), 0);
        // The record must still be in Insert with its typed values, as the second click posts that
        // same record.
        QCOMPARE(Dm->DbPet->State(), DataSetState::Insert);
        QCOMPARE(form.PetName->text(), QStringLiteral("초코"));
        QCOMPARE(form.MiPay->value(), 100000.0);
        SalesFixture::allowWrites();
        QVERIFY(Typing::click(form.btnCash));
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(SalesFixture::count("Pet"), 1);
        // The debt is added once over both attempts: 50,000 + 100,000 = 150,000, not 250,000.
        QCOMPARE(SalesFixture::customer("MiPay").toDouble(), SalesFixture::Owed + 100000);
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so its moc output has to be included here,
// after the class.
NUVIK_TEST_MAIN_BOTH_ENGINES(TestPetScreens)
#include "tst_PetScreens.moc"
