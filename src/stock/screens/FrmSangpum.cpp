/*
 * Extends the shared catalogue list to products with a name search and a choice of sort order.
 * Both act on the one product table that other screens use too, so the constructor notes the index
 * in force and the destructor puts it back. The find button and the Space key lead to the same
 * btnFindClick, the context menu to setOrder.
 */
#include "stock/screens/FrmSangpum.h"

#include "forms/OpenLater.h"
#include "platform/Prompter.h"
#include "stock/screens/FrmSangpumInput.h"
#include "store/StoreError.h"
#include "store/Table.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

TFrmSangpum::TFrmSangpum(QWidget* parent)
    : CatalogueListForm(ItemCatalogue::Kind::Sangpum, QStringLiteral("상품등록"),
                        QStringLiteral("상품을 삭제 하시겠습니까?"), parent),
      btnFind(new QPushButton(QStringLiteral("찾기"), this)), PopupMenu1(new QMenu(this)) {
    setObjectName(QStringLiteral("FrmSangpum"));
    btnFind->setObjectName(QStringLiteral("btnFind"));
    addButton(btnFind);
    connectOpener(btnFind, this, [this] { btnFindClick(); });

    TTable* products = ItemCatalogue::table(m_kind);
    m_previousOrder = products ? products->IndexName() : QString();
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const std::pair<QString, QString> orders[] = {
        {QStringLiteral("상품명으로 정렬"), QStringLiteral("ISANGPUMNAME")},
        {QStringLiteral("상품 코드로 정렬"), QString()},
        {QStringLiteral("바코드로 정렬"), QStringLiteral("IBarcode")}};
    for (const auto& [caption, index] : orders) {
        QAction* action = PopupMenu1->addAction(caption);
        // The index name is captured by value: the orders array is gone once the constructor
        // returns, but the menu fires later.
        connect(action, &QAction::triggered, this, [this, index] { setOrder(index); });
    }
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports this point in viewport coordinates, so it is mapped through the
    // viewport; going through the grid itself would shift the menu by the size of the headers.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(at)); });
    resize(860, 560);
}

TFrmSangpum::~TFrmSangpum() {
    // Other screens find the products in the order they left them in.
    if (TTable* products = ItemCatalogue::table(m_kind)) {
        // An exception leaving a destructor would end the program, so a failed reset is swallowed.
        try {
            if (products->Active() && products->IndexName() != m_previousOrder)
                products->SetIndexName(m_previousOrder);
        } catch (const StoreError&) {
        }
    }
}

std::unique_ptr<CatalogueInputForm> TFrmSangpum::makeInput(bool adding) {
    return std::make_unique<TFrmSangpumInput>(adding, this);
}

// Deleting needs the focus in the grid, so it cannot be set off while another control is in use.
bool TFrmSangpum::mayDelete() const {
    return focusWidget() == DBGrid1;
}

bool TFrmSangpum::gridKey(int key) {
    if (key != Qt::Key_Space)
        return false;
    btnFindClick();
    return true;
}

void TFrmSangpum::setOrder(const QString& indexName) {
    try {
        ItemCatalogue::table(m_kind)->SetIndexName(indexName);
    } catch (const StoreError& error) {
        Prompter::current().error(error.message());
    }
}

void TFrmSangpum::btnFindClick() {
    const std::optional<QString> name = Prompter::current().input(
        QStringLiteral("상품 검색"), QStringLiteral("상품명을 입력하세요"), QString());
    // No value means the prompt was cancelled; an empty text is a value and still goes to
    // findProduct.
    if (!name)
        return;
    try {
        ItemCatalogue::findProduct(*name);
    } catch (const StoreError& error) {
        Prompter::current().error(error.message());
    }
    DBGrid1->setFocus();
}
