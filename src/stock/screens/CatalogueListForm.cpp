#include "stock/screens/CatalogueListForm.h"

#include "forms/FormHelpers.h"
#include "forms/Modal.h"
#include "forms/OpenLater.h"
#include "platform/Prompter.h"
#include "stock/screens/CatalogueInputForm.h"
#include "stock/screens/StockGrid.h"
#include "store/StoreError.h"
#include "store/Table.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The column that takes the grid's spare width; staff keep it for the address at the end.
QString nameField(ItemCatalogue::Kind kind) {
    switch (kind) {
    case ItemCatalogue::Kind::Sangpum:
        return QStringLiteral("SangPumName");
    case ItemCatalogue::Kind::Style:
        return QStringLiteral("StyleName");
    case ItemCatalogue::Kind::ClinicStyle:
        return QStringLiteral("ClinicName");
    case ItemCatalogue::Kind::CarePay:
        return QStringLiteral("CareName");
    case ItemCatalogue::Kind::Damdang:
        break;
    }
    return QString();
}
} // namespace

CatalogueListForm::CatalogueListForm(ItemCatalogue::Kind kind, const QString& caption,
                                     const QString& deleteQuestion, QWidget* parent)
    : QDialog(parent), DBGrid1(new QTableView(this)),
      btnInsert(new QPushButton(QStringLiteral("등록"), this)),
      btnEdit(new QPushButton(QStringLiteral("수정"), this)),
      btnDelete(new QPushButton(QStringLiteral("삭제"), this)),
      btnClose(new QPushButton(QStringLiteral("닫기"), this)), m_kind(kind), m_deleteQuestion(deleteQuestion),
      m_buttons(new QHBoxLayout) {
    setWindowTitle(caption);
    StockGrid::setUp(DBGrid1, QStringLiteral("DBGrid1"), ItemCatalogue::table(kind), nameField(kind));
    // "상품등록" lists the products: "상품 목록".
    QString listed = caption;
    listed.remove(QRegularExpression(QStringLiteral("\\s*등록$")));
    DBGrid1->setAccessibleName(listed + QStringLiteral(" 목록"));
    DBGrid1->installEventFilter(this);
    connect(DBGrid1, &QTableView::doubleClicked, this, &CatalogueListForm::btnEditClick);

    btnInsert->setObjectName(QStringLiteral("btnInsert"));
    btnEdit->setObjectName(QStringLiteral("btnEdit"));
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    btnClose->setObjectName(QStringLiteral("btnClose"));
    connectOpener(btnInsert, this, [this] { btnInsertClick(); });
    connectOpener(btnEdit, this, [this] { btnEditClick(); });
    connectOpener(btnDelete, this, [this] { btnDeleteClick(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    m_buttons->addStretch();
    for (QPushButton* b : {btnInsert, btnEdit, btnDelete, btnClose})
        addButton(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(m_buttons);
    DBGrid1->setFocus();
    resize(720, 480);
}

void CatalogueListForm::addButton(QPushButton* button) {
    // A click leaves the focus in the grid, whose keys and current row the buttons act on.
    button->setFocusPolicy(Qt::TabFocus);
    button->setMinimumWidth(80);
    button->setAutoDefault(false);
    const int at = m_buttons->indexOf(btnClose);
    if (at >= 0 && button != btnClose)
        m_buttons->insertWidget(at, button);
    else
        m_buttons->addWidget(button);
}

void CatalogueListForm::runInput(bool adding) {
    TTable* table = ItemCatalogue::table(m_kind);
    try {
        if (adding) {
            ItemCatalogue::appendItem(m_kind);
        } else {
            if (table->IsEmpty())
                return;
            table->Edit();
        }
        std::unique_ptr<CatalogueInputForm> input = makeInput(adding);
        showModal(*input);
    } catch (const StoreError& error) {
        Prompter::current().error(error.message());
    }
    // However the dialog went away, nothing typed stays pending.
    if (table->isEditing())
        table->Cancel();
    DBGrid1->setFocus();
}

void CatalogueListForm::btnInsertClick() {
    runInput(true);
}

void CatalogueListForm::btnEditClick() {
    runInput(false);
}

void CatalogueListForm::btnDeleteClick() {
    TTable* table = ItemCatalogue::table(m_kind);
    if (!mayDelete() || table->IsEmpty())
        return;
    if (!Prompter::current().confirm(m_deleteQuestion))
        return;
    try {
        ItemCatalogue::deleteCurrent(m_kind);
    } catch (const StoreError& error) {
        Prompter::current().error(error.message());
    }
}

bool CatalogueListForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return QDialog::eventFilter(watched, event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            btnEditClick();
            return true;
        case Qt::Key_Escape:
            reject();
            return true;
        case Qt::Key_Insert:
            btnInsertClick();
            return true;
        case Qt::Key_Delete:
            btnDeleteClick();
            return true;
        default:
            if (gridKey(key->key()))
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
