/*
 * Shows one hotel stay from the current DbHotel row and stores it when the operator applies. The
 * owner's boxes only display the row, the animal and the memo are bound to it, and the two dates
 * are copied in as text when the dialog opens. Applying first asks CareCheck whether the animal
 * may be booked, then hands both date texts to HotelStay::checkIn. The dialog is accepted only
 * when that succeeds, and any other way of closing cancels a row that is still pending.
 */
#include "sales/screens/FrmCheckIn.h"

#include "care/CareCheck.h"
#include "forms/BoxBinding.h"
#include "forms/FieldBinding.h"
#include "forms/FormHelpers.h"
#include "sales/HotelStay.h"
#include "sales/screens/SalesForms.h"
#include "sales/screens/ServiceForms.h"
#include "store/Dm.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmCheckIn::TFrmCheckIn(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmCheckIn"));
    setWindowTitle(QStringLiteral("동물호텔 체크인"));
    TTable* row = Dm->DbHotel;

    auto* owner = new QGroupBox(QStringLiteral("고객"), this);
    auto* g = new QGridLayout(owner);
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(7);
    g->setContentsMargins(12, 14, 12, 12);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setColumnMinimumWidth(2, 60);
    DBEdit1 = addField(g, 0, 0, QStringLiteral("고객번호"), new QLineEdit(owner), QStringLiteral("DBEdit1"));
    DBEdit2 = addField(g, 0, 2, QStringLiteral("고객성명"), new QLineEdit(owner), QStringLiteral("DBEdit2"));
    DBEdit3 = addField(g, 1, 0, QStringLiteral("자택전화"), new QLineEdit(owner), QStringLiteral("DBEdit3"));
    DBEdit4 = addField(g, 1, 2, QStringLiteral("이동전화"), new QLineEdit(owner), QStringLiteral("DBEdit4"));
    const std::pair<QLineEdit*, const char*> shown[] = {
        {DBEdit1, "Gono"}, {DBEdit2, "Name"}, {DBEdit3, "Tel"}, {DBEdit4, "Handphone"}};
    // The owner's data belongs to the row and is not corrected here, so these boxes are filled
    // from it and made display only.
    for (const auto& [edit, field] : shown) {
        BoxBinding::display(edit, row, QLatin1String(field));
        displayOnly(edit);
    }

    auto* stay = new QGroupBox(QStringLiteral("입실 정보"), this);
    auto* s = new QGridLayout(stay);
    s->setHorizontalSpacing(10);
    s->setVerticalSpacing(7);
    s->setContentsMargins(12, 14, 12, 12);
    s->setColumnStretch(1, 1);
    s->setColumnStretch(3, 1);
    s->setColumnMinimumWidth(2, 60);
    DBComboBox1 = ServiceForms::petChoice(stay, QStringLiteral("DBComboBox1"), ServiceForms::petKinds());
    addFieldRow(s, 0, 0, QStringLiteral("종  류"), DBComboBox1, QStringLiteral("DBComboBox1"));
    DBComboBox2 = ServiceForms::petChoice(stay, QStringLiteral("DBComboBox2"), ServiceForms::petNames());
    addFieldRow(s, 0, 2, QStringLiteral("동 물 명"), DBComboBox2, QStringLiteral("DBComboBox2"));
    DateEdit1 =
        addField(s, 1, 0, QStringLiteral("입 실 일"), new DateEdit(stay), QStringLiteral("DateEdit1"));
    DateEdit2 =
        addField(s, 1, 2, QStringLiteral("퇴실예정"), new DateEdit(stay), QStringLiteral("DateEdit2"));
    DBMemo1 =
        addField(s, 2, 0, QStringLiteral("특   징"), new QPlainTextEdit(stay), QStringLiteral("DBMemo1"), 3);
    // Without this, Tab would insert a tab character in the memo and the tab chain set below would
    // stop there.
    DBMemo1->setTabChangesFocus(true);
    DBMemo1->setFixedHeight(80);
    FieldBinding::bind(DBComboBox1, row, QStringLiteral("PetKinds"));
    FieldBinding::bind(DBComboBox2, row, QStringLiteral("PetName"));
    FieldBinding::bind(DBMemo1, row, QStringLiteral("Memo"));
    // The dates are read once and not bound: a change in the boxes stays there until
    // suiButton1Click passes it on. For a stay that is being corrected, this shows the stored
    // dates first.
    DateEdit1->setText((*row)[QStringLiteral("InTime")].AsString());
    DateEdit2->setText((*row)[QStringLiteral("OutTime")].AsString());

    const DialogButtons closing = dialogButtons(this, QStringLiteral("적용"), QStringLiteral("suiButton1"),
                                                QStringLiteral("취소"), QStringLiteral("suiButton2"));
    suiButton1 = closing.action;
    suiButton2 = closing.close;
    connect(suiButton1, &QPushButton::clicked, this, &TFrmCheckIn::suiButton1Click);
    QHBoxLayout* buttons = closing.row;

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    layout->addWidget(owner);
    layout->addWidget(stay);
    layout->addLayout(buttons);
    const QList<QWidget*> order{DBComboBox1, DBComboBox2, DateEdit1, DateEdit2,
                                DBMemo1,     suiButton1,  suiButton2};
    // Links each widget to the one before it, so the list above is the tab order: seven widgets
    // give six links, starting with DBComboBox1 to DBComboBox2.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
    FormKeys::install(this);
    setMinimumWidth(540);
    DBComboBox1->setFocus();
}

// Both a refusal by CareCheck and a failed checkIn leave the dialog open with the entries intact,
// so the operator can change them and apply again.
void TFrmCheckIn::suiButton1Click() {
    // The customer number comes from the row, so a corrected stay is checked for its own customer,
    // whoever is current elsewhere.
    const QString gono = (*Dm->DbHotel)[QStringLiteral("Gono")].AsString();
    if (!CareCheck::mayBook(gono, DBComboBox2->currentText(), DateEdit1->text()))
        return;
    const bool posted = guarded([&] { HotelStay::checkIn(DateEdit1->text(), DateEdit2->text()); });
    if (posted)
        accept();
}

void TFrmCheckIn::done(int result) {
    TTable& row = *Dm->DbHotel;
    // After a successful check-in the result is Accepted and the row is left alone. Otherwise a
    // row still being appended or edited is cancelled, so that no half-entered stay remains
    // pending.
    if (result != Accepted && row.State() != DataSetState::Browse)
        guarded([&] { row.Cancel(); });
    QDialog::done(result);
}
