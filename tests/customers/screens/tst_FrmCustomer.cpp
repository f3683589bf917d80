/*
 * Drives the customer workspace window with key presses and mouse clicks, then checks the tables,
 * the prompts shown and the screens it opened. A test sets up a ShopFixture, then where needed
 * swaps the booking screens for recording fakes or for none, inserts its rows, and builds the
 * Workspace last. C++ destroys these in reverse, so the window goes first, while the fakes it was
 * built with are still installed. The fakes share the file-level lists g_events and g_prepared,
 * which the tests compare with expected text. Answers and dialog handlers are queued before the
 * key or click that needs them, because the questions come up while that input is being handled.
 */
#include "customers/CardDevices.h"
#include "customers/CustomerFile.h"
#include "customers/screens/FrmCustomer.h"
#include "customers/screens/FrmGoInput.h"
#include "customers/screens/ValueBox.h"
#include "customers/screens/WorkspaceScreens.h"
#include "store/Dm.h"
#include "support/ShopFixture.h"
#include "support/Typing.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

using S = WorkspaceScreen;

namespace {
// The Korean texts are UTF-8 literals, so they are decoded explicitly; comparing them as Latin-1
// would never match the window's texts.
QString s(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// What happened around the booking screens, in order: "greeting", the screen's name, "card".
QStringList g_events;
// Every field of the rows in insert or edit state when a screen opened: "Pet.SalesDay=2024-05-17".
QStringList g_prepared;
// What the fake reservation check answers. A test flips it between two checks to see the alert
// come and go.
bool g_due = false;

// These names end up in g_events, so they must match the strings in the tests' expected lists
// letter for letter. The switch has no default, which lets a compiler with switch warnings on
// point out an enumerator that has no name yet.
const char* screenName(S screen) {
    switch (screen) {
    case S::PetInput:
        return "PetInput";
    case S::PetEdit:
        return "PetEdit";
    case S::SangpumOut:
        return "SangpumOut";
    case S::Sisul:
        return "Sisul";
    case S::Clinic:
        return "Clinic";
    case S::Cross:
        return "Cross";
    case S::CrossEdit:
        return "CrossEdit";
    case S::CheckIn:
        return "CheckIn";
    case S::CheckInEdit:
        return "CheckInEdit";
    case S::CheckOut:
        return "CheckOut";
    case S::InPay:
        return "InPay";
    case S::ServicePoint:
        return "ServicePoint";
    case S::Contract:
        return "Contract";
    case S::Yeyak:
        return "Yeyak";
    }
    return "";
}

// An opener receives just a parent widget and cannot tell which screen it stands for, so the
// screen is a template argument and each screen gets its own function. The fake notes its name,
// then copies the pending rows while they are still pending, and returns without posting anything.
template <S screen> void fakeScreen(QWidget*) {
    g_events << QLatin1String(screenName(screen));
    for (TTable* t : Dm->tables()) {
        // A table in browse state has nothing prepared for the screen; its rows would only bury
        // the pending ones.
        if (!t->isEditing())
            continue;
        // Empty fields are skipped, so an entry in g_prepared proves a value was filled in, while
        // an absent entry can mean an empty field as well as a table that was not being edited.
        for (int i = 0; i < t->FieldCount(); ++i)
            if (!t->Fields(i).AsString().isEmpty())
                g_prepared << t->TableName() + u'.' + t->Fields(i).FieldName() + u'=' +
                                  t->Fields(i).AsString();
    }
}

// Noted like a screen, so that a test can see whether the greeting came before or after the
// booking screen.
void fakeGreeting(QWidget*) {
    g_events << QStringLiteral("greeting");
}
bool fakeReservations() {
    return g_due;
}

// Notes each call in the same list as the screens, which makes the order between a screen and the
// card step visible: a product sale has to give "greeting", "SangpumOut", "card".
class FakeDevices : public CardDevices {
public:
    // Reports success, the condition under which the tests expect the ready and init buttons to be
    // usable.
    bool activate() override {
        g_events << QStringLiteral("activate");
        return true;
    }
    void afterBooking() override { g_events << QStringLiteral("card"); }
    void ready() override { g_events << QStringLiteral("ready"); }
    void eject() override { g_events << QStringLiteral("eject"); }
    void close() override { g_events << QStringLiteral("close"); }
};
// Hands a fresh device object over to the caller, who owns it from then on. The form is not
// needed, as the fake only writes to g_events.
std::unique_ptr<CardDevices> fakeDevices(TFrmCustomer&) {
    return std::make_unique<FakeDevices>();
}

// Every screen of the workspace as a fake that records what it was opened on; restored afterwards.
struct FakeScreens {
    // The opener each screen had before, as setOpener returned it; the destructor puts these back.
    QHash<S, WorkspaceScreens::Opener> saved;
    WorkspaceScreens::Greeting greeting;
    WorkspaceScreens::ReservationDue reservations;
    WorkspaceScreens::CardDevicesFactory devices;
    FakeScreens() {
        // One pair per screen. A screen added to the enumeration needs a pair here and a name in
        // screenName, or it keeps its previous opener while the others are faked.
        const std::pair<S, WorkspaceScreens::Opener> fakes[] = {
            {S::PetInput, &fakeScreen<S::PetInput>},
            {S::PetEdit, &fakeScreen<S::PetEdit>},
            {S::SangpumOut, &fakeScreen<S::SangpumOut>},
            {S::Sisul, &fakeScreen<S::Sisul>},
            {S::Clinic, &fakeScreen<S::Clinic>},
            {S::Cross, &fakeScreen<S::Cross>},
            {S::CrossEdit, &fakeScreen<S::CrossEdit>},
            {S::CheckIn, &fakeScreen<S::CheckIn>},
            {S::CheckInEdit, &fakeScreen<S::CheckInEdit>},
            {S::CheckOut, &fakeScreen<S::CheckOut>},
            {S::InPay, &fakeScreen<S::InPay>},
            {S::ServicePoint, &fakeScreen<S::ServicePoint>},
            {S::Contract, &fakeScreen<S::Contract>},
            {S::Yeyak, &fakeScreen<S::Yeyak>}};
        // Setting an opener returns the former one, so replacing and remembering happen in one
        // step.
        for (const auto& [screen, opener] : fakes)
            saved.insert(screen, WorkspaceScreens::setOpener(screen, opener));
        greeting = WorkspaceScreens::setGreeting(&fakeGreeting);
        reservations = WorkspaceScreens::setReservationDue(&fakeReservations);
        devices = WorkspaceScreens::setCardDevices(&fakeDevices);
        // The lists outlive a test, so entries of the test or data row before are dropped here,
        // before the window is built and starts to add its own.
        g_events.clear();
        g_prepared.clear();
        g_due = false;
    }
    // Puts back the openers and the three hooks, since they are shared by the whole program and
    // the next test may want them unfaked.
    ~FakeScreens() {
        for (auto it = saved.begin(); it != saved.end(); ++it)
            WorkspaceScreens::setOpener(it.key(), it.value());
        WorkspaceScreens::setGreeting(greeting);
        WorkspaceScreens::setReservationDue(reservations);
        WorkspaceScreens::setCardDevices(devices);
    }
};

// Screens built elsewhere are left out, as in a program without them.
struct NoScreens {
    QHash<S, WorkspaceScreens::Opener> saved;
    NoScreens() {
        // Walks the screens by number, which relies on PetInput being the first enumerator, Yeyak
        // the last, and no gaps between them. A screen added after Yeyak would not be covered.
        for (int i = int(S::PetInput); i <= int(S::Yeyak); ++i)
            saved.insert(S(i), WorkspaceScreens::setOpener(S(i), nullptr));
    }
    ~NoScreens() {
        for (auto it = saved.begin(); it != saved.end(); ++it)
            WorkspaceScreens::setOpener(it.key(), it.value());
    }
};

// Owns the window under test, shown and active, and offers key input that first checks where the
// key will land.
struct Workspace {
    std::unique_ptr<TFrmCustomer> form;
    Workspace() {
        form = std::make_unique<TFrmCustomer>();
        QVERIFY(Typing::showActive(form.get()));
        // Tests that press keys on the customer list right away depend on this focus, because
        // press refuses a list that does not have it.
        form->DBGrid1->setFocus();
    }
    // A key to the list, which must hold the focus of the shown, active workspace (a screen that opened
    // and closed before may have taken the activation); false when it does not.
    [[nodiscard]] bool press(QWidget* list, Qt::Key key) {
        // The key itself is sent without naming a target, so it goes wherever the focus is.
        // Without this check a key could reach another widget and the test would judge the wrong
        // one.
        if (!Typing::showActiveWindowOf(list) || Typing::focused() != list)
            return false;
        Typing::press(key);
        return true;
    }
    // Turns each digit into its key, so '7' becomes Key_0 + 7, which is Key_7. The text must hold
    // decimal digits only: for other characters digitValue is -1, which would give Key_Slash.
    // Stops at the first key that is refused.
    [[nodiscard]] bool typeDigits(QWidget* list, const QString& digits) {
        for (QChar c : digits)
            if (!press(list, Qt::Key(Qt::Key_0 + c.digitValue())))
                return false;
        return true;
    }
};

// Fills in a customer whose amounts and phone numbers other tests count on: Outpay 100000 becomes
// 80000 when a sale of 20000 is deleted, and Tel1 turns up as Hotel.Tel at check-in. Change a
// default only together with those expectations.
void addCustomer(const QString& gono, const QString& name, const QVariantMap& more = {}) {
    QVariantMap row{{"Gono", gono},
                    {"Name", name},
                    {"Tel1", "02)555-1234"},
                    {"Handphone", "010-1234-5678"},
                    {"Outpay", 100000.0},
                    {"MiPay", 50000.0},
                    {"BonusJanPay", 8000.0},
                    {"Incount", 3.0},
                    {"LastDate", "2024-05-01"}};
    // Inserting an existing key into the map replaces its value, so entries in more override the
    // defaults above as well as add columns.
    for (auto it = more.begin(); it != more.end(); ++it)
        row.insert(it.key(), it.value());
    ShopFixture::insert(QStringLiteral("Gomast"), row);
}

// The table name is put into the statement text because SQL takes bound parameters for values, not
// for table names.
int count(const char* table) {
    return ShopFixture::scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(QLatin1String(table)))
        .toInt();
}

// The record entry as the user saves it: shown, and "저 장" clicked.
int saveRecordEntry(QDialog& d) {
    // The cast gives null for any other dialog, which is then answered with Rejected, as is a save
    // button that could not be clicked.
    auto* entry = qobject_cast<TFrmGoInput*>(&d);
    if (!entry || !Typing::click(entry->btnSave))
        return int(QDialog::Rejected);
    // Returns what the dialog itself decided after the click, so an entry that refuses to save is
    // not reported as accepted.
    return entry->result();
}
} // namespace

// Each test builds its own shop, so none depends on what another left behind. A slot ending in
// _data supplies the rows for the slot of the same name, which then runs once per row.
class TestFrmCustomer : public QObject {
    Q_OBJECT
private slots:
    // Follows the whole path of the Insert key: name prompt, record entry, saved row, refreshed
    // count. In an empty shop the first number is 00001, five digits with leading zeros.
    void newCustomer() {
        ShopFixture shop;
        Workspace w;
        QCOMPARE(w.form->lblCount->text(), QStringLiteral("0"));
        // The name and the save handler must be ready beforehand: both the prompt and the entry
        // run before press returns.
        shop.prompter->type(s("홍길동"));
        shop.onModal = saveRecordEntry;
        QVERIFY(w.press(w.form->DBGrid1, Qt::Key_Insert));
        QCOMPARE(shop.prompter->shown().first().title, s("신규고객등록"));
        QCOMPARE(shop.prompter->shown().first().text, s("성명을 입력하세요"));
        QCOMPARE(shop.opened, QStringList{"TFrmGoInput"});
        QCOMPARE(
            ShopFixture::column(QStringLiteral("SELECT Gono || ' ' || Name || ' ' || FirstDate FROM Gomast")),
            QStringList{s("00001 홍길동 2024-05-17")});
        // A number's text is the engine's own: compared as a number.
        QCOMPARE(ShopFixture::scalar(QStringLiteral("SELECT Incount FROM Gomast")).toDouble(), 1.0);
        QCOMPARE(w.form->lblCount->text(), QStringLiteral("1"));
    }

    // Leaves the registration at two points: at the name prompt, and in the record entry after a
    // name was given.
    void newCustomerCancelled() {
        ShopFixture shop;
        Workspace w;
        shop.prompter->cancelInput();
        QVERIFY(Typing::click(w.form->btnInsert));
        Typing::settle();
        QVERIFY(shop.opened.isEmpty());
        // The record entry closed without saving keeps nothing either.
        shop.prompter->type(s("홍길동"));
        QVERIFY(Typing::click(w.form->btnInsert));
        Typing::settle();
        // A single entry in the list also shows that the cancelled prompt before did not open the
        // record screen.
        QCOMPARE(shop.opened, QStringList{"TFrmGoInput"});
        QCOMPARE(count("Gomast"), 0);
        // The row begun for the new customer must be cancelled, not left in insert state where a
        // later move could post it.
        QCOMPARE(Dm->DbGomast->State(), DataSetState::Browse);
    }

    // A name already in use is allowed, but only after a question. Answering no must end it before
    // the record entry opens; answering yes goes on as usual.
    void duplicateName() {
        ShopFixture shop;
        addCustomer(QStringLiteral("00012"), s("김철수"));
        addCustomer(QStringLiteral("00013"), s("이영희"));
        Workspace w;
        shop.onModal = saveRecordEntry;
        // The answers are used up in order: the name goes to the prompt, the no to the question
        // about the duplicate.
        shop.prompter->type(s("김철수")).no();
        QVERIFY(w.press(w.form->DBGrid1, Qt::Key_Insert));
        QCOMPARE(shop.prompter->lastText(), s("같은 이름이 이미 있습니다.\r\r 등록하시겠습니까?"));
        QVERIFY(shop.opened.isEmpty());
        QCOMPARE(count("Gomast"), 2);
        QCOMPARE(Dm->DbGomast->IndexName(), QStringLiteral("INAME")); // left ordered by name

        // The new number is 00014, following 00013; the unused numbers below 00012 are not filled.
        shop.prompter->type(s("김철수")).yes();
        QVERIFY(w.press(w.form->DBGrid1, Qt::Key_Insert));
        QCOMPARE(ShopFixture::column(QStringLiteral("SELECT Gono FROM Gomast WHERE Name = ? ORDER BY Gono"),
                                     {s("김철수")}),
                 (QStringList{"00012", "00014"}));
    }

    // ReadStart 3, ReadEnd 8: the digits 9970531862 read the number 70531862.
    void cardReader_data() {
        // Known cards never reach the question, so registerIt has no effect in the first row.
        QTest::addColumn<bool>("known");
        QTest::addColumn<bool>("registerIt");
        QTest::newRow("known card") << true << false;
        QTest::newRow("unknown card, registered") << false << true;
        QTest::newRow("unknown card, not registered") << false << false;
    }
    void cardReader() {
        QFETCH(bool, known);
        QFETCH(bool, registerIt);
        ShopFixture shop;
        // Applied to 9970531862, these two settings drop the leading 99 and keep the eight digits
        // from the third one on: 70531862. They are set before the window is built.
        ShopFixture::setSetting(QStringLiteral("ReadStart"), 3);
        ShopFixture::setSetting(QStringLiteral("ReadEnd"), 8);
        // A second customer, so the known card has to select the right one of two, and the unknown
        // card is looked up in a list that is not empty.
        addCustomer(QStringLiteral("00000001"), s("이영희"));
        if (known)
            addCustomer(QStringLiteral("70531862"), s("김철수"));
        Workspace w;
        QString numberInEntry;
        // The number field is read while the entry is open and before it is saved, as the dialog
        // may be gone once the key press returns. The cast assumes that the record entry is the
        // only dialog this test opens.
        shop.onModal = [&](QDialog& d) {
            numberInEntry = static_cast<TFrmGoInput&>(d).Gono->text();
            return saveRecordEntry(d);
        };
        // An answer is queued only for the unknown card; the known one has to get by without a
        // question.
        if (!known)
            shop.prompter->answer(registerIt ? Prompter::Answer::Yes : Prompter::Answer::No);
        // The digits may be typed into any list.
        w.form->PageControl1->setCurrentIndex(0);
        w.form->DBGrid3->setFocus();
        QVERIFY(w.typeDigits(w.form->DBGrid3, QStringLiteral("9970531862")));
        // The buffer holds the digits as typed; the customer number is cut out of them only when
        // Enter arrives.
        QCOMPARE(w.form->cardBuffer().digits(), QStringLiteral("9970531862"));
        QVERIFY(w.press(w.form->DBGrid3, Qt::Key_Return));
        // Emptied by the Enter, otherwise these digits would be put in front of the next card and
        // the next plain Enter would be taken for a card read.
        QVERIFY(w.form->cardBuffer().isEmpty());
        if (known) {
            QVERIFY(shop.prompter->shown().isEmpty());
            QVERIFY(shop.opened.isEmpty()); // the Enter of a card read is not the edit key
            QCOMPARE(Dm->DbGomast->FieldByName(QStringLiteral("Name")).AsString(), s("김철수"));
            // The digits were typed into the sales list, yet the focus moves to the customer list,
            // where the found customer is selected.
            QCOMPARE(QApplication::focusWidget(), w.form->DBGrid1);
            return;
        }
        QCOMPARE(shop.prompter->lastText(), s("등록되어 있지  않은 고객입니다.\r\r신규로 등록할 까요?.."));
        if (registerIt) {
            // The entry opens with the number from the card filled in, in place of the next free
            // one.
            QCOMPARE(numberInEntry, QStringLiteral("70531862"));
            // This path asks for no name, so the saved name is empty. A query without a row would
            // read as empty too; the Incount check that follows shows that the row exists.
            QCOMPARE(ShopFixture::scalar(QStringLiteral("SELECT Name FROM Gomast WHERE Gono = '70531862'"))
                         .toString(),
                     QString());
            QCOMPARE(ShopFixture::scalar(QStringLiteral("SELECT Incount FROM Gomast WHERE Gono = '70531862'"))
                         .toDouble(),
                     1.0);
        } else {
            QVERIFY(shop.opened.isEmpty());
            QCOMPARE(count("Gomast"), 1);
        }
    }

    // With no digits in the buffer, Enter on the customer list is the edit key.
    void enterWithoutCardDigitsEdits() {
        ShopFixture shop;
        addCustomer(QStringLiteral("00012"), s("김철수"));
        Workspace w;
        DataSetState stateInEntry = DataSetState::Inactive;
        shop.onModal = [&](QDialog&) {
            // Taken while the dialog is open, because the rejected dialog brings the table back to
            // browse state afterwards.
            stateInEntry = Dm->DbGomast->State();
            return int(QDialog::Rejected);
        };
        QVERIFY(w.press(w.form->DBGrid1, Qt::Key_Return));
        QCOMPARE(shop.opened, QStringList{"TFrmGoInput"});
        QCOMPARE(stateInEntry, DataSetState::Edit);
        QCOMPARE(Dm->DbGomast->State(), DataSetState::Browse);
    }

    // With this reader setting digits are not collected, so the Enter after them edits the
    // customer although the digits match an existing number.
    void otherReadersTypeNoCard() {
        ShopFixture shop;
        ShopFixture::setSetting(QStringLiteral("Reader"), QStringLiteral("NONE"));
        addCustomer(QStringLiteral("00012"), s("김철수"));
        Workspace w;
        QVERIFY(w.typeDigits(w.form->DBGrid1, QStringLiteral("00012")));
        QVERIFY(w.form->cardBuffer().isEmpty());
        QVERIFY(w.press(w.form->DBGrid1, Qt::Key_Return));
        QCOMPARE(shop.opened, QStringList{"TFrmGoInput"});
    }

    // The same key and button delete a sale or a whole customer, depending on which list has the
    // focus; the question's text tells the two apart.
    void deleteByFocusedList() {
        ShopFixture shop;
        addCustomer(QStringLiteral("00012"), s("김철수"));
        ShopFixture::insert(
            QStringLiteral("SangpumOut"),
            {{"Gono", "00012"}, {"Ggubun", s("판매")}, {"OutPay", 20000.0}, {"BonusPoint", 2000.0}});
        Workspace w;
        w.form->PageControl1->setCurrentIndex(0);
        w.form->DBGrid3->setFocus();
        // Two rounds are queued: the no answers the Delete key and must keep the sale, the yes
        // answers the button click further down.
        shop.prompter->no().yes();
        QVERIFY(w.press(w.form->DBGrid3, Qt::Key_Delete));
        QCOMPARE(shop.prompter->lastText(), s("선택된 판매정보가 삭제됩니다.\r\r삭제할 까요?"));
        QCOMPARE(count("SangpumOut"), 1);
        QVERIFY(Typing::click(w.form->btnDelete)); // the button acts on the list that has the focus
        Typing::settle();
        QCOMPARE(count("SangpumOut"), 0);
        // Deleting a sale also takes its amount off the customer's total: 100000 - 20000 = 80000.
        QCOMPARE(ShopFixture::scalar(QStringLiteral("SELECT Outpay FROM Gomast")).toDouble(), 80000.0);
        // The buttons take no focus, so after a click the sales list is still the one that Delete
        // would act on.
        QCOMPARE(QApplication::focusWidget(), w.form->DBGrid3);

        w.form->DBGrid1->setFocus();
        shop.prompter->yes();
        QVERIFY(w.press(w.form->DBGrid1, Qt::Key_Delete));
        QCOMPARE(shop.prompter->lastText(), s("고객의 모든정보가 삭제됩니다.\r\r삭제할 까요?"));
        QCOMPARE(count("Gomast"), 0);
        QCOMPARE(w.form->lblCount->text(), QStringLiteral("0"));
        // Nothing left to delete: no question.
        shop.prompter->clear();
        // The table is empty now, so the key must return without asking.
        QVERIFY(w.press(w.form->DBGrid1, Qt::Key_Delete));
        QVERIFY(shop.prompter->shown().isEmpty());
    }

    // Without an opener a booking button is disabled. The customer is there so that the buttons
    // cannot be disabled merely for want of one.
    void bookingScreensNotBuilt() {
        ShopFixture shop;
        NoScreens none;
        addCustomer(QStringLiteral("00012"), s("김철수"));
        Workspace w;
        for (QPushButton* b : {w.form->btnPet, w.form->btnSales, w.form->btnSisul, w.form->btnClinic,
                               w.form->btnCross, w.form->btnCare, w.form->btnCheckout, w.form->btnInpay,
                               w.form->btnService, w.form->btnYeyak, w.form->btnReady, w.form->btnInit})
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
        QVERIFY(!w.form->menuContract->isEnabled());
        // The function keys must do nothing either: no question, and no row left in insert state
        // for a screen that cannot open.
        for (Qt::Key key : {Qt::Key_F1, Qt::Key_F2, Qt::Key_F7, Qt::Key_F9})
            QVERIFY(w.press(w.form->DBGrid1, key));
        QVERIFY(shop.prompter->shown().isEmpty());
        QCOMPARE(Dm->DbPet->State(), DataSetState::Browse);
    }

    // Each booking key: its checks in order, the greeting, the row prepared for the screen, the card step.
    void bookingButtons_data() {
        // An empty message means that no question or notice may appear. The prepared entries are
        // looked up one by one, so an empty list there makes no claim about the rows.
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("setup"); // c: a customer, p: with a pet, h: an animal boarded
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("prepared");
        const QString noPet = s("등록된 애완동물이 없습니다.\r\r애완동물을 먼저 등록하세요");
        QTest::newRow("F1 without customer") << int(Qt::Key_F1) << "" << QStringList() << "" << QStringList();
        QTest::newRow("F1 pet sale") << int(Qt::Key_F1) << "c" << QStringList{"greeting", "PetInput"} << ""
                                     << QStringList{"Pet.Gono=00012", s("Pet.Name=김철수"),
                                                    "Pet.SalesDay=2024-05-17", "Pet.SalesPay=0"};
        QTest::newRow("F2 without customer") << int(Qt::Key_F2) << "" << QStringList() << "" << QStringList();
        // The card step follows product sales, grooming, treatment, mating, check-out, payment and
        // payout; the pet sale and the check-in go without it.
        QTest::newRow("F2 product sale")
            << int(Qt::Key_F2) << "c" << QStringList{"greeting", "SangpumOut", "card"} << "" << QStringList();
        // Without a customer this key shows the notice about pets, although the next row shows
        // that a customer without a pet is enough for grooming.
        QTest::newRow("F3 without customer")
            << int(Qt::Key_F3) << "" << QStringList() << noPet << QStringList();
        QTest::newRow("F3 grooming needs no pet")
            << int(Qt::Key_F3) << "c" << QStringList{"greeting", "Sisul", "card"} << ""
            << QStringList{"Inout.Gono=00012", s("Inout.PayGubun=현금"), "Inout.OutPay=0"};
        QTest::newRow("F4 without pet") << int(Qt::Key_F4) << "c" << QStringList() << noPet << QStringList();
        QTest::newRow("F4 treatment")
            << int(Qt::Key_F4) << "cp" << QStringList{"greeting", "Clinic", "card"} << "" << QStringList();
        QTest::newRow("F5 without pet") << int(Qt::Key_F5) << "c" << QStringList() << noPet << QStringList();
        QTest::newRow("F5 mating") << int(Qt::Key_F5) << "cp" << QStringList{"greeting", "Cross", "card"}
                                   << ""
                                   << QStringList{"Cross.Gono=00012", s("Cross.PayGubun=현금"),
                                                  "Cross.MiPay=0"};
        // The check-in greets first and asks for the pet afterwards.
        QTest::newRow("F6 without pet")
            << int(Qt::Key_F6) << "c" << QStringList{"greeting"} << noPet << QStringList();
        QTest::newRow("F6 check-in") << int(Qt::Key_F6) << "cp" << QStringList{"greeting", "CheckIn"} << ""
                                     << QStringList{"Hotel.Gono=00012", "Hotel.Tel=02)555-1234",
                                                    "Hotel.Handphone=010-1234-5678",
                                                    "Hotel.InTime=2024-05-17"};
        QTest::newRow("F7 nobody boarded")
            << int(Qt::Key_F7) << "cp" << QStringList() << s("입실한 애완동물이 없습니다.") << QStringList();
        // The boarded animal belongs to number 00077 and there is no customer at all: check-out
        // depends on somebody being boarded, not on the selected customer, and it does not greet.
        QTest::newRow("F7 check-out")
            << int(Qt::Key_F7) << "h" << QStringList{"CheckOut", "card"} << "" << QStringList();
        // Payment and payout both prepare a row in the SangpumOut table and differ in Ggubun, 입금
        // for the one and 지급 for the other. Neither greets.
        QTest::newRow("F8 payment") << int(Qt::Key_F8) << "c" << QStringList{"InPay", "card"} << ""
                                    << QStringList{"SangpumOut.Gono=00012", s("SangpumOut.Ggubun=입금"),
                                                   s("SangpumOut.PayGubun=현금")};
        QTest::newRow("F9 payout") << int(Qt::Key_F9) << "c" << QStringList{"ServicePoint", "card"} << ""
                                   << QStringList{"SangpumOut.Gono=00012", s("SangpumOut.Ggubun=지급")};
        QTest::newRow("F9 without customer") << int(Qt::Key_F9) << "" << QStringList() << "" << QStringList();
    }
    void bookingButtons() {
        QFETCH(int, key);
        QFETCH(QString, setup);
        QFETCH(QStringList, events);
        QFETCH(QString, message);
        QFETCH(QStringList, prepared);
        ShopFixture shop;
        FakeScreens fakes;
        if (setup.contains(u'c'))
            addCustomer(QStringLiteral("00012"), s("김철수"));
        if (setup.contains(u'p'))
            ShopFixture::insert(QStringLiteral("Pet"), {{"Gono", "00012"}, {"PetName", s("초코")}});
        if (setup.contains(u'h'))
            ShopFixture::insert(QStringLiteral("Hotel"), {{"Gono", "00077"}, {"PetName", s("보리")}});
        Workspace w;
        // Building the window has already noted "activate" from the card devices; without
        // clearing, it would stand in front of the expected events.
        g_events.clear();
        QVERIFY(w.press(w.form->DBGrid1, Qt::Key(key)));
        QCOMPARE(g_events, events);
        QCOMPARE(shop.prompter->lastText(), message);
        for (const QString& p : prepared)
            QVERIFY2(g_prepared.contains(p),
                     qPrintable(p + QStringLiteral(" not in ") + g_prepared.join(u' ')));
        // The fake screen posted nothing: the prepared row is gone again.
        for (TTable* t : Dm->tables())
            QCOMPARE(t->State(), DataSetState::Browse);
        // The counts must equal what the setup inserted, which shows that the prepared rows were
        // cancelled and not saved.
        QCOMPARE(count("Pet"), setup.contains(u'p') ? 1 : 0);
        QCOMPARE(count("SangpumOut"), 0);
        QCOMPARE(count("Hotel"), setup.contains(u'h') ? 1 : 0);
    }

    // Which screen Enter opens depends on the list that has the focus. The sales tab has an empty
    // screen name because its rows cannot be edited this way.
    void editOpensTheListsScreen_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("table");
        QTest::newRow("pet list") << "DBGrid2"
                                  << "PetEdit"
                                  << "Pet";
        QTest::newRow("boarding list") << "DBGrid5"
                                       << "CheckInEdit"
                                       << "Hotel";
        QTest::newRow("mating tab") << "DBGrid7"
                                    << "CrossEdit"
                                    << "Cross";
        QTest::newRow("sales tab: nothing") << "DBGrid3"
                                            << ""
                                            << "SangpumOut";
    }
    void editOpensTheListsScreen() {
        QFETCH(QString, list);
        QFETCH(QString, screen);
        QFETCH(QString, table);
        ShopFixture shop;
        FakeScreens fakes;
        addCustomer(QStringLiteral("00012"), s("김철수"));
        ShopFixture::insert(table, {{"Gono", "00012"}, {"Name", s("김철수")}});
        Workspace w;
        auto* grid = w.form->findChild<QTableView*>(list);
        // A list on a hidden tab cannot take the focus, so its page is brought to the front first.
        w.form->PageControl1->setCurrentWidget(grid);
        grid->setFocus();
        g_events.clear();
        QVERIFY(w.press(grid, Qt::Key_Return));
        QCOMPARE(g_events, screen.isEmpty() ? QStringList() : QStringList{screen});
        if (!screen.isEmpty())
            QVERIFY(g_prepared.contains(table + QStringLiteral(".Gono=00012"))); // the row was in edit
        QCOMPARE(Dm->tableFor(table)->State(), DataSetState::Browse);
        // On these lists Enter must not fall through to the customer's record entry, which is what
        // it opens on the customer list.
        QVERIFY(shop.opened.isEmpty());
    }

    // Only the second customer has a pet, so moving between the two has to switch the menu entry
    // on and off.
    void contractNeedsAPet() {
        ShopFixture shop;
        FakeScreens fakes;
        addCustomer(QStringLiteral("00012"), s("김철수"));
        addCustomer(QStringLiteral("00013"), s("이영희"));
        ShopFixture::insert(QStringLiteral("Pet"), {{"Gono", "00013"}, {"PetName", s("초코")}});
        Workspace w;
        QVERIFY(CustomerFile::findNumber(QStringLiteral("00012")));
        QVERIFY(!w.form->menuContract->isEnabled());
        QVERIFY(CustomerFile::findNumber(QStringLiteral("00013")));
        QVERIFY(w.form->menuContract->isEnabled());
        // A right click on the pet, then the menu's entry.
        QTableView* pets = w.form->DBGrid2;
        // The middle of the first cell, in viewport coordinates, so the click lands on the pet's
        // row.
        const QPoint at = pets->visualRect(pets->model()->index(0, 0)).center();
        QVERIFY(Typing::click(pets->viewport(), Qt::RightButton, Qt::NoModifier, at));
        // The window system follows a right click with a context menu event; the offscreen one does not.
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, pets->viewport()->mapToGlobal(at));
        QApplication::sendEvent(pets->viewport(), &menuEvent);
        // The menu may appear only after further events have been handled, so this keeps trying
        // instead of checking once.
        QTRY_VERIFY(w.form->PopupMenu1->isVisible());
        // The entry has no widget of its own, so the click goes to the menu at the centre of the
        // entry's rectangle.
        QVERIFY(Typing::click(w.form->PopupMenu1, Qt::LeftButton, Qt::NoModifier,
                              w.form->PopupMenu1->actionGeometry(w.form->menuContract).center()));
        Typing::settle();
        QCOMPARE(g_events.last(), QStringLiteral("Contract"));
    }

    // The reservation check runs once a minute, 60000 ms. The alert is raised by a direct call and
    // withdrawn by the timer, so both ways in are covered.
    void reservationColour() {
        ShopFixture shop;
        FakeScreens fakes;
        Workspace w;
        QCOMPARE(w.form->tmYeyak->interval(), 60000);
        QVERIFY(w.form->tmYeyak->isActive());
        g_due = true;
        w.form->checkReservation();
        QVERIFY(w.form->reservationAlert());
        QVERIFY(w.form->btnYeyak->styleSheet().contains(QStringLiteral("#e53935")));
        g_due = false;
        // Shortened to 5 ms, so the timer itself clears the alert while the test waits; this also
        // proves that the timer is connected to the check.
        w.form->tmYeyak->setInterval(5);
        QTRY_VERIFY(!w.form->reservationAlert());
        QVERIFY(w.form->btnYeyak->styleSheet().contains(QStringLiteral("white")));
    }

    void cardDevicesAroundTheWindow() {
        ShopFixture shop;
        FakeScreens fakes;
        Workspace w;
        // Opening the window activates the devices; other events may have been noted too, so only
        // its presence is checked.
        QVERIFY(g_events.contains(QStringLiteral("activate")));
        QVERIFY(w.form->btnReady->isEnabled());
        QVERIFY(w.form->btnInit->isEnabled());
        QVERIFY(Typing::click(w.form->btnReady));
        QVERIFY(Typing::click(w.form->btnInit));
        QVERIFY(Typing::click(w.form->btnClose));
        // Just the last three events are compared, in the order of the clicks. Closing the window
        // must also close the devices.
        QCOMPARE(g_events.mid(g_events.size() - 3), (QStringList{"ready", "eject", "close"}));
        QVERIFY(!w.form->isVisible());
    }

    // A click on the number caption shows the trace box, a click on the name caption hides it.
    void traceBoxByTheCaptions() {
        ShopFixture shop;
        Workspace w;
        QVERIFY(!w.form->Memo1->isVisible());
        w.form->appendTrace(QStringLiteral("PortOpen-> OK!!"));
        QVERIFY(Typing::click(w.form->lblGono));
        QVERIFY(w.form->Memo1->isVisible());
        QVERIFY(w.form->Memo1->toPlainText().isEmpty()); // lines only while it is shown
        w.form->appendTrace(QStringLiteral("CheckTerminal-> OK!!"));
        // The first line was sent while the box was hidden and has been dropped, not kept for
        // later.
        QCOMPARE(w.form->Memo1->toPlainText(), QStringLiteral("CheckTerminal-> OK!!"));
        QVERIFY(Typing::click(w.form->lblName));
        QVERIFY(!w.form->Memo1->isVisible());
    }

    // Loads a picture, checks how it is stored, then tries two loads that must leave it alone, and
    // finally clears it.
    void petPhoto() {
        ShopFixture shop;
        addCustomer(QStringLiteral("00012"), s("김철수"));
        ShopFixture::insert(QStringLiteral("Pet"), {{"Gono", "00012"}, {"PetName", s("초코")}});
        Workspace w;
        QImage photo(1600, 1200, QImage::Format_RGB32);
        photo.fill(QColor(200, 150, 100));
        const QString jpeg = shop.home.filePath(QStringLiteral("choco.jpg"));
        QVERIFY(photo.save(jpeg, "JPG"));
        shop.prompter->file(jpeg);
        QVERIFY(Typing::click(w.form->btnPhoto));
        Typing::settle();
        const QByteArray stored = Dm->DbPet->FieldByName(QStringLiteral("Pic")).AsBytes();
        QVERIFY(stored.startsWith("BM")); // kept as a bitmap
        QImage back;
        QVERIFY(back.loadFromData(stored));
        // The height is the limiting side: 1200 shrinks to 260, and the width follows as 1600 *
        // 260 / 1200 = 346.67, cut to 346.
        QCOMPARE(back.size(), QSize(346, 260)); // scaled into twice the frame
        QVERIFY(!w.form->DBImage1->pixmap().isNull());

        // A file that is no picture changes nothing, silently; so does a cancelled dialog.
        const QString text = shop.home.filePath(QStringLiteral("note.jpg"));
        // Named like a picture but holding plain text, so the refusal has to come from the content
        // and not from the extension.
        QFile f(text);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
        f.close();
        // Forgets the first file dialog, so that the count of two below covers just the two loads
        // that follow.
        shop.prompter->clear();
        shop.prompter->file(text);
        QVERIFY(Typing::click(w.form->btnPhoto));
        Typing::settle();
        shop.prompter->file(QString());
        QVERIFY(Typing::click(w.form->btnPhoto));
        Typing::settle();
        QCOMPARE(shop.prompter->shown().size(), 2); // the two file dialogs, no message
        QCOMPARE(Dm->DbPet->FieldByName(QStringLiteral("Pic")).AsBytes(), stored);

        QVERIFY(Typing::click(w.form->FlatSpeedButton1));
        // The length of a NULL is NULL, which toInt turns into 0, so an empty picture and a NULL
        // one both pass.
        QVERIFY(ShopFixture::scalar(QStringLiteral("SELECT length(Pic) FROM Pet")).toInt() == 0);
        QVERIFY(w.form->DBImage1->pixmap().isNull());
    }

    // With no pet there is no row to hold a picture, so neither button may open a file dialog or
    // show a message.
    void photoNeedsAPet() {
        ShopFixture shop;
        addCustomer(QStringLiteral("00012"), s("김철수"));
        Workspace w;
        QVERIFY(Typing::click(w.form->btnPhoto));
        Typing::settle();
        QVERIFY(Typing::click(w.form->FlatSpeedButton1));
        QVERIFY(shop.prompter->shown().isEmpty());
    }

    void spaceOpensTheSearch() {
        ShopFixture shop;
        Workspace w;
        QVERIFY(w.press(w.form->DBGrid1, Qt::Key_Space));
        QCOMPARE(shop.opened, QStringList{"TFrmGoFind"});
    }

    void windowParts() {
        ShopFixture shop;
        addCustomer(QStringLiteral("00012"), s("김철수"),
                    {{"Juso11", s("서울 강남구 역삼동")}, {"Memo", s("단골 손님")}});
        Workspace w;
        QCOMPARE(w.form->windowTitle(), s("고객관리"));
        QCOMPARE(
            w.form->btnEdit->toolTip(),
            s("선택한 항목을 수정합니다.   (Enter)\n수정가능항목 고객정보, 애완동물정보, 호텔등록 내역"));
        // The edit and delete buttons act on the list that has the focus; a button that took it on
        // a click would leave them without a list.
        for (QPushButton* b : w.form->findChildren<QPushButton*>())
            QCOMPARE(b->focusPolicy(), Qt::NoFocus);
        // Each list is read by what it lists, never by its object name.
        const std::pair<const char*, const char*> lists[] = {
            {"DBGrid1", "고객 목록"},      {"DBGrid2", "애완동물 목록"},      {"DBGrid3", "판매 내역 목록"},
            {"DBGrid4", "미용 내역 목록"}, {"DBGrid5", "호텔 입실 목록"},     {"DBGrid6", "진료 내역 목록"},
            {"DBGrid7", "교배 내역 목록"}, {"DBGrid8", "호텔 이용 내역 목록"}};
        for (const auto& [name, spoken] : lists)
            QCOMPARE(w.form->findChild<QTableView*>(QLatin1String(name))->accessibleName(), s(spoken));
        // The labels carry the column's name as object name. The amount 100000 is shown with a
        // thousands separator, the address as it is.
        QCOMPARE(w.form->findChild<QLabel*>(QStringLiteral("Juso11"))->text(), s("서울 강남구 역삼동"));
        QCOMPARE(w.form->findChild<QLabel*>(QStringLiteral("Outpay"))->text(), QStringLiteral("100,000"));
        QCOMPARE(w.form->DBMemo2->toPlainText(), s("단골 손님"));
        QVERIFY(w.form->DBMemo2->isReadOnly());
        QCOMPARE(w.form->DBMemo1->toolTip(), s("수정 버튼을 누른후 수정모드에서 입력하세요.."));
        QCOMPARE(w.form->PageControl1->tabText(4), s("호텔 이용 내역"));
        // On a tall window the upper part keeps 500 pixels and the history takes the rest; on a low one the
        // upper part gives way and the history keeps room for its rows.
        auto* upper = w.form->findChild<QWidget*>(QStringLiteral("pnlUpper"));
        auto* history = w.form->findChild<QWidget*>(QStringLiteral("pnlHistory"));
        QVERIFY(upper && history);
        // A maximized window would not keep the sizes set below.
        w.form->setWindowState(Qt::WindowNoState);
        // Laid out at the new size; the toolbar, in one row or two, then asks for its height.
        const auto relayout = [&w] {
            w.form->layout()->activate();
            Typing::settle();
            w.form->layout()->activate();
        };
        w.form->resize(1600, 900);
        relayout();
        QCOMPARE(upper->height(), 500);
        // QRect::bottom is the last row inside the rectangle, so in a window 900 high the lowest
        // row is 899 and a margin of 6 puts the history's bottom at 893.
        QCOMPARE(history->geometry().bottom(), w.form->height() - 1 - 6);
        QVERIFY2(history->height() > 300, qPrintable(QString::number(history->height())));
        w.form->resize(1000, 700);
        relayout();
        QCOMPARE(w.form->size(), QSize(1000, 700));
        QVERIFY2(upper->height() < 500, qPrintable(QString::number(upper->height())));
        // On the low window the history shrinks no further than 160 pixels; the upper part gives
        // up the rest.
        QCOMPARE(history->height(), 160);
        // "닫기" wrapped to the second row: inside the window, above the lists.
        const QRect close(w.form->btnClose->mapTo(w.form.get(), QPoint(0, 0)), w.form->btnClose->size());
        QVERIFY(w.form->rect().contains(close));
        // A top beyond 40 means that the button is no longer in the first toolbar row.
        QVERIFY(close.top() > 40 && close.bottom() < upper->geometry().top());
    }
};

// Supplies the program's entry point for the test class. The moc include after it is needed
// because a class with Q_OBJECT is defined in this .cpp file and not in a header.
NUVIK_TEST_MAIN_BOTH_ENGINES(TestFrmCustomer)
#include "tst_FrmCustomer.moc"
