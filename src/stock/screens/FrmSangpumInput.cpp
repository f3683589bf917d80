/*
 * Builds the form for one product row and posts it through ItemCatalogue. Besides the plain entry
 * boxes it watches the barcode box: when the focus leaves it for another control, eventFilter
 * schedules edtBarCodeExit, which offers a generated barcode if the box is empty. The generated
 * values are written to the table's fields, so the row must be in edit or append state by then.
 * The adding flag only picks the title.
 */
#include "stock/screens/FrmSangpumInput.h"

#include "forms/AmountEdit.h"
#include "forms/OpenLater.h"
#include "platform/Prompter.h"
#include "stock/ItemCatalogue.h"
#include "store/Table.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>

TFrmSangpumInput::TFrmSangpumInput(bool adding, QWidget* parent)
    : CatalogueInputForm(ItemCatalogue::table(ItemCatalogue::Kind::Sangpum), parent) {
    setObjectName(QStringLiteral("FrmSangpumInput"));
    setWindowTitle(adding ? QStringLiteral("상품등록") : QStringLiteral("상품수정"));
    edtSangpumCode =
        addCode(QStringLiteral("상품코드"), QStringLiteral("SangpumCode"), QStringLiteral("edtSangpumCode"));
    edtSangPumName =
        addText(QStringLiteral("상품명"), QStringLiteral("SangPumName"), QStringLiteral("edtSangPumName"));
    edtBarCode = addText(QStringLiteral("바코드"), QStringLiteral("BarCode"), QStringLiteral("edtBarCode"));
    edtLastInPay =
        addAmount(QStringLiteral("입고가"), QStringLiteral("LastInPay"), QStringLiteral("edtLastInPay"));
    edtOutPay =
        addAmount(QStringLiteral("판매기준가"), QStringLiteral("OutPay"), QStringLiteral("edtOutPay"));
    edtJaego = addAmount(QStringLiteral("현재재고"), QStringLiteral("Jaego"), QStringLiteral("edtJaego"));
    edtJaego->setNegativeAllowed(true); // sales do not wait for the stock, which may be below zero
    edtJukjung =
        addAmount(QStringLiteral("적정재고"), QStringLiteral("Jukjung"), QStringLiteral("edtJukjung"));
    // The choices are the texts True and False, while edtBarCodeExit sets the same field as a
    // boolean.
    cbPrnstatus = addChoice(QStringLiteral("바코드인쇄"), QStringLiteral("prnstatus"),
                            {QStringLiteral("True"), QStringLiteral("False")}, QStringLiteral("cbPrnstatus"));
    addButtons(QStringLiteral("적용"), QStringLiteral("취소"));
    edtBarCode->setMaxLength(15);
    // The focus loss is seen through a filter on the box, so the box can remain a plain QLineEdit.
    edtBarCode->installEventFilter(this);
    edtSangPumName->setMinimumWidth(260);
}

void TFrmSangpumInput::post() {
    ItemCatalogue::post(ItemCatalogue::Kind::Sangpum);
}

bool TFrmSangpumInput::eventFilter(QObject* watched, QEvent* event) {
    // A focus change caused by closing the dialog must not raise the question, hence the isClosing
    // test.
    if (watched == edtBarCode && event->type() == QEvent::FocusOut && !isClosing()) {
        // Only a move to another control of the dialog counts, not a message box or menu taking the focus.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // The question comes once the focus has moved, so the move is answered first.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            openLater(edtBarCode, this, [this] {
                // Tested again because the call runs later: the dialog may have been closed or
                // hidden since the focus moved.
                if (isVisible() && !isClosing())
                    edtBarCodeExit();
            });
    }
    // The event is passed on in any case, as the box needs its own focus-out handling.
    return CatalogueInputForm::eventFilter(watched, event);
}

void TFrmSangpumInput::edtBarCodeExit() {
    if (!edtBarCode->text().isEmpty() || !m_table)
        return;
    // Fields can only be written while the row is being edited, so the user is not asked when the
    // answer could not be stored.
    if (!m_table->isEditing())
        return;
    if (!Prompter::current().confirm(QStringLiteral("바코드를 자동으로 생성할까요?")))
        return;
    // The barcode is derived from the code in the row, not from the text in the code box, so the
    // row must already carry its product code.
    const int code = m_table->FieldByName(QStringLiteral("SangpumCode")).AsInteger();
    m_table->FieldByName(QStringLiteral("BarCode")).SetAsString(ItemCatalogue::productBarcode(code));
    // Accepting the generated barcode also marks the product for barcode printing.
    m_table->FieldByName(QStringLiteral("prnstatus")).SetAsBoolean(true);
}
