/*
 * Builds the mating dialog over the current Cross row and keeps its boxes in step with that row.
 * Most boxes are bound to a field, but the three date boxes are not bound here and carry their
 * dates as text. Leaving the mating date fills in the expected birth, and closing the dialog in
 * any way but acceptance cancels a row still being entered or edited. The row must therefore be
 * ready before the dialog is used.
 */
#include "sales/screens/CrossForm.h"

#include "forms/BoxBinding.h"
#include "forms/FieldBinding.h"
#include "forms/FormHelpers.h"
#include "platform/Prompter.h"
#include "sales/MatingRules.h"
#include "sales/screens/SalesForms.h"
#include "sales/screens/ServiceForms.h"
#include "store/Dm.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <tuple>

namespace {
// Captions sit in columns 0 and 2 and inputs in 1 and 3, so only the input columns stretch.
QGridLayout* grid(QGroupBox* box) {
    auto* g = new QGridLayout(box);
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(7);
    g->setContentsMargins(12, 14, 12, 12);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setColumnMinimumWidth(2, 60);
    return g;
}
} // namespace

CrossForm::CrossForm(const QString& objectName, QWidget* parent) : QDialog(parent) {
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("교 배"));
    // The data module must be open before the dialog is built, as every binding below uses this
    // table.
    TTable* row = Dm->DbCross;

    auto* mating = new QGroupBox(QStringLiteral("교배 정보"), this);
    QGridLayout* g = grid(mating);
    DBEdit1 = addField(g, 0, 0, QStringLiteral("고객번호"), new QLineEdit(mating), QStringLiteral("DBEdit1"));
    DBEdit2 = addField(g, 0, 2, QStringLiteral("고객명"), new QLineEdit(mating), QStringLiteral("DBEdit2"));
    BoxBinding::display(DBEdit1, row, QStringLiteral("Gono"));
    BoxBinding::display(DBEdit2, row, QStringLiteral("Name"));
    for (QLineEdit* e : {DBEdit1, DBEdit2})
        displayOnly(e);
    DBComboBox1 = ServiceForms::petChoice(mating, QStringLiteral("DBComboBox1"), ServiceForms::petNames());
    addFieldRow(g, 1, 0, QStringLiteral("동물명"), DBComboBox1, QStringLiteral("DBComboBox1"));
    DBComboBox2 = SalesForms::staffChoice(mating, QStringLiteral("DBComboBox2"));
    addFieldRow(g, 1, 2, QStringLiteral("담당자"), DBComboBox2, QStringLiteral("DBComboBox2"));
    Gdate = addField(g, 2, 0, QStringLiteral("교배일"), new DateEdit(mating), QStringLiteral("Gdate"));
    BDate = addField(g, 2, 2, QStringLiteral("출산예정"), new DateEdit(mating), QStringLiteral("BDate"));
    DBEdit4 =
        addField(g, 3, 0, QStringLiteral("비  고"), new QLineEdit(mating), QStringLiteral("DBEdit4"), 3);

    auto* birth = new QGroupBox(QStringLiteral("출산"), this);
    // The same pointer moves on to each group's grid in turn, so fields added from here belong to
    // the birth box.
    g = grid(birth);
    edtBirthDay =
        addField(g, 0, 0, QStringLiteral("출산일"), new DateEdit(birth), QStringLiteral("edtBirthDay"));
    auto* young = new QHBoxLayout;
    DBEdit5 = new QLineEdit(birth);
    DBEdit8 = new QLineEdit(birth);
    young->setSpacing(8);
    for (auto [edit, caption, name] :
         {std::tuple{DBEdit5, "암", "DBEdit5"}, std::tuple{DBEdit8, "수", "DBEdit8"}}) {
        auto* label = new QLabel(QString::fromUtf8(caption), birth);
        label->setBuddy(edit);
        nameControl(edit, QLatin1String(name));
        edit->setAccessibleName(label->text());
        // Limits typing to 0 to 99. A validator does not check text set by code, so a stored value
        // outside the range would still be shown.
        edit->setValidator(new QIntValidator(0, 99, edit));
        edit->setMaximumWidth(60);
        young->addWidget(label);
        young->addWidget(edit);
    }
    young->addStretch();
    auto* youngLabel = new QLabel(QStringLiteral("새끼"), birth);
    g->addWidget(youngLabel, 0, 2);
    // The row of boxes was created without a parent; adding it to the grid hands over its
    // ownership.
    g->addLayout(young, 0, 3);

    auto* money = new QGroupBox(QStringLiteral("교배 금액"), this);
    g = grid(money);
    DBEdit3 = addField(g, 0, 0, QStringLiteral("금   액"), new AmountEdit(money), QStringLiteral("DBEdit3"));
    DBEdit6 = addField(g, 0, 2, QStringLiteral("입금액"), new AmountEdit(money), QStringLiteral("DBEdit6"));
    DBEdit7 = addField(g, 1, 0, QStringLiteral("미수금액"), new AmountEdit(money), QStringLiteral("DBEdit7"));
    DBComboBox4 =
        addField(g, 1, 2, QStringLiteral("입금구분"), new QComboBox(money), QStringLiteral("DBComboBox4"));
    DBComboBox4->addItems({QStringLiteral("현금"), QStringLiteral("신용카드")});
    // Being editable, the box can show or take a text outside its two choices, and NoInsert keeps
    // such a text out of the list. Whether it is a usable kind is for payKindChosen() to decide.
    DBComboBox4->setEditable(true);
    DBComboBox4->setInsertPolicy(QComboBox::NoInsert);

    FieldBinding::bind(DBComboBox1, row, QStringLiteral("PetName"));
    FieldBinding::bind(DBComboBox2, row, QStringLiteral("Damdang"));
    FieldBinding::bind(DBEdit4, row, QStringLiteral("Bigo"));
    FieldBinding::bind(DBEdit5, row, QStringLiteral("Female"));
    FieldBinding::bind(DBEdit8, row, QStringLiteral("Male"));
    FieldBinding::bind(DBComboBox4, row, QStringLiteral("PayGubun"));
    BoxBinding::bind(DBEdit3, row, QStringLiteral("OutPay"));
    BoxBinding::bind(DBEdit6, row, QStringLiteral("InPay"));
    BoxBinding::bind(DBEdit7, row, QStringLiteral("MiPay"));
    // With a price of 50,000, typing 30,000 as received puts 20,000 in the owed box.
    SalesForms::owedFollows(DBEdit3, DBEdit6, DBEdit7, row);

    const DialogButtons closing = dialogButtons(this, QStringLiteral("적용"), QStringLiteral("suiButton1"),
                                                QStringLiteral("취소"), QStringLiteral("suiButton2"));
    suiButton1 = closing.action;
    suiButton2 = closing.close;
    connect(suiButton1, &QPushButton::clicked, this, [this] { suiButton1Click(); });
    QHBoxLayout* buttons = closing.row;

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    layout->addWidget(mating);
    layout->addWidget(birth);
    layout->addWidget(money);
    layout->addLayout(buttons);

    // The filter sees these boxes lose focus. eventFilter() casts whatever it watches to QWidget,
    // so it must be installed on widgets only.
    for (QWidget* w :
         {static_cast<QWidget*>(Gdate), static_cast<QWidget*>(DBEdit3), static_cast<QWidget*>(DBEdit6)})
        w->installEventFilter(this);
    // Tab follows this list, not the grid: from the pet it goes to the two dates and only then to
    // the staff box beside the pet.
    const QList<QWidget*> order{DBComboBox1, Gdate,       BDate,      DBComboBox2, DBEdit4,
                                edtBirthDay, DBEdit5,     DBEdit8,    DBEdit3,     DBEdit6,
                                DBEdit7,     DBComboBox4, suiButton1, suiButton2};
    // Each call links one pair, so the pairs must run from front to back to form a single chain.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
    FormKeys::install(this);
    setMinimumWidth(560);
}

void CrossForm::GdateExit() {
    // Leaving the box with 2024-03-01 puts 2024-05-03 in the expected birth, replacing a date
    // typed there by hand. A text that is no date leaves the expected birth alone.
    const QString expected = MatingRules::expectedBirth(Gdate->text());
    if (!expected.isEmpty())
        BDate->setText(expected);
}

bool CrossForm::payKindChosen() const {
    // Knowing the text is not enough: "카드" is a valid kind, but a mating is not offered it, so it
    // is refused with the same message as an empty box.
    const std::optional<PayKind> kind = PaymentKind::fromText(DBComboBox4->currentText());
    if (kind && PostingRules::offers(PostingRules::Screen::Mating, *kind))
        return true;
    Prompter::current().information(QStringLiteral("입금구분을 선택하세요"));
    return false;
}

void CrossForm::boxLeft(QWidget* box) {
    if (box == Gdate)
        GdateExit();
}

bool CrossForm::eventFilter(QObject* watched, QEvent* event) {
    // Focus is also lost when the dialog closes; once the row is posted or cancelled, that must no
    // longer change the dates.
    if (event->type() == QEvent::FocusOut && Dm->DbCross->isEditing())
        boxLeft(static_cast<QWidget*>(watched));
    // The event is passed on, so the box still handles its own loss of focus.
    return QDialog::eventFilter(watched, event);
}

// Accepting, rejecting, Esc and the window's close button all end here in Qt, which makes it the
// one place to clean up the row.
void CrossForm::done(int result) {
    TTable& row = *Dm->DbCross;
    // An accepted dialog leaves the row alone. Otherwise an open insert or edit is cancelled, so
    // the shared table is not left in that state for the next screen.
    if (result != Accepted && row.State() != DataSetState::Browse)
        guarded([&] { row.Cancel(); });
    QDialog::done(result);
}
