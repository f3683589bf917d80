/*
 * Lets the shop choose what happens when a vaccination is not current and which items are looked
 * at. The constructor fills the policy box and the tick list from the stored settings,
 * btnAddClick() extends the list in the dialog alone, and btnSaveClick() builds new settings from
 * what is shown and stores them. Until then nothing is written, so cancelling drops the added
 * names.
 */
#include "care/screens/FrmCareCheckSetup.h"

#include "care/CareCheck.h"
#include "forms/FormHelpers.h"
#include "forms/FormKeys.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TFrmCareCheckSetup::TFrmCareCheckSetup(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmCareCheckSetup"));
    setWindowTitle(QString::fromUtf8(Caption));
    const CareCheck::Settings settings = CareCheck::settings();

    auto* grid = new QGridLayout;
    cbPolicy =
        addField(grid, 0, 0, QStringLiteral("확인 방법"), new QComboBox(this), QStringLiteral("cbPolicy"), 2);
    for (const char* policy : Policies)
        cbPolicy->addItem(QString::fromUtf8(policy));
    // The index is the value of the enum, here and again on saving, so the texts must stand in the
    // order Off, Warn, Refuse, with Refuse at index 2.
    cbPolicy->setCurrentIndex(int(settings.policy));
    lstRequired = new QListWidget(this);
    addFieldRow(grid, 1, 0, QStringLiteral("필수 접종"), lstRequired, QStringLiteral("lstRequired"), 2)
        ->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The choices include the items required now, so a name once typed in and saved comes back
    // ticked.
    for (const QString& name : CareCheck::choices())
        addItem(name, settings.required.contains(name));
    edtItem =
        addField(grid, 2, 0, QStringLiteral("다른 항목"), new QLineEdit(this), QStringLiteral("edtItem"));
    edtItem->setPlaceholderText(QStringLiteral("목록에 없는 접종 이름"));
    btnAdd = dialogButton(QStringLiteral("추가"), QStringLiteral("btnAdd"), this, 70);
    grid->addWidget(btnAdd, 2, 2);
    auto* hint = new QLabel(QStringLiteral("체크한 항목의 접종 기록이 없거나 다음 예정일이 지난 동물은\n"
                                           "호텔 입실과 미용 예약 전에 경고하거나 예약을 거절합니다."),
                            this);
    hint->setWordWrap(true);

    const DialogButtons buttons = dialogButtons(this, QStringLiteral("저장"), QStringLiteral("btnSave"),
                                                QStringLiteral("취소"), QStringLiteral("btnCancel"));
    btnSave = buttons.action;
    btnCancel = buttons.close;
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(hint);
    layout->addLayout(buttons.row);
    connect(btnAdd, &QPushButton::clicked, this, &TFrmCareCheckSetup::btnAddClick);
    // Enter in the name field adds the item, as the button does.
    connect(edtItem, &QLineEdit::returnPressed, this, &TFrmCareCheckSetup::btnAddClick);
    connect(btnSave, &QPushButton::clicked, this, &TFrmCareCheckSetup::btnSaveClick);
    FormKeys::install(this);
    resize(420, 420);
    cbPolicy->setFocus();
}

void TFrmCareCheckSetup::addItem(const QString& name, bool required) {
    auto* item = new QListWidgetItem(name, lstRequired);
    // The flags leave out editing, so a listed name can be ticked but not retyped.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(required ? Qt::Checked : Qt::Unchecked);
}

void TFrmCareCheckSetup::btnAddClick() {
    const QString name = edtItem->text().trimmed();
    if (name.isEmpty())
        return;
    // An item already listed is ticked rather than listed twice.
    const QList<QListWidgetItem*> found = lstRequired->findItems(name, Qt::MatchExactly);
    if (found.isEmpty())
        addItem(name, true);
    else
        found.first()->setCheckState(Qt::Checked);
    // Emptied in both cases, ready for the next name.
    edtItem->clear();
}

void TFrmCareCheckSetup::btnSaveClick() {
    CareCheck::Settings s;
    s.policy = CareCheck::Policy(cbPolicy->currentIndex());
    // New settings already hold "종합백신"; without this it would stay required when unticked and be
    // listed twice when ticked.
    s.required.clear();
    for (int i = 0; i < lstRequired->count(); ++i)
        if (lstRequired->item(i)->checkState() == Qt::Checked)
            s.required << lstRequired->item(i)->text();
    // When guarded() returns false the dialog stays open with its ticks, so the choice can be
    // changed and saved again.
    if (guarded([&] { CareCheck::saveSettings(s); }))
        accept();
}
