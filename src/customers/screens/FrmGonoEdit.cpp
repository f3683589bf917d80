#include "customers/screens/FrmGonoEdit.h"

#include "customers/CustomerFile.h"
#include "customers/CustomerRenumber.h"
#include "forms/FormHelpers.h"
#include "platform/Prompter.h"
#include "store/StoreError.h"
#include "store/Table.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmGonoEdit::TFrmGonoEdit(QWidget* parent)
    : QDialog(parent), edtOld(new QLineEdit(this)), edtNew(new QLineEdit(this)),
      btnChange(new QPushButton(QStringLiteral("변경"), this)),
      btnCancel(new QPushButton(QStringLiteral("취소"), this)) {
    setObjectName(QStringLiteral("FrmGonoEdit"));
    setWindowTitle(QStringLiteral("고객번호변경"));
    auto* form = new QFormLayout;
    addField(form, QStringLiteral("기존번호"), edtOld, QStringLiteral("edtOld"));
    addField(form, QStringLiteral("새 번호"), edtNew, QStringLiteral("edtNew"));
    edtOld->setReadOnly(true);
    edtOld->setFocusPolicy(Qt::NoFocus);
    edtOld->setText(CustomerFile::table()[QStringLiteral("Gono")].AsString());
    edtNew->setMaxLength(16);
    btnChange->setObjectName(QStringLiteral("btnChange"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnChange->setAutoDefault(false);
    btnCancel->setAutoDefault(false);
    connect(btnChange, &QPushButton::clicked, this, &TFrmGonoEdit::btnChangeClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnChange);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    setMinimumWidth(300);
    FormKeys::install(this);
    edtNew->setFocus();
}

void TFrmGonoEdit::btnChangeClick() {
    try {
        switch (CustomerRenumber::change(edtOld->text(), edtNew->text())) {
        case CustomerRenumber::Result::Changed:
            accept();
            return;
        case CustomerRenumber::Result::Empty:
            Prompter::current().information(CustomerRenumber::emptyMessage());
            break;
        case CustomerRenumber::Result::InUse:
            Prompter::current().information(CustomerRenumber::inUseMessage());
            break;
        }
    } catch (const StoreError& e) {
        Prompter::current().error(e.message());
    }
    edtNew->setFocus();
}
