/*
 * Asks for the two bounds of a condition and passes them as plain text to the callback given by
 * the caller. The callback decides whether the condition is taken, and its answer decides whether
 * the dialog closes.
 */
#include "analysis/screens/FrmIf.h"

#include "forms/FormHelpers.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmIf::TFrmIf(const QString& caption, const QString& from, Apply apply, QWidget* parent)
    : QDialog(parent), edtFrom(new QLineEdit(this)), edtTo(new QLineEdit(this)), m_apply(std::move(apply)) {
    setObjectName(QStringLiteral("FrmIf"));
    setWindowTitle(caption);
    auto* form = new QFormLayout;
    addField(form, QStringLiteral("시작"), edtFrom, QStringLiteral("edtFrom"));
    addField(form, QStringLiteral("종료"), edtTo, QStringLiteral("edtTo"));
    edtFrom->setText(from);
    btnApply = new QPushButton(QStringLiteral("적용"), this);
    btnApply->setObjectName(QStringLiteral("btnApply"));
    btnCancel = new QPushButton(QStringLiteral("취소"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // QDialog presses an auto-default button on Enter; switching this off keeps Enter in a field
    // from applying or cancelling.
    for (QPushButton* b : {btnApply, btnCancel})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnApply);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    FormKeys::install(this);
    connect(btnApply, &QPushButton::clicked, this, &TFrmIf::btnApplyClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    setMinimumWidth(320);
}

void TFrmIf::btnApplyClick() {
    // Both bounds are required; with either one empty the dialog just stays open.
    if (edtFrom->text().isEmpty() || edtTo->text().isEmpty())
        return;
    // A refusal leaves the dialog open with both texts, ready to be corrected. Without a callback
    // it simply closes as accepted.
    if (!m_apply || m_apply(edtFrom->text(), edtTo->text()))
        accept();
}
