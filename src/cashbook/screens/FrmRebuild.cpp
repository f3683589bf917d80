/*
 * Runs the deletion of a period from a small dialog. The delete button leads through the date
 * check, the question and CashBook::deletePeriod(); bad dates, a "no" or a StoreError leave the
 * dialog open with the dates as entered. Only success fills the gauge and closes the dialog as
 * accepted.
 */
#include "cashbook/screens/FrmRebuild.h"

#include "cashbook/CashBook.h"
#include "forms/FormHelpers.h"
#include "forms/OpenLater.h"
#include "platform/Clock.h"
#include "platform/Prompter.h"
#include "store/StoreError.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TFrmRebuild::TFrmRebuild(QWidget* parent)
    : QDialog(parent), DateEdit1(new DateEdit(this)), DateEdit2(new DateEdit(this)),
      Gauge1(new QProgressBar(this)), btndelete(new QPushButton(QStringLiteral("삭제"), this)),
      suiButton2(new QPushButton(QStringLiteral("취소"), this)) {
    setObjectName(QStringLiteral("FrmRebuild"));
    setWindowTitle(QStringLiteral("기간 자료 삭제"));
    auto* period = new QGroupBox(QStringLiteral("기간선택"), this);
    auto* dates = new QFormLayout(period);
    addField(dates, QStringLiteral("에서"), DateEdit1, QStringLiteral("DateEdit1"));
    addField(dates, QStringLiteral("까지"), DateEdit2, QStringLiteral("DateEdit2"));
    DateEdit1->setDate(Clock::today());
    DateEdit2->setDate(Clock::today());
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setAccessibleName(QStringLiteral("삭제 진행"));
    // The gauge has a single step: empty until the deletion is done, then full. A range of 0 to 0
    // would make Qt show a busy indicator instead.
    Gauge1->setRange(0, 1);
    Gauge1->setValue(0);

    btndelete->setObjectName(QStringLiteral("btndelete"));
    suiButton2->setObjectName(QStringLiteral("suiButton2"));
    connectOpener(btndelete, this, [this] { btndeleteClick(); });
    connect(suiButton2, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btndelete);
    buttons->addWidget(suiButton2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(period);
    layout->addWidget(Gauge1);
    layout->addLayout(buttons);
    FormKeys::install(this);
    setMinimumWidth(300);
}

void TFrmRebuild::btndeleteClick() {
    // The ends are compared as texts, which relies on DateEdit writing year, month and day in that
    // order at a fixed width. Validity is tested first, so an incomplete date never decides the
    // order. The same day at both ends passes and means a period of one day.
    if (!DateEdit1->isValidDate() || !DateEdit2->isValidDate() || DateEdit1->text() > DateEdit2->text()) {
        Prompter::current().warning(QStringLiteral("기간을 바르게 입력하세요."));
        return;
    }
    if (!Prompter::current().confirm(QStringLiteral("선택한 기간의 자료를 삭제합니다.?\r\r삭제 할까요?.")))
        return;
    try {
        CashBook::deletePeriod(DateEdit1->text(), DateEdit2->text());
    } catch (const StoreError& error) {
        Prompter::current().error(error.message());
        return;
    }
    Gauge1->setValue(1);
    accept();
}
