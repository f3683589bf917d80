#include "stock/screens/CatalogueInputForm.h"

#include "forms/BoxBinding.h"
#include "forms/FieldBinding.h"
#include "forms/FormHelpers.h"
#include "platform/Prompter.h"
#include "store/StoreError.h"
#include "store/Table.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CatalogueInputForm::CatalogueInputForm(TTable* table, QWidget* parent)
    : QDialog(parent), m_table(table), m_form(new QFormLayout) {
    m_form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    m_form->setHorizontalSpacing(12);
    m_form->setVerticalSpacing(8);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 18, 18, 14);
    layout->addLayout(m_form);
    FormKeys::install(this);
}

QLineEdit* CatalogueInputForm::addCode(const QString& caption, const QString& field, const QString& name) {
    auto* edit = addField(m_form, caption, new QLineEdit(this), name);
    BoxBinding::display(edit, m_table, field);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setMaximumWidth(120);
    return edit;
}

QLineEdit* CatalogueInputForm::addText(const QString& caption, const QString& field, const QString& name) {
    auto* edit = addField(m_form, caption, new QLineEdit(this), name);
    FieldBinding::bind(edit, m_table, field);
    return edit;
}

AmountEdit* CatalogueInputForm::addAmount(const QString& caption, const QString& field, const QString& name) {
    auto* edit = addField(m_form, caption, new AmountEdit(this), name);
    BoxBinding::bind(edit, m_table, field);
    edit->setMaximumWidth(160);
    return edit;
}

DateEdit* CatalogueInputForm::addDate(const QString& caption, const QString& field, const QString& name) {
    auto* edit = addField(m_form, caption, new DateEdit(this), name);
    BoxBinding::bind(edit, m_table, field);
    edit->setMaximumWidth(120);
    return edit;
}

QComboBox* CatalogueInputForm::addChoice(const QString& caption, const QString& field,
                                         const QStringList& items, const QString& name) {
    auto* box = addField(m_form, caption, new QComboBox(this), name);
    box->addItems(items);
    FieldBinding::bind(box, m_table, field);
    box->setMaximumWidth(120);
    return box;
}

void CatalogueInputForm::addButtons(const QString& ok, const QString& cancel) {
    btnOk = new QPushButton(ok, this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(cancel, this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // A click on "취소" leaves the focus where it was, so leaving a box never asks anything on the way out.
    btnCancel->setFocusPolicy(Qt::TabFocus);
    for (QPushButton* b : {btnOk, btnCancel})
        b->setMinimumWidth(88);
    connect(btnOk, &QPushButton::clicked, this, &CatalogueInputForm::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    layout->addSpacing(10);
    layout->addLayout(buttons);
}

QString CatalogueInputForm::failureText(const StoreError& error) const {
    return error.message();
}

void CatalogueInputForm::btnOkClick() {
    try {
        post();
    } catch (const StoreError& error) {
        Prompter::current().error(failureText(error));
        return;
    }
    accept();
}

void CatalogueInputForm::done(int result) {
    m_closing = true;
    if (result != QDialog::Accepted && m_table && m_table->isEditing())
        m_table->Cancel();
    QDialog::done(result);
}
