/*
 * Builds the pet dialog in three groups and ties its boxes to the current Pet row, so most input
 * goes through the bindings while the two dates are copied in by hand. The row must already be
 * current when the constructor runs. Leaving a watched box sends its focus event through
 * eventFilter to boxLeft, which picks the age or the amount rule. Both rules stop once the row is
 * no longer being edited, which matters because done cancels the row before the dialog closes.
 */
#include "sales/screens/PetForm.h"

#include "forms/BoxBinding.h"
#include "forms/FieldBinding.h"
#include "forms/FormHelpers.h"
#include "platform/Clock.h"
#include "sales/screens/SalesForms.h"
#include "store/Dm.h"
#include "store/StoreError.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {
// The rules of the boxes run only while the dialog has its row; after a cancel they would edit another.
bool editing() {
    return Dm->DbPet->isEditing();
}

// Lays a group out in four columns: captions in 0 and 2, boxes in 1 and 3, with spare width shared
// equally by the boxes.
QGridLayout* grid(QGroupBox* box) {
    auto* g = new QGridLayout(box);
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(7);
    g->setContentsMargins(12, 14, 12, 12);
    // The same caption widths in every group, so the boxes of the three groups line up.
    g->setColumnMinimumWidth(0, 64);
    g->setColumnMinimumWidth(2, 64);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    return g;
}
} // namespace

PetForm::PetForm(const QString& objectName, const QString& caption, QWidget* parent) : QDialog(parent) {
    setObjectName(objectName);
    setWindowTitle(caption);
    TTable* pet = Dm->DbPet;

    auto* owner = new QGroupBox(QStringLiteral("고객"), this);
    QGridLayout* g = grid(owner);
    Gono = addField(g, 0, 0, QStringLiteral("고객번호"), new QLineEdit(owner), QStringLiteral("Gono"));
    Name = addField(g, 0, 2, QStringLiteral("고객성명"), new QLineEdit(owner), QStringLiteral("Name"));
    // The object name doubles as the Pet field name here and in the binding loops below, so
    // renaming a box also changes the field it is bound to.
    for (QLineEdit* e : {Gono, Name}) {
        BoxBinding::display(e, pet, e->objectName());
        displayOnly(e);
    }

    auto* animal = new QGroupBox(QStringLiteral("애완동물"), this);
    g = grid(animal);
    PetKinds =
        addField(g, 0, 0, QStringLiteral("애완종류"), new QLineEdit(animal), QStringLiteral("PetKinds"));
    PetName = addField(g, 0, 2, QStringLiteral("애완이름"), new QLineEdit(animal), QStringLiteral("PetName"));
    edtBirthDay =
        addField(g, 1, 0, QStringLiteral("출생일"), new DateEdit(animal), QStringLiteral("edtBirthDay"));
    Sex = addField(g, 1, 2, QStringLiteral("성  별"), new QComboBox(animal), QStringLiteral("Sex"));
    Sex->addItems({QStringLiteral("암"), QStringLiteral("수")});
    Nai = addField(g, 2, 0, QStringLiteral("나  이"), new QLineEdit(animal), QStringLiteral("Nai"));
    Nai->setMaximumWidth(70);
    Feed = addField(g, 3, 0, QStringLiteral("주사료"), new QLineEdit(animal), QStringLiteral("Feed"));
    Mcolor = addField(g, 3, 2, QStringLiteral("모색상"), new QLineEdit(animal), QStringLiteral("Mcolor"));
    Memo =
        addField(g, 4, 0, QStringLiteral("특   징"), new QPlainTextEdit(animal), QStringLiteral("Memo"), 3);
    Memo->setTabChangesFocus(true);
    Memo->setFixedHeight(64);

    auto* sale = new QGroupBox(QStringLiteral("분양 정보"), this);
    g = grid(sale);
    SalesPay = addField(g, 0, 0, QStringLiteral("판매가"), new AmountEdit(sale), QStringLiteral("SalesPay"));
    edtSalesDay =
        addField(g, 0, 2, QStringLiteral("판매일"), new DateEdit(sale), QStringLiteral("edtSalesDay"));
    InPay = addField(g, 1, 0, QStringLiteral("입금액"), new AmountEdit(sale), QStringLiteral("InPay"));
    MiPay = addField(g, 1, 2, QStringLiteral("미수금액"), new AmountEdit(sale), QStringLiteral("MiPay"));

    for (QLineEdit* e : {PetKinds, PetName, Nai, Feed, Mcolor})
        FieldBinding::bind(e, pet, e->objectName());
    FieldBinding::bind(Sex, pet, QStringLiteral("Sex"));
    FieldBinding::bind(Memo, pet, QStringLiteral("Memo"));
    for (AmountEdit* e : {SalesPay, InPay, MiPay})
        BoxBinding::bind(e, pet, e->objectName());
    // The rule checks that the window is visible, so values loaded while the dialog is still being
    // built do not recompute MiPay.
    SalesForms::owedFollows(SalesPay, InPay, MiPay, pet);
    edtBirthDay->setText((*pet)[QStringLiteral("BirthDay")].AsString());
    edtSalesDay->setText((*pet)[QStringLiteral("SalesDay")].AsString());

    // SalesPay is watched as well, although boxLeft does nothing for it here; an override of
    // boxLeft receives it.
    for (QWidget* w :
         {static_cast<QWidget*>(edtBirthDay), static_cast<QWidget*>(SalesPay), static_cast<QWidget*>(InPay)})
        w->installEventFilter(this);

    // The stretch goes in first, so buttons added later through buttonRow() sit at the right edge.
    m_buttons = new QHBoxLayout;
    m_buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    layout->addWidget(owner);
    layout->addWidget(animal);
    layout->addWidget(sale);
    layout->addLayout(m_buttons);

    // The tab order differs from the layout: after Nai it goes on to the sale boxes, and Memo,
    // Feed and Mcolor come last. The pairs are linked front to back, each call continuing from the
    // box placed by the one before.
    const QList<QWidget*> order{PetKinds,    PetName, edtBirthDay, Sex,  Nai,  SalesPay,
                                edtSalesDay, InPay,   MiPay,       Memo, Feed, Mcolor};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
    FormKeys::install(this);
    setMinimumWidth(560);
}

void PetForm::edtBirthDayExit() {
    bool ok = false;
    // Only the first four characters count: "2021-05-03" gives 2021, while an empty box fails the
    // conversion and leaves Nai alone.
    const int year = edtBirthDay->text().left(4).toInt(&ok);
    if (!ok || !editing())
        return;
    TTable& pet = *Dm->DbPet;
    try {
        // This is a difference of calendar years, not of birthdays: a pet born in December 2023
        // gets 1 in January 2024.
        pet[QStringLiteral("Nai")].SetAsInteger(Clock::today().year() - year);
    } catch (const StoreError&) {
        // A row that cannot be edited keeps its age.
    }
}

void PetForm::InPayExit() {
    if (!editing())
        return;
    // Runs on each leave, even when nothing was typed: a price of 300000 with 100000 received sets
    // 200000.
    MiPay->setValue(SalesPay->value() - InPay->value());
}

void PetForm::boxLeft(QWidget* box) {
    if (box == edtBirthDay)
        edtBirthDayExit();
    else if (box == InPay)
        InPayExit();
}

bool PetForm::eventFilter(QObject* watched, QEvent* event) {
    // The cast relies on the filter being installed on widgets only. The event is passed on
    // afterwards, so the box still does its own focus handling.
    if (event->type() == QEvent::FocusOut)
        boxLeft(static_cast<QWidget*>(watched));
    return QDialog::eventFilter(watched, event);
}

// Escape and the window's close button arrive here through reject(), so they cancel the row too.
// An accepted result leaves the row as it is, and storing it is up to the confirming code.
void PetForm::done(int result) {
    if (result != Accepted) {
        TTable& pet = *Dm->DbPet;
        if (pet.State() != DataSetState::Browse)
            pet.Cancel();
    }
    QDialog::done(result);
}
