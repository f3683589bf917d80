#include "customers/screens/FrmPostFind.h"

#include "customers/screens/GridColumns.h"
#include "forms/FormHelpers.h"
#include "forms/GridBinding.h"
#include "store/DataSet.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TFrmPostFind::TFrmPostFind(TDataSet* results, QWidget* parent)
    : QDialog(parent), DBGrid1(new QTableView(this)), btnOk(new QPushButton(QStringLiteral("선택"), this)),
      btnCancel(new QPushButton(QStringLiteral("취소"), this)) {
    setObjectName(QStringLiteral("FrmPostFind"));
    setWindowTitle(QStringLiteral("우편번호 찾기(선택 후 엔터를 누르세요)"));
    nameControl(DBGrid1, QStringLiteral("DBGrid1"));
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnOk->setAutoDefault(false);
    btnCancel->setAutoDefault(false);
    GridBinding::bind(DBGrid1, results);
    GridColumns::fit(DBGrid1);
    DBGrid1->verticalHeader()->setVisible(false);
    DBGrid1->setAlternatingRowColors(true);
    DBGrid1->installEventFilter(this);
    connect(DBGrid1, &QTableView::doubleClicked, this, &QDialog::accept);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1);
    layout->addLayout(buttons);
    resize(720, 360);
    DBGrid1->setFocus();
}

bool TFrmPostFind::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
