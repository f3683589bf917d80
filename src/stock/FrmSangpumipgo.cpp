/*
 * Runs the purchase dialog: a product is found by name or barcode in the upper grid, copied into a
 * basket shown in the lower one, given a quantity from the keypad, and the basket is then booked
 * as a purchase or a return. PurchaseBasket and ItemCatalogue work on shared tables whose current
 * rows the two grids show, so moving a row decides what the next button acts on. Adding, removing
 * or re-counting a line ends in recomputeTotal. Accepting and cancelling both pass through done(),
 * which empties the basket and stores the search mode for the next opening.
 */
#include "FrmSangpumipgo.h"

#include "store/BoxBinding.h"
#include "FrmBarPrint.h"
#include "ItemCatalogue.h"
#include "PurchaseBasket.h"
#include "StockGrid.h"
#include "platform/Clock.h"
#include "platform/FormHelpers.h"
#include "platform/IniFile.h"
#include "platform/Modal.h"
#include "platform/Prompter.h"
#include "store/DatabaseSetup.h"
#include "store/Dm.h"
#include "store/StoreError.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Upper limit for one line's quantity, applied twice: digitClick refuses a digit that would pass
// it, and btnQuantityClick caps a number that got into the box another way.
constexpr int MaxQuantity = 999999;

QPushButton* keypadButton(const QString& caption, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // The keypad works on the basket line the grid stands on, so it never takes the focus from it.
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    b->setMinimumSize(48, 34);
    return b;
}
} // namespace

// The basket is emptied before its grid is attached and before recomputeTotal runs at the end, so
// the screen starts without lines and with a matching total. Date, stored search mode and focus
// wait for FormActivate.
TFrmSangpumipgo::TFrmSangpumipgo(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmSangpumipgo"));
    setWindowTitle(QStringLiteral("상품입고"));
    // Lines left over from an interrupted screen are no part of this purchase.
    PurchaseBasket::empty();

    auto* head = new QGridLayout;
    head->setHorizontalSpacing(10);
    edtDate = addField(head, 0, 0, QStringLiteral("거래일"), new DateEdit(this), QStringLiteral("edtDate"));
    edtDate->setMaximumWidth(110);
    edtCompany =
        addField(head, 0, 2, QStringLiteral("입고처"), new QLineEdit(this), QStringLiteral("edtCompany"));
    edtCompany->setReadOnly(true);
    edtCompany->setFocusPolicy(Qt::ClickFocus);
    // The name is read once, while the booking takes the supplier from the company table's current
    // row at that moment. That row must stay put while the dialog is open, or the name shown and
    // the supplier booked would differ.
    edtCompany->setText(Dm->DbCompany->FieldByName(QStringLiteral("Sangho")).AsString());
    edtTotal =
        addField(head, 0, 4, QStringLiteral("합계금액"), new AmountEdit(this), QStringLiteral("edtTotal"));
    edtTotal->setReadOnly(true);
    edtTotal->setFocusPolicy(Qt::ClickFocus);
    edtTotal->setMinimumWidth(130);
    head->setColumnStretch(3, 1);

    edtFind =
        addField(head, 1, 0, QStringLiteral("상품 찾기"), new QLineEdit(this), QStringLiteral("edtFind"), 3);
    auto* modes = new QGroupBox(QStringLiteral("검색 조건"), this);
    modes->setObjectName(QStringLiteral("RadioGroup1"));
    rbBarcode = new QRadioButton(QStringLiteral("바코드 사용"), modes);
    rbBarcode->setObjectName(QStringLiteral("rbBarcode"));
    rbName = new QRadioButton(QStringLiteral("상품명 사용"), modes);
    rbName->setObjectName(QStringLiteral("rbName"));
    // The button ids are the SearchMode values, and the group is exclusive, so checking one button
    // clears the other and searchMode() needs to test rbBarcode alone.
    RadioGroup1 = new QButtonGroup(this);
    RadioGroup1->addButton(rbBarcode, ByBarcode);
    RadioGroup1->addButton(rbName, ByName);
    rbName->setChecked(true);
    auto* modeRow = new QHBoxLayout(modes);
    modeRow->setContentsMargins(8, 2, 8, 2);
    modeRow->addWidget(rbBarcode);
    modeRow->addWidget(rbName);
    btnAdd = new QPushButton(QStringLiteral("추가"), this);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnRemove = new QPushButton(QStringLiteral("삭제"), this);
    btnRemove->setObjectName(QStringLiteral("btnRemove"));
    auto* findRow = new QHBoxLayout;
    findRow->addWidget(modes);
    findRow->addStretch();
    findRow->addWidget(btnAdd);
    findRow->addWidget(btnRemove);
    head->addLayout(findRow, 1, 4, 1, 2);

    DBGrid1 = new QTableView(this);
    StockGrid::setUp(DBGrid1, QStringLiteral("DBGrid1"), Dm->DbSangpum, QStringLiteral("SangPumName"));
    StockGrid::showOnly(DBGrid1,
                        {QStringLiteral("BarCode"), QStringLiteral("SangPumName"), QStringLiteral("OutPay"),
                         QStringLiteral("LastInPay"), QStringLiteral("Jaego"), QStringLiteral("Jukjung"),
                         QStringLiteral("prnstatus")});
    DBGrid2 = new QTableView(this);
    StockGrid::setUp(DBGrid2, QStringLiteral("DBGrid2"), Dm->DbSangpumIntmp, QStringLiteral("SangpumName"));
    auto* basketCaption = new QLabel(QStringLiteral("입고 상품"), this);
    basketCaption->setBuddy(DBGrid2);

    auto* keypad = new QGroupBox(QStringLiteral("수량"), this);
    keypad->setObjectName(QStringLiteral("GroupBox2"));
    auto* keys = new QGridLayout(keypad);
    keys->setSpacing(4);
    edtSu = new AmountEdit(keypad);
    nameControl(edtSu, QStringLiteral("edtSu"));
    edtSu->setAccessibleName(QStringLiteral("수량"));
    keys->addWidget(edtSu, 0, 0, 1, 3);
    for (int d = 0; d <= 9; ++d) {
        btnDigits[d] = keypadButton(QString::number(d), QStringLiteral("btn%1").arg(d), keypad);
        connect(btnDigits[d], &QPushButton::clicked, this, [this, d] { digitClick(d); });
        // Digits 1 to 9 stand with 7-8-9 on top: 7 gives row 1 + (9 - 7) / 3 = 1 and column (7 -
        // 1) % 3 = 0, while 1 gives row 3, column 0. Zero does not fit the formula and goes into
        // row 4 by hand.
        if (d > 0)
            keys->addWidget(btnDigits[d], 1 + (9 - d) / 3, (d - 1) % 3);
    }
    keys->addWidget(btnDigits[0], 4, 0);
    btnClear = keypadButton(QStringLiteral("Clear"), QStringLiteral("btnClear"), keypad);
    keys->addWidget(btnClear, 4, 1, 1, 2);
    btnQuantity = keypadButton(QStringLiteral("수량 입력"), QStringLiteral("btnQuantity"), keypad);
    keys->addWidget(btnQuantity, 5, 0, 1, 3);
    keys->setRowStretch(6, 1);

    btnBarPrint = new QPushButton(QStringLiteral(" 바코드 인쇄"), this);
    btnBarPrint->setObjectName(QStringLiteral("btnBarPrint"));
    btnPurchase = new QPushButton(QStringLiteral("상품 입고 처리"), this);
    btnPurchase->setObjectName(QStringLiteral("btnPurchase"));
    btnReturn = new QPushButton(QStringLiteral("상품 반품 처리"), this);
    btnReturn->setObjectName(QStringLiteral("btnReturn"));
    btnCancel = new QPushButton(QStringLiteral("입 고  취 소"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    for (QPushButton* b : {btnAdd, btnRemove, btnBarPrint, btnPurchase, btnReturn, btnCancel}) {
        // In a QDialog, Enter presses an auto-default button. Here Enter belongs to the search box
        // and the product grid, so that is switched off.
        b->setAutoDefault(false);
        b->setMinimumWidth(b == btnAdd || b == btnRemove ? 70 : 116);
        // Reachable by Tab but not focused by a click, so using the mouse on a button leaves the
        // focus on the grid or box the user was working in.
        b->setFocusPolicy(Qt::TabFocus);
    }

    connect(btnAdd, &QPushButton::clicked, this, &TFrmSangpumipgo::btnAddClick);
    connect(btnRemove, &QPushButton::clicked, this, &TFrmSangpumipgo::btnRemoveClick);
    connect(btnClear, &QPushButton::clicked, this, &TFrmSangpumipgo::btnClearClick);
    connect(btnQuantity, &QPushButton::clicked, this, &TFrmSangpumipgo::btnQuantityClick);
    connect(btnBarPrint, &QPushButton::clicked, this, &TFrmSangpumipgo::btnBarPrintClick);
    connect(btnPurchase, &QPushButton::clicked, this, &TFrmSangpumipgo::btnPurchaseClick);
    connect(btnReturn, &QPushButton::clicked, this, &TFrmSangpumipgo::btnReturnClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(edtFind, &QLineEdit::textChanged, this, &TFrmSangpumipgo::edtFindChange);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TFrmSangpumipgo::btnAddClick);
    // The casts give the list one element type; the three widget classes differ, so the loop could
    // not deduce one. The filter sits on these widgets because eventFilter handles Enter, typed
    // text and Delete differently for each.
    for (QWidget* w :
         {static_cast<QWidget*>(edtFind), static_cast<QWidget*>(DBGrid1), static_cast<QWidget*>(DBGrid2)})
        w->installEventFilter(this);

    auto* basketRow = new QHBoxLayout;
    auto* basketColumn = new QVBoxLayout;
    basketColumn->addWidget(basketCaption);
    basketColumn->addWidget(DBGrid2, 1);
    basketRow->addLayout(basketColumn, 1);
    basketRow->addWidget(keypad);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnBarPrint);
    buttons->addStretch();
    buttons->addWidget(btnPurchase);
    buttons->addWidget(btnReturn);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(DBGrid1, 3);
    layout->addLayout(basketRow, 2);
    layout->addLayout(buttons);

    FormKeys::install(this);
    FormKeys::keep(edtFind, FormKeys::Enter);
    recomputeTotal();
    resize(1000, 720);
}

// Show events come again when a hidden window reappears. The flag lets only the first one reach
// FormActivate, since a later run would overwrite the date and search mode the user has chosen.
void TFrmSangpumipgo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_activated) {
        m_activated = true;
        FormActivate();
    }
}

void TFrmSangpumipgo::FormActivate() {
    const int mode =
        IniFile(DatabaseSetup::iniPath()).intValue(QLatin1String(IniSection), QLatin1String(IniKey), ByName);
    // A stored number other than ByBarcode, for example one edited by hand in the file, counts as
    // ByName.
    setSearchMode(mode == ByBarcode ? ByBarcode : ByName);
    edtDate->setDate(Clock::today());
    edtFind->setFocus();
}

TFrmSangpumipgo::SearchMode TFrmSangpumipgo::searchMode() const {
    return rbBarcode->isChecked() ? ByBarcode : ByName;
}

void TFrmSangpumipgo::setSearchMode(SearchMode mode) {
    (mode == ByBarcode ? rbBarcode : rbName)->setChecked(true);
}

void TFrmSangpumipgo::recomputeTotal() {
    guarded([this] { edtTotal->setValue(PurchaseBasket::total()); });
}

// Shared by the Add button, a double click, Enter on the product grid and a successful barcode
// lookup. It takes whichever product row is current; when no line was added, the total and the
// search text stay as they are.
void TFrmSangpumipgo::btnAddClick() {
    bool added = false;
    if (!guarded([&] { added = PurchaseBasket::addCurrentProduct(); }) || !added)
        return;
    recomputeTotal();
    // Without the blocker, clear() would emit textChanged, and in name mode edtFindChange would
    // search for an empty name and move the product grid off the row just added.
    const QSignalBlocker quiet(edtFind); // clearing the box is no new search
    edtFind->clear();
}

void TFrmSangpumipgo::btnRemoveClick() {
    bool removed = false;
    if (guarded([&] { removed = PurchaseBasket::removeLine(); }) && removed)
        recomputeTotal();
}

// Appends the digit on the right: 12 followed by 5 gives 12 * 10 + 5 = 125. At 999999 a further
// digit would pass the limit, so the old value stays.
void TFrmSangpumipgo::digitClick(int digit) {
    const double next = edtSu->value() * 10 + digit;
    edtSu->setValue(next > MaxQuantity ? edtSu->value() : next);
}

void TFrmSangpumipgo::btnClearClick() {
    edtSu->setValue(0);
}

void TFrmSangpumipgo::btnQuantityClick() {
    // The quantity goes to the basket's current line, so the basket grid must hold the focus as a
    // sign that the user chose a line. The keypad buttons take no focus, which keeps this true
    // while digits are clicked.
    if (PurchaseBasket::isEmpty() || focusWidget() != DBGrid2) {
        Prompter::current().information(
            QStringLiteral("상품을 선택하지 않았습니다.\r\r수량을 입력할 상품을 선택하세요."));
        return;
    }
    // The cap is applied while the value is still a double, before the conversion to int: 1500000
    // typed straight into the box becomes 999999.
    const int quantity = int(std::min<double>(edtSu->value(), MaxQuantity));
    if (guarded([&] { PurchaseBasket::setQuantity(quantity); })) {
        recomputeTotal();
        // Reset only after the quantity was stored, so the next digits start a new number; after a
        // failure the entry remains for another try.
        edtSu->setValue(0);
    }
}

// btnAddClick takes the current product, so this depends on findBarcode having moved the product
// table to the match. A failed lookup ends here, without the message for an unknown barcode.
void TFrmSangpumipgo::lookUpBarcode(const QString& barcode) {
    bool found = false;
    if (!guarded([&] { found = PurchaseBasket::findBarcode(barcode); }))
        return;
    if (found)
        btnAddClick();
    else
        Prompter::current().information(QStringLiteral("등록된 상품이 없습니다."));
}

void TFrmSangpumipgo::edtFindReturn() {
    // In name mode the product row has already followed the typing through edtFindChange, so Enter
    // just passes the focus to the grid, where a second Enter adds the product.
    if (searchMode() == ByName) {
        DBGrid1->setFocus();
        return;
    }
    const QString barcode = edtFind->text().trimmed();
    if (barcode.isEmpty())
        return;
    lookUpBarcode(barcode);
}

void TFrmSangpumipgo::edtFindChange(const QString& text) {
    if (searchMode() == ByName)
        guarded([&] { ItemCatalogue::findProduct(text); });
}

void TFrmSangpumipgo::gridTyped(const QString& text) {
    m_typed += text;
}

// Ends a run of characters collected by gridTyped while the product grid had the focus, as when a
// barcode is scanned there. With nothing typed, Enter adds the current row; in barcode mode the
// text is looked up; in name mode it is dropped.
void TFrmSangpumipgo::gridEnter() {
    const QString typed = m_typed.trimmed();
    // Cleared before the lookup, so whatever its outcome the next code starts from an empty
    // buffer.
    m_typed.clear();
    if (typed.isEmpty()) {
        btnAddClick();
        return;
    }
    if (searchMode() == ByBarcode)
        lookUpBarcode(typed);
}

// The date is checked here so that the focus can return to its field. When the booking fails,
// accept() is not called and the dialog stays open with its basket.
void TFrmSangpumipgo::book(bool purchase) {
    if (!edtDate->isValidDate()) {
        Prompter::current().warning(QStringLiteral("거래일을 바르게 입력하세요."));
        edtDate->setFocus();
        return;
    }
    const QString date = edtDate->text();
    const auto kind = purchase ? PurchaseBasket::Booking::Purchase : PurchaseBasket::Booking::Return;
    if (guarded([&] { PurchaseBasket::book(kind, date); }))
        accept();
}

void TFrmSangpumipgo::btnPurchaseClick() {
    book(true);
}

void TFrmSangpumipgo::btnReturnClick() {
    book(false);
}

void TFrmSangpumipgo::btnBarPrintClick() {
    if (PurchaseBasket::isEmpty()) {
        Prompter::current().information(QStringLiteral("인쇄할 상품이 었습니다."));
        return;
    }
    guarded([this] {
        TFrmBarPrint form(this);
        showModal(form);
    });
}

// QDialog's accept() and reject() both end here, so this is the one place for cleaning up. The
// radio buttons are read before the base class closes the dialog.
void TFrmSangpumipgo::done(int result) {
    guarded([] { PurchaseBasket::empty(); });
    IniFile ini(DatabaseSetup::iniPath());
    ini.setValue(QLatin1String(IniSection), QLatin1String(IniKey), int(searchMode()));
    ini.saveOrTell();
    QDialog::done(result);
}

bool TFrmSangpumipgo::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == edtFind && enter) {
        edtFindReturn();
        return true;
    }
    if (watched == DBGrid1) {
        if (enter) {
            gridEnter();
            return true;
        }
        const QString text = key->text();
        // Plain printable keys are collected and swallowed, otherwise the table view's own
        // keyboard search would move the current row. Ctrl and Alt combinations pass on, so
        // shortcuts keep working.
        if (!text.isEmpty() && text.at(0).isPrint() &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            gridTyped(text);
            return true;
        }
    }
    if (watched == DBGrid2 && key->key() == Qt::Key_Delete) {
        btnRemoveClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
