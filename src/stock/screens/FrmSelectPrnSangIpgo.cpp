/*
 * Asks for a period and a purchase report, then builds that report and opens it in the preview.
 * The constructor gives every radio button its caption's index as id, and btnPrintClick casts the
 * checked id back to PurchaseReports::Choice, so captions and enum values must stay in the same
 * order. The dates are filled on the first showing only, and done closes the shared QrAnalyze
 * query however the dialog ends.
 */
#include "stock/screens/FrmSelectPrnSangIpgo.h"

#include "forms/FormHelpers.h"
#include "forms/OpenLater.h"
#include "forms/ReportOutput.h"
#include "platform/Clock.h"
#include "platform/Prompter.h"
#include "platform/ReportPainter.h"
#include "stock/PurchaseReports.h"
#include "store/Dm.h"
#include "store/StoreError.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFrmSelectPrnSangIpgo::TFrmSelectPrnSangIpgo(QWidget* parent)
    : QDialog(parent), edtFrom(new DateEdit(this)), edtTo(new DateEdit(this)),
      RadioGroup1(new QButtonGroup(this)), btnPrint(new QPushButton(QStringLiteral("출  력"), this)),
      btnCancel(new QPushButton(QStringLiteral("취  소"), this)) {
    setObjectName(QStringLiteral("FrmSelectPrnSangIpgo"));
    setWindowTitle(QStringLiteral("출력 선택"));

    auto* period = new QGroupBox(QStringLiteral("기간 선택"), this);
    period->setObjectName(QStringLiteral("GroupBox1"));
    auto* dates = new QFormLayout(period);
    dates->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    addField(dates, QStringLiteral("시 작"), edtFrom, QStringLiteral("edtFrom"));
    addField(dates, QStringLiteral("종 료"), edtTo, QStringLiteral("edtTo"));
    for (DateEdit* d : {edtFrom, edtTo})
        d->setMaximumWidth(120);

    auto* reports = new QGroupBox(QStringLiteral("레포트 선택"), this);
    reports->setObjectName(QStringLiteral("RadioGroup1"));
    auto* choices = new QVBoxLayout(reports);
    const QStringList captions = PurchaseReports::choiceCaptions();
    for (int i = 0; i < captions.size(); ++i) {
        auto* rb = new QRadioButton(captions.at(i), reports);
        rb->setObjectName(QStringLiteral("rbReport%1").arg(i));
        RadioGroup1->addButton(rb, i);
        choices->addWidget(rb);
        rbReports << rb;
    }
    // first() needs a non-empty list, so choiceCaptions has to deliver at least one caption.
    rbReports.first()->setChecked(true);

    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connectOpener(btnPrint, this, [this] { btnPrintClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnPrint);
    buttons->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 18, 18, 14);
    layout->addWidget(period);
    layout->addWidget(reports);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    FormKeys::install(this);
    setMinimumWidth(320);
}

void TFrmSelectPrnSangIpgo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A dialog gets a show event each time it is shown again; the flag keeps a period the user has
    // entered from being overwritten.
    if (!m_activated) {
        m_activated = true;
        FormActivate();
    }
}

void TFrmSelectPrnSangIpgo::FormActivate() {
    const QDate today = Clock::today();
    const QDate first(today.year(), today.month(), 1);
    edtFrom->setDate(first);
    // Going to the next month's first day and one day back finds the month's end whatever its
    // length: 1 February 2024 gives 1 March, then 29 February.
    edtTo->setDate(first.addMonths(1).addDays(-1));
}

void TFrmSelectPrnSangIpgo::btnPrintClick() {
    // checkedId is -1 when no button is checked; max turns that into 0, the first report.
    const auto choice = PurchaseReports::Choice(std::max(0, RadioGroup1->checkedId()));
    // The supplier ledger skips the date check, though both date texts are still handed to build.
    const bool needsPeriod = choice != PurchaseReports::Choice::SupplierLedger;
    if (needsPeriod && (!edtFrom->isValidDate() || !edtTo->isValidDate())) {
        Prompter::current().warning(QStringLiteral("기간을 바르게 입력하세요."));
        return;
    }
    try {
        QString error;
        const std::optional<ReportDocument> report =
            PurchaseReports::build(choice, edtFrom->text(), edtTo->text(), &error);
        // No report is an expected outcome that brings its own text in error, whereas a failing
        // store arrives as a StoreError below.
        if (!report) {
            Prompter::current().information(error, QString::fromUtf8(PurchaseReports::TempTableErrorTitle));
            return;
        }
        ReportPainter pages(*report);
        ReportOutput::preview(pages, this, report->title());
    } catch (const StoreError& error) {
        Prompter::current().error(error.message());
    }
}

// Accepting, cancelling, Esc and the window's close button all pass through done, so the query is
// closed here once. Dm may be null, hence the test before it is used.
void TFrmSelectPrnSangIpgo::done(int result) {
    if (Dm && Dm->QrAnalyze->Active())
        Dm->QrAnalyze->Close();
    QDialog::done(result);
}
