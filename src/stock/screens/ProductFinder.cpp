/*
 * Turns typing, scanning and double clicks into product searches and additions to a screen's
 * basket. The event filter sends Enter in the box to boxReturn, and keys in the watched list to
 * listTyped and listEnter; barcodes from either place meet in lookUp, which calls findBarcode and
 * then addCurrent. In name mode the box searches on each change of its text instead. The screen
 * must set both callbacks before the user can trigger them.
 */
#include "stock/screens/ProductFinder.h"

#include "forms/FormHelpers.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include "stock/ItemCatalogue.h"
#include "store/DatabaseSetup.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableView>

namespace {
const QLatin1String IniSection("FindSangpum");
} // namespace

ProductFinder::ProductFinder(QWidget* screen, const QString& iniKey)
    : QObject(screen), box(new QLineEdit(screen)), modes(new QGroupBox(QStringLiteral("검색 조건"), screen)),
      rbBarcode(new QRadioButton(QStringLiteral("바코드 사용"), modes)),
      rbName(new QRadioButton(QStringLiteral("상품명 사용"), modes)), group(new QButtonGroup(screen)),
      m_iniKey(iniKey) {
    box->setPlaceholderText(QStringLiteral("바코드 또는 상품명"));
    modes->setObjectName(QStringLiteral("RadioGroup1"));
    rbBarcode->setObjectName(QStringLiteral("rbBarcode"));
    rbName->setObjectName(QStringLiteral("rbName"));
    group->addButton(rbBarcode, ByBarcode);
    group->addButton(rbName, ByName);
    // Gives the group a checked button from the start; restoreMode may change it later.
    rbName->setChecked(true);
    auto* row = new QHBoxLayout(modes);
    row->setContentsMargins(8, 2, 8, 2);
    row->addWidget(rbBarcode);
    row->addWidget(rbName);
    connect(box, &QLineEdit::textChanged, this, &ProductFinder::boxChanged);
    box->installEventFilter(this);
}

void ProductFinder::watch(QTableView* products) {
    m_products = products;
    // The lambda reads addCurrent at the moment of the click, so the screen may assign it after
    // calling watch.
    connect(products, &QTableView::doubleClicked, this, [this] { addCurrent(); });
    products->installEventFilter(this);
}

ProductFinder::SearchMode ProductFinder::mode() const {
    return rbBarcode->isChecked() ? ByBarcode : ByName;
}

void ProductFinder::setMode(SearchMode mode) {
    (mode == ByBarcode ? rbBarcode : rbName)->setChecked(true);
}

void ProductFinder::restoreMode() {
    const int stored = IniFile(DatabaseSetup::iniPath()).intValue(IniSection, m_iniKey, ByName);
    // Only the stored number 0 selects barcode mode; 1 and any stray number such as 7 fall back to
    // name mode.
    setMode(stored == ByBarcode ? ByBarcode : ByName);
}

void ProductFinder::storeMode() {
    IniFile ini(DatabaseSetup::iniPath());
    ini.setValue(IniSection, m_iniKey, int(mode()));
    ini.saveOrTell();
}

void ProductFinder::clearBox() {
    // Without the blocker, clearing would emit textChanged, and in name mode boxChanged would
    // search for the empty text and might move the list.
    const QSignalBlocker quiet(box);
    box->clear();
}

void ProductFinder::lookUp(const QString& barcode) {
    bool found = false;
    // When the look-up itself fails, found says nothing about the product, so the "not registered"
    // message must not follow.
    if (!guarded([&] { found = findBarcode(barcode); }))
        return;
    if (found)
        addCurrent();
    else
        Prompter::current().information(QStringLiteral("등록된 상품이 없습니다."));
}

void ProductFinder::boxReturn() {
    // In name mode the list has already followed the typing, so Enter only moves the focus there;
    // a second Enter, now in the list, adds the product.
    if (mode() == ByName) {
        if (m_products)
            m_products->setFocus();
        return;
    }
    const QString barcode = box->text().trimmed();
    if (!barcode.isEmpty())
        lookUp(barcode);
}

void ProductFinder::boxChanged(const QString& text) {
    if (mode() == ByName)
        guarded([&] { ItemCatalogue::findProduct(text); });
}

void ProductFinder::listTyped(const QString& text) {
    m_typed += text;
}

void ProductFinder::listEnter() {
    // The collected text is taken and cleared before anything else happens, so the next scan
    // starts empty whatever the outcome of this one.
    const QString typed = m_typed.trimmed();
    m_typed.clear();
    // Enter with nothing typed before it comes from a person choosing the current row, not from a
    // scanner.
    if (typed.isEmpty()) {
        addCurrent();
        return;
    }
    // In name mode the typed characters are dropped without a look-up.
    if (mode() == ByBarcode)
        lookUp(typed);
}

// Returning true consumes the key. Otherwise Enter in the box could go on to press a dialog's
// default button, and characters typed into the list would start the table's own keyboard search
// and move the current row.
bool ProductFinder::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == box && enter) {
        boxReturn();
        return true;
    }
    if (watched == m_products) {
        if (enter) {
            listEnter();
            return true;
        }
        const QString text = key->text();
        // Ctrl and Alt combinations are left to the table, so shortcuts do not end up in the
        // barcode.
        if (!text.isEmpty() && text.at(0).isPrint() &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            listTyped(text);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
