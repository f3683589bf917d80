/*
 * The sale screen keeps no lines of its own: SaleBasket works on them, the basket grid shows
 * Dm->DbSangpumIntmp, and slots that change a line call recomputeTotal() afterwards. ProductFinder
 * does the searching and comes back into btnInputClick() through a callback. KeypadPanel collects
 * digits until btn_OkClick() writes them to the line as a quantity or FlatSpeedButton1Click() as a
 * unit price. The four payment slots meet in sell(), which hands over date, staff and way of
 * paying and then closes the dialog. Accepting and rejecting both end in done(), where the basket
 * is emptied and the search mode stored.
 */
#include "sales/screens/FrmSangpumOut.h"

#include "forms/FormHelpers.h"
#include "forms/KeypadPanel.h"
#include "forms/Modal.h"
#include "forms/OpenLater.h"
#include "platform/Clock.h"
#include "platform/Prompter.h"
#include "sales/LastBooking.h"
#include "sales/SaleBasket.h"
#include "sales/screens/FrmSangpumOutInput2.h"
#include "sales/screens/SalesForms.h"
#include "stock/screens/StockGrid.h"
#include "store/Dm.h"
#include "store/StoreError.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// The public pointers for the search and keypad widgets are aliases of widgets that m_finder and
// m_keypad create, so those two helpers must be built before the pointers are taken from them.
// Search mode and date are left to FormActivate(), which runs at the first show.
TFrmSangpumOut::TFrmSangpumOut(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmSangpumOut"));
    setWindowTitle(QStringLiteral("상품판매"));
    // LastBooking outlives this dialog. It is cleared before anything can be sold, so that a flag
    // left by an earlier booking is not read as the result of this sale; cancelling leaves it
    // false.
    LastBooking.Posted = false;
    // Lines left over from an interrupted screen are no part of this sale.
    guarded([] { SaleBasket::empty(); });

    // Header: date, staff, customer, total.
    auto* head = new QGridLayout;
    head->setHorizontalSpacing(10);
    head->setVerticalSpacing(8);
    edtDate = addField(head, 0, 0, QStringLiteral("거래일"), new DateEdit(this), QStringLiteral("edtDate"));
    edtDate->setFixedWidth(110);
    cbDamdang = SalesForms::staffChoice(this, QStringLiteral("cbDamdang"));
    addFieldRow(head, 0, 2, QStringLiteral("담당자"), cbDamdang, QStringLiteral("cbDamdang"));
    cbDamdang->setMinimumWidth(120);
    edtName =
        addField(head, 0, 4, QStringLiteral("고객성명"), new QLineEdit(this), QStringLiteral("edtName"));
    edtBonus =
        addField(head, 0, 6, QStringLiteral("적립금"), new AmountEdit(this), QStringLiteral("edtBonus"));
    displayOnly(edtName);
    displayOnly(edtBonus);
    edtName->setMaximumWidth(140);
    edtBonus->setMaximumWidth(120);
    // Name and points are copied once, here, and are not bound to the table, so a later change of
    // the customer record does not show. Without a current customer both boxes are left as they
    // were created.
    if (Dm->DbGomast->Active() && !Dm->DbGomast->IsEmpty()) {
        edtName->setText((*Dm->DbGomast)[QStringLiteral("Name")].AsString());
        edtBonus->setValue((*Dm->DbGomast)[QStringLiteral("BonusJanPay")].AsFloat());
    }
    // Column 8 holds no widget. Giving it the stretch lets it swallow the spare width, which keeps
    // the fields together on the left and pushes the total in column 9 to the right edge.
    head->setColumnStretch(8, 1);

    auto* totalBox = new QWidget(this);
    auto* totalRow = new QHBoxLayout(totalBox);
    totalRow->setContentsMargins(0, 0, 0, 0);
    edtTotal = new AmountEdit(totalBox);
    displayOnly(edtTotal);
    auto* totalLabel = new QLabel(QStringLiteral("매출합계"), totalBox);
    totalLabel->setBuddy(edtTotal);
    nameControl(edtTotal, QStringLiteral("edtTotal"));
    edtTotal->setAccessibleName(QStringLiteral("매출합계"));
    QFont big = edtTotal->font();
    // Scaled from the inherited font rather than set to a fixed size, so the total stays in
    // proportion to the rest: 10 points become 16.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    edtTotal->setFont(big);
    edtTotal->setMinimumWidth(190);
    edtTotal->setStyleSheet(QStringLiteral(
        "QLineEdit { background: #fff8e1; color: #b23c17; border: 1px solid #d9b56a; padding: 2px 8px; }"));
    QFont labelFont = totalLabel->font();
    labelFont.setBold(true);
    totalLabel->setFont(labelFont);
    totalRow->addWidget(totalLabel);
    totalRow->addWidget(edtTotal);
    head->addWidget(totalBox, 0, 9, 1, 1, Qt::AlignRight | Qt::AlignVCenter);

    // Search row.
    m_finder = new ProductFinder(this, QLatin1String(IniKey));
    // The finder knows nothing of the sale; these two callbacks connect it to the basket. Adding
    // goes through btnInputClick(), so a product added by the finder gets the same total update
    // and box clearing as one added with the button.
    m_finder->findBarcode = [](const QString& barcode) { return SaleBasket::findBarcode(barcode); };
    m_finder->addCurrent = [this] { btnInputClick(); };
    edtFind = addField(head, 1, 0, QStringLiteral("상품 찾기"), m_finder->box, QStringLiteral("edtFind"), 3);
    rbBarcode = m_finder->rbBarcode;
    rbName = m_finder->rbName;
    RadioGroup1 = m_finder->group;
    btnInput = dialogButton(QStringLiteral("추  가"), QStringLiteral("btnInput"), this, 80);
    btnAdd = dialogButton(QStringLiteral("미등록 상품"), QStringLiteral("btnAdd"), this, 100);
    auto* findRow = new QHBoxLayout;
    findRow->addWidget(m_finder->modes);
    findRow->addWidget(btnInput);
    findRow->addWidget(btnAdd);
    findRow->addStretch();
    // Under the total as well, so that the window fits a 1024-pixel monitor.
    head->addLayout(findRow, 1, 4, 1, 6);

    // Products and basket.
    DBGrid1 = new QTableView(this);
    StockGrid::setUp(DBGrid1, QStringLiteral("DBGrid1"), Dm->DbSangpum);
    StockGrid::showOnly(DBGrid1,
                        {QStringLiteral("BarCode"), QStringLiteral("SangPumName"), QStringLiteral("OutPay"),
                         QStringLiteral("Jaego"), QStringLiteral("Jukjung")});
    DBGrid2 = new QTableView(this);
    // This is the table whose edit state btnAddClick() and done() check, so a half-entered
    // unlisted product is a pending row of the very table shown here.
    StockGrid::setUp(DBGrid2, QStringLiteral("DBGrid2"), Dm->DbSangpumIntmp);
    StockGrid::showOnly(DBGrid2, {QStringLiteral("SangpumCode"), QStringLiteral("BarCode"),
                                  QStringLiteral("SangpumName"), QStringLiteral("Su"),
                                  QStringLiteral("Danga"), QStringLiteral("SumPay"), QStringLiteral("Bigo")});
    auto* productCaption = new QLabel(QStringLiteral("상품 목록"), this);
    productCaption->setBuddy(DBGrid1);
    auto* basketCaption = new QLabel(QStringLiteral("판매 상품"), this);
    basketCaption->setBuddy(DBGrid2);
    for (QLabel* l : {productCaption, basketCaption})
        l->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; color: #2f4f6f; }"));
    btnDelete = dialogButton(QStringLiteral("삭  제"), QStringLiteral("btnDelete"), this, 80);

    // Keypad: quantities and unit prices, up to nine places (a pet may cost more than a million won).
    m_keypad =
        new KeypadPanel(QStringLiteral("수량 / 단가"),
                        {QStringLiteral("edtKeypad"), QStringLiteral("입력값"), QStringLiteral("btn_%1")},
                        999999999, false, this);
    edtKeypad = m_keypad->box();
    for (int d = 0; d <= 9; ++d)
        btnDigits[d] = m_keypad->digitKey(d);
    // The panel was given the pattern btn_%1 for its key names; the 3 is the one digit that
    // departs from it. The renaming has to come after the panel has created its keys.
    btnDigits[3]->setObjectName(QStringLiteral("Fbtn_3"));
    btn_minus = m_keypad->addKey(QStringLiteral("-"), QStringLiteral("btn_minus"), 4, 1);
    btn_CL = m_keypad->addKey(QStringLiteral("Clear"), QStringLiteral("btn_CL"), 4, 2);
    btn_Ok = m_keypad->addKey(QStringLiteral("수량 입력"), QStringLiteral("btn_Ok"), 5, 0, 2);
    FlatSpeedButton1 = m_keypad->addKey(QStringLiteral("단가"), QStringLiteral("FlatSpeedButton1"), 5, 2);
    for (QPushButton* b : {btn_Ok, FlatSpeedButton1})
        b->setStyleSheet(QStringLiteral("QPushButton { font-weight: bold; }"));

    // Payment.
    btnOk_Cash = SalesForms::payButton(QStringLiteral("현금 결제"), QStringLiteral("btnOk_Cash"),
                                       QStringLiteral("#e3f1e0"), this);
    btnOk_Credit = SalesForms::payButton(QStringLiteral("카드 결제"), QStringLiteral("btnOk_Credit"),
                                         QStringLiteral("#e0ebf7"), this);
    btnOk_Bonus = SalesForms::payButton(QStringLiteral("적립금 결제"), QStringLiteral("btnOk_Bonus"),
                                        QStringLiteral("#f6ecd9"), this);
    btnOK_Misu = SalesForms::payButton(QStringLiteral("외상 판매"), QStringLiteral("btnOK_Misu"),
                                       QStringLiteral("#f7e1e1"), this);
    FlatSpeedButton5 =
        dialogButton(QStringLiteral("   판매 취소   "), QStringLiteral("FlatSpeedButton5"), this);
    FlatSpeedButton5->setMinimumHeight(44);

    connect(btnInput, &QPushButton::clicked, this, &TFrmSangpumOut::btnInputClick);
    connect(btnDelete, &QPushButton::clicked, this, &TFrmSangpumOut::btnDeleteClick);
    connectOpener(btnAdd, this, [this] { btnAddClick(); });
    connect(btn_minus, &QPushButton::clicked, this, &TFrmSangpumOut::btn_minusClick);
    connect(btn_CL, &QPushButton::clicked, this, &TFrmSangpumOut::btn_CLClick);
    connect(btn_Ok, &QPushButton::clicked, this, &TFrmSangpumOut::btn_OkClick);
    connect(FlatSpeedButton1, &QPushButton::clicked, this, &TFrmSangpumOut::FlatSpeedButton1Click);
    connect(btnOk_Cash, &QPushButton::clicked, this, &TFrmSangpumOut::btnOk_CashClick);
    connect(btnOk_Credit, &QPushButton::clicked, this, &TFrmSangpumOut::btnOk_CreditClick);
    connect(btnOk_Bonus, &QPushButton::clicked, this, &TFrmSangpumOut::btnOk_BonusClick);
    connect(btnOK_Misu, &QPushButton::clicked, this, &TFrmSangpumOut::btnOK_MisuClick);
    // Cancelling needs no slot of its own: reject() ends in done(), which drops the basket.
    connect(FlatSpeedButton5, &QPushButton::clicked, this, &QDialog::reject);
    m_finder->watch(DBGrid1);
    // Lets eventFilter() see the Delete key while the basket grid has the focus.
    DBGrid2->installEventFilter(this);

    auto* basketTitle = new QHBoxLayout;
    basketTitle->addWidget(basketCaption);
    basketTitle->addStretch();
    basketTitle->addWidget(btnDelete);
    auto* basketColumn = new QVBoxLayout;
    basketColumn->addLayout(basketTitle);
    basketColumn->addWidget(DBGrid2, 1);
    auto* basketRow = new QHBoxLayout;
    basketRow->addLayout(basketColumn, 1);
    basketRow->addWidget(m_keypad);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    for (QPushButton* b : {btnOk_Cash, btnOk_Credit, btnOk_Bonus, btnOK_Misu})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(FlatSpeedButton5);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(8);
    layout->addLayout(head);
    layout->addWidget(productCaption);
    // The stretch factors 3 and 2 divide spare height: of 500 extra pixels the product list gets
    // about 300 and the basket row 200.
    layout->addWidget(DBGrid1, 3);
    layout->addLayout(basketRow, 2);
    layout->addLayout(buttons);

    FormKeys::install(this);
    FormKeys::keep(edtFind, FormKeys::Enter);
    // Run after the basket was emptied above, so the total does not start with the sum of leftover
    // lines.
    recomputeTotal();
    resize(1080, 720);
}

// Qt sends a show event each time the dialog becomes visible again, not just once. The flag limits
// FormActivate() to the first, otherwise a date the operator had changed would jump back to today.
void TFrmSangpumOut::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_activated) {
        m_activated = true;
        FormActivate();
    }
}

// The focus goes to the product list and not to the search box, because that is where a scanner's
// characters are expected; the finder watches the list for them.
void TFrmSangpumOut::FormActivate() {
    m_finder->restoreMode();
    edtDate->setDate(Clock::today());
    DBGrid1->setFocus();
}

TFrmSangpumOut::SearchMode TFrmSangpumOut::searchMode() const {
    return m_finder->mode();
}

void TFrmSangpumOut::setSearchMode(SearchMode mode) {
    m_finder->setMode(mode);
}

const Keypad& TFrmSangpumOut::keypad() const {
    return m_keypad->keypad();
}

// The sum is always fetched from SaleBasket and never adjusted by differences. If total() throws,
// setValue() is not reached and the box keeps its previous figure.
void TFrmSangpumOut::recomputeTotal() {
    guarded([this] { edtTotal->setValue(SaleBasket::total()); });
}

// Two things can stop this: an error inside guarded(), or addCurrentProduct() returning false
// because nothing was added. In both cases the search box keeps its text, so the operator can
// correct it and try again.
void TFrmSangpumOut::btnInputClick() {
    bool added = false;
    if (!guarded([&] { added = SaleBasket::addCurrentProduct(); }) || !added)
        return;
    recomputeTotal();
    m_finder->clearBox();
}

// Also called from eventFilter() for the Delete key. When no line was removed the total cannot
// have changed and is left alone.
void TFrmSangpumOut::btnDeleteClick() {
    bool removed = false;
    if (guarded([&] { removed = SaleBasket::removeLine(); }) && removed)
        recomputeTotal();
}

// The line is appended first and edited afterwards: TFrmSangpumOutInput2 binds its boxes to the
// current row of the basket table and needs that row in edit state. If appending fails, the dialog
// is not opened.
void TFrmSangpumOut::btnAddClick() {
    if (!guarded([] { SaleBasket::appendUnlisted(); }))
        return;
    // The form lives inside the lambda, so it is destroyed, together with its boxes, before the
    // state of the row is examined below.
    guarded([this] {
        TFrmSangpumOutInput2 form(this);
        showModal(form);
    });
    // Closed without "적  용" (or failed): the line is dropped.
    guarded([] {
        // A posted line has put the table back into Browse, so there is nothing to cancel. Any
        // other state means the appended row is still pending and would otherwise stay open under
        // the next basket action.
        TTable& basket = *Dm->DbSangpumIntmp;
        if (basket.State() != DataSetState::Browse)
            basket.Cancel();
    });
    recomputeTotal();
}

void TFrmSangpumOut::digitClick(int digit) {
    m_keypad->digit(digit);
}

void TFrmSangpumOut::btn_minusClick() {
    m_keypad->minus();
}

void TFrmSangpumOut::btn_CLClick() {
    m_keypad->clear();
}

// Demands both a basket that is not empty and the focus in the basket grid; otherwise it shows the
// message and returns false. The flag starts as true, so a failing isEmpty() counts as an empty
// basket and no quantity or price is written.
bool TFrmSangpumOut::lineChosen() const {
    bool empty = true;
    guarded([&] { empty = SaleBasket::isEmpty(); });
    if (!empty && focusWidget() == DBGrid2)
        return true;
    Prompter::current().information(
        QStringLiteral("상품을 선택하지 않았습니다.\r\r수량을 입력할 상품을 선택하세요."));
    return false;
}

void TFrmSangpumOut::btn_OkClick() {
    if (!lineChosen())
        return;
    // The keypad is limited to 999999999, which is below the 32-bit int maximum of 2147483647, so
    // the cast cannot overflow. The entry is cleared only after success; after an error the typed
    // number remains for another try.
    if (guarded([&] { SaleBasket::setQuantity(int(m_keypad->value())); })) {
        recomputeTotal();
        m_keypad->clear();
    }
}

void TFrmSangpumOut::FlatSpeedButton1Click() {
    if (!lineChosen())
        return;
    // Unlike the quantity, the price is passed on without a cast to int. As there, the keypad is
    // cleared only once the line has taken the value.
    if (guarded([&] { SaleBasket::setPrice(m_keypad->value()); })) {
        recomputeTotal();
        m_keypad->clear();
    }
}

// This and the next three handlers merely forward. The search state lives in m_finder, so a change
// in how typed or scanned text is treated belongs in ProductFinder.
void TFrmSangpumOut::edtFindReturn() {
    m_finder->boxReturn();
}

void TFrmSangpumOut::edtFindChange(const QString& text) {
    m_finder->boxChanged(text);
}

void TFrmSangpumOut::DBGrid1Typed(const QString& text) {
    m_finder->listTyped(text);
}

void TFrmSangpumOut::DBGrid1Enter() {
    m_finder->listEnter();
}

// Three outcomes: an error keeps the screen open, a false result closes it as rejected, and a true
// result closes it as accepted. The date is passed as the text of its box and the staff name
// without surrounding blanks.
void TFrmSangpumOut::sell(PayKind kind) {
    bool sold = false;
    const bool ran =
        guarded([&] { sold = SaleBasket::sell(kind, edtDate->text(), cbDamdang->currentText().trimmed()); });
    if (!ran) {
        // Nothing was written; the basket is as it was and the operator may try again.
        recomputeTotal();
        return;
    }
    if (!sold) {
        // Set before reject(), so that whoever regains control when the dialog closes already
        // finds the flag false.
        LastBooking.Posted = false;
        reject();
        return;
    }
    accept();
}

// accept() and reject() both come through here, which makes it the one place for clean-up. The
// clearing is guarded, so an error in it does not stop the dialog from closing.
void TFrmSangpumOut::done(int result) {
    guarded([] {
        // The state test is there for a row that is still being inserted or edited, which has to
        // go even if the basket counts as empty.
        if (!SaleBasket::isEmpty() || Dm->DbSangpumIntmp->State() != DataSetState::Browse)
            SaleBasket::empty();
    });
    m_finder->storeMode();
    QDialog::done(result);
}

// Returning true consumes Delete, so the grid does not handle the key as well. Everything else
// takes the normal route through QDialog.
bool TFrmSangpumOut::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DBGrid2 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        btnDeleteClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
