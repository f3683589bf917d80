/*
 * Edits the single shop row through boxes bound directly to the DbUser table. The constructor
 * opens the row for change and binds one box per field, btnOkClick() posts it, and the destructor
 * cancels whatever was not posted. The table's state carries the outcome between these steps, so
 * no copy of the old values is kept here.
 */
#include "app/screens/FrmUser.h"

#include "forms/FieldBinding.h"
#include "forms/FormHelpers.h"
#include "forms/Modal.h"
#include "platform/Prompter.h"
#include "store/Dm.h"
#include "store/StoreError.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmUser::TFrmUser(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmUser"));
    setWindowTitle(QStringLiteral("사용자"));
    // The first use finds no row and appends one; later uses edit the row that is there. Either
    // way the bound boxes have an open row to write to.
    TTable* shop = Dm->DbUser;
    if (shop->IsEmpty())
        shop->Append();
    else
        shop->Edit();

    auto* grid = new QGridLayout;
    // The caption takes the given column and the box the next one. Juso1, at column 2 without a
    // caption, therefore lands in column 3 and leaves column 2 blank.
    auto add = [&](int row, int column, const QString& caption, const QString& field, int span, int width) {
        auto* edit = new QLineEdit(this);
        if (caption.isEmpty()) {
            nameControl(edit, QStringLiteral("edt") + field);
            // The address goes on over the boxes after "주소".
            edit->setAccessibleName(field == u"Juso1" ? QStringLiteral("주소")
                                                      : QStringLiteral("나머지 주소"));
            grid->addWidget(edit, row, column + 1, 1, span);
        } else {
            addField(grid, row, column, caption, edit, QStringLiteral("edt") + field, span);
        }
        if (field == u"Post")
            edit->setAccessibleName(QStringLiteral("우편번호")); // first of the boxes after "주소"
        if (width > 0)
            edit->setMinimumWidth(width);
        // edit() finds a box by this property, so it must hold the exact field name.
        edit->setProperty("field", field);
        FieldBinding::bind(edit, shop, field);
        m_edits << edit;
    };
    add(0, 0, QStringLiteral("상  호"), QStringLiteral("Sangho"), 3, 300);
    add(1, 0, QStringLiteral("등록번호"), QStringLiteral("SaNo"), 1, 140);
    add(1, 2, QStringLiteral("대  표"), QStringLiteral("Name"), 1, 120);
    add(2, 0, QStringLiteral("업  태"), QStringLiteral("Uptae"), 1, 140);
    add(2, 2, QStringLiteral("종  목"), QStringLiteral("Jongmok"), 1, 120);
    add(3, 0, QStringLiteral("전  화"), QStringLiteral("Tel"), 1, 140);
    add(3, 2, QStringLiteral("팩  스"), QStringLiteral("Fax"), 1, 120);
    add(4, 0, QStringLiteral("주  소"), QStringLiteral("Post"), 1, 80);
    add(4, 2, QString(), QStringLiteral("Juso1"), 1, 200);
    add(5, 0, QString(), QStringLiteral("Juso2"), 3, 300);
    // The second address box shares the "주  소" caption with the postal code.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    m_btnOk = new QPushButton(QStringLiteral("적       용"), this);
    m_btnOk->setObjectName(QStringLiteral("btnOk"));
    connect(m_btnOk, &QPushButton::clicked, this, &TFrmUser::btnOkClick);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(m_btnOk, 0, Qt::AlignRight);
    FormKeys::install(this);
}

TFrmUser::~TFrmUser() {
    // Closing without "적       용" leaves the shop row as it was.
    if (Dm && Dm->DbUser->State() != DataSetState::Browse)
        Dm->DbUser->Cancel();
}

// The comparison is case-sensitive, and an unknown field gives null.
QLineEdit* TFrmUser::edit(const QString& field) const {
    for (QLineEdit* e : m_edits)
        if (e->property("field").toString() == field)
            return e;
    return nullptr;
}

void TFrmUser::btnOkClick() {
    try {
        // A failed Post skips accept(), so the dialog stays open with the typed values and the
        // user can correct them or close.
        Dm->DbUser->Post();
        accept();
    } catch (const StoreError& error) {
        Prompter::current().error(error.message());
    }
}

void TFrmUser::Run(QWidget* owner) {
    TFrmUser form(owner);
    showModal(form);
}
