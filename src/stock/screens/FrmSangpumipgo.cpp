/*
 * Collects the goods of one delivery in PurchaseBasket and books them as a purchase from, or a
 * return to, the current supplier. Products are found in the upper grid through ProductFinder and
 * added to the basket in the lower grid; the keypad sets the quantity of a basket line, and each
 * successful change recomputes the total. book checks the date, books and accepts. The basket is
 * emptied when the screen is built and again in done, so lines do not carry over from one purchase
 * to the next. Store calls made by the handlers go through guarded, whose result tells whether
 * they succeeded.
 */
#include "stock/screens/FrmSangpumipgo.h"

#include "forms/FormHelpers.h"
#include "forms/KeypadPanel.h"
#include "forms/Modal.h"
#include "forms/OpenLater.h"
#include "platform/Clock.h"
#include "platform/Prompter.h"
#include "stock/PurchaseBasket.h"
#include "stock/screens/FrmBarPrint.h"
#include "stock/screens/StockGrid.h"
#include "store/Dm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The purchase keypad keys only quantities, and a purchase line takes at most this many units.
constexpr int MaxQuantity = 999999;
} // namespace

// The basket is emptied here without guarded: a StoreError leaves the constructor and is reported
// by TFrmSangpumIO::btnIpgoClick, so the screen does not open on top of old lines.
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
    // Read once, from the row that is current when the screen opens. The opener has made sure that
    // a supplier exists.
    edtCompany->setText(Dm->DbCompany->FieldByName(QStringLiteral("Sangho")).AsString());
    edtTotal =
        addField(head, 0, 4, QStringLiteral("합계금액"), new AmountEdit(this), QStringLiteral("edtTotal"));
    edtTotal->setReadOnly(true);
    edtTotal->setFocusPolicy(Qt::ClickFocus);
    edtTotal->setMinimumWidth(130);
    head->setColumnStretch(3, 1);

    // The finder owns the search logic and calls back through two functions: one looks up a
    // barcode, the other adds the current product exactly as the add button does. The key names
    // where the search mode is stored.
    m_finder = new ProductFinder(this, QLatin1String(IniKey));
    m_finder->findBarcode = [](const QString& barcode) { return PurchaseBasket::findBarcode(barcode); };
    m_finder->addCurrent = [this] { btnAddClick(); };
    edtFind = addField(head, 1, 0, QStringLiteral("상품 찾기"), m_finder->box, QStringLiteral("edtFind"), 3);
    // These members point at the finder's own widgets, they are not separate controls.
    rbBarcode = m_finder->rbBarcode;
    rbName = m_finder->rbName;
    RadioGroup1 = m_finder->group;
    btnAdd = new QPushButton(QStringLiteral("추가"), this);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnRemove = new QPushButton(QStringLiteral("삭제"), this);
    btnRemove->setObjectName(QStringLiteral("btnRemove"));
    auto* findRow = new QHBoxLayout;
    findRow->addWidget(m_finder->modes);
    findRow->addStretch();
    findRow->addWidget(btnAdd);
    findRow->addWidget(btnRemove);
    head->addLayout(findRow, 1, 4, 1, 2);

    DBGrid1 = new QTableView(this);
    StockGrid::setUp(DBGrid1, QStringLiteral("DBGrid1"), Dm->DbSangpum, QStringLiteral("SangPumName"));
    // The product table has more fields than are useful here, so the grid is limited to those that
    // matter for ordering and labelling.
    StockGrid::showOnly(DBGrid1,
                        {QStringLiteral("BarCode"), QStringLiteral("SangPumName"), QStringLiteral("OutPay"),
                         QStringLiteral("LastInPay"), QStringLiteral("Jaego"), QStringLiteral("Jukjung"),
                         QStringLiteral("prnstatus")});
    DBGrid1->setAccessibleName(QStringLiteral("상품 목록"));
    DBGrid2 = new QTableView(this);
    StockGrid::setUp(DBGrid2, QStringLiteral("DBGrid2"), Dm->DbSangpumIntmp, QStringLiteral("SangpumName"));
    auto* basketCaption = new QLabel(QStringLiteral("입고 상품"), this);
    basketCaption->setBuddy(DBGrid2);

    // The quantity may also be typed into the keypad's box.
    m_keypad = new KeypadPanel(QStringLiteral("수량"),
                               {QStringLiteral("edtSu"), QStringLiteral("수량"), QStringLiteral("btn%1")},
                               MaxQuantity, true, this);
    edtSu = m_keypad->box();
    // The array index is the digit itself, so btnDigits[7] is the key for 7.
    for (int d = 0; d <= 9; ++d)
        btnDigits[d] = m_keypad->digitKey(d);
    btnClear = m_keypad->addKey(QStringLiteral("Clear"), QStringLiteral("btnClear"), 4, 1, 2);
    btnQuantity = m_keypad->addKey(QStringLiteral("수량 입력"), QStringLiteral("btnQuantity"), 5, 0, 3);

    btnBarPrint = new QPushButton(QStringLiteral(" 바코드 인쇄"), this);
    btnBarPrint->setObjectName(QStringLiteral("btnBarPrint"));
    btnPurchase = new QPushButton(QStringLiteral("상품 입고 처리"), this);
    btnPurchase->setObjectName(QStringLiteral("btnPurchase"));
    btnReturn = new QPushButton(QStringLiteral("상품 반품 처리"), this);
    btnReturn->setObjectName(QStringLiteral("btnReturn"));
    btnCancel = new QPushButton(QStringLiteral("입 고  취 소"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    for (QPushButton* b : {btnAdd, btnRemove, btnBarPrint, btnPurchase, btnReturn, btnCancel}) {
        // Without this, Enter in the dialog could press one of these buttons, while in the find
        // box it has to serve the search.
        b->setAutoDefault(false);
        b->setMinimumWidth(b == btnAdd || b == btnRemove ? 70 : 116);
        // A click on one of these buttons does not take the focus, so the basket grid stays the
        // focused one while the user works with the mouse.
        b->setFocusPolicy(Qt::TabFocus);
    }

    connect(btnAdd, &QPushButton::clicked, this, &TFrmSangpumipgo::btnAddClick);
    connect(btnRemove, &QPushButton::clicked, this, &TFrmSangpumipgo::btnRemoveClick);
    connect(btnClear, &QPushButton::clicked, this, &TFrmSangpumipgo::btnClearClick);
    connect(btnQuantity, &QPushButton::clicked, this, &TFrmSangpumipgo::btnQuantityClick);
    connectOpener(btnBarPrint, this, [this] { btnBarPrintClick(); });
    connect(btnPurchase, &QPushButton::clicked, this, &TFrmSangpumipgo::btnPurchaseClick);
    connect(btnReturn, &QPushButton::clicked, this, &TFrmSangpumipgo::btnReturnClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The two grids have different key handling: the finder watches the product list, and this
    // dialog's eventFilter handles Delete in the basket.
    m_finder->watch(DBGrid1);
    DBGrid2->installEventFilter(this);

    auto* basketRow = new QHBoxLayout;
    auto* basketColumn = new QVBoxLayout;
    basketColumn->addWidget(basketCaption);
    basketColumn->addWidget(DBGrid2, 1);
    basketRow->addLayout(basketColumn, 1);
    basketRow->addWidget(m_keypad);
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
    // The find box keeps Enter for itself, apart from the form-wide keys installed just before,
    // because there it belongs to the finder.
    FormKeys::keep(edtFind, FormKeys::Enter);
    recomputeTotal();
    resize(1000, 720);
}

void TFrmSangpumipgo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A dialog can be shown more than once, for instance after being hidden. The flag keeps a
    // later show from resetting the date and search mode that the user has set.
    if (!m_activated) {
        m_activated = true;
        FormActivate();
    }
}

// Runs once, on the first show: brings back the stored search mode, presets today's date and puts
// the cursor in the find box, ready for typing or a scanner.
void TFrmSangpumipgo::FormActivate() {
    m_finder->restoreMode();
    edtDate->setDate(Clock::today());
    edtFind->setFocus();
}

TFrmSangpumipgo::SearchMode TFrmSangpumipgo::searchMode() const {
    return m_finder->mode();
}

void TFrmSangpumipgo::setSearchMode(SearchMode mode) {
    m_finder->setMode(mode);
}

void TFrmSangpumipgo::recomputeTotal() {
    // If the total cannot be computed, setValue is not reached and the box keeps its former
    // amount.
    guarded([this] { edtTotal->setValue(PurchaseBasket::total()); });
}

// Serves both the add button and the finder's addCurrent callback.
void TFrmSangpumipgo::btnAddClick() {
    bool added = false;
    // There are two ways to fail: a store error, already shown by guarded, and a false result,
    // meaning that nothing was added. In both the find box keeps its text; it is cleared only
    // after a product went into the basket.
    if (!guarded([&] { added = PurchaseBasket::addCurrentProduct(); }) || !added)
        return;
    recomputeTotal();
    m_finder->clearBox();
}

void TFrmSangpumipgo::btnRemoveClick() {
    bool removed = false;
    // The total is recomputed only if a line really went; a false result leaves the basket as it
    // was.
    if (guarded([&] { removed = PurchaseBasket::removeLine(); }) && removed)
        recomputeTotal();
}

void TFrmSangpumipgo::digitClick(int digit) {
    m_keypad->digit(digit);
}

void TFrmSangpumipgo::btnClearClick() {
    m_keypad->clear();
}

void TFrmSangpumipgo::btnQuantityClick() {
    // The quantity applies to the current basket line, so the basket must have lines and its grid
    // must hold the focus. Otherwise the user is asked to choose a product first.
    if (PurchaseBasket::isEmpty() || focusWidget() != DBGrid2) {
        Prompter::current().information(
            QStringLiteral("상품을 선택하지 않았습니다.\r\r수량을 입력할 상품을 선택하세요."));
        return;
    }
    // The limit is applied as a double, before the conversion, because a value too large for an
    // int must not be converted. For example, 12 stays 12 and 12345678 becomes 999999.
    const int quantity = int(std::min<double>(m_keypad->value(), MaxQuantity));
    // The keypad is cleared only on success, so after an error the keyed number is still there to
    // try again.
    if (guarded([&] { PurchaseBasket::setQuantity(quantity); })) {
        recomputeTotal();
        m_keypad->clear();
    }
}

// This method and the three after it only forward to the finder, which decides by its current mode
// what typing and Enter mean.
void TFrmSangpumipgo::edtFindReturn() {
    m_finder->boxReturn();
}

void TFrmSangpumipgo::edtFindChange(const QString& text) {
    m_finder->boxChanged(text);
}

void TFrmSangpumipgo::gridTyped(const QString& text) {
    m_finder->listTyped(text);
}

void TFrmSangpumipgo::gridEnter() {
    m_finder->listEnter();
}

// Shared by both booking buttons; the flag only chooses between the Purchase and Return kinds, and
// the same basket and date are used either way.
void TFrmSangpumipgo::book(bool purchase) {
    if (!edtDate->isValidDate()) {
        Prompter::current().warning(QStringLiteral("거래일을 바르게 입력하세요."));
        edtDate->setFocus();
        return;
    }
    const QString date = edtDate->text();
    const auto kind = purchase ? PurchaseBasket::Booking::Purchase : PurchaseBasket::Booking::Return;
    // accept closes the screen only after a successful booking. On an error the dialog stays open
    // and done has not run, so this screen has not emptied the basket and the user can try again.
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
    // With an empty basket there is nothing to print labels for, so the print form is not opened.
    if (PurchaseBasket::isEmpty()) {
        Prompter::current().information(QStringLiteral("인쇄할 상품이 었습니다."));
        return;
    }
    guarded([this] {
        TFrmBarPrint form(this);
        showModal(form);
    });
}

// Booking, the cancel button and Escape all come through here, which is why the clean-up sits in
// done and not in the button handlers.
void TFrmSangpumipgo::done(int result) {
    // Must stay guarded: an error while emptying is shown, but the mode is still stored and the
    // dialog still closes. Lines that remain are removed when the screen is next built.
    guarded([] { PurchaseBasket::empty(); });
    m_finder->storeMode();
    QDialog::done(result);
}

bool TFrmSangpumipgo::eventFilter(QObject* watched, QEvent* event) {
    // Delete removes a line only in the basket grid. In the product grid or an entry box it keeps
    // its normal meaning, so text can be edited without touching the basket.
    if (watched == DBGrid2 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        btnRemoveClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
