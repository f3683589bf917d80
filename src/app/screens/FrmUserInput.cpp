/*
 * Lets the user change one operator row that the caller has already put in insert or edit mode.
 * Name and level are bound to DbUserList, while the password goes through
 * Operators::applyPassword() when OK is pressed. The row is posted only after the password step
 * raises no objection. Cancelling merely closes the dialog; undoing the pending row is left to the
 * caller.
 */
#include "app/screens/FrmUserInput.h"

#include "app/LoginState.h"
#include "app/Operators.h"
#include "app/PasswordHash.h"
#include "forms/FieldBinding.h"
#include "forms/FormHelpers.h"
#include "platform/Prompter.h"
#include "store/Dm.h"
#include "store/StoreError.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmUserInput::TFrmUserInput(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmUserInput"));
    setWindowTitle(QStringLiteral("사용자 [등록/수정]"));
    auto* form = new QFormLayout;
    m_dbEdit1 = addField(form, QStringLiteral("성명"), new QLineEdit(this), QStringLiteral("DBEdit1"));
    m_dbComboBox1 =
        addField(form, QStringLiteral("사용권한"), new QComboBox(this), QStringLiteral("DBComboBox1"));
    // The levels are added before the binding below, because a combo box that cannot be typed into
    // shows only texts from its own list.
    m_dbComboBox1->addItems({LoginState::Unrestricted, LoginState::Restricted});
    // Neither password box is bound to a field: both open empty and are read only in btnOkClick().
    m_edtPw1 = addField(form, QStringLiteral("비밀번호"), new QLineEdit(this), QStringLiteral("edtPw1"));
    m_edtPw2 = addField(form, QStringLiteral("확인"), new QLineEdit(this), QStringLiteral("edtPw2"));
    m_edtPw2->setAccessibleName(QStringLiteral("비밀번호 확인")); // not the button "확인"
    for (QLineEdit* pw : {m_edtPw1, m_edtPw2}) {
        pw->setEchoMode(QLineEdit::Password);
        // Typed and pasted text is cut at 10 characters; keep this in step with the hint below.
        pw->setMaxLength(10);
    }
    auto* hint = new QLabel(QStringLiteral("영문,숫자 10자 이내"), this);
    form->addRow(QString(), hint);

    FieldBinding::bind(m_dbEdit1, Dm->DbUserList, QStringLiteral("dName"));
    FieldBinding::bind(m_dbComboBox1, Dm->DbUserList, QStringLiteral("Level"));

    m_btnOk = new QPushButton(QStringLiteral("확인"), this);
    m_btnOk->setObjectName(QStringLiteral("btnOk"));
    m_btnCancel = new QPushButton(QStringLiteral("취소"), this);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QDialogButtonBox(this);
    // The roles only arrange the buttons. The box's accepted signal is not connected, so
    // btnOkClick() alone decides whether OK closes the dialog.
    buttons->addButton(m_btnOk, QDialogButtonBox::AcceptRole);
    buttons->addButton(m_btnCancel, QDialogButtonBox::RejectRole);
    connect(m_btnOk, &QPushButton::clicked, this, &TFrmUserInput::btnOkClick);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    FormKeys::install(this);
    setMinimumWidth(320);
}

void TFrmUserInput::btnOkClick() {
    try {
        Operators operators(Dm->DbUserList);
        // An empty answer means the password step passed. Any other text is shown to the user and
        // keeps the dialog open with the row unposted.
        const QString refusal = operators.applyPassword(m_edtPw1->text(), m_edtPw2->text());
        if (refusal == PasswordHash::HashFailed) {
            Prompter::current().error(refusal);
            return;
        }
        if (!refusal.isEmpty()) {
            Prompter::current().information(refusal);
            return;
        }
        Dm->DbUserList->Post();
        accept();
    } catch (const StoreError& error) {
        Prompter::current().error(error.message());
    }
}
