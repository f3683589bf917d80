/*
 * Builds the main window and keeps it in step with the login. Menu entries and most choices on the
 * home go through TMyMenu::run(), while the reservations and the daily summary are opened here
 * directly. FormActivate() is the centre: on activation, and after those two screens, it checks
 * the login, then renews the picture, caption, status panels and home. Without a login it closes
 * the window, and closing runs the menu's exit steps once.
 */
#include "app/screens/FrmMain.h"

#include "analysis/AnalyzeDataSet.h"
#include "analysis/screens/FrmAnalyze.h"
#include "app/AppVersion.h"
#include "app/LoginState.h"
#include "app/ShopRecords.h"
#include "app/SingleInstance.h"
#include "app/screens/AppResources.h"
#include "app/screens/HomeView.h"
#include "forms/AccessibleNames.h"
#include "forms/DateEdit.h"
#include "forms/Modal.h"
#include "forms/OpenLater.h"
#include "forms/ReadOnlyValue.h"
#include "platform/DealerContact.h"
#include "platform/ProgramDir.h"
#include "platform/Prompter.h"
#include "reservations/screens/FrmYeyak.h"
#include "store/AliasRegistry.h"
#include "store/Dm.h"
#include "store/StoreError.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

namespace {
// Panel widths of the status bar; the last one takes the rest of the line.
constexpr int PanelWidths[TFrmMain::PanelCount] = {60, 100, 60, 60, 200, 50};
} // namespace

// The constructor finishes whatever the one-copy guard says; the caller has to ask
// instanceOutcome() afterwards and act on it.
TFrmMain::TFrmMain(QWidget* parent)
    : QMainWindow(parent), Image1(new QLabel(this)), StatusBar1(new QStatusBar(this)),
      MainMenu(new QMenuBar(this)), MaxInstance(std::make_unique<SingleInstance>(ProgramDir::path())),
      m_menu(std::make_unique<TMyMenu>(this)) {
    // Comes before the first use of a ":/app/" path, such as the background picture loaded below.
    initAppResources();
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(QStringLiteral("애완동물"));
    m_instance = MaxInstance->acquire(SingleInstance::DefaultWaitMs);

    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAccessibleName(QStringLiteral("배경 그림"));
    Image1->setScaledContents(true);
    // A label asks for the size of its picture by default. Ignoring that lets the window shrink
    // below the picture, which is scaled to whatever room there is.
    Image1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    Image1->setPixmap(QPixmap(QStringLiteral(":/app/main.jpg")));
    buildHome();

    buildMenu();
    buildStatusBar();
    resize(1024, 700);
    // Comes last, when the home, the menu and the status bar all exist.
    AccessibleNames::complete(this);
}

TFrmMain::~TFrmMain() = default;

void TFrmMain::buildHome() {
    // The home lies over the background picture, which shows around and through its panels.
    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("MainArea"));
    auto* layers = new QGridLayout(area);
    layers->setContentsMargins(0, 0, 0, 0);
    // Both widgets share cell (0, 0), so the later child lies on top. Adding Image1 here moves it
    // into the area before the home is made; the other way round, the picture would cover the
    // home.
    layers->addWidget(Image1, 0, 0);
    m_home = new HomeView(area);
    m_home->hide(); // until someone has logged in
    layers->addWidget(m_home, 0, 0);
    setCentralWidget(area);
    connect(m_home, &HomeView::customerChosen, this, &TFrmMain::openCustomer);
    connect(m_home, &HomeView::periodChosen, this, &TFrmMain::openDailySummary);
    // This screen is not opened through the menu, so the activation steps are called by hand to
    // bring the home up to date.
    connect(m_home, &HomeView::reservationsChosen, this, [this] {
        TFrmYeyak form(this);
        showModal(form);
        FormActivate();
    });
    connect(m_home, &HomeView::productsChosen, this, [this] { m_menu->run(TMyMenu::Entry::Sangpum); });
}

// Customer screens work on the shared DbGomast table, so the row is looked up first and the menu
// entry run afterwards. An empty number does nothing, and a store error ends here without opening
// the screen.
void TFrmMain::openCustomer(const QString& gono) {
    if (gono.isEmpty())
        return;
    try {
        Dm->DbGomast->Locate(QStringLiteral("Gono"), {gono});
    } catch (const StoreError& e) {
        Prompter::current().error(e.message());
        return;
    }
    m_menu->run(TMyMenu::Entry::Customer);
}

void TFrmMain::openDailySummary(const QString& from, const QString& to) {
    // A restricted operator gets no message. The same rule greys out the analysis entry in
    // setRestricted().
    if (LoginState::current().isRestricted())
        return;
    TFrmAnalyze form(this, false);
    // The constant serves as a list index, so the choices in ComboBox1 have to stand in the order
    // of the AnalyzeDataSet values.
    form.ComboBox1->setCurrentIndex(AnalyzeDataSet::DailySummary);
    form.Edit1->setText(from);
    form.Edit2->setText(to);
    // The browser shows the period's summary at once, as if "열기" had been pressed.
    QTimer::singleShot(0, &form, [&form] { form.btnOpenClick(); });
    showModal(form);
    FormActivate();
}

// Gives a text only for Impossible; for Held and Busy it is empty.
QString TFrmMain::instanceProblem() const {
    return m_instance == SingleInstance::Outcome::Impossible ? MaxInstance->failureMessage() : QString();
}

// Adds one menu line and records its action under the entry, which is how action() and
// setRestricted() find it later. An entry used twice would keep only its last action in m_actions.
QAction* TFrmMain::addEntry(QMenu* menu, const QString& caption, TMyMenu::Entry entry, const char* name) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    action->setEnabled(TMyMenu::isAvailable(entry));
    // The chosen entry's screen opens once the menu has closed and the choice has been answered.
    connectOpener(action, this, [this, entry] { m_menu->run(entry); });
    m_actions.insert(entry, action);
    return action;
}

// Analyze, Account and DailyClose must stay in these menus: setRestricted() uses their actions
// without a null test.
void TFrmMain::buildMenu() {
    using E = TMyMenu::Entry;
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    MainMenu->setAccessibleName(QStringLiteral("주 메뉴"));
    setMenuBar(MainMenu);

    // A disabled blank entry that only sets the first menu off from the window's edge.
    QAction* spacer = MainMenu->addAction(QStringLiteral(" "));
    spacer->setObjectName(QStringLiteral("mnuSpacer"));
    spacer->setEnabled(false);
    AccessibleNames::markSpacer(spacer);

    QMenu* manage = MainMenu->addMenu(QStringLiteral("관  리"));
    manage->setObjectName(QStringLiteral("mnuManage"));
    addEntry(manage, QStringLiteral("고객 관리"), E::Customer, "mnuCustomer");
    addEntry(manage, QStringLiteral("상품 관리"), E::SangpumIO, "mnuSangpumIO");
    addEntry(manage, QStringLiteral("금전 출납부"), E::Account, "mnuAccount");
    addEntry(manage, QStringLiteral("분     석"), E::Analyze, "mnuAnalyze");
    addEntry(manage, QStringLiteral("마감 정산"), E::DailyClose, "mnuDailyClose");
    manage->addSeparator();
    addEntry(manage, QStringLiteral("로그오프"), E::LogOff, "mnuLogOff");
    addEntry(manage, QStringLiteral("종     료"), E::Quit, "mnuQuit");

    QMenu* basic = MainMenu->addMenu(QStringLiteral("기초 등록"));
    basic->setObjectName(QStringLiteral("mnuBasic"));
    addEntry(basic, QStringLiteral("상품 등록"), E::Sangpum, "mnuSangpum");
    addEntry(basic, QStringLiteral("미용 품목 등록"), E::Style, "mnuStyle");
    addEntry(basic, QStringLiteral("진료 품목 등록"), E::ClinicStyle, "mnuClinicStyle");
    addEntry(basic, QStringLiteral("관리비 등록"), E::CarePay, "mnuCarePay");
    addEntry(basic, QStringLiteral("담당자 등록"), E::Damdang, "mnuDamdang");
    addEntry(basic, QStringLiteral("우편번호 등록"), E::Zipcode, "mnuZipcode");

    QMenu* settings = MainMenu->addMenu(QStringLiteral("기초 설정"));
    settings->setObjectName(QStringLiteral("mnuSettings"));
    addEntry(settings, QStringLiteral("사용자 정보"), E::User, "mnuUser");
    addEntry(settings, QStringLiteral("기초 설정"), E::Setup, "mnuSetup");
    addEntry(settings, QStringLiteral("관리자 등록"), E::UserList, "mnuUserList");
    addEntry(settings, QStringLiteral("영수증 프린터"), E::ReceiptSetup, "mnuReceiptSetup");

    QMenu* data = MainMenu->addMenu(QStringLiteral("자료 관리"));
    data->setObjectName(QStringLiteral("mnuData"));
    addEntry(data, QStringLiteral("자료 백업"), E::Backup, "mnuBackup");
    addEntry(data, QStringLiteral("자료 정리"), E::DataRebuild, "mnuDataRebuild");
    addEntry(data, QStringLiteral("금년생일/기념 정리"), E::BirthDayCalcu, "mnuBirthDayCalcu");
    addEntry(data, QStringLiteral("자료 복구"), E::Restore, "mnuRestore");
    addEntry(data, QStringLiteral("기존 자료 가져오기"), E::ShopImport, "mnuShopImport");

    QMenu* help = MainMenu->addMenu(QStringLiteral("도움말"));
    help->setObjectName(QStringLiteral("mnuHelpMenu"));
    addEntry(help, QStringLiteral("About"), E::About, "mnuAbout");
    addEntry(help, QStringLiteral("도움말"), E::Help, "mnuHelp");
    addEntry(help, QStringLiteral("프로그램 업데이트"), E::Update, "mnuUpdate");
    addEntry(help, QStringLiteral("유틸리티 다운로드"), E::Download, "mnuDownload");
    addEntry(help, QStringLiteral("우편번호 다운로드"), E::ZipcodeDownload, "mnuZipcodeDownload");
}

void TFrmMain::buildStatusBar() {
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setAccessibleName(QStringLiteral("상태 표시줄"));
    StatusBar1->setSizeGripEnabled(false);
    setStatusBar(StatusBar1);
    for (int i = 0; i < PanelCount; ++i) {
        auto* panel = new QLabel(StatusBar1);
        panel->setObjectName(QStringLiteral("Panel%1").arg(i));
        panel->setMinimumWidth(PanelWidths[i]);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setContentsMargins(4, 0, 4, 0);
        // Only the last panel has a stretch factor, so it takes the spare width while the others
        // keep to their content and minimum width.
        StatusBar1->addWidget(panel, i == PanelCount - 1 ? 1 : 0);
        m_panels[i] = panel;
    }
    // Panels 0 and 2 are fixed captions for the values in 1 and 3. Panel 4 shows the dealer and
    // panel 5 the version; FormActivate() fills these values, so they are empty until then.
    m_panels[0]->setText(QStringLiteral("로그인"));
    m_panels[0]->setAlignment(Qt::AlignCenter);
    m_panels[2]->setText(QStringLiteral("사용권한"));
    m_panels[2]->setAlignment(Qt::AlignCenter);
    // The captions and the version read as they are shown; the other panels are values under a caption.
    ReadOnlyValue::mark(m_panels[1], QStringLiteral("로그인 사용자"));
    ReadOnlyValue::mark(m_panels[3], QStringLiteral("권한 등급"));
    ReadOnlyValue::mark(m_panels[4], QStringLiteral("구입처"));
}

// A panel number outside 0 to 5 gives an empty string.
QString TFrmMain::panelText(int panel) const {
    return panel >= 0 && panel < PanelCount ? m_panels[panel]->text() : QString();
}

void TFrmMain::setRestricted(bool restricted) {
    // Lifting the restriction does not enable everything: an entry that isAvailable() refuses
    // stays grey either way.
    for (TMyMenu::Entry entry :
         {TMyMenu::Entry::Analyze, TMyMenu::Entry::Account, TMyMenu::Entry::DailyClose})
        m_actions.value(entry)->setEnabled(!restricted && TMyMenu::isAvailable(entry));
}

void TFrmMain::FormActivate() {
    // Showing the window maximised below can activate it again, and that nested call must not
    // start the steps over.
    if (m_activating)
        return;
    const LoginState& login = LoginState::current();
    // Tested before m_activating is set, so this early return leaves the flag clear.
    if (!login.LoginOk) {
        close();
        return;
    }
    m_activating = true;
    const QString picture = ProgramDir::filePath(QStringLiteral("pic/main.jpg"));
    // Looked up at each activation, so a shop picture added while the program runs appears the
    // next time. A file that cannot be read as a picture leaves the present one in place.
    if (QFileInfo::exists(picture)) {
        const QPixmap shop(picture);
        if (!shop.isNull()) {
            Image1->setPixmap(shop);
            m_builtInPicture = false;
        }
    }
    if (!isMaximized()) {
        // Without a window manager a maximise request does nothing; filling the screen looks the same.
        if (const QScreen* where = screen())
            setGeometry(where->availableGeometry());
        showMaximized();
    }
    try {
        setWindowTitle(ShopRecords::Sangho());
    } catch (const StoreError&) {
        // A message here would re-activate the window and come back forever; the caption just stays.
    }
    const DealerContact dealer = DealerContact::read();
    m_panels[1]->setText(login.LoginName);
    m_panels[3]->setText(login.LoginLevel);
    m_panels[4]->setText(dealer.Name + QStringLiteral(" Tel:") + dealer.Tel);
    m_panels[5]->setText(QStringLiteral("프로그램 버전 : ") + AppVersion::text());
    // Activation only ever takes the two entries away; a log-off gives them back.
    if (login.isRestricted())
        setRestricted(true);
    m_home->setRestricted(login.isRestricted());
    // The home stays hidden until this point, so nothing of it shows before a login. The
    // restriction is passed on first.
    m_home->show();
    m_home->refreshSoon();
    m_activating = false;
}

bool TFrmMain::event(QEvent* event) {
    // The base class handles the event first. The visibility test then keeps an activation that
    // arrives while the window is hidden from running the steps.
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::WindowActivate && isVisible())
        FormActivate();
    return handled;
}

void TFrmMain::closeEvent(QCloseEvent* event) {
    // The flag is set before Exit() runs, so a second close, even one raised during Exit(), does
    // not repeat the exit steps. The close itself is accepted every time.
    if (!m_exitDone) {
        m_exitDone = true;
        m_menu->Exit();
    }
    event->accept();
}
