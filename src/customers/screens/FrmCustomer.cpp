/*
 * Drives the customer workspace, a dialog whose lists, labels and memos are bound to the data
 * module's shared tables and so follow whichever customer is current there. Toolbar clicks and
 * list keys end in the same button methods, which find a customer, open a record screen or run a
 * booking through openers looked up in WorkspaceScreens. Rows are put in edit or insert state
 * before a screen opens and cancelled if the screen leaves them unposted. Edit and delete act on
 * the list that has, or last had, the focus; the event filter tracks it in m_lastList.
 */
#include "customers/screens/FrmCustomer.h"

#include "care/screens/PetCareMenu.h"
#include "customers/CardDevices.h"
#include "customers/CustomerFile.h"
#include "customers/CustomerNumbers.h"
#include "customers/PetPhoto.h"
#include "customers/screens/FrmGoFind.h"
#include "customers/screens/FrmGoInput.h"
#include "customers/screens/GridColumns.h"
#include "customers/screens/ValueBox.h"
#include "forms/AccessibleNames.h"
#include "forms/FieldBinding.h"
#include "forms/FlowLayout.h"
#include "forms/FormHelpers.h"
#include "forms/GridBinding.h"
#include "forms/Modal.h"
#include "forms/OpenLater.h"
#include "forms/ReadOnlyValue.h"
#include "platform/ProgramDir.h"
#include "platform/Prompter.h"
#include "receipts/ReceiptStep.h"
#include "receipts/screens/ReprintMenu.h"
#include "sales/PostedBooking.h"
#include "store/Dm.h"
#include "store/StoreError.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The captions are plain char literals holding Korean text, so they are decoded as UTF-8.
QString s(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// False for a null or closed data set too, so callers can test it before they touch a field.
bool hasRows(const TDataSet* t) {
    return t && t->Active() && !t->IsEmpty();
}

// Cancels a row a screen left unposted: closing a screen never books anything.
void cancelIfOpen(TDataSet* row) {
    // A posted row is no longer in edit state, so this does nothing after a normal save. Null
    // stands for a screen that started without a prepared row.
    if (row && row->isEditing())
        row->Cancel();
}

// "삭제" and "수정" act on the list that has (or last had) the focus: the toolbar names it and its frame
// is drawn in blue, so whoever looks (or listens) knows before pressing.
void showTarget(TFrmCustomer& w, QTableView* target) {
    // The style of each list is set anew, so the frame leaves the old target in the same pass that
    // draws it on the new one.
    for (QTableView* list :
         {w.DBGrid1, w.DBGrid2, w.DBGrid3, w.DBGrid4, w.DBGrid5, w.DBGrid6, w.DBGrid7, w.DBGrid8})
        list->setStyleSheet(list == target ? QStringLiteral("QTableView { border: 2px solid #1e88e5; }")
                                           : QString());
    if (auto* label = w.findChild<QLabel*>(QStringLiteral("lblTarget")))
        label->setText(s("대상: ") + target->accessibleName());
}

// The upper part of the window keeps this height where the monitor allows; the history tabs get the rest,
// at least LowerHeight.
constexpr int UpperHeight = 500;
constexpr int LowerHeight = 160;
// In milliseconds, as QTimer takes it: 60 * 1000 = 60000, one minute.
constexpr int ReservationMinute = 60 * 1000;
} // namespace

TFrmCustomer::TFrmCustomer(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmCustomer"));
    setWindowTitle(s("고객관리"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    layout->addWidget(buildToolbar());
    // The upper part grows to UpperHeight and the history takes the rest; on a low monitor both give up
    // room down to what their controls need.
    auto* upperPanel = new QWidget(this);
    upperPanel->setObjectName(QStringLiteral("pnlUpper"));
    upperPanel->setMaximumHeight(UpperHeight);
    auto* upper = new QHBoxLayout(upperPanel);
    upper->setContentsMargins(0, 0, 0, 0);
    upper->setSpacing(6);
    // The three panels share the width 11 : 9 : 8. Of 1120 pixels they get 440, 360 and 320, as
    // long as no minimum width interferes.
    upper->addWidget(buildCustomerList(), 11);
    upper->addWidget(buildDetails(), 9);
    upper->addWidget(buildPets(), 8);
    layout->addWidget(upperPanel, 10);
    auto* lowerPanel = new QWidget(this);
    lowerPanel->setObjectName(QStringLiteral("pnlHistory"));
    lowerPanel->setMinimumHeight(LowerHeight);
    auto* lower = new QHBoxLayout(lowerPanel);
    lower->setContentsMargins(0, 0, 0, 0);
    lower->setSpacing(6);
    lower->addWidget(buildHistory(), 3);
    lower->addWidget(buildBoarding(), 1);
    layout->addWidget(lowerPanel, 1);

    // A registered factory supplies the card devices for this window, otherwise a plain
    // CardDevices is used. The methods below call m_devices without a null test, so a factory has
    // to return an object.
    m_devices = WorkspaceScreens::cardDevices() ? WorkspaceScreens::cardDevices()(*this)
                                                : std::make_unique<CardDevices>();
    // Both card buttons stay disabled until FormActivate() has the answer of activate(). This and
    // enableScreens() need the buttons and the menu, so they come after the panels are built.
    setCardButtonsEnabled(false);
    enableScreens();

    tmYeyak = new QTimer(this);
    tmYeyak->setObjectName(QStringLiteral("tmYeyak"));
    tmYeyak->setInterval(ReservationMinute);
    connect(tmYeyak, &QTimer::timeout, this, &TFrmCustomer::checkReservation);
    tmYeyak->start();
    // Checked once at the start, because the first tick of the timer comes only a minute later.
    checkReservation();

    m_card.clear();
    // Gives edit and delete a target from the start, before a FocusIn event has reached the event
    // filter.
    m_lastList = DBGrid1;
    showTarget(*this, DBGrid1);
    resize(1280, 720);
    DBGrid1->setFocus();
}

TFrmCustomer::~TFrmCustomer() = default;

// ---------------------------------------------------------------------------------------------------------
// Building

QPushButton* TFrmCustomer::toolButton(const char* name, const QString& caption, const QString& hint) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(Prompter::displayText(hint));
    b->setFocusPolicy(Qt::NoFocus); // the list that has the focus keeps it
    // A push button in a dialog is an auto-default button unless told otherwise and could answer
    // Enter, which belongs to the lists here.
    b->setAutoDefault(false);
    // As wide as the caption needs, at least 56 pixels, so that the row fits a 1366-pixel monitor.
    b->setMinimumSize(std::max(56, b->fontMetrics().horizontalAdvance(caption) + 16), 40);
    return b;
}

QWidget* TFrmCustomer::buildToolbar() {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("pnlToolbar"));
    // One row on a wide monitor; on a narrow one the buttons wrap onto a second row.
    auto* row = new FlowLayout(bar, 4);
    btnInsert = toolButton("btnInsert", s("등록"), s("고객 등록   Insert"));
    btnEdit = toolButton(
        "btnEdit", s("수정"),
        s("선택한 항목을 수정합니다.   (Enter)\r\n수정가능항목 고객정보, 애완동물정보, 호텔등록 내역"));
    btnDelete = toolButton("btnDelete", s("삭제"), s("선택한 항목을 삭제합니다.   Delete"));
    btnFind = toolButton("btnFind", s("찾기"), s("고객 찾기   Space Bar\r\n고객번호, 고객성명, 애완이름"));
    btnPet = toolButton("btnPet", s("분양F1"),
                        s("애완동물을 판매 합니다.  F1\r\n판매하지 않은 동물도 이곳에서 등록하세요"));
    btnSales = toolButton("btnSales", s("판매F2"), s("상품을 판매합니다. F2"));
    btnSisul = toolButton("btnSisul", s("미용F3"), s("미용 시술을  합니다. F3"));
    btnClinic = toolButton("btnClinic", s("진료F4"), s("진료을 실시 합니다. F4"));
    btnCross = toolButton("btnCross", s("교배F5"), s("교배정보를 입력합니다. F5"));
    btnCare = toolButton("btnCare", s("입실F6"), s("호텔 입실처리을 합니다. F6"));
    btnCheckout = toolButton("btnCheckout", s("퇴실F7"), s("입실한 애완동물를 퇴실 시킵니다. F7"));
    btnInpay = toolButton("btnInpay", s("입금F8"), s("미수금을 입금처리 합니다. F8"));
    btnService = toolButton("btnService", s("지급F9"), s("적립한 금액을 지급합니다. F9"));
    btnYeyak = toolButton("btnYeyak", s("예약"), QString());
    btnReady = toolButton("btnReady", s("읽기"), QString());
    btnInit = toolButton("btnInit", s("배출"), QString());
    btnClose = toolButton("btnClose", s("닫기"), s("현재 창을 닫습니다.  Esc"));
    for (QPushButton* b : {btnInsert, btnEdit, btnDelete, btnFind})
        row->addWidget(b);
    auto* target = new QLabel(bar);
    // showTarget() finds the label by this name, as no member points to it; under another name the
    // target would no longer be announced.
    target->setObjectName(QStringLiteral("lblTarget"));
    target->setMinimumSize(170, 40); // as high as the buttons, its text in the middle
    target->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row->addWidget(target);
    row->addSpacing(6);
    for (QPushButton* b :
         {btnPet, btnSales, btnSisul, btnClinic, btnCross, btnCare, btnCheckout, btnInpay, btnService})
        row->addWidget(b);
    row->addSpacing(6);
    for (QPushButton* b : {btnYeyak, btnReady, btnInit})
        row->addWidget(b);
    row->addSpacing(6);
    row->addWidget(btnClose);

    // The screens and questions open once the click has been answered.
    connectOpener(btnInsert, this, [this] { btnInsertClick(); });
    connectOpener(btnEdit, this, [this] { btnEditClick(); });
    connectOpener(btnDelete, this, [this] { btnDeleteClick(); });
    connectOpener(btnFind, this, [this] { btnFindClick(); });
    connectOpener(btnPet, this, [this] { btnPetClick(); });
    connectOpener(btnSales, this, [this] { btnSalesClick(); });
    connectOpener(btnSisul, this, [this] { btnSisulClick(); });
    connectOpener(btnClinic, this, [this] { btnClinicClick(); });
    connectOpener(btnCross, this, [this] { btnCrossClick(); });
    connectOpener(btnCare, this, [this] { btnCareClick(); });
    connectOpener(btnCheckout, this, [this] { btnCheckoutClick(); });
    connectOpener(btnInpay, this, [this] { btnInpayClick(); });
    connectOpener(btnService, this, [this] { btnServiceClick(); });
    connectOpener(btnYeyak, this, [this] { btnYeyakClick(); });
    // Reading, ejecting and closing open no screen from here, so they run directly in the click
    // instead of through connectOpener().
    connect(btnReady, &QPushButton::clicked, this, &TFrmCustomer::btnReadyClick);
    connect(btnInit, &QPushButton::clicked, this, &TFrmCustomer::btnInitClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    return bar;
}

// Makes a list bound to one data set and puts it under eventFilter(). That filter gives the list
// its focus tracking and its keys, so a list made without this function would have neither.
QTableView* TFrmCustomer::grid(const char* name, TDataSet* dataSet) {
    auto* view = new QTableView(this);
    nameControl(view, QLatin1String(name));
    GridBinding::bind(view, dataSet);
    GridColumns::fit(view);
    view->setAlternatingRowColors(true);
    view->verticalHeader()->setVisible(false);
    view->horizontalHeader()->setHighlightSections(false);
    // Tab then leaves the list for the next control instead of walking from cell to cell.
    view->setTabKeyNavigation(false);
    view->installEventFilter(this);
    return view;
}

QWidget* TFrmCustomer::buildCustomerList() {
    auto* panel = new QWidget(this);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    // The build functions use Dm without a test, so the data module has to exist before this
    // window is created.
    DBGrid1 = grid("DBGrid1", Dm->DbGomast);
    DBGrid1->setAccessibleName(s("고객 목록"));
    auto* countRow = new QHBoxLayout;
    auto* caption = new QLabel(s("고객수:"), panel);
    caption->setObjectName(QStringLiteral("Label1"));
    lblCount = new QLabel(panel);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    ReadOnlyValue::mark(lblCount, s("고객수"));
    caption->setBuddy(DBGrid1);
    QFont bold = lblCount->font();
    bold.setBold(true);
    lblCount->setFont(bold);
    countRow->addWidget(caption);
    countRow->addWidget(lblCount);
    countRow->addStretch();
    column->addLayout(countRow);
    column->addWidget(DBGrid1);
    // The count follows changed rows through dataChanged and a reopened table through afterOpen.
    // The direct call below fills it for a table that is open already.
    connect(Dm->DbGomast, &TDataSet::dataChanged, this, &TFrmCustomer::showCount);
    connect(Dm->DbGomast, &TDataSet::afterOpen, this, &TFrmCustomer::showCount);
    showCount();
    return panel;
}

QWidget* TFrmCustomer::buildDetails() {
    auto* box = new QGroupBox(s("고객 정보"), this);
    box->setObjectName(QStringLiteral("gbCustomer"));
    auto* g = new QGridLayout(box);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(3);
    TTable* customer = Dm->DbGomast;
    // Adds one caption with its value box and binds the box to a customer field; the field's name
    // is also the name of the control. The caption is returned so that the two clickable ones can
    // be kept.
    auto field = [&](int row, int column, const QString& caption, const char* name, bool amount = false,
                     int span = 1) {
        auto* value = new ValueBox(box, amount ? Qt::AlignRight : Qt::AlignLeft);
        QLabel* label = addFieldRow(g, row, column, caption, value, QLatin1String(name), span);
        ReadOnlyValue::mark(value, AccessibleNames::spoken(caption));
        // The cast makes the call use the version of bind() for labels.
        FieldBinding::bind(static_cast<QLabel*>(value), customer, QLatin1String(name));
        return label;
    };
    lblGono = field(0, 0, s("번    호"), "Gono");
    lblName = field(1, 0, s("성    명"), "Name");
    field(2, 0, s("자택전화"), "Tel1");
    field(3, 0, s("직장전화"), "Tel2");
    field(4, 0, s("이동전화"), "Handphone");
    field(5, 0, s("금년생일"), "ybirthDay");
    field(6, 0, s("금년기념"), "yMarryday");
    field(7, 0, s("등 록 일"), "FirstDate");
    field(8, 0, s("최종방문"), "LastDate");
    field(0, 2, s("담 당 자"), "Damdang");
    field(1, 2, s("직    업"), "Jikup");
    field(2, 2, s("직 장 명"), "Company");
    field(3, 2, s("부    서"), "Buseo");
    field(4, 2, s("방문동기"), "VisitMotive");
    field(5, 2, s("매출금액"), "Outpay", true);
    field(6, 2, s("적립금액"), "BonusJanPay", true);
    field(7, 2, s("방문횟수"), "Incount", true);
    field(8, 2, s("미수금액"), "MiPay", true);
    lblGono->setObjectName(QStringLiteral("lblGono"));
    lblName->setObjectName(QStringLiteral("lblName"));
    // The trace box of the card terminal opens and closes by a click on these two captions.
    lblGono->installEventFilter(this);
    lblName->installEventFilter(this);
    field(9, 0, s("주    소"), "Juso11", false, 3);
    auto* juso12 = new ValueBox(box);
    nameControl(juso12, QStringLiteral("Juso12"));
    ReadOnlyValue::mark(juso12, s("나머지 주소"));
    FieldBinding::bind(static_cast<QLabel*>(juso12), customer, QStringLiteral("Juso12"));
    // The second address line continues row 9 without a caption of its own, across columns 1 to 3.
    g->addWidget(juso12, 10, 1, 1, 3);

    DBMemo2 = new QPlainTextEdit(box);
    nameControl(DBMemo2, QStringLiteral("DBMemo2"));
    DBMemo2->setAccessibleName(s("고객 메모"));
    DBMemo2->setReadOnly(true);
    DBMemo2->setPlaceholderText(s("메모"));
    FieldBinding::bind(DBMemo2, customer, QStringLiteral("Memo"));
    g->addWidget(DBMemo2, 11, 0, 1, 4);
    Memo1 = new QPlainTextEdit(box);
    nameControl(Memo1, QStringLiteral("Memo1"));
    Memo1->setAccessibleName(s("단말기 기록"));
    Memo1->setReadOnly(true);
    // A terminal that chatters for hours must not fill the memory: the oldest lines go.
    Memo1->setMaximumBlockCount(TraceLines);
    // Hidden until the number caption is clicked. While it is hidden, appendTrace() drops the
    // lines instead of collecting them.
    Memo1->setVisible(false);
    g->addWidget(Memo1, 12, 0, 1, 4);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    // Only the row of the customer memo stretches, so spare height goes to the memo and the field
    // rows stay together.
    g->setRowStretch(11, 1);
    return box;
}

QWidget* TFrmCustomer::buildPets() {
    auto* box = new QGroupBox(s("애완동물"), this);
    box->setObjectName(QStringLiteral("gbPet"));
    auto* column = new QVBoxLayout(box);
    DBGrid2 = grid("DBGrid2", Dm->DbPet);
    DBGrid2->setAccessibleName(s("애완동물 목록"));
    // Makes the view emit customContextMenuRequested, connected below, instead of handling the
    // right click itself.
    DBGrid2->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    menuContract = PopupMenu1->addAction(s("계약서 작성"));
    menuContract->setObjectName(QStringLiteral("menuContract"));
    connectOpener(menuContract, this, [this] { menuContractClick(); });
    // The reprint and pet care entries join the contract entry in this one menu; the history lists
    // get their reprint menu through attach() instead.
    ReprintMenu::addTo(PopupMenu1, DBGrid2, Dm->DbPet);
    PetCareMenu::addTo(PopupMenu1, Dm->DbPet);
    connect(DBGrid2, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // Refreshed right before the menu opens, so the contract entry matches the pet list as it
        // is now.
        enableScreens();
        // The position arrives relative to the viewport, while popup() expects screen coordinates.
        PopupMenu1->popup(DBGrid2->viewport()->mapToGlobal(at));
    });
    column->addWidget(DBGrid2, 1);

    auto* row = new QHBoxLayout;
    DBMemo1 = new QPlainTextEdit(box);
    nameControl(DBMemo1, QStringLiteral("DBMemo1"));
    DBMemo1->setAccessibleName(s("애완동물 메모"));
    DBMemo1->setReadOnly(true);
    DBMemo1->setToolTip(s("수정 버튼을 누른후 수정모드에서 입력하세요.."));
    FieldBinding::bind(DBMemo1, Dm->DbPet, QStringLiteral("Memo"));
    row->addWidget(DBMemo1, 1);

    auto* photo = new QVBoxLayout;
    DBImage1 = new QLabel(box);
    nameControl(DBImage1, QStringLiteral("DBImage1"));
    ReadOnlyValue::mark(DBImage1, s("애완동물 사진")); // "사진 없음" is heard as well
    // The label keeps this size and scales its pixmap to fill it, so a stored picture of 400 x 260
    // appears at half size.
    DBImage1->setFixedSize(200, 130);
    DBImage1->setScaledContents(true);
    DBImage1->setFrameShape(QFrame::StyledPanel);
    DBImage1->setAlignment(Qt::AlignCenter);
    photo->addWidget(DBImage1);
    auto* photoButtons = new QHBoxLayout;
    btnPhoto = new QPushButton(s("사진(200 X130)"), box);
    btnPhoto->setObjectName(QStringLiteral("btnPhoto"));
    FlatSpeedButton1 = new QPushButton(s("사진 삭제"), box);
    FlatSpeedButton1->setObjectName(QStringLiteral("FlatSpeedButton1"));
    for (QPushButton* b : {btnPhoto, FlatSpeedButton1}) {
        // Without focus of their own, the photo buttons leave the target of edit and delete where
        // it was.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        b->setFlat(true);
        photoButtons->addWidget(b);
    }
    photo->addLayout(photoButtons);
    row->addLayout(photo);
    column->addLayout(row);
    connectOpener(btnPhoto, this, [this] { btnPhotoClick(); });
    // Asks nothing and opens no screen, so it runs directly in the click, unlike the choice of a
    // photo above.
    connect(FlatSpeedButton1, &QPushButton::clicked, this, &TFrmCustomer::FlatSpeedButton1Click);
    // Both signals are needed: moving to another pet and changing the current one each call for a
    // fresh look at the picture.
    connect(Dm->DbPet, &TDataSet::afterScroll, this, &TFrmCustomer::showPhoto);
    connect(Dm->DbPet, &TDataSet::dataChanged, this, &TFrmCustomer::showPhoto);
    // The first call also sets the state of menuContract and writes into DBImage1, so both have to
    // exist by now.
    showPhoto();
    return box;
}

QWidget* TFrmCustomer::buildHistory() {
    PageControl1 = new QTabWidget(this);
    nameControl(PageControl1, QStringLiteral("PageControl1"));
    PageControl1->setAccessibleName(s("고객 이용 내역"));
    // The numbers skip DBGrid5, the boarding list, which buildBoarding() creates outside the tabs.
    DBGrid3 = grid("DBGrid3", Dm->DbSangpumOut);
    DBGrid4 = grid("DBGrid4", Dm->DbInout);
    DBGrid6 = grid("DBGrid6", Dm->DbClinic);
    DBGrid7 = grid("DBGrid7", Dm->DbCross);
    DBGrid8 = grid("DBGrid8", Dm->DbInoutChk);
    PageControl1->addTab(DBGrid3, s("판매 내역"));
    PageControl1->addTab(DBGrid4, s("미용 내역"));
    PageControl1->addTab(DBGrid6, s("진료 내역"));
    PageControl1->addTab(DBGrid7, s("교배 내역"));
    PageControl1->addTab(DBGrid8, s("호텔 이용 내역"));
    ReprintMenu::attach(DBGrid3, Dm->DbSangpumOut);
    ReprintMenu::attach(DBGrid4, Dm->DbInout);
    ReprintMenu::attach(DBGrid6, Dm->DbClinic);
    ReprintMenu::attach(DBGrid7, Dm->DbCross);
    ReprintMenu::attach(DBGrid8, Dm->DbInoutChk);
    // A list is called after its tab, as a list.
    for (int page = 0; page < PageControl1->count(); ++page)
        PageControl1->widget(page)->setAccessibleName(PageControl1->tabText(page) + s(" 목록"));
    return PageControl1;
}

QWidget* TFrmCustomer::buildBoarding() {
    auto* box = new QGroupBox(s("호텔 입실 현황"), this);
    box->setObjectName(QStringLiteral("gbHotel"));
    auto* column = new QVBoxLayout(box);
    DBGrid5 = grid("DBGrid5", Dm->DbHotel);
    DBGrid5->setAccessibleName(s("호텔 입실 목록"));
    column->addWidget(DBGrid5, 3);
    DBMemo3 = new QPlainTextEdit(box);
    nameControl(DBMemo3, QStringLiteral("DBMemo3"));
    DBMemo3->setAccessibleName(s("입실 메모"));
    DBMemo3->setReadOnly(true);
    // Bound to the same data set as DBGrid5, so the memo belongs to the boarding row selected
    // there.
    FieldBinding::bind(DBMemo3, Dm->DbHotel, QStringLiteral("Memo"));
    column->addWidget(DBMemo3, 1);
    return box;
}

// A screen not built yet leaves its button disabled; the contract needs a pet as well.
void TFrmCustomer::enableScreens() {
    // The booking pairs have to agree with BookingButtons::screenOf(), where runBooking() looks up
    // its screen. If they differed, a button could be enabled here and then do nothing, or be
    // disabled although its screen exists.
    const struct {
        QPushButton* button;
        WorkspaceScreen screen;
    } buttons[] = {{btnPet, WorkspaceScreen::PetInput},         {btnSales, WorkspaceScreen::SangpumOut},
                   {btnSisul, WorkspaceScreen::Sisul},          {btnClinic, WorkspaceScreen::Clinic},
                   {btnCross, WorkspaceScreen::Cross},          {btnCare, WorkspaceScreen::CheckIn},
                   {btnCheckout, WorkspaceScreen::CheckOut},    {btnInpay, WorkspaceScreen::InPay},
                   {btnService, WorkspaceScreen::ServicePoint}, {btnYeyak, WorkspaceScreen::Yeyak}};
    for (const auto& b : buttons)
        b.button->setEnabled(WorkspaceScreens::opener(b.screen) != nullptr);
    menuContract->setEnabled(WorkspaceScreens::opener(WorkspaceScreen::Contract) && hasRows(Dm->DbPet));
}

void TFrmCustomer::setCardButtonsEnabled(bool enabled) {
    btnReady->setEnabled(enabled);
    btnInit->setEnabled(enabled);
}

// ---------------------------------------------------------------------------------------------------------
// Window life

void TFrmCustomer::FormActivate() {
    // Runs through changeEvent() on each activation, so also when a modal screen closes and the
    // window becomes active again. The focus then goes to the customer list, which thereby becomes
    // the target of edit and delete.
    if (!(windowState() & Qt::WindowMaximized))
        setWindowState(windowState() | Qt::WindowMaximized);
    // The devices are asked again each time, and their answer switches both card buttons together.
    setCardButtonsEnabled(m_devices->activate());
    DBGrid1->setFocus();
}

void TFrmCustomer::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // ActivationChange is sent when the window loses activation as well; the second test lets only
    // the gain through.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TFrmCustomer::done(int result) {
    // Accepting, rejecting and closing a QDialog all lead to done(), so the devices are closed
    // here once for each of these ways out.
    m_devices->close();
    QDialog::done(result);
}

void TFrmCustomer::showCount() {
    // Called as a slot while data changes, and Qt does not support exceptions passing through its
    // signal delivery. A failed count therefore leaves the label blank, while a closed table shows
    // 0.
    try {
        lblCount->setText(QString::number(Dm->DbGomast->Active() ? Dm->DbGomast->RecordCount() : 0));
    } catch (const StoreError&) {
        lblCount->clear();
    }
}

void TFrmCustomer::showPhoto() {
    // Starts as a null pixmap, so no pet, an empty or unreadable Pic and a store error all end
    // with a cleared frame instead of the previous pet's picture.
    QPixmap picture;
    try {
        if (hasRows(Dm->DbPet))
            picture = PetPhoto::shown(Dm->DbPet->FieldByName(QStringLiteral("Pic")).AsBytes());
    } catch (const StoreError&) {
    }
    // A QLabel holds either a pixmap or a text. The pixmap is set first, so that the text below
    // can replace it when there is no picture.
    DBImage1->setPixmap(picture);
    if (picture.isNull())
        DBImage1->setText(hasRows(Dm->DbPet) ? s("사진 없음") : QString());
    // Tested here as well as in enableScreens(), because the change that led here may have brought
    // the first pet or removed the last.
    menuContract->setEnabled(WorkspaceScreens::opener(WorkspaceScreen::Contract) && hasRows(Dm->DbPet));
}

void TFrmCustomer::appendTrace(const QString& line) {
    // isVisible() is also false while the window itself is not shown, so nothing is collected then
    // either.
    if (Memo1->isVisible())
        Memo1->appendPlainText(line);
}

void TFrmCustomer::checkReservation() {
    // The check is optional: without a registered function, or when it throws, there is no alert
    // and the button is white. A failure stays silent, since a message would come back with each
    // tick of the timer.
    const WorkspaceScreens::ReservationDue due = WorkspaceScreens::reservationDue();
    bool alert = false;
    try {
        alert = due && due();
    } catch (const StoreError&) {
        alert = false;
    }
    m_alert = alert;
    btnYeyak->setStyleSheet(alert ? QStringLiteral("QPushButton { background-color: #e53935; color: white; }")
                                  : QStringLiteral("QPushButton { background-color: white; }"));
}

// ---------------------------------------------------------------------------------------------------------
// Keys

QTableView* TFrmCustomer::focusedList() const {
    // The list with the focus wins. When the focus is elsewhere, for example in a memo, the last
    // used list answers, and the customer list if none is recorded.
    for (QTableView* list : {DBGrid1, DBGrid2, DBGrid3, DBGrid4, DBGrid5, DBGrid6, DBGrid7, DBGrid8})
        if (list->hasFocus())
            return list;
    return m_lastList ? m_lastList.data() : DBGrid1;
}

bool TFrmCustomer::eventFilter(QObject* watched, QEvent* event) {
    // The release is only watched, not consumed, so the captions still receive it. The number
    // caption shows the trace box, the name caption hides it.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == lblGono)
            Memo1->setVisible(true);
        else if (watched == lblName)
            Memo1->setVisible(false);
    }
    // FocusIn moves m_lastList, the blue frame and the toolbar label together. A key that
    // listKey() has handled is consumed by returning true, so the table view does not act on it a
    // second time.
    if (auto* list = qobject_cast<QTableView*>(watched)) {
        if (event->type() == QEvent::FocusIn) {
            m_lastList = list;
            showTarget(*this, list);
        } else if (event->type() == QEvent::KeyPress && listKey(list, static_cast<QKeyEvent*>(event)))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool TFrmCustomer::listKey(QTableView* list, QKeyEvent* event) {
    // Recorded here too, so the commands below find this list even if no FocusIn came before the
    // key.
    m_lastList = list;
    const int key = event->key();
    // A card reader set to KBTYPE types its digits like a keyboard; they are gathered in m_card
    // until Enter. With another setting, false hands the digit to the table view.
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        if (CustomerNumbers::setting(QStringLiteral("Reader")).toString().trimmed() != u"KBTYPE")
            return false;
        // Key codes of digits are consecutive: Qt::Key_7 - Qt::Key_0 is 7, and u'0' + 7 is u'7'.
        m_card.add(QString(QChar(u'0' + (key - Qt::Key_0))));
        return true;
    }
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // With digits gathered, Enter is the end of a card read; with none, it is the edit
        // command.
        if (!m_card.isEmpty())
            cardEnter();
        else
            btnEditClick();
        return true;
    case Qt::Key_Insert:
        btnInsertClick();
        return true;
    case Qt::Key_Delete:
        btnDeleteClick();
        return true;
    case Qt::Key_Space:
        btnFindClick();
        return true;
    // The function keys call the button methods at once and do not look at whether the button is
    // enabled; runBooking() makes its own test for a missing screen.
    case Qt::Key_F1:
        btnPetClick();
        return true;
    case Qt::Key_F2:
        btnSalesClick();
        return true;
    case Qt::Key_F3:
        btnSisulClick();
        return true;
    case Qt::Key_F4:
        btnClinicClick();
        return true;
    case Qt::Key_F5:
        btnCrossClick();
        return true;
    case Qt::Key_F6:
        btnCareClick();
        return true;
    case Qt::Key_F7:
        btnCheckoutClick();
        return true;
    case Qt::Key_F8:
        btnInpayClick();
        return true;
    case Qt::Key_F9:
        btnServiceClick();
        return true;
    case Qt::Key_Escape:
        reject();
        return true;
    // Arrows, paging and other keys go back to the table view, which moves its selection with
    // them.
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------------------------------
// Customers

void TFrmCustomer::openRecordEntry() {
    {
        // The customer row must already be in insert or edit state. The block destroys the form
        // before an unposted row is cancelled, so the entry's controls are gone by then.
        TFrmGoInput form(this);
        showModal(form);
    }
    cancelIfOpen(Dm->DbGomast);
    DBGrid1->setFocus();
}

void TFrmCustomer::btnInsertClick() {
    const std::optional<QString> name =
        Prompter::current().input(s("신규고객등록"), s("성명을 입력하세요"), QString());
    if (!name)
        return;
    try {
        // A second customer of the same name is allowed after a yes, since customers are told
        // apart by number.
        if (CustomerFile::findName(*name) &&
            !Prompter::current().confirm(s("같은 이름이 이미 있습니다.\r\r 등록하시겠습니까?")))
            return;
        // The number is drawn only after both questions, immediately before the row that uses it
        // is appended.
        const QString gono = CustomerNumbers::next();
        Dm->DbGomast->SetIndexName(QStringLiteral("IGONO"));
        CustomerFile::appendCustomer(gono, *name);
        openRecordEntry();
    } catch (const StoreError& e) {
        // The failure may have left the new row open. It is dropped before the message appears, so
        // the tables are settled while the user reads it.
        cancelIfOpen(Dm->DbGomast);
        Prompter::current().error(e.message());
    }
}

void TFrmCustomer::cardEnter() {
    // ReadStart tells where the customer number begins in the digits read, 1 by default, and
    // width() how many digits it has.
    const QString number =
        m_card.take(CustomerNumbers::settingInt(QStringLiteral("ReadStart"), 1), CustomerNumbers::width());
    // Digits that end before the number starts are no card read.
    if (!number.isEmpty())
        selectCustomerByCard(number);
}

void TFrmCustomer::selectCustomerByCard(const QString& number) {
    try {
        // findNumber() has already moved to the customer, so only the focus remains to be set.
        if (CustomerFile::findNumber(number)) {
            DBGrid1->setFocus();
            return;
        }
        if (!Prompter::current().confirm(s("등록되어 있지  않은 고객입니다.\r\r신규로 등록할 까요?..")))
            return;
        // The number from the card becomes the customer's number, so none is drawn from
        // CustomerNumbers::next(). The name is still empty and is left to the record entry.
        CustomerFile::appendCustomer(number, QString());
        openRecordEntry();
    } catch (const StoreError& e) {
        cancelIfOpen(Dm->DbGomast);
        Prompter::current().error(e.message());
    }
}

void TFrmCustomer::openEdit(WorkspaceScreen screen, TDataSet* row) {
    const WorkspaceScreens::Opener opener = WorkspaceScreens::opener(screen);
    // Tested before Edit(), so a missing screen does not leave the row in edit state.
    if (!opener)
        return;
    // A boarding row of the list may be another customer's: booking it must leave the workspace on the
    // customer shown.
    TTable& customers = *Dm->DbGomast;
    const bool hasCustomer = customers.Active() && !customers.IsEmpty();
    // Kept as a copy of the text, because the screen may move the customer table while it is open.
    const QString shown = hasCustomer ? customers[QStringLiteral("Gono")].AsString() : QString();
    // The opener receives only the parent window, so the row has to be current and in edit state
    // before the call.
    row->Edit();
    opener(this);
    // The row is closed before Locate() below can change the current customer.
    cancelIfOpen(row);
    // Moves back only when the number differs, so a screen that stayed on this customer causes no
    // further scrolling and reloading.
    if (hasCustomer && customers[QStringLiteral("Gono")].AsString() != shown)
        customers.Locate(QStringLiteral("Gono"), {shown});
}

void TFrmCustomer::btnEditClick() {
    try {
        // Customers, pets, boarding rows and matings can be edited. On the other four lists, or on
        // an empty one, the command does nothing.
        QTableView* list = focusedList();
        if (list == DBGrid1 && hasRows(Dm->DbGomast)) {
            Dm->DbGomast->Edit();
            openRecordEntry();
        } else if (list == DBGrid2 && hasRows(Dm->DbPet)) {
            openEdit(WorkspaceScreen::PetEdit, Dm->DbPet);
        } else if (list == DBGrid5 && hasRows(Dm->DbHotel)) {
            openEdit(WorkspaceScreen::CheckInEdit, Dm->DbHotel);
        } else if (list == DBGrid7 && hasRows(Dm->DbCross)) {
            openEdit(WorkspaceScreen::CrossEdit, Dm->DbCross);
        }
    } catch (const StoreError& e) {
        Prompter::current().error(e.message());
    }
}

// Has to agree with the tables given to grid() in the build functions: CustomerDeletion learns
// only the target and not the list, so a wrong pair would delete from another table.
std::optional<CustomerDeletion::Target> TFrmCustomer::deleteTarget(const QTableView* list) const {
    using T = CustomerDeletion::Target;
    if (list == DBGrid1)
        return T::Customer;
    if (list == DBGrid2)
        return T::Pet;
    if (list == DBGrid3)
        return T::Sale;
    if (list == DBGrid4)
        return T::Grooming;
    if (list == DBGrid5)
        return T::Boarding;
    if (list == DBGrid6)
        return T::Treatment;
    if (list == DBGrid7)
        return T::Mating;
    if (list == DBGrid8)
        return T::HotelStay;
    return std::nullopt;
}

void TFrmCustomer::btnDeleteClick() {
    try {
        // Fixed before the question opens. When a question window closes, this window can become
        // active again, and FormActivate() then moves the focus to the customer list.
        const std::optional<CustomerDeletion::Target> target = deleteTarget(focusedList());
        if (!target || !CustomerDeletion::canDelete(*target))
            return;
        if (!Prompter::current().confirm(CustomerDeletion::question(*target)))
            return;
        CustomerDeletion::run(*target);
    } catch (const StoreError& e) {
        Prompter::current().error(e.message());
    }
}

void TFrmCustomer::btnFindClick() {
    try {
        {
            // The block destroys the search form before the focus goes to the customer list.
            TFrmGoFind form(this);
            showModal(form);
        }
        DBGrid1->setFocus();
    } catch (const StoreError& e) {
        Prompter::current().error(e.message());
    }
}

// ---------------------------------------------------------------------------------------------------------
// Bookings and other screens

void TFrmCustomer::runBooking(BookingButtons::Button button) {
    // The common path of the nine booking buttons: first check, greeting, second check, prepared
    // row, screen, card step and receipt step. Both refusals return before prepare(), so a refused
    // booking appends no row.
    const WorkspaceScreens::Opener opener = WorkspaceScreens::opener(BookingButtons::screenOf(button));
    if (!opener)
        return;
    // Declared outside the try block, so that the handler can cancel the prepared row when the
    // screen or a later step fails.
    TDataSet* prepared = nullptr;
    try {
        if (const std::optional<QString> refusal = BookingButtons::refusalBeforeGreeting(button)) {
            // An empty text refuses without a message, as when there is no current customer.
            if (!refusal->isEmpty())
                Prompter::current().information(*refusal);
            return;
        }
        // The greeting is optional. It comes after the first check, which for each greeting button
        // requires a current customer, so there is someone to greet.
        if (BookingButtons::greets(button))
            if (const WorkspaceScreens::Greeting greeting = WorkspaceScreens::greeting())
                greeting(this);
        if (const std::optional<QString> refusal = BookingButtons::refusalAfterGreeting(button)) {
            Prompter::current().information(*refusal);
            return;
        }
        prepared = BookingButtons::prepare(button);
        // Emptied before the screen opens, so the receipt step below does not see the booking of
        // an earlier screen.
        PostedBooking.clear();
        opener(this);
        // Drops the prepared row if the screen was closed without saving, before the card and
        // receipt steps begin.
        cancelIfOpen(prepared);
        // Both steps are also reached when the screen saved nothing. The receipt step is given
        // PostedBooking, which has been empty since the clear above unless the screen filled it.
        if (BookingButtons::printsOnCard(button))
            m_devices->afterBooking();
        ReceiptStep::afterBooking(PostedBooking);
    } catch (const StoreError& e) {
        cancelIfOpen(prepared);
        Prompter::current().error(e.message());
    }
}

void TFrmCustomer::btnPetClick() {
    runBooking(BookingButtons::Button::Pet);
}
void TFrmCustomer::btnSalesClick() {
    runBooking(BookingButtons::Button::Sales);
}
void TFrmCustomer::btnSisulClick() {
    runBooking(BookingButtons::Button::Sisul);
}
void TFrmCustomer::btnClinicClick() {
    runBooking(BookingButtons::Button::Clinic);
}
void TFrmCustomer::btnCrossClick() {
    runBooking(BookingButtons::Button::Cross);
}
void TFrmCustomer::btnCareClick() {
    runBooking(BookingButtons::Button::Care);
}
void TFrmCustomer::btnCheckoutClick() {
    runBooking(BookingButtons::Button::Checkout);
}
void TFrmCustomer::btnInpayClick() {
    runBooking(BookingButtons::Button::Inpay);
}
void TFrmCustomer::btnServiceClick() {
    runBooking(BookingButtons::Button::Service);
}

void TFrmCustomer::btnYeyakClick() {
    // Does not go through runBooking(): the reservation screen gets no customer check, greeting,
    // prepared row or card step.
    if (const WorkspaceScreens::Opener opener = WorkspaceScreens::opener(WorkspaceScreen::Yeyak)) {
        try {
            opener(this);
        } catch (const StoreError& e) {
            Prompter::current().error(e.message());
        }
    }
}

void TFrmCustomer::menuContractClick() {
    const WorkspaceScreens::Opener opener = WorkspaceScreens::opener(WorkspaceScreen::Contract);
    // The entry runs through connectOpener() after the click has been answered, so the conditions
    // that enabled it are tested once more.
    if (!opener || !hasRows(Dm->DbPet))
        return;
    try {
        opener(this);
    } catch (const StoreError& e) {
        Prompter::current().error(e.message());
    }
}

void TFrmCustomer::btnReadyClick() {
    m_devices->ready();
}
void TFrmCustomer::btnInitClick() {
    m_devices->eject();
}

// ---------------------------------------------------------------------------------------------------------
// Pet photo

void TFrmCustomer::btnPhotoClick() {
    // Neither photo button is disabled when there is no pet, so both handlers test for one.
    if (!hasRows(Dm->DbPet))
        return;
    const QString file = Prompter::current().openFileName(s("사진 선택"), ProgramDir::path(),
                                                          s("그림 파일 (*.bmp *.jpg *.jpeg *.png)"));
    if (file.isEmpty())
        return;
    // The file is read and scaled before Edit(), so the row is in edit state only for the write
    // itself.
    const QByteArray picture = PetPhoto::fromFile(file);
    if (picture.isEmpty())
        return; // not a picture: nothing changes, nothing is said
    try {
        Dm->DbPet->Edit();
        Dm->DbPet->FieldByName(QStringLiteral("Pic")).SetAsBytes(picture);
        // No repaint is asked for here; the frame follows through showPhoto(), which is connected
        // to the signals of DbPet.
        Dm->DbPet->Post();
    } catch (const StoreError& e) {
        // Otherwise the pet row would stay in edit state behind the message and into the next
        // command.
        cancelIfOpen(Dm->DbPet);
        Prompter::current().error(e.message());
    }
}

void TFrmCustomer::FlatSpeedButton1Click() {
    if (!hasRows(Dm->DbPet))
        return;
    try {
        Dm->DbPet->Edit();
        // With Pic emptied, showPhoto() gets a null pixmap and writes the no-photo text into the
        // frame.
        Dm->DbPet->FieldByName(QStringLiteral("Pic")).Clear();
        Dm->DbPet->Post();
    } catch (const StoreError& e) {
        cancelIfOpen(Dm->DbPet);
        Prompter::current().error(e.message());
    }
}
