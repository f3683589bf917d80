/*
 * Edits one pending row of the basket table through bound boxes, without creating or choosing that
 * row itself. The caller must have put Dm->DbSangpumIntmp into edit state before the dialog opens.
 * Leaving the price or quantity box reaches eventFilter(), which refreshes the amount;
 * btnApplyClick() posts the row, and done() cancels it on every other way out.
 */
#include "sales/screens/FrmSangpumOutInput2.h"

#include "forms/BoxBinding.h"
#include "forms/FieldBinding.h"
#include "forms/FormHelpers.h"
#include "sales/screens/SalesForms.h"
#include "store/Dm.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
TTable& line() {
    return *Dm->DbSangpumIntmp;
}

bool editing() {
    return line().isEditing();
}
} // namespace

TFrmSangpumOutInput2::TFrmSangpumOutInput2(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmSangpumOutInput2"));
    setWindowTitle(QStringLiteral("상품판매"));
    auto* form = new QFormLayout;
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(8);
    SangpumName =
        addField(form, QStringLiteral("상  품  명"), new QLineEdit(this), QStringLiteral("SangpumName"));
    Danga = addField(form, QStringLiteral("판매단가"), new AmountEdit(this), QStringLiteral("Danga"));
    Su = addField(form, QStringLiteral("판매수량"), new AmountEdit(this), QStringLiteral("Su"));
    SumPay = addField(form, QStringLiteral("합계금액"), new AmountEdit(this), QStringLiteral("SumPay"));
    Bigo = addField(form, QStringLiteral("비     고"), new QLineEdit(this), QStringLiteral("Bigo"));
    FieldBinding::bind(SangpumName, &line(), QStringLiteral("SangpumName"));
    FieldBinding::bind(Bigo, &line(), QStringLiteral("Bigo"));
    // The object name doubles as the field name here, so renaming one of these boxes would bind it
    // to a different column.
    for (AmountEdit* e : {Danga, Su, SumPay})
        BoxBinding::bind(e, &line(), e->objectName());
    // SumPay is not watched: an amount typed there by hand stands until the price or quantity box
    // is left again.
    for (AmountEdit* e : {Danga, Su})
        e->installEventFilter(this);
    // A negative quantity takes the product back.
    for (AmountEdit* e : {Su, SumPay})
        e->setNegativeAllowed(true);
    SangpumName->setMinimumWidth(260);

    const DialogButtons closing = dialogButtons(this, QStringLiteral("적  용"), QStringLiteral("btnApply"),
                                                QStringLiteral("취  소"), QStringLiteral("btnCancel"));
    btnApply = closing.action;
    btnCancel = closing.close;
    connect(btnApply, &QPushButton::clicked, this, &TFrmSangpumOutInput2::btnApplyClick);
    QHBoxLayout* buttons = closing.row;
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    FormKeys::install(this);
    SangpumName->setFocus();
}

void TFrmSangpumOutInput2::DangaExit() {
    if (editing() && !Danga->text().trimmed().isEmpty())
        SumPay->setValue(Danga->value());
}

// A blank price or quantity leaves the amount untouched instead of making it zero. A price of
// 12000 with a quantity of -2 gives -24000, which is why SumPay accepts negative values too.
void TFrmSangpumOutInput2::SuExit() {
    if (editing() && !Danga->text().trimmed().isEmpty() && !Su->text().trimmed().isEmpty())
        SumPay->setValue(Danga->value() * Su->value());
}

// If Post() fails the dialog stays open, so the entries can be corrected and applied again.
void TFrmSangpumOutInput2::btnApplyClick() {
    if (guarded([] { line().Post(); }))
        accept();
}

// The event is only observed and still passed on, so the boxes do their own work on losing the
// focus.
bool TFrmSangpumOutInput2::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        if (watched == Danga)
            DangaExit();
        else if (watched == Su)
            SuExit();
    }
    return QDialog::eventFilter(watched, event);
}

// After a successful apply the row is already posted, so only a dialog that was not accepted
// cancels. The editing() test avoids cancelling a table that has no pending row.
void TFrmSangpumOutInput2::done(int result) {
    if (result != Accepted && editing())
        guarded([] { line().Cancel(); });
    QDialog::done(result);
}
