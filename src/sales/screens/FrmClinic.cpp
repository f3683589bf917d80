/*
 * Collects treatment items in a basket and books them as one visit, paid in the way the operator
 * picks. The price list shows DbClinicStyle and the basket shows DbClinictmp; TreatmentBasket
 * makes the changes to the lines, and the total is read back after each one. m_basketChosen
 * remembers which list was used last, so that a price or note typed in another box still applies
 * to a basket line. The basket is emptied when the dialog opens and again when it closes, whatever
 * the result.
 */
#include "sales/screens/FrmClinic.h"

#include "forms/FormHelpers.h"
#include "platform/Clock.h"
#include "platform/Prompter.h"
#include "sales/LastBooking.h"
#include "sales/TreatmentBasket.h"
#include "sales/screens/SalesForms.h"
#include "sales/screens/ServiceForms.h"
#include "store/Dm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TFrmClinic::TFrmClinic(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmClinic"));
    setWindowTitle(QStringLiteral("진  료"));
    LastBooking.Posted = false;
    // Lines left over from an interrupted screen are no part of this visit.
    guarded([] { TreatmentBasket::empty(); });

    auto* head = new QGridLayout;
    head->setHorizontalSpacing(10);
    head->setVerticalSpacing(8);
    edtGono =
        addField(head, 0, 0, QStringLiteral("고객번호"), new QLineEdit(this), QStringLiteral("edtGono"));
    edtName =
        addField(head, 0, 2, QStringLiteral("고객성명"), new QLineEdit(this), QStringLiteral("edtName"));
    for (QLineEdit* e : {edtGono, edtName}) {
        displayOnly(e);
        e->setMaximumWidth(150);
    }
    // The customer is copied once and not bound, so the boxes keep this customer while the dialog
    // is open. With a closed or empty customer table they stay blank.
    if (Dm->DbGomast->Active() && !Dm->DbGomast->IsEmpty()) {
        edtGono->setText((*Dm->DbGomast)[QStringLiteral("Gono")].AsString());
        edtName->setText((*Dm->DbGomast)[QStringLiteral("Name")].AsString());
    }
    edtDate = addField(head, 0, 4, QStringLiteral("진료일"), new DateEdit(this), QStringLiteral("edtDate"));
    edtDate->setFixedWidth(110);
    edtDate->setDate(Clock::today());
    cbPetName = ServiceForms::petChoice(this, QStringLiteral("cbPetName"), ServiceForms::petNames());
    addFieldRow(head, 1, 0, QStringLiteral("동물명"), cbPetName, QStringLiteral("cbPetName"));
    cbDamdang = SalesForms::staffChoice(this, QStringLiteral("cbDamdang"));
    addFieldRow(head, 1, 2, QStringLiteral("담당자"), cbDamdang, QStringLiteral("cbDamdang"));
    for (QComboBox* c : {cbPetName, cbDamdang})
        c->setMinimumWidth(150);
    edtTotal =
        addField(head, 1, 4, QStringLiteral("합계금액"), new AmountEdit(this), QStringLiteral("edtTotal"));
    // The customer's totals and the note take the basket's sum: the box only shows it.
    displayOnly(edtTotal);
    edtTotal->setFixedWidth(150);
    QFont big = edtTotal->font();
    big.setBold(true);
    // Enlarges the total relative to the form's own font: 10 points become 13.
    big.setPointSizeF(big.pointSizeF() * 1.3);
    edtTotal->setFont(big);
    edtTotal->setStyleSheet(QStringLiteral(
        "QLineEdit { background: #fff8e1; color: #b23c17; border: 1px solid #d9b56a; padding: 2px 6px; }"));
    head->setColumnStretch(6, 1);

    // Price list at the left, basket at the right.
    auto* items = new QGroupBox(QStringLiteral("진료 품목"), this);
    auto* itemsLayout = new QVBoxLayout(items);
    auto* findRow = new QHBoxLayout;
    edtFind = new QLineEdit(items);
    auto* findLabel = new QLabel(QStringLiteral("진료 품목 찾기"), items);
    findLabel->setBuddy(edtFind);
    nameControl(edtFind, QStringLiteral("edtFind"));
    edtFind->setAccessibleName(findLabel->text());
    findRow->addWidget(findLabel);
    findRow->addWidget(edtFind, 1);
    DBGrid1 = new QTableView(items);
    ServiceForms::listGrid(DBGrid1, QStringLiteral("DBGrid1"), Dm->DbClinicStyle,
                           {QStringLiteral("Code"), QStringLiteral("ClinicName"), QStringLiteral("OutPay")});
    itemsLayout->addLayout(findRow);
    itemsLayout->addWidget(DBGrid1, 1);

    auto* chosen = new QGroupBox(QStringLiteral("진료 내역"), this);
    auto* chosenLayout = new QGridLayout(chosen);
    chosenLayout->setHorizontalSpacing(8);
    DBGrid2 = new QTableView(chosen);
    ServiceForms::listGrid(DBGrid2, QStringLiteral("DBGrid2"), Dm->DbClinictmp,
                           {QStringLiteral("Code"), QStringLiteral("ClinicName"), QStringLiteral("OutPay"),
                            QStringLiteral("Bigo")});
    chosenLayout->addWidget(DBGrid2, 0, 0, 1, 3);
    edtPay = addField(chosenLayout, 1, 0, QStringLiteral("금액"), new AmountEdit(chosen),
                      QStringLiteral("edtPay"));
    btnPay = dialogButton(QStringLiteral("금액 수정"), QStringLiteral("btnPay"), chosen, 130);
    chosenLayout->addWidget(btnPay, 1, 2);
    edtBigo = addField(chosenLayout, 2, 0, QStringLiteral("비고"), new QLineEdit(chosen),
                       QStringLiteral("edtBigo"));
    FlatSpeedButton2 =
        dialogButton(QStringLiteral("비고  내용  입력"), QStringLiteral("FlatSpeedButton2"), chosen, 130);
    chosenLayout->addWidget(FlatSpeedButton2, 2, 2);
    chosenLayout->setColumnStretch(1, 1);
    chosenLayout->setRowStretch(0, 1);
    // Clicking these buttons leaves the focus where it is, for instance in the price or note box,
    // so using them does not disturb the choice of a basket line.
    for (QPushButton* b : {btnPay, FlatSpeedButton2})
        b->setFocusPolicy(Qt::NoFocus);

    auto* lists = new QHBoxLayout;
    // The stretch factors share the width 2 to 3, so the basket, which has an extra note column,
    // gets about three fifths.
    lists->addWidget(items, 2);
    lists->addWidget(chosen, 3);

    btnOK_Cash = SalesForms::payButton(QStringLiteral("현 금"), QStringLiteral("btnOK_Cash"),
                                       QStringLiteral("#e3f1e0"), this);
    btnOk_Credit = SalesForms::payButton(QStringLiteral("카 드"), QStringLiteral("btnOk_Credit"),
                                         QStringLiteral("#e1ecf7"), this);
    btnOk_Misu = SalesForms::payButton(QStringLiteral("외 상"), QStringLiteral("btnOk_Misu"),
                                       QStringLiteral("#fbe9e7"), this);
    btnCancel = dialogButton(QStringLiteral("취 소"), QStringLiteral("btnCancel"), this);
    btnCancel->setMinimumHeight(44);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {btnOK_Cash, btnOk_Credit, btnOk_Misu, btnCancel})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    layout->addLayout(head);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);

    connect(edtFind, &QLineEdit::textChanged, this, &TFrmClinic::edtFindChange);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TFrmClinic::addItem);
    connect(btnPay, &QPushButton::clicked, this, &TFrmClinic::btnPayClick);
    connect(FlatSpeedButton2, &QPushButton::clicked, this, &TFrmClinic::FlatSpeedButton2Click);
    connect(btnOK_Cash, &QPushButton::clicked, this, &TFrmClinic::btnOK_CashClick);
    connect(btnOk_Credit, &QPushButton::clicked, this, &TFrmClinic::btnOk_CreditClick);
    connect(btnOk_Misu, &QPushButton::clicked, this, &TFrmClinic::btnOk_MisuClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    for (QWidget* w :
         {static_cast<QWidget*>(edtFind), static_cast<QWidget*>(DBGrid1), static_cast<QWidget*>(DBGrid2)})
        w->installEventFilter(this);
    // Enter in the search box is handled by eventFilter, which moves on to the price list, so this
    // box is exempted from the form's general use of that key.
    FormKeys::keep(edtFind, FormKeys::Enter);
    FormKeys::install(this);

    // The sum is read from the basket even though it was just emptied, so lines that could not be
    // removed would show up in the total.
    recomputeTotal();
    setMinimumSize(900, 560);
    edtFind->setFocus();
}

// The total starts at 0 and is set only by a successful sum, so after a failure the box shows 0
// and not an outdated figure.
void TFrmClinic::recomputeTotal() {
    double total = 0;
    guarded([&] { total = TreatmentBasket::total(); });
    edtTotal->setValue(total);
}

// Runs on each change of the search text and moves the price list's current record to the nearest
// name. That record is the one addItem takes, so typing also selects the item.
void TFrmClinic::edtFindChange(const QString& text) {
    guarded([&] {
        TTable& items = *Dm->DbClinicStyle;
        // The search uses the table's current index, so the name index must be active first. It is
        // set only when another one is in use, which saves switching at every keystroke; the
        // comparison ignores case.
        if (items.IndexName().compare(QLatin1String("IClinicName"), Qt::CaseInsensitive) != 0)
            items.SetIndexName(QStringLiteral("IClinicName"));
        items.FindNearest({text});
    });
}

// The total is computed again even if adding failed, so it matches what the basket really holds.
void TFrmClinic::addItem() {
    guarded([] { TreatmentBasket::addCurrentItem(); });
    recomputeTotal();
}

void TFrmClinic::removeLine() {
    guarded([] { TreatmentBasket::removeLine(); });
    recomputeTotal();
}

// A basket line counts as chosen while its grid has the focus, or if that grid was entered more
// recently than the price list or the search box. The second case is the usual one, because typing
// a price takes the focus away from the grid. An empty basket has no line to choose.
bool TFrmClinic::lineChosen() const {
    return !Dm->DbClinictmp->IsEmpty() && (DBGrid2->hasFocus() || m_basketChosen);
}

void TFrmClinic::btnPayClick() {
    if (!lineChosen()) {
        Prompter::current().information(QStringLiteral("진료품목을 선택한 후 수정하세요.."));
        return;
    }
    // The amount is checked before the basket is touched, so an entry that fails the check leaves
    // the line's price as it was.
    if (!amountsEntered({edtPay}))
        return;
    guarded([&] { TreatmentBasket::setPrice(edtPay->value()); });
    recomputeTotal();
    // Resets the box, so that the price just used is not applied to the next line by mistake.
    edtPay->setValue(0);
}

void TFrmClinic::FlatSpeedButton2Click() {
    if (!lineChosen()) {
        Prompter::current().information(QStringLiteral("진료품목을 선택한 후 입력하세요.."));
        return;
    }
    // The text is passed on without a check, so an empty box sets an empty note on the line.
    guarded([&] { TreatmentBasket::setNote(edtBigo->text()); });
    recomputeTotal();
    edtBigo->clear();
}

// Books the basket with three possible outcomes: a failure keeps the dialog open, a booking that
// was not made closes it as rejected, and a completed one closes it as accepted. The two flags
// keep the first two cases apart.
void TFrmClinic::finish(PayKind kind) {
    bool booked = false;
    const bool ran = guarded([&] {
        booked = TreatmentBasket::book(kind, edtDate->text(), cbPetName->currentText().trimmed(),
                                       cbDamdang->currentText().trimmed());
    });
    if (!ran) {
        // The attempt may have stopped partway, so the total is read again before the operator
        // goes on.
        recomputeTotal();
        return;
    }
    if (!booked) {
        // Cleared before reject, so that code running after the dialog closes does not see a
        // booking that was not made.
        LastBooking.Posted = false;
        reject();
        return;
    }
    accept();
}

bool TFrmClinic::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // Only these three widgets change the flag. Entering the price or note box leaves it
        // alone, which is what lets lineChosen still accept the line picked before.
        if (watched == DBGrid2)
            m_basketChosen = true;
        else if (watched == DBGrid1 || watched == edtFind)
            m_basketChosen = false;
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        // Two presses of Enter add a found item: the first moves from the search box to the price
        // list, the second adds its current record. Returning true keeps the key from also
        // reaching the dialog's default button.
        if (watched == edtFind && enter) {
            DBGrid1->setFocus();
            return true;
        }
        if (watched == DBGrid1 && enter) {
            addItem();
            return true;
        }
        if (watched == DBGrid2 && key == Qt::Key_Delete) {
            removeLine();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Unlike a dialog that keeps its row on acceptance, this one clears the basket for every result,
// because its lines are only working data for one visit.
void TFrmClinic::done(int result) {
    guarded([] {
        // The state test covers a line still being entered, which may not count as content yet. A
        // basket that is empty and at rest is left untouched.
        if (!TreatmentBasket::isEmpty() || Dm->DbClinictmp->State() != DataSetState::Browse)
            TreatmentBasket::empty();
    });
    QDialog::done(result);
}
