/*
 * Lays out the entry form for one supplier on the shared company table and, when the base asks for
 * the save, hands over to SupplierAccounts::postSupplier. The adding flag picks the window title
 * and nothing else, so the opener has to put the table into append or edit state first, as
 * TFrmSangpumIO::runSupplierDialog does. That opener also drops the row if the form closes while
 * the table is still editing.
 */
#include "stock/screens/FrmCompany.h"

#include "forms/AmountEdit.h"
#include "stock/SupplierAccounts.h"
#include "store/Dm.h"

#include <QLineEdit>

// Without a data module the base gets a null table here instead of Dm being dereferenced.
TFrmCompany::TFrmCompany(bool adding, QWidget* parent)
    : CatalogueInputForm(Dm ? Dm->DbCompany : nullptr, parent) {
    setObjectName(QStringLiteral("FrmCompany"));
    setWindowTitle(adding ? QStringLiteral("거래처 등록") : QStringLiteral("거래처 수정"));
    edtCode = addCode(QStringLiteral("코   드"), QStringLiteral("Code"), QStringLiteral("edtCode"));
    edtSangho = addText(QStringLiteral("상호"), QStringLiteral("Sangho"), QStringLiteral("edtSangho"));
    edtSaNo = addText(QStringLiteral("사업자번호"), QStringLiteral("SaNo"), QStringLiteral("edtSaNo"));
    edtName = addText(QStringLiteral("대 표"), QStringLiteral("Name"), QStringLiteral("edtName"));
    edtTel = addText(QStringLiteral("전화 번호"), QStringLiteral("Tel"), QStringLiteral("edtTel"));
    edtFax = addText(QStringLiteral("팩 스"), QStringLiteral("Fax"), QStringLiteral("edtFax"));
    edtDamdang = addText(QStringLiteral("담 당 자"), QStringLiteral("Damdang"), QStringLiteral("edtDamdang"));
    edtHandPhone =
        addText(QStringLiteral("휴대폰"), QStringLiteral("HandPhone"), QStringLiteral("edtHandPhone"));
    edtInPay = addAmount(QStringLiteral("매입금액"), QStringLiteral("InPay"), QStringLiteral("edtInPay"));
    edtBanPay = addAmount(QStringLiteral("반품액"), QStringLiteral("BanPay"), QStringLiteral("edtBanPay"));
    edtJanPay = addAmount(QStringLiteral("결제잔액"), QStringLiteral("JanPay"), QStringLiteral("edtJanPay"));
    edtJanPay->setNegativeAllowed(true); // paid ahead of the purchases
    edtOutPay = addAmount(QStringLiteral("결제금액"), QStringLiteral("OutPay"), QStringLiteral("edtOutPay"));
    addButtons(QStringLiteral("적용"), QStringLiteral("취소"));
    edtSangho->setMinimumWidth(260);
}

void TFrmCompany::post() {
    SupplierAccounts::postSupplier();
}
