/*
 * Shows the postal code table in a grid and edits it through a separate entry dialog. The grid,
 * the buttons and the entry dialog share one TTable, so its current row is what edit and delete
 * act on. Adding and editing first put the table into insert or edit state, then editRow() ends
 * that state with Post or Cancel; a StoreError on the way is caught by the click handler, which
 * cancels and shows it. Keys pressed in the grid are routed to the same handlers as the buttons.
 */
#include "maintenance/screens/FrmZipcode.h"

#include "forms/FormHelpers.h"
#include "forms/GridBinding.h"
#include "forms/Modal.h"
#include "forms/OpenLater.h"
#include "maintenance/screens/FrmZipcodeInput.h"
#include "platform/Prompter.h"
#include "store/DataSetModel.h"
#include "store/StoreError.h"
#include "store/Table.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Headings and the order of the columns.
const struct {
    const char* field;
    const char* label;
    int chars;
} Columns[] = {{"zipcode", "우편번호", 8}, {"sido", "시도", 6},  {"gugun", "시군구", 14},
               {"dong", "읍면동", 16},     {"ri", "리", 14},     {"iland", "도서", 12},
               {"Bunji", "번지", 14},      {"abulk", "대량", 24}};
} // namespace

TFrmZipcode::TFrmZipcode(QWidget* parent)
    : QDialog(parent), TbZipcode(new TTable(QStringLiteral("Zipcode"), this)), DBGrid1(new QTableView(this)),
      btnInput(new QPushButton(QStringLiteral("추가"), this)),
      btnEdit(new QPushButton(QStringLiteral("수정"), this)),
      btnDelete(new QPushButton(QStringLiteral("삭제"), this)),
      btnFind(new QPushButton(QStringLiteral("검색"), this)),
      btnQuit(new QPushButton(QStringLiteral("닫기"), this)) {
    setObjectName(QStringLiteral("FrmZipcode"));
    setWindowTitle(QStringLiteral("우편번호 "));
    TbZipcode->setObjectName(QStringLiteral("TbZipcode"));
    TbZipcode->Open();
    TbZipcode->FieldByName(QStringLiteral("Num")).SetVisible(false);
    for (const auto& c : Columns)
        TbZipcode->FieldByName(QLatin1String(c.field)).SetDisplayLabel(QString::fromUtf8(c.label));

    nameControl(DBGrid1, QStringLiteral("DBGrid1"));
    DBGrid1->setAccessibleName(QStringLiteral("우편번호 목록"));
    GridBinding* binding = GridBinding::bind(DBGrid1, TbZipcode);
    DBGrid1->verticalHeader()->setVisible(false);
    DBGrid1->setAlternatingRowColors(true);
    // The grid holds the focus and would otherwise take keys such as Enter and Space for itself,
    // so they are caught before it sees them.
    DBGrid1->installEventFilter(this);
    // The table keeps its field order; the grid shows the town's parts before the lot numbers.
    const int digit = DBGrid1->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    auto arrange = [this, binding, digit] {
        QHeaderView* header = DBGrid1->horizontalHeader();
        for (int visual = 0; visual < int(std::size(Columns)); ++visual) {
            // Places are filled from the left, so a column once placed is not shifted by later
            // moves, which take from its right. Moving a column from place 4 to 2 shifts only
            // those at 2 and 3. A field the model does not have is skipped.
            const int logical = binding->model()->columnOf(QLatin1String(Columns[visual].field));
            if (logical < 0)
                continue;
            header->moveSection(header->visualIndex(logical), visual);
            // The width is the column's count of digits plus 14 pixels: with a digit 7 pixels
            // wide, zipcode gets 7 * 8 + 14 = 70.
            DBGrid1->setColumnWidth(logical, digit * Columns[visual].chars + 14);
        }
    };
    arrange();
    // A model reset can make the header set up its sections anew, so order and widths are applied
    // again after it.
    connect(binding->model(), &QAbstractItemModel::modelReset, this, arrange);

    const struct {
        QPushButton* button;
        const char* name;
    } buttons[] = {{btnInput, "btnInput"},
                   {btnEdit, "btnEdit"},
                   {btnDelete, "btnDelete"},
                   {btnFind, "btnFind"},
                   {btnQuit, "btnQuit"}};
    auto* row = new QHBoxLayout;
    for (const auto& b : buttons) {
        b.button->setObjectName(QLatin1String(b.name));
        b.button->setAutoDefault(false);
        // Clicking a button must not take the focus from the grid, because the shortcut keys work
        // only there.
        b.button->setFocusPolicy(Qt::NoFocus);
        row->addWidget(b.button);
    }
    row->addStretch();
    connectOpener(btnInput, this, [this] { btnInputClick(); });
    connectOpener(btnEdit, this, [this] { btnEditClick(); });
    connectOpener(btnDelete, this, [this] { btnDeleteClick(); });
    connectOpener(btnFind, this, [this] { btnFindClick(); });
    connect(btnQuit, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(DBGrid1);
    resize(900, 560);
    DBGrid1->setFocus();
}

TFrmZipcode::~TFrmZipcode() {
    try {
        // The table is a child object and still exists in this body. A StoreError leaving a
        // destructor would end the program, so it is swallowed.
        TbZipcode->Close();
    } catch (const StoreError&) {
    }
}

// The caller must already have put the table into insert or edit state. Errors from Post are not
// caught here; the caller cancels the row.
void TFrmZipcode::editRow() {
    TFrmZipcodeInput form(TbZipcode, this);
    if (showModal(form) == QDialog::Accepted)
        TbZipcode->Post();
    else
        TbZipcode->Cancel();
}

void TFrmZipcode::btnInputClick() {
    try {
        TbZipcode->Append();
        editRow();
    } catch (const StoreError& e) {
        // Also reached when Post fails: the new row is given up before the message appears, so the
        // table is not left in insert state.
        TbZipcode->Cancel();
        Prompter::current().error(e.message());
    }
}

void TFrmZipcode::btnEditClick() {
    if (TbZipcode->IsEmpty())
        return;
    try {
        TbZipcode->Edit();
        editRow();
    } catch (const StoreError& e) {
        TbZipcode->Cancel();
        Prompter::current().error(e.message());
    }
}

void TFrmZipcode::btnDeleteClick() {
    if (TbZipcode->IsEmpty())
        return;
    if (Prompter::current().ask(Prompter::Icon::Warning,
                                QStringLiteral("선택된 우편번호가 삭제됩니다.\r\r우편번호를 삭제할까요?"),
                                QString(), false) != Prompter::Answer::Yes)
        return;
    try {
        TbZipcode->Delete();
    } catch (const StoreError& e) {
        Prompter::current().error(e.message());
    }
}

void TFrmZipcode::btnFindClick() {
    const std::optional<QString> town = Prompter::current().input(
        QStringLiteral("우편번호 찾기"), QStringLiteral("읍면동을 입력하세요"), QString());
    if (!town)
        return;
    try {
        // The search runs on this index, so it must be chosen first. It stays chosen afterwards,
        // even when the search text was empty.
        TbZipcode->SetIndexName(QStringLiteral("Idong"));
        // Confirming an empty text goes to the first row in index order, while cancelling the
        // input has already returned above and changes nothing.
        if (town->isEmpty())
            TbZipcode->First();
        else
            TbZipcode->FindNearest({*town});
    } catch (const StoreError& e) {
        Prompter::current().error(e.message());
    }
}

bool TFrmZipcode::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            btnEditClick();
            // Returning true ends the handling of the key, so neither the grid nor the dialog acts
            // on it a second time. Other keys fall through to the base class.
            return true;
        case Qt::Key_Escape:
            reject();
            return true;
        case Qt::Key_Space:
            btnFindClick();
            return true;
        case Qt::Key_Insert:
            btnInputClick();
            return true;
        case Qt::Key_Delete:
            btnDeleteClick();
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}
