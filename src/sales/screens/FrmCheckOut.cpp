/*
 * Settles the stay of a boarded animal, working on two tables at once: DbHotel supplies the animal
 * and its arrival, and DbInoutChk holds the row being booked. Choosing an animal computes the days
 * into m_days and the Term field, then moves to the daily fee, which opens the fee list while it
 * is zero. Choosing a fee writes the charge and payment fields, and leaving the departure date
 * computes them again. The final button collects the boxes into a HotelStay::CheckOut and closes
 * the dialog only if the booking succeeds.
 */
#include "sales/screens/FrmCheckOut.h"

#include "forms/BoxBinding.h"
#include "forms/FieldBinding.h"
#include "forms/FormHelpers.h"
#include "platform/Clock.h"
#include "platform/Prompter.h"
#include "sales/HotelStay.h"
#include "sales/LastBooking.h"
#include "sales/screens/SalesForms.h"
#include "sales/screens/ServiceForms.h"
#include "store/Dm.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TFrmCheckOut::TFrmCheckOut(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmCheckOut"));
    setWindowTitle(QStringLiteral("동물 호텔 체크 아웃"));
    LastBooking.Posted = false;
    // The names matter below: stay is the booking row that takes the entries, boarded is the list
    // the animal is picked from and is only read here.
    TTable* stay = Dm->DbInoutChk;
    TTable* boarded = Dm->DbHotel;

    auto* listCaption = new QLabel(QStringLiteral("입실한 애완동물 (Enter 또는 두 번 눌러 선택)"), this);
    DBGrid1 = new QTableView(this);
    ServiceForms::listGrid(DBGrid1, QStringLiteral("DBGrid1"), boarded,
                           {QStringLiteral("Gono"), QStringLiteral("Name"), QStringLiteral("PetKinds"),
                            QStringLiteral("PetName"), QStringLiteral("Tel"), QStringLiteral("Handphone"),
                            QStringLiteral("InTime"), QStringLiteral("OutTime")});
    listCaption->setBuddy(DBGrid1);
    DBGrid1->setMinimumHeight(150);

    m_panel = new QGroupBox(QStringLiteral("퇴실 정산"), this);
    auto* g = new QGridLayout(m_panel);
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(7);
    g->setContentsMargins(12, 14, 12, 12);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setColumnStretch(5, 1);
    g->setColumnMinimumWidth(2, 50);
    g->setColumnMinimumWidth(4, 50);
    // The animal being checked out is the boarded one chosen above.
    suiDBEdit1 =
        addField(g, 0, 0, QStringLiteral("고객번호"), new QLineEdit(m_panel), QStringLiteral("suiDBEdit1"));
    suiDBEdit2 =
        addField(g, 0, 2, QStringLiteral("고객성명"), new QLineEdit(m_panel), QStringLiteral("suiDBEdit2"));
    suiDBEdit3 =
        addField(g, 0, 4, QStringLiteral("동 물 명"), new QLineEdit(m_panel), QStringLiteral("suiDBEdit3"));
    // These boxes follow the current record of the boarded list, so moving in DBGrid1 changes the
    // animal they show.
    const std::pair<QLineEdit*, const char*> shown[] = {
        {suiDBEdit1, "Gono"}, {suiDBEdit2, "Name"}, {suiDBEdit3, "PetName"}};
    for (const auto& [edit, field] : shown) {
        BoxBinding::display(edit, boarded, QLatin1String(field));
        displayOnly(edit);
    }
    DateEdit1 =
        addField(g, 1, 0, QStringLiteral("퇴실일"), new DateEdit(m_panel), QStringLiteral("DateEdit1"));
    DateEdit1->setDate(Clock::today());
    suiDBEdit4 =
        addField(g, 1, 2, QStringLiteral("입실기간"), new QLineEdit(m_panel), QStringLiteral("suiDBEdit4"));
    // The range admits negative numbers and at most four digits, so the field can be typed over as
    // well as filled by computeDays.
    suiDBEdit4->setValidator(new QIntValidator(-9999, 9999, suiDBEdit4));
    suiDBEdit8 =
        addField(g, 1, 4, QStringLiteral("요금기준"), new AmountEdit(m_panel), QStringLiteral("suiDBEdit8"));
    suiDBEdit5 =
        addField(g, 2, 0, QStringLiteral("요금합계"), new AmountEdit(m_panel), QStringLiteral("suiDBEdit5"));
    suiDBEdit6 =
        addField(g, 2, 2, QStringLiteral("입금금액"), new AmountEdit(m_panel), QStringLiteral("suiDBEdit6"));
    suiDBEdit7 =
        addField(g, 2, 4, QStringLiteral("미수금액"), new AmountEdit(m_panel), QStringLiteral("suiDBEdit7"));
    suiDBComboBox1 = addField(g, 3, 0, QStringLiteral("입금구분"), new QComboBox(m_panel),
                              QStringLiteral("suiDBComboBox1"));
    // The box is editable, so its text can be something other than the two items. suiButton1Click
    // therefore checks the text before booking, and NoInsert keeps typed text out of the list.
    suiDBComboBox1->setEditable(true);
    suiDBComboBox1->setInsertPolicy(QComboBox::NoInsert);
    suiDBComboBox1->addItems({QStringLiteral("현금"), QStringLiteral("신용카드")});
    FieldBinding::bind(suiDBEdit4, stay, QStringLiteral("Term"));
    FieldBinding::bind(suiDBComboBox1, stay, QStringLiteral("PayGubun"));
    const std::pair<AmountEdit*, const char*> amounts[] = {
        {suiDBEdit8, "Danga"}, {suiDBEdit5, "OutPay"}, {suiDBEdit6, "InPay"}, {suiDBEdit7, "MiPay"}};
    for (const auto& [edit, field] : amounts)
        BoxBinding::bind(edit, stay, QLatin1String(field));
    SalesForms::owedFollows(suiDBEdit5, suiDBEdit6, suiDBEdit7, stay);

    // The fee list lies over the panel while a fee is chosen.
    DBGrid2 = new QTableView(m_panel);
    ServiceForms::listGrid(DBGrid2, QStringLiteral("DBGrid2"), Dm->DbCarePay,
                           {QStringLiteral("Code"), QStringLiteral("CareName"), QStringLiteral("OutPay")});
    // The list is a child of the panel but is in no layout, so nothing places it until showFeeList
    // sets its geometry.
    DBGrid2->hide();

    const DialogButtons closing = dialogButtons(this, QStringLiteral("퇴실"), QStringLiteral("suiButton1"),
                                                QStringLiteral("취소"), QStringLiteral("suiButton2"));
    suiButton1 = closing.action;
    suiButton2 = closing.close;
    connect(suiButton1, &QPushButton::clicked, this, &TFrmCheckOut::suiButton1Click);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TFrmCheckOut::DBGrid1Choose);
    connect(DBGrid2, &QTableView::doubleClicked, this, &TFrmCheckOut::DBGrid2Choose);
    QHBoxLayout* buttons = closing.row;

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(8);
    layout->addWidget(listCaption);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(m_panel);
    layout->addLayout(buttons);

    // eventFilter compares the watched object with these four widgets, so a new case there also
    // needs its widget installed here.
    for (QWidget* w : {static_cast<QWidget*>(DBGrid1), static_cast<QWidget*>(DBGrid2),
                       static_cast<QWidget*>(DateEdit1), static_cast<QWidget*>(suiDBEdit8)})
        w->installEventFilter(this);
    const QList<QWidget*> order{DBGrid1,    DateEdit1,  suiDBEdit4,     suiDBEdit8, suiDBEdit5,
                                suiDBEdit6, suiDBEdit7, suiDBComboBox1, suiButton1, suiButton2};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
    FormKeys::install(this);
    setMinimumSize(760, 520);
    DBGrid1->setFocus();
}

// Writes through the booking row, not the boxes, and the bound boxes show the result. When the row
// is not being edited the call does nothing, so callers need no check of their own.
void TFrmCheckOut::setField(const char* field, const QVariant& value) {
    TTable& stay = *Dm->DbInoutChk;
    if (stay.isEditing())
        guarded([&] { stay[QLatin1String(field)].SetValue(value); });
}

// Returns false without a message when there is no boarded animal, and with a warning when
// HotelStay refuses the period. In both cases m_days and Term keep their former values, because
// they are written only after the checks.
bool TFrmCheckOut::computeDays() {
    TTable& boarded = *Dm->DbHotel;
    if (!boarded.Active() || boarded.IsEmpty())
        return false;
    const QString arrival = boarded[QStringLiteral("InTime")].AsString();
    if (const std::optional<QString> refusal = HotelStay::periodRefusal(arrival, DateEdit1->text())) {
        Prompter::current().warning(*refusal);
        return false;
    }
    m_days = HotelStay::dayDifference(arrival, DateEdit1->text());
    // m_days keeps the plain day difference while Term gets what termOf makes of it. The charges
    // below apply termOf to m_days in the same way, so the term shown and the term charged come
    // from one rule.
    setField("Term", HotelStay::termOf(*m_days));
    return true;
}

// Moving the focus is what continues the work: the fee box's FocusIn event opens the fee list if
// the fee is still zero. A refused period leaves the focus on the list.
void TFrmCheckOut::DBGrid1Choose() {
    if (computeDays())
        suiDBEdit8->setFocus();
}

void TFrmCheckOut::showFeeList() {
    // Leaves a margin of 20 on each side: in a panel 720 wide the list starts at 20, is 680 wide
    // and ends at 700. The width is taken at each opening, so it fits a resized panel.
    DBGrid2->setGeometry(20, 10, m_panel->width() - 40, 140);
    DBGrid2->raise();
    DBGrid2->show();
    DBGrid2->setFocus();
}

// Takes the current fee record and fills the whole payment: the stay counts as paid in full in
// cash until the operator changes it. With a closed or empty fee table nothing happens and the
// list stays open.
void TFrmCheckOut::DBGrid2Choose() {
    TTable& fees = *Dm->DbCarePay;
    if (!fees.Active() || fees.IsEmpty())
        return;
    // Days already computed are used as they are. If there are none yet, they are computed now,
    // and a refused period ends the choice before a field is written.
    if (!m_days && !computeDays())
        return;
    const double fee = fees[QStringLiteral("OutPay")].AsFloat();
    const double charge = HotelStay::charge(fee, HotelStay::termOf(*m_days));
    setField("Danga", fee);
    setField("OutPay", charge);
    setField("InPay", charge);
    setField("MiPay", 0.0);
    setField("PayGubun", QStringLiteral("현금"));
    DBGrid2->hide();
    // Focus goes to the amount received, the value most likely to differ from the preset full
    // payment.
    suiDBEdit6->setFocus();
}

void TFrmCheckOut::DateEdit1Exit() {
    // A late call after the stay was booked or the screen left has nothing to compute.
    if (!isVisible() || !Dm->DbInoutChk->isEditing() || !computeDays())
        return;
    // The fee set in the box, chosen from the list or typed, charges the new number of days.
    const double fee = suiDBEdit8->value();
    // A zero fee means none has been set, so only the days are updated. Otherwise the amount
    // received is set to the new charge as well, which replaces a part payment entered before.
    if (fee != 0) {
        const double charge = HotelStay::charge(fee, HotelStay::termOf(*m_days));
        setField("OutPay", charge);
        setField("InPay", charge);
    }
}

void TFrmCheckOut::suiButton1Click() {
    const std::optional<PayKind> kind = PaymentKind::fromText(suiDBComboBox1->currentText());
    // The test for an empty kind comes first, so the value is read only when the text was
    // recognised. A recognised kind must also be one that this screen offers.
    if (!kind || !PostingRules::offers(PostingRules::Screen::HotelCheckOut, *kind)) {
        Prompter::current().information(QStringLiteral("입금구분을 선택하세요"));
        return;
    }
    if (!amountsEntered({suiDBEdit5, suiDBEdit6}))
        return;
    // The figures are taken from the boxes, so amounts the operator typed over the computed ones
    // are what gets booked.
    HotelStay::CheckOut out;
    out.kind = *kind;
    out.departure = DateEdit1->text();
    // toInt gives 0 for an empty box, so a missing term is booked as 0 and not refused here.
    out.term = suiDBEdit4->text().trimmed().toInt();
    out.dailyFee = suiDBEdit8->value();
    out.charge = suiDBEdit5->value();
    out.received = suiDBEdit6->value();
    out.owed = suiDBEdit7->value();
    // A failed booking leaves the dialog open and the row uncancelled, so the operator can try
    // again.
    if (guarded([&] { HotelStay::checkOut(out); }))
        accept();
}

// Returning true for Enter in the two grids stops the key there; passed on, it could reach the
// dialog and press its default button. Other keys and the focus events go on to the base class.
bool TFrmCheckOut::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            break;
        if (watched == DBGrid1) {
            DBGrid1Choose();
            return true;
        }
        if (watched == DBGrid2) {
            DBGrid2Choose();
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
        // The call is queued because showFeeList moves the focus itself, which should wait until
        // the current focus change has finished. A fee other than zero, or a list already visible,
        // does not open it again.
        if (watched == suiDBEdit8 && suiDBEdit8->value() == 0 && !DBGrid2->isVisible())
            QMetaObject::invokeMethod(this, &TFrmCheckOut::showFeeList, Qt::QueuedConnection);
        break;
    case QEvent::FocusOut:
        // Also queued, since DateEdit1Exit can show a warning and must not do so in the middle of
        // a focus change. The conditions are tested here and again when the call runs, as the
        // dialog may have closed in between.
        if (watched == DateEdit1 && isVisible() && Dm->DbInoutChk->isEditing())
            QMetaObject::invokeMethod(this, &TFrmCheckOut::DateEdit1Exit, Qt::QueuedConnection);
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmCheckOut::done(int result) {
    TTable& stay = *Dm->DbInoutChk;
    // An accepted check-out has already dealt with the row. On other results a pending row is
    // cancelled, and one in Browse state has nothing to undo.
    if (result != Accepted && stay.State() != DataSetState::Browse)
        guarded([&] { stay.Cancel(); });
    QDialog::done(result);
}
