#include "analysis/screens/FrmAnalyze.h"
#include "app/LoginState.h"
#include "app/screens/FrmLogIn.h"
#include "app/screens/FrmMain.h"
#include "app/screens/MyMenu.h"
#include "customers/screens/FrmCustomer.h"
#include "messaging/RecipientModel.h"
#include "messaging/screens/FrmXroshot.h"
#include "reservations/screens/FrmYeyak.h"
#include "reservations/screens/FrmYeyakInput.h"
#include "reservations/screens/ReservationScreens.h"
#include "store/Dm.h"
#include "support/AccessibleAudit.h"
#include "support/SalesFixture.h"
#include "support/Shots.h"
#include "support/Typing.h"

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

using Entry = TMyMenu::Entry;

namespace {
// A shop with a customer who has a pet, a mating, an animal boarded now and a reservation today, and a
// supplier, so every button of the workspace, the reservations and the stock opens its screen; an
// operator logged in.
struct AccessibleShop : SalesFixture {
    TMyMenu::LoginRunner previousLogin;
    ReservationScreens::Opener previousMessages;

    AccessibleShop() {
        insert(QStringLiteral("Pet"), {{"Gono", Gono}, {"PetName", QStringLiteral("초코")}});
        insert(QStringLiteral("Cross"), {{"Gono", Gono}, {"PetName", QStringLiteral("초코")}});
        insert(QStringLiteral("Hotel"), {{"Gono", Gono}, {"PetName", QStringLiteral("초코")}});
        insert(QStringLiteral("Company"), {{"Code", 1}, {"Sangho", QStringLiteral("멍멍상사")}});
        sql(QStringLiteral("UPDATE Gomast SET Email = 'kim@example.com'")); // the mail window has someone
        for (const char* time : {"11:00", "15:30"})
            insert(QStringLiteral("Yeyak"), {{"gono", Gono},
                                             {"gName", QStringLiteral("김철수")},
                                             {"HandPhone", "010-1111-2222"},
                                             {"YDate", "2024-05-17"},
                                             {"YTime", time}});
        previousMessages = ReservationScreens::setMessageWindow(&TFrmXroshot::openForReservations);
        refreshAll();
        select(QLatin1String(Gono));
        logIn();
        // "로그오프" shows the real login screen; whatever it is left with, the operator stays.
        previousLogin = TMyMenu::setLoginRunner([](QWidget* owner) {
            TFrmLogIn::Run(owner);
            logIn();
        });
    }
    ~AccessibleShop() {
        TMyMenu::setLoginRunner(previousLogin);
        ReservationScreens::setMessageWindow(previousMessages);
    }

    static void logIn() {
        LoginState& login = LoginState::current();
        login.LoginOk = true;
        login.LoginLevel = LoginState::Unrestricted;
        login.LoginName = QStringLiteral("박점장");
    }
};

// Chooses a main menu entry as a person does: a click on the menu's title, then on the entry.
void choose(TFrmMain& main, QAction* entry) {
    for (QAction* title : main.MainMenu->actions()) {
        QMenu* menu = title->menu();
        if (!menu || !menu->actions().contains(entry))
            continue;
        QVERIFY(Typing::click(main.MainMenu, Qt::LeftButton, Qt::NoModifier,
                              main.MainMenu->actionGeometry(title).center()));
        QTRY_VERIFY(menu->isVisible());
        QVERIFY(Typing::click(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(entry).center()));
        Typing::settle();
        return;
    }
    QFAIL(qPrintable(QStringLiteral("no menu holds %1").arg(entry->text())));
}

void click(QWidget* button) {
    QVERIFY(Typing::click(button, Qt::LeftButton));
    Typing::settle();
}

// Selects the first row of a list of the workspace, with the mouse, so "수정" acts on it.
void clickFirstRow(QTableView* list) {
    QVERIFY(Typing::click(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualRect(list->model()->index(0, 0)).center()));
}

// The window's problems on every page of its tabs, as a reader goes through them.
QStringList problemsOnEveryPage(QWidget* window) {
    QStringList found = AccessibleAudit::problems(window);
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        const int shown = tabs->currentIndex();
        for (int page = 0; page < tabs->count(); ++page) {
            tabs->setCurrentIndex(page);
            found << AccessibleAudit::problems(window);
        }
        tabs->setCurrentIndex(shown);
    }
    found.removeDuplicates();
    return found;
}

// The control of that name on any page of the window's tabs (left on that page), or nullptr.
QAccessibleInterface* findOnAnyPage(QWidget* window, const QString& name) {
    if (QAccessibleInterface* control = AccessibleAudit::find(window, name))
        return control;
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>())
        for (int page = 0; page < tabs->count(); ++page) {
            tabs->setCurrentIndex(page);
            if (QAccessibleInterface* control = AccessibleAudit::find(window, name))
                return control;
        }
    return nullptr;
}

// The buttons of a screen that open the smaller screens behind it, by object name.
const QHash<QString, QStringList> NestedOpeners{
    {"TFrmAccount", {"btnInsert", "btnGaejung", "btnPrint", "btnRebuild"}},
    {"TFrmGaejung", {"btnInsert"}},
    {"TFrmSangpum", {"btnInsert"}},
    {"TFrmStyle", {"btnInsert"}},
    {"TFrmClinicStyle", {"btnInsert"}},
    {"TFrmCarePay", {"btnInsert"}},
    {"TFrmDamdang", {"btnInsert"}},
    {"TFrmUserList", {"btnInput"}},
    {"TFrmZipcode", {"btnInput"}},
    {"TFrmSangpumIO", {"btnInsert", "btnIpgo", "btnPrint", "btnPay"}},
    {"TFrmGoInput", {"btnGonoEdit"}},
};

// Every screen opened is shown, made active and walked as a screen reader walks it; then closed as
// cancelled. The workspace has each of its screens opened from its buttons on the way.
struct ScreenWalk {
    AccessibleShop& shop;
    QStringList problems;
    QStringList notActive;
    std::function<void(QDialog&)> alsoInside;

    explicit ScreenWalk(AccessibleShop& s) : shop(s) {
        shop.onModal = [this](QDialog& screen) { return visit(screen); };
    }

    int visit(QDialog& screen) {
        if (!Typing::showActive(&screen))
            notActive << screen.metaObject()->className();
        problems << problemsOnEveryPage(&screen);
        if (alsoInside)
            alsoInside(screen);
        if (auto* workspace = qobject_cast<TFrmCustomer*>(&screen))
            walkWorkspace(*workspace);
        // The entry dialogs and smaller screens behind the screen's buttons.
        for (const QString& name : NestedOpeners.value(QString::fromLatin1(screen.metaObject()->className())))
            if (auto* button = screen.findChild<QPushButton*>(name); button && button->isEnabled())
                click(button);
        if (auto* analysis = qobject_cast<TFrmAnalyze*>(&screen)) {
            // The customers listed: the condition, mail, message and label screens open over them.
            analysis->ComboBox1->setCurrentIndex(0);
            analysis->ComboBox1Change(); // as chosen in the list: it lists them
            analysis->Grid_analyze->setCurrentIndex(analysis->Grid_analyze->model()->index(0, 1));
            click(analysis->btnMail);
            click(analysis->btnSms);
            for (QAction* entry : {analysis->mnuIf, analysis->mnuLabel}) {
                Typing::showActive(&screen); // back from the screen before
                entry->trigger();
            }
            Typing::settle();
        }
        if (auto* reservations = qobject_cast<TFrmYeyak*>(&screen)) {
            click(reservations->btnYeyak);
            click(reservations->btnSMS);
        }
        if (auto* entry = qobject_cast<TFrmYeyakInput*>(&screen))
            click(entry->FlatSpeedButton1); // the customer picker
        if (auto* messages = qobject_cast<TFrmXroshot*>(&screen)) {
            // The recipients read in, all ticked, one unticked: each tick reads as it is shown.
            click(messages->btnReadList);
            QAbstractItemModel* recipients = messages->AdvGrid->model();
            recipients->setData(recipients->index(0, RecipientModel::ColTick), int(Qt::Unchecked),
                                Qt::CheckStateRole);
            problems << problemsOnEveryPage(&screen);
        }
        screen.hide();
        return QDialog::Rejected;
    }

    void walkWorkspace(TFrmCustomer& w) {
        for (QPushButton* button : {w.btnFind, w.btnPet, w.btnSales, w.btnSisul, w.btnClinic, w.btnCross,
                                    w.btnCare, w.btnCheckout, w.btnInpay, w.btnService, w.btnYeyak})
            click(button);
        // "수정" on the customer list opens the record entry, on the pet list the pet's entry, on the
        // mating tab the mating's, on the boarding list the check-in in edit.
        for (QTableView* list : {w.DBGrid1, w.DBGrid2, w.DBGrid7, w.DBGrid5}) {
            if (list == w.DBGrid7)
                w.PageControl1->setCurrentWidget(w.DBGrid7);
            clickFirstRow(list);
            click(w.btnEdit);
        }
        w.menuContract->trigger();
        Typing::settle();
        w.DBGrid1->setFocus();
    }
};

// The list "삭제" and "수정" act on, as the workspace shows it and as a reader moves between lists.
void checkTarget(AccessibleShop& shop, TFrmCustomer& w) {
    QVERIFY(Typing::showActive(&w));
    auto* target = w.findChild<QLabel*>(QStringLiteral("lblTarget"));
    QVERIFY(target);
    QCOMPARE(target->text(), QStringLiteral("대상: 고객 목록"));
    Shots::take(w, QStringLiteral("workspace-target-customers"));

    QAccessibleInterface* pets = AccessibleAudit::find(&w, QStringLiteral("애완동물 목록"));
    QVERIFY(pets);
    QCOMPARE(pets->role(), QAccessible::Table);
    QVERIFY(pets->state().focusable);
    QAccessibleActionInterface* actions = pets->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::setFocusAction()));
    actions->doAction(QAccessibleActionInterface::setFocusAction());
    QTRY_VERIFY(w.DBGrid2->hasFocus());
    QVERIFY(pets->state().focused);
    QCOMPARE(target->text(), QStringLiteral("대상: 애완동물 목록"));
    QVERIFY(w.DBGrid2->styleSheet().contains(QStringLiteral("border")));
    QVERIFY(w.DBGrid1->styleSheet().isEmpty());
    Shots::take(w, QStringLiteral("workspace-target-pets"));
    // The list still reads as a table of cells.
    QAccessibleTableInterface* table = pets->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 1);
    QAccessibleInterface* cell = nullptr;
    for (int c = 0; c < table->columnCount() && !cell; ++c)
        if (table->cellAt(0, c)->text(QAccessible::Name) == QStringLiteral("초코"))
            cell = table->cellAt(0, c);
    QVERIFY(cell);
    QCOMPARE(cell->role(), QAccessible::Cell);
    QCOMPARE(cell->parent(), pets);

    shop.prompter->no();
    click(w.btnDelete);
    QCOMPARE(shop.prompter->lastText(), QStringLiteral(" 선택된 동물정보가 삭제됩니다.\r\r삭제할 까요?"));
    QCOMPARE(SalesFixture::count(QStringLiteral("Pet")), 1);

    // Back on the customers, the target follows.
    QAccessibleInterface* customers = AccessibleAudit::find(&w, QStringLiteral("고객 목록"));
    QVERIFY(customers && customers->actionInterface());
    customers->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    QTRY_VERIFY(w.DBGrid1->hasFocus());
    QCOMPARE(target->text(), QStringLiteral("대상: 고객 목록"));
}

const QStringList MenuClasses{"TFrmCustomer",      "TFrmSangpumIO", "TFrmAccount",        "TFrmAnalyze",
                              "TFrmLogIn",         "TFrmSangpum",   "TFrmStyle",          "TFrmClinicStyle",
                              "TFrmCarePay",       "TFrmDamdang",   "TFrmZipcode",        "TFrmUser",
                              "TFrmSetup",         "TFrmUserList",  "TFrmBackup",         "TFrmDataRebuild",
                              "TFrmBirthDayCalcu", "TFrmRestore",   "TFrmShopImport",     "TFrmAbout",
                              "TFrmHelpDown",      "TFrmDownload",  "TFrmZipcodeDownload"};
const QStringList WorkspaceClasses{
    "TFrmGoFind",  "TFrmPetInput",  "TFrmSangpumOut", "TFrmSisul",        "TFrmClinic",      "TFrmCross",
    "TFrmCheckIn", "TFrmCheckOut",  "TFrmInPay",      "TFrmServicePoint", "TFrmYeyak",       "TFrmGoInput",
    "TFrmPetEdit", "TFrmCrossEdit", "TFrmContract",   "TFrmYeyakInput",   "TFrmYeyakSelect", "TFrmXroshot"};
const QStringList NestedClasses{"TFrmAccountInPut",
                                "TFrmGaejung",
                                "TFrmGaejungInput",
                                "TFrmAccountPrint",
                                "TFrmRebuild",
                                "TFrmSangpumInput",
                                "TFrmStyleInput",
                                "TFrmClinicStyleInput",
                                "TFrmCarepayInput",
                                "TFrmDamdangInput",
                                "TFrmUserInput",
                                "TFrmZipcodeInput",
                                "TFrmCompany",
                                "TFrmSangpumipgo",
                                "TFrmSelectPrnSangIpgo",
                                "TFrmCompanyOutpay",
                                "TFrmGonoEdit",
                                "TFrmIf",
                                "TFrmEmail",
                                "TFrmlabel"};
} // namespace

class TestAccessibleScreens : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // Every screen of the main menu and of the workspace, opened by a click: each control has a name
    // in words, unique in its window, and every value shown can be heard.
    void everyScreenReadsWell() {
        AccessibleShop shop;
        ScreenWalk walk(shop);
        TFrmMain main;
        QVERIFY(Typing::showActive(&main));
        walk.problems << problemsOnEveryPage(&main);
        for (Entry entry : {Entry::Customer,      Entry::SangpumIO, Entry::Account,        Entry::Analyze,
                            Entry::LogOff,        Entry::Sangpum,   Entry::Style,          Entry::ClinicStyle,
                            Entry::CarePay,       Entry::Damdang,   Entry::Zipcode,        Entry::User,
                            Entry::Setup,         Entry::UserList,  Entry::Backup,         Entry::DataRebuild,
                            Entry::BirthDayCalcu, Entry::Restore,   Entry::ShopImport,     Entry::About,
                            Entry::Help,          Entry::Download,  Entry::ZipcodeDownload}) {
            if (entry == Entry::Help)
                shop.prompter->yes(); // no help file: "다운로드 할까요?"
            choose(main, main.action(entry));
            QVERIFY2(Typing::showActive(&main), qPrintable(main.action(entry)->text()));
        }
        const QStringList opened(shop.opened.begin(), shop.opened.end());
        for (const QString& screen : MenuClasses + WorkspaceClasses + NestedClasses)
            QVERIFY2(opened.contains(screen), qPrintable(screen + QStringLiteral(" was not opened")));
        QVERIFY2(walk.notActive.isEmpty(), qPrintable(walk.notActive.join(u' ')));
        for (const QString& problem : std::as_const(walk.problems))
            qWarning().noquote() << problem;
        QVERIFY2(walk.problems.isEmpty(),
                 qPrintable(QStringLiteral("%1 problems").arg(walk.problems.size())));
        main.close();
    }

    // A reader moves the focus into a list through the accessibility interface, as a keyboard does; the
    // workspace shows which list "삭제" and "수정" act on, and "삭제" then acts on that list.
    void listsTakeTheFocusAndTheWorkspaceShowsTheTarget() {
        AccessibleShop shop;
        bool checked = false;
        shop.onModal = [&](QDialog& screen) {
            if (auto* workspace = qobject_cast<TFrmCustomer*>(&screen)) {
                checkTarget(shop, *workspace);
                checked = true;
            }
            return int(QDialog::Rejected);
        };
        TFrmMain main;
        QVERIFY(Typing::showActive(&main));
        choose(main, main.action(Entry::Customer));
        QVERIFY(checked);
        main.close();
    }

    // What a reader hears of the status bar, the customer's details and totals, and the record entry.
    void valuesAreHeardWithTheirCaptions() {
        AccessibleShop shop;
        ScreenWalk walk(shop);
        QStringList heard;
        const auto hear = [&](QWidget* window, const QString& name) {
            QAccessibleInterface* control = findOnAnyPage(window, name);
            heard << (control ? AccessibleAudit::heard(control) : name + QStringLiteral(" (not found)"));
        };
        walk.alsoInside = [&](QDialog& screen) {
            if (screen.metaObject()->className() == QByteArray("TFrmCustomer"))
                for (const char* name :
                     {"고객수", "번호", "성명", "매출금액", "미수금액", "방문횟수", "최종방문"})
                    hear(&screen, QString::fromUtf8(name));
            if (screen.metaObject()->className() == QByteArray("TFrmGoInput"))
                for (const char* name : {"고객번호", "방문횟수", "미수금액", "최종방문"})
                    hear(&screen, QString::fromUtf8(name));
        };
        TFrmMain main;
        QVERIFY(Typing::showActive(&main));
        hear(&main, QStringLiteral("로그인 사용자"));
        hear(&main, QStringLiteral("권한 등급"));
        choose(main, main.action(Entry::Customer));
        const QStringList expected{"로그인 사용자 박점장", "권한 등급 제한없음",
                                   // the workspace: the count, then the customer's details
                                   "고객수 1", "번호 00012", "성명 김철수", "매출금액 100,000",
                                   "미수금액 50,000", "방문횟수 3", "최종방문 2024-05-10",
                                   // the record entry, opened by "수정" on the customer
                                   "고객번호 00012", "방문횟수 3", "미수금액 50,000", "최종방문 2024-05-10"};
        QCOMPARE(heard.mid(0, expected.size()), expected);
        main.close();
    }
};

NUVIK_TEST_MAIN_BOTH_ENGINES(TestAccessibleScreens)
#include "tst_AccessibleScreens.moc"
