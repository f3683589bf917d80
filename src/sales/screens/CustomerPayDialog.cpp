/*
 * Builds the common body of the dialogs that book an amount on the current DbSangpumOut row. The
 * constructor lays out the form from a Captions value and binds the note, staff member, amount and
 * optional payment kind to fields of that row, while the date box is only preset to today and is
 * not bound. The apply button calls btnApplyClick, which a subclass supplies with its own booking
 * rules. Closing passes through done, which decides from the result and the row's state whether
 * the row is cancelled.
 */
#include "sales/screens/CustomerPayDialog.h"

#include "forms/BoxBinding.h"
#include "forms/FieldBinding.h"
#include "forms/FormHelpers.h"
#include "platform/Clock.h"
#include "sales/LastBooking.h"
#include "sales/PointRates.h"
#include "sales/screens/SalesForms.h"
#include "store/Dm.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// When choosesPayment is false, m_payKind and m_rates stay null, so a subclass may use them only
// if it passed true.
CustomerPayDialog::CustomerPayDialog(const Captions& captions, bool choosesPayment, QWidget* parent)
    : QDialog(parent) {
    setObjectName(captions.objectName);
    setWindowTitle(captions.title);
    // Cleared on opening, so that a flag left by an earlier booking is not taken for one made
    // here.
    LastBooking.Posted = false;
    TTable* row = Dm->DbSangpumOut;

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(8);
    Gono = addField(form, QStringLiteral("고객번호"), new QLineEdit(this), QStringLiteral("Gono"));
    Name = addField(form, QStringLiteral("고객성명"), new QLineEdit(this), QStringLiteral("Name"));
    // The object name doubles as the field name: the box named Gono shows the field Gono. Renaming
    // a box would also change the field it reads.
    for (QLineEdit* e : {Gono, Name}) {
        BoxBinding::display(e, row, e->objectName());
        displayOnly(e);
    }
    Gono->setMaximumWidth(130);
    Name->setMaximumWidth(180);
    edtDate = addField(form, captions.date, new DateEdit(this), QStringLiteral("edtDate"));
    edtDate->setMaximumWidth(110);
    edtDate->setDate(Clock::today());
    Bigo = addField(form, QStringLiteral("내    용"), new QLineEdit(this), QStringLiteral("Bigo"));
    Bigo->setMinimumWidth(300);
    m_amount = addField(form, captions.amount, new AmountEdit(this), captions.amountField);
    m_amount->setFixedWidth(160);
    m_amount->setNegativeAllowed(captions.negativeAmount);
    if (choosesPayment) {
        m_payKind =
            addField(form, QStringLiteral("입금구분"), new QComboBox(this), QStringLiteral("PayGubun"));
        m_payKind->addItems({QStringLiteral("현금"), QStringLiteral("카드")});
        m_payKind->setFixedWidth(160);
        FieldBinding::bind(m_payKind, row, QStringLiteral("PayGubun"));
    }
    Damdang = SalesForms::staffChoice(this, QStringLiteral("Damdang"));
    addFieldRow(form, QStringLiteral("담당자"), Damdang, QStringLiteral("Damdang"));
    Damdang->setFixedWidth(160);
    FieldBinding::bind(Bigo, row, QStringLiteral("Bigo"));
    FieldBinding::bind(Damdang, row, QStringLiteral("Damdang"));
    BoxBinding::bind(m_amount, row, captions.amountField);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    layout->addLayout(form);
    if (choosesPayment)
        layout->addWidget(rateChoice());
    const DialogButtons closing = dialogButtons(this, QStringLiteral("적용"), QStringLiteral("btnApply"),
                                                QStringLiteral("취소"), QStringLiteral("btnCancel"));
    btnApply = closing.action;
    btnCancel = closing.close;
    connect(btnApply, &QPushButton::clicked, this, &CustomerPayDialog::btnApplyClick);
    layout->addLayout(closing.row);
    FormKeys::install(this);
    setMinimumWidth(420);
    m_amount->setFocus();
}

QWidget* CustomerPayDialog::rateChoice() {
    auto* rates = new QGroupBox(QStringLiteral("적립율 적용 구분"), this);
    rates->setObjectName(QStringLiteral("RadioGroup1"));
    auto* rateRow = new QHBoxLayout(rates);
    m_rates = new QButtonGroup(this);
    const std::pair<const char*, PointRates::Kind> items[] = {{"판매", PointRates::Kind::Sale},
                                                              {"미용", PointRates::Kind::Grooming},
                                                              {"진료", PointRates::Kind::Treatment},
                                                              {"호텔", PointRates::Kind::Hotel},
                                                              {"교배", PointRates::Kind::Mating}};
    for (const auto& [caption, kind] : items) {
        auto* b = new QRadioButton(QString::fromUtf8(caption), rates);
        // The button's id is the numeric value of its kind, so the group's checked id converts
        // straight back to a PointRates::Kind.
        m_rates->addButton(b, int(kind));
        rateRow->addWidget(b);
    }
    // Button groups are exclusive by default, so with one button checked here exactly one kind is
    // chosen from the start. The button is looked up by its id and must already have been added by
    // the loop above.
    m_rates->button(int(PointRates::Kind::Sale))->setChecked(true);
    return rates;
}

// Rejecting the dialog arrives here with a result other than Accepted. A row in Browse state has
// no pending change, so Cancel is called only in the other states, and before the base class ends
// the dialog.
void CustomerPayDialog::done(int result) {
    TTable& row = *Dm->DbSangpumOut;
    if (result != Accepted && row.State() != DataSetState::Browse)
        guarded([&] { row.Cancel(); });
    QDialog::done(result);
}
