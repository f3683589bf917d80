#include "stock/screens/FrmBarPrint.h"

#include "forms/FormHelpers.h"
#include "forms/OpenLater.h"
#include "forms/ReportOutput.h"
#include "platform/Prompter.h"
#include "stock/BarcodeLabels.h"
#include "store/StoreError.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TFrmBarPrint::TFrmBarPrint(QWidget* parent)
    : QDialog(parent), edtBlank(new QLineEdit(QStringLiteral("0"), this)),
      ProgressBar1(new QProgressBar(this)), ProgressBar2(new QProgressBar(this)),
      btnPrint(new QPushButton(QStringLiteral("출력"), this)),
      btnCancel(new QPushButton(QStringLiteral("취소"), this)) {
    setObjectName(QStringLiteral("FrmBarPrint"));
    setWindowTitle(QStringLiteral("바코드 인쇄"));
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    addField(form, QStringLiteral("라벨 공란수"), edtBlank, QStringLiteral("edtBlank"));
    edtBlank->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edtBlank->setMaximumWidth(80);
    nameControl(ProgressBar1, QStringLiteral("ProgressBar1"));
    nameControl(ProgressBar2, QStringLiteral("ProgressBar2"));
    for (QProgressBar* bar : {ProgressBar1, ProgressBar2}) {
        bar->setRange(0, 1);
        bar->setValue(0);
    }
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
    layout->addLayout(form);
    layout->addWidget(ProgressBar1);
    layout->addWidget(ProgressBar2);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    FormKeys::install(this);
    setMinimumWidth(340);
}

void TFrmBarPrint::btnPrintClick() {
    bool whole = false;
    const int blanks = edtBlank->text().trimmed().toInt(&whole);
    if (!whole || blanks < 0 || blanks > MaxBlanks) {
        Prompter::current().warning(
            QStringLiteral("라벨 공란수는 0부터 %1까지의 숫자로 입력하세요.").arg(MaxBlanks));
        edtBlank->setFocus();
        edtBlank->selectAll();
        return;
    }
    int positions = 0;
    try {
        positions = BarcodeLabels::fillSheet(blanks, [this](int line, int lines, int copy, int copies) {
            ProgressBar1->setRange(0, lines);
            ProgressBar1->setValue(line);
            ProgressBar2->setRange(0, copies);
            ProgressBar2->setValue(copy);
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        if (positions == 0) {
            Prompter::current().information(QStringLiteral("인쇄할 상품이 없습니다."));
        } else {
            const LabelSheet sheet = BarcodeLabels::sheet();
            ReportOutput::preview(sheet, this, windowTitle());
        }
    } catch (const StoreError& error) {
        Prompter::current().error(error.message());
        return;
    }
    accept();
}
