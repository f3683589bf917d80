/*
 * Builds the customer search dialog: one page takes a search text and a mode, a second lists the
 * hits when a search yields a list. btnFindClick hands mode and text to CustomerSearch::run, and
 * the outcome decides whether the dialog closes, shows a message or turns to the list. On the
 * list, DBGrid1Pick confirms the current row through CustomerSearch::pick. The grid is a view of
 * the shared CustomerSearch::results(), so search and list must not be open past the dialog:
 * done() stores the mode and closes the results, whether the dialog was accepted or rejected.
 */
#include "customers/screens/FrmGoFind.h"

#include "customers/CustomerSearch.h"
#include "customers/screens/GridColumns.h"
#include "forms/FormHelpers.h"
#include "forms/GridBinding.h"
#include "platform/Prompter.h"
#include "store/DataSetModel.h"
#include "store/Query.h"
#include "store/StoreError.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

TFrmGoFind::TFrmGoFind(QWidget* parent)
    : QDialog(parent), Pages(new QStackedWidget(this)), edtFind(new QLineEdit),
      RadioGroup1(new QGroupBox(QStringLiteral("검색 조건"))), RadioItems(new QButtonGroup(this)),
      btnFind(new QPushButton(QStringLiteral("찾아라"))), btnCancel(new QPushButton(QStringLiteral("취 소"))),
      DBGrid1(new QTableView) {
    setObjectName(QStringLiteral("FrmGoFind"));
    setWindowTitle(QStringLiteral("고객찾기"));

    auto* first = new QWidget;
    first->setObjectName(QStringLiteral("TabSheet1"));
    auto* box = new QFormLayout;
    addField(box, QStringLiteral("찾을 내용"), edtFind, QStringLiteral("edtFind"));
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    auto* radios = new QGridLayout(RadioGroup1);
    const QString items[] = {QStringLiteral("고객번호"), QStringLiteral("고객성명"),
                             QStringLiteral("동물이름"), QStringLiteral("전화번호"),
                             QStringLiteral("이동전화"), QStringLiteral("주민번호")};
    // The button id is the mode number that mode() returns and CustomerSearch::run receives, so
    // reordering the captions changes what a stored mode means. Three go in a row: id 4 lands in
    // row 4 / 3 = 1, column 4 % 3 = 1.
    for (int i = 0; i < 6; ++i) {
        auto* radio = new QRadioButton(items[i], RadioGroup1);
        radio->setObjectName(QStringLiteral("RadioItem%1").arg(i));
        RadioItems->addButton(radio, i);
        radios->addWidget(radio, i / 3, i % 3);
    }
    btnFind->setObjectName(QStringLiteral("btnFind"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    for (QPushButton* b : {btnFind, btnCancel}) {
        // A push button in a QDialog is auto-default unless told otherwise, and Enter could then
        // click it.
        b->setAutoDefault(false);
        b->setMinimumWidth(90);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnFind);
    buttons->addWidget(btnCancel);
    auto* firstLayout = new QVBoxLayout(first);
    firstLayout->addLayout(box);
    firstLayout->addWidget(RadioGroup1);
    firstLayout->addStretch();
    firstLayout->addLayout(buttons);

    auto* second = new QWidget;
    second->setObjectName(QStringLiteral("TabSheet2"));
    nameControl(DBGrid1, QStringLiteral("DBGrid1"));
    DBGrid1->setAccessibleName(QStringLiteral("찾은 고객 목록"));
    auto* secondLayout = new QVBoxLayout(second);
    secondLayout->setContentsMargins(0, 0, 0, 0);
    secondLayout->addWidget(DBGrid1);
    auto* hint = new QLabel(QStringLiteral("고객을 선택한 후 엔터를 누르세요"), second);
    secondLayout->addWidget(hint);
    // Bound once, here; a later search fills the same data set and btnFindClick has the model
    // reload.
    GridBinding::bind(DBGrid1, &CustomerSearch::results());
    GridColumns::fit(DBGrid1);
    DBGrid1->verticalHeader()->setVisible(false);
    DBGrid1->setAlternatingRowColors(true);
    DBGrid1->installEventFilter(this);

    Pages->addWidget(first);
    Pages->addWidget(second);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Pages);

    // Enter in the search box searches; FormKeys would move on instead.
    FormKeys::install(this);
    FormKeys::keep(edtFind, FormKeys::Enter);
    edtFind->installEventFilter(this);
    connect(btnFind, &QPushButton::clicked, this, &TFrmGoFind::btnFindClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TFrmGoFind::DBGrid1Pick);

    // Needs the radio buttons in their group, since setMode looks the button up by id.
    setMode(CustomerSearch::storedMode());
    resize(460, 230);
    edtFind->setFocus();
}

TFrmGoFind::~TFrmGoFind() = default;

// Gives -1 while no radio button is checked.
int TFrmGoFind::mode() const {
    return RadioItems->checkedId();
}

// A number without a button, such as 6, leaves the current choice as it is.
void TFrmGoFind::setMode(int mode) {
    if (QAbstractButton* b = RadioItems->button(mode))
        b->setChecked(true);
}

// The dialog closes only on Found and Close. The other outcomes, and a StoreError, keep it open so
// the search can be changed and repeated.
void TFrmGoFind::btnFindClick() {
    try {
        const CustomerSearch::Result r = CustomerSearch::run(mode(), edtFind->text());
        switch (r.outcome) {
        case CustomerSearch::Outcome::Nothing:
            return;
        case CustomerSearch::Outcome::Found:
        case CustomerSearch::Outcome::Close:
            accept();
            return;
        case CustomerSearch::Outcome::NotFound:
            Prompter::current().information(r.message);
            edtFind->setFocus();
            return;
        case CustomerSearch::Outcome::Listed:
            if (auto* model = qobject_cast<DataSetModel*>(DBGrid1->model())) {
                model->reload();
                // columnOf gives a negative number when the results have no such column; its width
                // is then left alone. Otherwise the column gets room for eight digits plus 14
                // pixels.
                const int gono = model->columnOf(QStringLiteral("Gono"));
                if (gono >= 0)
                    DBGrid1->setColumnWidth(
                        gono, DBGrid1->fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 14);
            }
            Pages->setCurrentIndex(1);
            // Grows the window for the list but does not shrink it: 460 wide becomes 560, while a
            // window already pulled to 700 stays at 700.
            resize(qMax(width(), 560), qMax(height(), 380));
            // With the focus in the grid, the next Enter reaches DBGrid1Pick through eventFilter.
            DBGrid1->setFocus();
            return;
        }
    } catch (const StoreError& e) {
        Prompter::current().error(e.message());
    }
}

void TFrmGoFind::DBGrid1Pick() {
    try {
        // When pick() returns false the list stays open for another choice.
        if (CustomerSearch::pick())
            accept();
    } catch (const StoreError& e) {
        Prompter::current().error(e.message());
    }
}

// accept() and reject() both end here, so the mode is kept after a cancelled search too. The
// results are closed last, when pick() no longer needs their current row.
void TFrmGoFind::done(int result) {
    CustomerSearch::storeMode(mode());
    CustomerSearch::closeResults();
    QDialog::done(result);
}

// Catches Enter from the main keys and the keypad. Returning true ends the event here, so neither
// the control nor the dialog acts on the same key again.
bool TFrmGoFind::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == edtFind) {
                btnFindClick();
                return true;
            }
            if (watched == DBGrid1) {
                DBGrid1Pick();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
