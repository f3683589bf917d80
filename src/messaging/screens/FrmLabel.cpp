#include "messaging/screens/FrmLabel.h"

#include "forms/FormHelpers.h"
#include "forms/Modal.h"
#include "forms/OpenLater.h"
#include "forms/ReportOutput.h"
#include "messaging/LabelPrint.h"
#include "platform/Prompter.h"
#include "store/DatabaseSetup.h"
#include "store/Dm.h"
#include "store/StoreError.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmlabel::TFrmlabel(TDataSet* customers, QWidget* parent)
    : QDialog(parent),
      m_customers(customers ? customers : (TDm::instance() ? TDm::instance()->QrAnalyze : nullptr)) {
    setObjectName(QStringLiteral("TFrmlabel"));
    setWindowTitle(QStringLiteral("라벨 인쇄"));
    auto* form = new QFormLayout;
    const QStringList captions = LabelPrint::Sizes::captions();
    const QStringList names = {QStringLiteral("edtTop"), QStringLiteral("edtBottom"),
                               QStringLiteral("edtLeft"), QStringLiteral("edtRight"),
                               QStringLiteral("edtHeight")};
    QLineEdit** fields[] = {&edtTop, &edtBottom, &edtLeft, &edtRight, &edtHeight};
    const LabelPrint::Sizes sizes = LabelPrint::Sizes::load(DatabaseSetup::iniPath());
    for (int i = 0; i < 5; ++i) {
        *fields[i] = addField(form, captions.at(i), new QLineEdit(this), names.at(i));
        (*fields[i])->setText(sizes.texts[size_t(i)]);
    }
    chkNumber = new QCheckBox(QStringLiteral("번호출력함"), this);
    chkNumber->setObjectName(QStringLiteral("chkNumber"));
    form->addRow(QString(), chkNumber);
    auto* buttons = new QHBoxLayout;
    btnDefault = new QPushButton(QStringLiteral("기본값"), this);
    btnDefault->setObjectName(QStringLiteral("btnDefault"));
    btnPrint = new QPushButton(QStringLiteral("인쇄"), this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnClose = new QPushButton(QStringLiteral("닫기"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    for (QPushButton* b : {btnDefault, btnPrint, btnClose}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    FormKeys::install(this);
    connect(btnDefault, &QPushButton::clicked, this, &TFrmlabel::btnDefaultClick);
    connectOpener(btnPrint, this, [this] { btnPrintClick(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

int TFrmlabel::open(QWidget* owner) {
    TFrmlabel window(nullptr, owner);
    return showModal(window);
}

QList<QLineEdit*> TFrmlabel::sizeFields() const {
    return {edtTop, edtBottom, edtLeft, edtRight, edtHeight};
}

void TFrmlabel::btnDefaultClick() {
    const LabelPrint::Sizes d = LabelPrint::Sizes::defaults();
    for (int i = 0; i < 5; ++i)
        sizeFields().at(i)->setText(d.texts[size_t(i)]);
}

void TFrmlabel::btnPrintClick() {
    LabelPrint::Sizes sizes;
    for (int i = 0; i < 5; ++i)
        sizes.texts[size_t(i)] = sizeFields().at(i)->text().trimmed();
    if (const int bad = sizes.firstInvalid(); bad >= 0) {
        Prompter::current().information(
            QString::fromUtf8(LabelPrint::BadSize).arg(LabelPrint::Sizes::captions().at(bad)));
        sizeFields().at(bad)->setFocus();
        sizeFields().at(bad)->selectAll();
        return;
    }
    sizes.save(DatabaseSetup::iniPath());
    TDm* dm = TDm::instance();
    if (!dm || !m_customers)
        return;
    try {
        const LabelPrint::Filled filled = LabelPrint::fill(*m_customers, *dm->DbLabel);
        if (filled.withoutAddressKind > 0)
            Prompter::current().information(
                QString::fromUtf8(LabelPrint::Skipped).arg(filled.withoutAddressKind));
        const LabelSheet sheet = LabelPrint::sheet(*dm->DbLabel, sizes, chkNumber->isChecked());
        ReportOutput::preview(sheet, this, QStringLiteral("우편라벨"));
    } catch (const StoreError& e) {
        Prompter::current().error(e.message());
        return;
    }
    accept();
}
