/*
 * Turns a choice of printout and a period into a preview. The checked radio button's id becomes
 * the CashBookReports::Choice, build reads the data into a ReportDocument, and ReportPainter hands
 * its pages to the preview. The dialog stays open afterwards, so several printouts can be made in
 * turn.
 */
#include "cashbook/screens/FrmAccountPrint.h"

#include "cashbook/CashBookReports.h"
#include "forms/FormHelpers.h"
#include "forms/OpenLater.h"
#include "forms/ReportOutput.h"
#include "platform/Prompter.h"
#include "platform/ReportPainter.h"
#include "store/StoreError.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFrmAccountPrint::TFrmAccountPrint(const QString& from, const QString& to, QWidget* parent)
    : QDialog(parent), RadioButton1(new QRadioButton(QStringLiteral("현금 출납부"))),
      RadioButton2(new QRadioButton(QStringLiteral("계정별 합계"))),
      RadioButton3(new QRadioButton(QStringLiteral("계정별 원장"))), Date1(new DateEdit(this)),
      Date2(new DateEdit(this)), SpeedButton1(new QPushButton(QStringLiteral("인쇄"), this)),
      SpeedButton2(new QPushButton(QStringLiteral("닫기"), this)), m_choice(new QButtonGroup(this)) {
    setObjectName(QStringLiteral("FrmAccountPrint"));
    setWindowTitle(QStringLiteral("인쇄"));

    auto* reports = new QGroupBox(QStringLiteral("[출력물 선택]"), this);
    auto* choices = new QVBoxLayout(reports);
    int id = 0;
    for (QRadioButton* rb : {RadioButton1, RadioButton2, RadioButton3}) {
        // The buttons were created without a parent and join the group box here.
        rb->setParent(reports);
        rb->setObjectName(QStringLiteral("RadioButton%1").arg(id + 1));
        // The ids run 0, 1, 2 in the order of CashBookReports::Choice and are cast to it later, so
        // the buttons and the enum must keep the same order.
        m_choice->addButton(rb, id++);
        choices->addWidget(rb);
    }
    RadioButton1->setChecked(true);

    auto* period = new QGroupBox(QStringLiteral("[기간 설정]"), this);
    auto* dates = new QFormLayout(period);
    addField(dates, QStringLiteral("에서"), Date1, QStringLiteral("Date1"));
    addField(dates, QStringLiteral("까지"), Date2, QStringLiteral("Date2"));
    Date1->setText(from);
    Date2->setText(to);

    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    connectOpener(SpeedButton1, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SpeedButton1);
    buttons->addWidget(SpeedButton2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(reports);
    layout->addWidget(period);
    layout->addLayout(buttons);
    FormKeys::install(this);
    setMinimumWidth(280);
}

void TFrmAccountPrint::SpeedButton1Click() {
    // Both texts must have ten characters and no blank: "2024-01-05" passes, "2024-01- 5" does
    // not.
    if (Date1->text().size() != 10 || Date2->text().size() != 10 || Date1->text().contains(u' ') ||
        Date2->text().contains(u' ')) {
        Prompter::current().warning(QStringLiteral("기간을 설정하세요..."));
        return;
    }
    try {
        // checkedId gives -1 when no button is checked; max turns that into 0, the cash book.
        // Building and previewing share the try, so a store error from either is shown as a
        // message.
        const ReportDocument report = CashBookReports::build(
            CashBookReports::Choice(std::max(0, m_choice->checkedId())), Date1->text(), Date2->text());
        ReportPainter pages(report);
        ReportOutput::preview(pages, this, report.title());
    } catch (const StoreError& error) {
        Prompter::current().error(error.message());
    }
}
