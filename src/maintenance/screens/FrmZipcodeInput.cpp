#include "maintenance/screens/FrmZipcodeInput.h"

#include "forms/FieldBinding.h"
#include "forms/FormHelpers.h"
#include "store/DataSet.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmZipcodeInput::TFrmZipcodeInput(TDataSet* table, QWidget* parent)
    : QDialog(parent), btnOk(new QPushButton(QStringLiteral("적용"), this)),
      tbnCancel(new QPushButton(QStringLiteral("취소"), this)) {
    setObjectName(QStringLiteral("FrmZipcodeInput"));
    setWindowTitle(QStringLiteral("우편번호 수정"));
    auto* form = new QFormLayout;
    auto field = [&](const QString& caption, const char* name) {
        auto* edit = addField(form, caption, new QLineEdit(this), QLatin1String(name));
        FieldBinding::bind(edit, table, QLatin1String(name));
        return edit;
    };
    sido = field(QStringLiteral("시 도"), "sido");
    gugun = field(QStringLiteral("시군구"), "gugun");
    dong = field(QStringLiteral("읍면동"), "dong");
    ri = field(QStringLiteral("리"), "ri");
    Bunji = field(QStringLiteral("번지"), "Bunji");
    iland = field(QStringLiteral("도서"), "iland");
    abulk = field(QStringLiteral("대량"), "abulk");
    zipcode = field(QStringLiteral("우편번호"), "zipcode");
    zipcode->setMaxLength(6);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    tbnCancel->setObjectName(QStringLiteral("tbnCancel"));
    btnOk->setAutoDefault(false);
    tbnCancel->setAutoDefault(false);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(tbnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(tbnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    setMinimumWidth(360);
    FormKeys::install(this);
    sido->setFocus();
}
