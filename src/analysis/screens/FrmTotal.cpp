/*
 * Shows a sum and an average that the caller has already worked out; nothing is calculated here.
 * Both pass through amountText(), which turns them into the text of two read-only boxes.
 */
#include "analysis/screens/FrmTotal.h"

#include "forms/FormHelpers.h"
#include "store/NumberFormat.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmTotal::TFrmTotal(const QString& caption, double sum, double average, QWidget* parent)
    : QDialog(parent), edtSum(new QLineEdit(this)), edtAverage(new QLineEdit(this)) {
    setObjectName(QStringLiteral("FrmTotal"));
    setWindowTitle(QStringLiteral("합계 평균 (") + caption + QLatin1Char(')'));
    auto* form = new QFormLayout;
    addField(form, QStringLiteral("합계"), edtSum, QStringLiteral("edtSum"));
    addField(form, QStringLiteral("평균"), edtAverage, QStringLiteral("edtAverage"));
    for (QLineEdit* box : {edtSum, edtAverage}) {
        // Read-only rather than disabled, so the figures can still be selected and copied.
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignRight);
    }
    edtSum->setText(amountText(sum, sum));
    // The sum goes along with the average because a zero sum decides the text of both: 500 and
    // -500 give "0" twice.
    edtAverage->setText(amountText(average, sum));
    auto* close = new QPushButton(QStringLiteral("닫기"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(340);
}

QString TFrmTotal::amountText(double value, double sum) {
    if (sum == 0)
        return QStringLiteral("0");
    const QString text = NumberFormat::format(value, QStringLiteral("###,###"));
    // An empty result from the format is replaced, so a box is not left blank.
    return text.isEmpty() ? QStringLiteral("0") : text;
}
