/*
 * Lets the operator pick one of the customers that CustomerPicker has already found. The grid is
 * bound to the picker's shared query, so the caller must run the search before building this
 * dialog and must read the chosen row before closing the query. Button, double click and Enter all
 * end in btnSelectClick(), and the dialog's result tells the caller whether the current row
 * counts.
 */
#include "reservations/screens/FrmYeyakSelect.h"

#include "forms/FormHelpers.h"
#include "forms/GridBinding.h"
#include "reservations/CustomerPicker.h"
#include "sales/screens/SalesForms.h"
#include "store/Query.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TFrmYeyakSelect::TFrmYeyakSelect(QWidget* parent) : QDialog(parent), DBGrid1(new QTableView(this)) {
    setObjectName(QStringLiteral("FrmYeyakSelect"));
    setWindowTitle(QStringLiteral("고객 선택"));
    nameControl(DBGrid1, QStringLiteral("DBGrid1"));
    DBGrid1->setAccessibleName(QStringLiteral("찾은 고객 목록"));
    GridBinding::bind(DBGrid1, &CustomerPicker::results());
    DBGrid1->verticalHeader()->setVisible(false);
    DBGrid1->setAlternatingRowColors(true);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->resizeColumnsToContents();
    // Key presses go to the grid while it has the focus, so Enter has to be caught there before
    // the grid handles it.
    DBGrid1->installEventFilter(this);

    btnSelect = dialogButton(QStringLiteral("선택"), QStringLiteral("btnSelect"), this);
    btnCancel = dialogButton(QStringLiteral("취소"), QStringLiteral("btnCancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSelect);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1);
    layout->addLayout(buttons);

    connect(btnSelect, &QPushButton::clicked, this, &TFrmYeyakSelect::btnSelectClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TFrmYeyakSelect::btnSelectClick);
    resize(520, 340);
    DBGrid1->setFocus();
}

void TFrmYeyakSelect::btnSelectClick() {
    const TQuery& found = CustomerPicker::results();
    // Accepting promises the caller a row to read; with no customer found, "선택" therefore ends
    // like "취소".
    if (found.Active() && !found.IsEmpty())
        accept();
    else
        reject();
}

bool TFrmYeyakSelect::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Key_Return is the main key and Key_Enter the one on the number pad. Returning true ends
        // the handling of the key, so neither the grid nor a default button acts on it as well.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btnSelectClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
