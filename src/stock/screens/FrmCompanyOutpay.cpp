/*
 * Takes the date and amount of a payment to the supplier that is current in DbCompany and books it
 * through SupplierAccounts. The payment must already have been started with beginPayment, which
 * TFrmSangpumIO::btnPayClick does before it builds this dialog. btnOkClick checks the input,
 * applies the payment and only then accepts; done cancels the pending payment for any other
 * result.
 */
#include "stock/screens/FrmCompanyOutpay.h"

#include "forms/FormHelpers.h"
#include "platform/Clock.h"
#include "platform/Prompter.h"
#include "stock/SupplierAccounts.h"
#include "store/Dm.h"
#include "store/StoreError.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

TFrmCompanyOutpay::TFrmCompanyOutpay(QWidget* parent)
    : QDialog(parent), edtDate(new DateEdit(this)), edtCompany(new QLineEdit(this)),
      edtPay(new QLineEdit(this)), btnOk(new QPushButton(QStringLiteral("적  용"), this)),
      btnCancel(new QPushButton(QStringLiteral("취  소"), this)) {
    setObjectName(QStringLiteral("FrmCompanyOutpay"));
    setWindowTitle(QStringLiteral("거래처 결제"));
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(8);
    addField(form, QStringLiteral("결제일"), edtDate, QStringLiteral("edtDate"));
    addField(form, QStringLiteral("거래처"), edtCompany, QStringLiteral("edtCompany"));
    addField(form, QStringLiteral("결제금액"), edtPay, QStringLiteral("edtPay"));
    edtDate->setDate(Clock::today());
    edtDate->setMaximumWidth(120);
    edtCompany->setReadOnly(true);
    edtCompany->setFocusPolicy(Qt::NoFocus);
    edtCompany->setMinimumWidth(220);
    if (Dm && !Dm->DbCompany->IsEmpty())
        edtCompany->setText(Dm->DbCompany->FieldByName(QStringLiteral("Sangho")).AsString());
    edtPay->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,12}")), edtPay));
    edtPay->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edtPay->setMaximumWidth(160);

    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnOk, &QPushButton::clicked, this, &TFrmCompanyOutpay::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 18, 18, 14);
    layout->addLayout(form);
    layout->addSpacing(10);
    layout->addLayout(buttons);
    FormKeys::install(this);
    edtPay->setFocus();
}

void TFrmCompanyOutpay::btnOkClick() {
    if (!edtDate->isValidDate()) {
        Prompter::current().warning(QStringLiteral("결제일을 바르게 입력하세요."));
        edtDate->setFocus();
        return;
    }
    // Empty text converts to 0, so the one test below covers both a missing amount and a typed 0.
    const double amount = edtPay->text().toDouble();
    if (amount <= 0) {
        Prompter::current().warning(QStringLiteral("결제금액을 입력하세요."));
        edtPay->setFocus();
        return;
    }
    // A StoreError leaves the dialog open with the entries kept, so the user can try again or
    // cancel.
    try {
        SupplierAccounts::applyPayment(edtDate->text(), amount);
    } catch (const StoreError& error) {
        Prompter::current().error(error.message());
        return;
    }
    accept();
}

// accept and reject both end here, as do Escape and the window's close button, so an unbooked
// payment needs dropping in this one place only.
void TFrmCompanyOutpay::done(int result) {
    if (result != QDialog::Accepted)
        SupplierAccounts::cancelPayment();
    QDialog::done(result);
}
