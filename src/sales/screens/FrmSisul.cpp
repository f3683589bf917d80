/*
 * Two pages share one dialog: the booking form, bound to the pending row of Dm->DbInout, and the
 * price list from Dm->DbStyle. Entering an empty service name switches to the list; pickStyle()
 * copies the chosen entry into the row and returns to the form. Leaving the received amount
 * recomputes what is owed. btnApplyClick() runs its checks, then posts the row and the booking
 * together, and done() cancels the row unless the dialog was accepted. The row must already be in
 * edit state when the dialog opens.
 */
#include "sales/screens/FrmSisul.h"

#include "care/CareCheck.h"
#include "forms/BoxBinding.h"
#include "forms/FieldBinding.h"
#include "forms/FormHelpers.h"
#include "platform/Clock.h"
#include "platform/Prompter.h"
#include "sales/Booking.h"
#include "sales/LastBooking.h"
#include "sales/screens/SalesForms.h"
#include "sales/screens/ServiceForms.h"
#include "store/Dm.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

TFrmSisul::TFrmSisul(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmSisul"));
    setWindowTitle(QStringLiteral("미용시술"));
    LastBooking.Posted = false;
    TTable* row = Dm->DbInout;

    Pages = new QStackedWidget(this);
    auto* booking = new QWidget(Pages);
    auto* g = new QGridLayout(booking);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(8);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setColumnMinimumWidth(2, 60);
    Gono = addField(g, 0, 0, QStringLiteral("고객번호"), new QLineEdit(booking), QStringLiteral("Gono"));
    Name = addField(g, 0, 2, QStringLiteral("고객성명"), new QLineEdit(booking), QStringLiteral("Name"));
    // Customer number and name come from the pending row and are for display only; the operator
    // cannot move the booking to another customer here.
    for (QLineEdit* e : {Gono, Name}) {
        BoxBinding::display(e, row, e->objectName());
        displayOnly(e);
    }
    PetName = ServiceForms::petChoice(booking, QStringLiteral("PetName"), ServiceForms::petNames());
    addFieldRow(g, 1, 0, QStringLiteral("애완동물"), PetName, QStringLiteral("PetName"));
    SiSulName =
        addField(g, 1, 2, QStringLiteral("시 술 명"), new QLineEdit(booking), QStringLiteral("SiSulName"));
    SiSulName->setPlaceholderText(QStringLiteral("비어 있으면 시술 목록"));
    edtDate = addField(g, 2, 0, QStringLiteral("시 술 일"), new DateEdit(booking), QStringLiteral("edtDate"));
    edtDate->setDate(Clock::today());
    Damdang = SalesForms::staffChoice(booking, QStringLiteral("Damdang"));
    addFieldRow(g, 2, 2, QStringLiteral("담 당 자"), Damdang, QStringLiteral("Damdang"));
    OutPay = addField(g, 3, 0, QStringLiteral("금   액"), new AmountEdit(booking), QStringLiteral("OutPay"));
    InPay = addField(g, 3, 2, QStringLiteral("입금액"), new AmountEdit(booking), QStringLiteral("InPay"));
    MiPay = addField(g, 4, 0, QStringLiteral("미수금액"), new AmountEdit(booking), QStringLiteral("MiPay"));
    PayGubun =
        addField(g, 4, 2, QStringLiteral("입금구분"), new QComboBox(booking), QStringLiteral("PayGubun"));
    PayGubun->addItems({QStringLiteral("현금"), QStringLiteral("신용카드"), QStringLiteral("적립금")});
    // Being editable, the box can hold text that matches none of the three entries.
    // btnApplyClick() therefore converts the text and books nothing if that fails. NoInsert keeps
    // such text from joining the list.
    PayGubun->setEditable(true);
    PayGubun->setInsertPolicy(QComboBox::NoInsert);
    Bigo = addField(g, 5, 0, QStringLiteral("비  고"), new QLineEdit(booking), QStringLiteral("Bigo"), 3);

    // In these three loops the object name is also the column name of the Inout row, so a box
    // cannot be renamed without changing its binding.
    for (QLineEdit* e : {SiSulName, Bigo})
        FieldBinding::bind(e, row, e->objectName());
    for (QComboBox* c : {PetName, Damdang, PayGubun})
        FieldBinding::bind(c, row, c->objectName());
    for (AmountEdit* e : {OutPay, InPay, MiPay})
        BoxBinding::bind(e, row, e->objectName());
    SalesForms::owedFollows(OutPay, InPay, MiPay, row);
    Pages->addWidget(booking);

    auto* list = new QWidget(Pages);
    auto* listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(0, 0, 0, 0);
    auto* listCaption = new QLabel(QStringLiteral("시술 목록 (Enter 또는 두 번 눌러 선택)"), list);
    DBGrid1 = new QTableView(list);
    ServiceForms::listGrid(DBGrid1, QStringLiteral("DBGrid1"), Dm->DbStyle,
                           {QStringLiteral("Code"), QStringLiteral("StyleName"), QStringLiteral("OutPay")});
    listCaption->setBuddy(DBGrid1);
    btnTypeName = dialogButton(QStringLiteral("직접 입력"), QStringLiteral("btnTypeName"), list);
    auto* listButtons = new QHBoxLayout;
    listButtons->addStretch();
    listButtons->addWidget(btnTypeName);
    listLayout->addWidget(listCaption);
    listLayout->addWidget(DBGrid1, 1);
    listLayout->addLayout(listButtons);
    Pages->addWidget(list);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TFrmSisul::pickStyle);
    // The flag must be set before the focus moves. SiSulName is still empty at that point, and
    // without the flag its focus-in event would send the operator straight back to the price list.
    connect(btnTypeName, &QPushButton::clicked, this, [this] {
        m_typeName = true;
        showBookingPage();
        SiSulName->setFocus();
    });

    const DialogButtons closing = dialogButtons(this, QStringLiteral("적  용"), QStringLiteral("btnApply"),
                                                QStringLiteral("취  소"), QStringLiteral("btnCancel"));
    btnApply = closing.action;
    btnCancel = closing.close;
    connect(btnApply, &QPushButton::clicked, this, &TFrmSisul::btnApplyClick);
    QHBoxLayout* buttons = closing.row;

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(12);
    layout->addWidget(Pages, 1);
    layout->addLayout(buttons);

    // eventFilter() needs just these three: the name box for opening the list, the received amount
    // for the debt, the list for Enter.
    for (QWidget* w :
         {static_cast<QWidget*>(SiSulName), static_cast<QWidget*>(InPay), static_cast<QWidget*>(DBGrid1)})
        w->installEventFilter(this);
    const QList<QWidget*> order{PetName, SiSulName, edtDate, Damdang,  OutPay,   InPay,
                                MiPay,   PayGubun,  Bigo,    btnApply, btnCancel};
    // Links each widget to the one before it: eleven widgets make ten links, starting with PetName
    // to SiSulName.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
    FormKeys::install(this);
    setMinimumSize(560, 330);
    Pages->setCurrentIndex(0);
    // Starting on the pet and not on the service name also keeps the price list from opening at
    // once.
    PetName->setFocus();
}

// Apply is disabled while the list is up, because the booking form is then hidden and its entries
// could not be checked by eye. showBookingPage() enables it again, so the pages should be switched
// through this pair and not by setting the index directly.
void TFrmSisul::showPriceList() {
    Pages->setCurrentIndex(1);
    btnApply->setEnabled(false);
    DBGrid1->setFocus();
}

void TFrmSisul::showBookingPage() {
    Pages->setCurrentIndex(0);
    btnApply->setEnabled(true);
}

// Does nothing if the price list is closed or empty, or if the Inout row is not being edited. The
// price goes into both OutPay and InPay, so full payment is the starting point: a service at 30000
// begins with 30000 received. The focus then lands on InPay, where the operator can lower the
// figure.
void TFrmSisul::pickStyle() {
    TTable& style = *Dm->DbStyle;
    TTable& row = *Dm->DbInout;
    if (!style.Active() || style.IsEmpty() || !row.isEditing())
        return;
    guarded([&] {
        const double price = style[QStringLiteral("OutPay")].AsFloat();
        row[QStringLiteral("Code")].SetAsInteger(style[QStringLiteral("Code")].AsInteger());
        row[QStringLiteral("SiSulName")].SetAsString(style[QStringLiteral("StyleName")].AsString());
        row[QStringLiteral("OutPay")].SetAsFloat(price);
        row[QStringLiteral("InPay")].SetAsFloat(price);
    });
    showBookingPage();
    InPay->setFocus();
}

// With a price of 30000 and 10000 received, 20000 stays owing. The box is bound to the row, so
// nothing is set unless the row is in edit state.
void TFrmSisul::InPayExit() {
    if (!Dm->DbInout->isEditing())
        return;
    MiPay->setValue(PostingRules::owedOf(OutPay->value(), InPay->value()));
}

// The checks run in order and each one that fails returns with the dialog still open and nothing
// written: way of paying, service name, amounts, then the care check. Only after the last one is a
// Booking created.
void TFrmSisul::btnApplyClick() {
    const std::optional<PayKind> kind = PaymentKind::fromText(PayGubun->currentText());
    // Any other way of paying is simply not booked.
    if (!kind || !PostingRules::offers(PostingRules::Screen::Grooming, *kind))
        return;
    if (SiSulName->text().trimmed().isEmpty()) {
        Prompter::current().warning(QStringLiteral("시술명을 목록에서 고르거나 입력하세요."));
        SiSulName->setFocus();
        return;
    }
    // Paid from points, nothing is received: only the price is needed.
    if (!amountsEntered({OutPay}) || (*kind != PayKind::Points && !amountsEntered({InPay})))
        return;
    // The customer number is read from the row itself, while pet and date are taken from the boxes
    // as they stand on screen.
    if (!CareCheck::mayBook((*Dm->DbInout)[QStringLiteral("Gono")].AsString(), PetName->currentText(),
                            edtDate->text()))
        return;
    // Posting the row and posting the booking sit in one guarded block, so an error in either
    // leaves booked false. The dialog is then not accepted and stays open.
    const bool booked = guarded([&] {
        Booking booking(PostingRules::Screen::Grooming, *kind, edtDate->text());
        booking.postPrepared(*Dm->DbInout,
                             {.price = OutPay->value(), .received = InPay->value(), .owed = MiPay->value()});
        booking.post();
    });
    if (booked)
        accept();
}

bool TFrmSisul::eventFilter(QObject* watched, QEvent* event) {
    // The list opens only for an empty name on the booking page, and not right after the operator
    // chose to type it.
    if (watched == SiSulName && event->type() == QEvent::FocusIn) {
        // Queued because switching the page hides the very box that is just receiving the focus;
        // the focus event is finished first and the page changes afterwards.
        if (SiSulName->text().isEmpty() && !m_typeName && Pages->currentIndex() == 0)
            QMetaObject::invokeMethod(this, &TFrmSisul::showPriceList, Qt::QueuedConnection);
        // The choice to type holds for a single focus-in. Coming back to a name that is still
        // empty opens the list again.
        m_typeName = false;
    } else if (watched == InPay && event->type() == QEvent::FocusOut) {
        InPayExit();
    } else if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Key_Return is the main Enter key and Key_Enter the one on the numeric pad. The event is
        // consumed, so that it does not travel on to the dialog, where Enter can press a default
        // button.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            pickStyle();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Covers the cancel button, Escape and closing the window alike. An accepted dialog has posted its
// row already; otherwise a row that is still pending is cancelled before the dialog closes, so no
// unfinished service stays behind in the table.
void TFrmSisul::done(int result) {
    TTable& row = *Dm->DbInout;
    if (result != Accepted && row.State() != DataSetState::Browse)
        guarded([&] { row.Cancel(); });
    QDialog::done(result);
}
