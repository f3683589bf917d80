/*
 * Runs the analysis the user picks and offers what can be done with its rows: conditions, sorting,
 * totals, charts, printing, exports and messages. Choosing a data set, adding or deleting a
 * condition and sorting all end in run(), which builds a statement, opens it on the shared
 * QrAnalyze query and lets AnalyzeColumns dress the grid again. The statement is kept in
 * m_statement, and the total, the chart, the exports and the mail list work from it instead of
 * from the grid. The menu actions take their field from the grid's current cell, and m_conditions
 * and ListBox1 run in parallel, row for row.
 */
#include "analysis/screens/FrmAnalyze.h"

#include "analysis/AnalyzeRows.h"
#include "analysis/DailySummary.h"
#include "analysis/TextExport.h"
#include "analysis/XlsxExport.h"
#include "analysis/screens/AnalyzeColumns.h"
#include "analysis/screens/AnalyzeScreens.h"
#include "analysis/screens/FrmAnalyzeChart.h"
#include "analysis/screens/FrmIf.h"
#include "analysis/screens/FrmTotal.h"
#include "analysis/screens/QRPrintTable.h"
#include "analysis/screens/TakingsChart.h"
#include "forms/DateEdit.h"
#include "forms/FlowLayout.h"
#include "forms/FormHelpers.h"
#include "forms/Modal.h"
#include "forms/OpenLater.h"
#include "platform/Clock.h"
#include "platform/ProgramDir.h"
#include "platform/Prompter.h"
#include "platform/Refusal.h"
#include "store/DataSetModel.h"
#include "store/Dm.h"
#include "store/Query.h"
#include "store/StoreError.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QPushButton* button(const QString& caption, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Push buttons in a dialog are auto-default, so without this Enter in a date field could press
    // one of them.
    b->setAutoDefault(false);
    b->setMinimumWidth(70);
    return b;
}

// The query belongs to the data module and is shared: the grid's model, the columns helper and the
// messaging windows work on this same object, so closing or reopening it affects all of them.
TQuery* analyzed() {
    return TDm::instance()->QrAnalyze;
}

QString iniPath() {
    return ProgramDir::filePath(QStringLiteral("Nuvik.ini"));
}

} // namespace

// Builds the window and its connections but opens no data; the first run starts when the user
// picks a data set or presses a button.
TFrmAnalyze::TFrmAnalyze(QWidget* parent, bool restricted)
    : QDialog(parent), Edit1(new DateEdit(this)), Edit2(new DateEdit(this)), ComboBox1(new QComboBox(this)),
      rbPortrait(new QRadioButton(QStringLiteral("세로인쇄"), this)),
      rbLandscape(new QRadioButton(QStringLiteral("가로인쇄"), this)), lblCount(new QLabel(this)),
      Grid_analyze(new QTableView(this)), Gauge(new QProgressBar(this)), ListBox1(new QListWidget(this)),
      lblSort(new QLabel(this)), m_restricted(restricted) {
    setObjectName(QStringLiteral("FrmAnalyze"));
    setWindowTitle(QStringLiteral("분석"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);

    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit1->setAccessibleName(QStringLiteral("Edit1"));
    Edit2->setAccessibleName(QStringLiteral("Edit2"));
    for (DateEdit* d : {Edit1, Edit2}) {
        d->setFixedWidth(110);
        d->setDate(Clock::today());
    }
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setAccessibleName(QStringLiteral("분석 항목"));
    // The items must stay in the order of AnalyzeDataSet::all(), because chosen() turns the combo
    // box index straight into a data set.
    for (const AnalyzeDataSet& set : AnalyzeDataSet::all())
        ComboBox1->addItem(set.name);
    ComboBox1->setPlaceholderText(QStringLiteral("선택하세요"));
    // Adding the first item makes it current, so the choice is taken back here; the placeholder
    // shows only while the index is -1.
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setMinimumWidth(200);
    btnOpen = button(QStringLiteral("열기"), QStringLiteral("btnOpen"), this);
    btnFix = button(QStringLiteral("필드고정"), QStringLiteral("btnFix"), this);
    btnPrint = button(QStringLiteral("출력"), QStringLiteral("btnPrint"), this);
    btnMail = button(QStringLiteral("메일"), QStringLiteral("btnMail"), this);
    btnSms = button(QStringLiteral("메세지"), QStringLiteral("btnSms"), this);
    btnClose = button(QStringLiteral("닫기"), QStringLiteral("btnClose"), this);
    rbPortrait->setObjectName(QStringLiteral("rbPortrait"));
    rbLandscape->setObjectName(QStringLiteral("rbLandscape"));
    auto* orientation = new QButtonGroup(this);
    orientation->addButton(rbPortrait);
    orientation->addButton(rbLandscape);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    lblCount->setText(QStringLiteral("자료수: 0"));

    // One row on a wide monitor, two on a narrow one.
    auto* topBar = new QWidget(this);
    auto* top = new FlowLayout(topBar, 6);
    auto* period = new QLabel(QStringLiteral("기간"), this);
    period->setBuddy(Edit1);
    top->addWidget(period);
    top->addWidget(Edit1);
    top->addWidget(new QLabel(QStringLiteral("~"), this));
    top->addWidget(Edit2);
    top->addWidget(ComboBox1);
    for (QPushButton* b : {btnOpen, btnFix, btnPrint, btnMail, btnSms, btnClose})
        top->addWidget(b);
    top->addWidget(rbPortrait);
    top->addWidget(rbLandscape);
    top->addSpacing(12);
    top->addWidget(lblCount);

    nameControl(Grid_analyze, QStringLiteral("Grid_analyze"));
    Grid_analyze->setAccessibleName(QStringLiteral("분석 결과"));
    Grid_analyze->setToolTip(QStringLiteral("마우스 오른쪽 버튼 메뉴 있음"));
    Grid_analyze->setModel(new DataSetModel(analyzed(), Grid_analyze));
    Grid_analyze->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid_analyze->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid_analyze->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Dragging a header changes the visual order only. That order is what btnFix saves and what
    // the exports and the print follow.
    Grid_analyze->horizontalHeader()->setSectionsMovable(true);
    Grid_analyze->verticalHeader()->setDefaultSectionSize(22);
    Grid_analyze->setContextMenuPolicy(Qt::CustomContextMenu);
    m_columns = new AnalyzeColumns(Grid_analyze, analyzed());

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    mnuIf = PopupMenu1->addAction(QStringLiteral("조건지정"));
    QMenu* sort = PopupMenu1->addMenu(QStringLiteral("자료 정렬"));
    mnuAsc = sort->addAction(QStringLiteral("오름차순"));
    mnuDesc = sort->addAction(QStringLiteral("내림차순"));
    PopupMenu1->addSeparator();
    mnuHide = PopupMenu1->addAction(QStringLiteral("현재필드 숨기기"));
    mnuShow = PopupMenu1->addAction(QStringLiteral("숨긴필드 보이기"));
    mnuTotal = PopupMenu1->addAction(QStringLiteral("평균 합계"));
    mnuChart = PopupMenu1->addAction(QStringLiteral("차트"));
    mnuChart->setObjectName(QStringLiteral("mnuChart"));
    PopupMenu1->addSeparator();
    mnuExcel = PopupMenu1->addAction(QStringLiteral("엑셀 파일 만들기"));
    mnuText = PopupMenu1->addAction(QStringLiteral("텍스트 파일 만들기"));
    mnuLabel = PopupMenu1->addAction(QStringLiteral("우편 라벨 인쇄"));

    Gauge->setObjectName(QStringLiteral("Gauge"));
    Gauge->setAccessibleName(QStringLiteral("분석 진행"));
    Gauge->setRange(0, 100);
    Gauge->setValue(0);
    nameControl(ListBox1, QStringLiteral("ListBox1"));
    ListBox1->setAccessibleName(QStringLiteral("분석 조건 목록"));
    ListBox1->setMaximumHeight(90);
    ListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    mnuDeleteIf = PopupMenu2->addAction(QStringLiteral("조건 삭제"));
    lblSort->setObjectName(QStringLiteral("lblSort"));
    lblSort->setAccessibleName(QStringLiteral("lblSort"));
    lblSort->setMinimumWidth(220);
    lblSort->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* bottom = new QHBoxLayout;
    auto* gaugeAndList = new QVBoxLayout;
    gaugeAndList->addWidget(Gauge);
    gaugeAndList->addWidget(ListBox1);
    bottom->addLayout(gaugeAndList, 3);
    bottom->addWidget(lblSort, 1);

    // The daily summary shows its days as stacked bars beside the table.
    m_summaryChart = new TakingsChart(QStringLiteral("일별 매출"), this);
    m_summaryChart->setObjectName(QStringLiteral("chartSummary"));
    m_summaryChart->hide();
    auto* results = new QHBoxLayout;
    results->addWidget(Grid_analyze, 3);
    results->addWidget(m_summaryChart, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(topBar);
    layout->addLayout(results, 1);
    layout->addLayout(bottom);

    // Both stay disabled until ComboBox1Change() meets a data set of customers.
    btnMail->setEnabled(false);
    btnSms->setEnabled(false);

    // activated comes from the user's choice alone, also when the same item is picked again, so
    // setting the index in code starts no run.
    connect(ComboBox1, &QComboBox::activated, this, &TFrmAnalyze::ComboBox1Change);
    connect(btnOpen, &QPushButton::clicked, this, &TFrmAnalyze::btnOpenClick);
    connect(btnFix, &QPushButton::clicked, this, &TFrmAnalyze::btnFixClick);
    connectOpener(btnPrint, this, [this] { btnPrintClick(); });
    connectOpener(btnMail, this, [this] { btnMailClick(); });
    connectOpener(btnSms, this, [this] { btnSmsClick(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connectOpener(mnuIf, this, [this] { mnuIfClick(); });
    connect(mnuAsc, &QAction::triggered, this, [this] { mnuSortClick(false); });
    connect(mnuDesc, &QAction::triggered, this, [this] { mnuSortClick(true); });
    connect(mnuHide, &QAction::triggered, this, &TFrmAnalyze::mnuHideClick);
    connect(mnuShow, &QAction::triggered, this, &TFrmAnalyze::mnuShowClick);
    connectOpener(mnuTotal, this, [this] { mnuTotalClick(); });
    connectOpener(mnuChart, this, [this] { mnuChartClick(); });
    connectOpener(mnuExcel, this, [this] { mnuExcelClick(); });
    connectOpener(mnuText, this, [this] { mnuTextClick(); });
    connectOpener(mnuLabel, this, [this] { mnuLabelClick(); });
    connect(mnuDeleteIf, &QAction::triggered, this, &TFrmAnalyze::mnuDeleteIfClick);
    connect(Grid_analyze, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // A right click does not reliably move the current cell, yet the menu's actions work on
        // it, so the clicked cell is made current first. A click beside the cells keeps the cell
        // that was current. The menu's entries are enabled for that cell before it appears.
        const QModelIndex index = Grid_analyze->indexAt(at);
        if (index.isValid())
            Grid_analyze->setCurrentIndex(index);
        PopupMenu1Popup();
        PopupMenu1->popup(Grid_analyze->viewport()->mapToGlobal(at));
    });
    connect(ListBox1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu2->popup(ListBox1->viewport()->mapToGlobal(at)); });
    resize(1200, 760);
}

TFrmAnalyze::~TFrmAnalyze() = default;

void TFrmAnalyze::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    setWindowState(windowState() | Qt::WindowMaximized);
}

// When the window becomes active again and is not maximized, it is maximized once more, so a size
// the user restores lasts only until the next activation. The other state flags are kept.
void TFrmAnalyze::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() &&
        !(windowState() & Qt::WindowMaximized))
        setWindowState(windowState() | Qt::WindowMaximized);
}

// Accepting, rejecting and closing a visible dialog all come through done(), so the shared query
// is closed here whichever way the window goes.
void TFrmAnalyze::done(int r) {
    analyzed()->Close();
    QDialog::done(r);
}

// Callers must expect null, since nothing is chosen when the window opens.
const AnalyzeDataSet* TFrmAnalyze::chosen() const {
    return AnalyzeDataSet::at(ComboBox1->currentIndex());
}

bool TFrmAnalyze::hasRows() const {
    return analyzed()->Active() && analyzed()->RecordCount() > 0;
}

// A field without a caption in the data set, or a call with no data set chosen, gives the field's
// own name, so messages and labels are not left blank.
QString TFrmAnalyze::captionOf(const QString& field) const {
    const AnalyzeDataSet* set = chosen();
    const QString caption = set ? set->captionOf(field) : QString();
    return caption.isEmpty() ? field : caption;
}

// The index holds the model column, which stays the same when the user drags columns, so it can go
// to fieldAt() without any mapping. Empty means there is no current cell, and the callers then do
// nothing.
QString TFrmAnalyze::currentField() const {
    const QModelIndex index = Grid_analyze->currentIndex();
    return index.isValid() ? m_columns->fieldAt(index.column()) : QString();
}

void TFrmAnalyze::showCount() {
    lblCount->setText(QStringLiteral("자료수: %1").arg(analyzed()->Active() ? analyzed()->RecordCount() : 0));
}

// Runs the chosen data set with the conditions in m_conditions and the given order, and returns
// whether the whole chain went through. A refusal for missing rights or a bad period comes before
// anything is touched, so the rows on screen stay as they were.
bool TFrmAnalyze::run(const QString& sortField, bool descending) {
    const AnalyzeDataSet* set = chosen();
    if (!set)
        return false;
    if (set->isDailySummary() && m_restricted) {
        Prompter::current().information(QString::fromUtf8(NoRight));
        return false;
    }
    // The dates matter only to the daily summary and to data sets with a period field; the others
    // run even with an unfinished date.
    if ((set->isDailySummary() || !set->periodField.isEmpty()) &&
        (!Edit1->isValidDate() || !Edit2->isValidDate())) {
        Prompter::current().warning(QString::fromUtf8(BadPeriod));
        return false;
    }
    // Remembered by name, because the column numbers may differ once the grid has been rebuilt.
    const QString current = currentField();
    // Override cursors are stacked, so this one needs its matching restore below, which is also
    // reached when the guarded part fails.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ran = guarded([&] {
        // The summary must be worked out before the statement is built and opened, as the query
        // below then reads its result.
        if (set->isDailySummary()) {
            Gauge->setRange(0, DailySummary::Steps);
            DailySummary::run(Edit1->text(), Edit2->text(), [this](int step) {
                Gauge->setValue(step);
                // Lets the gauge repaint during the long work while clicks and keys wait, so no
                // second run can start inside this one.
                QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
        }
        const AnalyzeQuery::Statement st =
            AnalyzeQuery::build(*set, Edit1->text(), Edit2->text(), m_conditions, sortField, descending);
        AnalyzeQuery::open(analyzed(), st);
        // Stored only after the open has succeeded, so the total, the chart and the exports repeat
        // a statement that did open.
        m_statement = st;
        // Needs the opened result, because the captions are set on its fields and the columns are
        // those of its model.
        m_columns->apply(*set, iniPath());
        showSummaryChart(*set);
    });
    // The grid rebuilt its columns; the user stays in the column he was in.
    if (const auto* model = qobject_cast<DataSetModel*>(Grid_analyze->model()); model && !current.isEmpty())
        if (const int column = model->columnOf(current); column >= 0 && model->rowCount() > 0)
            Grid_analyze->setCurrentIndex(model->index(0, column));
    QApplication::restoreOverrideCursor();
    // Done after a failed run as well: a query that ended up closed shows 0.
    showCount();
    return ran;
}

void TFrmAnalyze::ComboBox1Change() {
    const AnalyzeDataSet* set = chosen();
    if (!set)
        return;
    // The conditions name fields of the data set left behind, so the list and its display are
    // emptied together before the new set runs.
    m_conditions.clear();
    ListBox1->clear();
    lblSort->clear();
    btnMail->setEnabled(set->customers);
    btnSms->setEnabled(set->customers);
    run(set->sortField, false);
}

// Runs the same data set again with the dates now entered. The conditions stay, and the order goes
// back to the data set's own sort field.
void TFrmAnalyze::btnOpenClick() {
    if (const AnalyzeDataSet* set = chosen())
        run(set->sortField, false);
}

void TFrmAnalyze::btnFixClick() {
    const AnalyzeDataSet* set = chosen();
    // Without an open result the header does not hold this data set's columns, and saving would
    // write a wrong layout under its name.
    if (!set || !analyzed()->Active())
        return;
    m_columns->save(*set, iniPath());
}

void TFrmAnalyze::mnuIfClick() {
    const AnalyzeDataSet* set = chosen();
    const QString field = currentField();
    if (!set || field.isEmpty())
        return;
    // Checked before the dialog opens so the user does not type values in vain; addCondition()
    // checks again for each condition it is handed.
    if (m_conditions.size() >= AnalyzeQuery::MaxConditions) {
        Prompter::current().warning(QString::fromUtf8(TooManyConditions));
        return;
    }
    const QModelIndex index = Grid_analyze->currentIndex();
    // The dialog starts from the text of the current cell and hands its two values back through
    // the callback, so adding the condition and running again happen while it is still on screen.
    TFrmIf dialog(
        captionOf(field), index.data().toString(),
        [this](const QString& from, const QString& to) { return addCondition(from, to); }, this);
    showModal(dialog);
}

// Adds a range on the current field and runs the data set again. The result tells whether the
// condition was taken, not whether the run after it succeeded. Both ends must be filled in.
bool TFrmAnalyze::addCondition(const QString& from, const QString& to) {
    const AnalyzeDataSet* set = chosen();
    const QString field = currentField();
    if (!set || field.isEmpty() || from.isEmpty() || to.isEmpty())
        return false;
    if (m_conditions.size() >= AnalyzeQuery::MaxConditions) {
        Prompter::current().warning(QString::fromUtf8(TooManyConditions));
        return false;
    }
    AnalyzeCondition condition;
    // The condition is built first, so when the values are refused neither list has changed.
    if (!guarded([&] { condition = AnalyzeQuery::condition(*set, field, from, to); }))
        return false;
    lblSort->clear();
    // The list row and the condition are appended together and share an index, which
    // mnuDeleteIfClick() relies on. A range from 1000 to 5000 on a field captioned 금액 reads "금액
    // :1000-->5000".
    ListBox1->addItem(captionOf(field) + QStringLiteral(" :") + from + QStringLiteral("-->") + to);
    m_conditions << condition;
    run(set->sortField, false);
    return true;
}

void TFrmAnalyze::mnuDeleteIfClick() {
    const int row = ListBox1->currentRow();
    const AnalyzeDataSet* set = chosen();
    // A list can have a current row that is not selected; asking for both keeps the menu from
    // deleting a row the user has not marked.
    if (row < 0 || row >= m_conditions.size() || !ListBox1->currentItem() ||
        !ListBox1->currentItem()->isSelected())
        return;
    // Both lists lose the same row before the run, so the statement is built without the deleted
    // condition. takeItem() hands over ownership, hence the delete.
    m_conditions.removeAt(row);
    delete ListBox1->takeItem(row);
    if (set)
        run(set->sortField, false);
}

// Sorting runs the query again instead of reordering the grid, so the exports, which repeat the
// statement, come out in the same order. The conditions stay in force. The order is not
// remembered: the next run from btnOpen or from a condition uses the data set's sort field.
void TFrmAnalyze::mnuSortClick(bool descending) {
    const AnalyzeDataSet* set = chosen();
    const QString field = currentField();
    if (!set || field.isEmpty())
        return;
    lblSort->setText((descending ? QStringLiteral("내림차순 : ") : QStringLiteral("오름차순 : ")) +
                     captionOf(field));
    // The daily summary keeps its order by date: a sort runs it again as it is.
    if (set->isDailySummary())
        run(set->sortField, false);
    else
        run(field, descending);
}

// A hidden column drops out of the spreadsheet and the print, which take visible columns only, but
// the text file still holds it. The next run resets the hiding to that of the data set.
void TFrmAnalyze::mnuHideClick() {
    const QModelIndex index = Grid_analyze->currentIndex();
    if (index.isValid())
        m_columns->hide(index.column());
}

void TFrmAnalyze::mnuShowClick() {
    m_columns->showAll();
}

// Fits the menu to the current cell just before it is shown: labels need a data set of customers,
// and totals need an integer or float field. mnuTotalClick() tests the field again itself.
void TFrmAnalyze::PopupMenu1Popup() {
    const AnalyzeDataSet* set = chosen();
    const QString field = currentField();
    TField* f = field.isEmpty() ? nullptr : analyzed()->FindField(field);
    mnuLabel->setEnabled(set && set->customers);
    mnuTotal->setEnabled(f && (f->DataType() == FieldType::Integer || f->DataType() == FieldType::Float));
}

// Shows the chart for the daily summary and hides it for the other data sets. The bars come from
// the period's sums, not from the rows in the grid, so conditions on the table do not change them.
// It runs inside the guarded part of run(), so a failure while reading the sums fails the run.
void TFrmAnalyze::showSummaryChart(const AnalyzeDataSet& set) {
    m_summaryChart->setVisible(set.isDailySummary());
    if (!set.isDailySummary())
        return;
    TakingsChart::Periods days;
    const QMap<QString, DailySummary::Sums> sums = DailySummary::sums(Edit1->text(), Edit2->text());
    // QMap iterates in ascending key order, so the bars follow the order of the keys without a
    // sort.
    for (auto it = sums.cbegin(); it != sums.cend(); ++it)
        days << std::pair{it.key(), it.value()};
    m_summaryChart->setPeriods(days, 5);
}

void TFrmAnalyze::mnuChartClick() {
    const AnalyzeDataSet* set = chosen();
    if (!set || !hasRows()) {
        Prompter::current().information(QStringLiteral("먼저 자료를 열어 주세요."));
        return;
    }
    // The chart gets the statement last opened, and with it the conditions and order now on
    // screen.
    TFrmAnalyzeChart form(*set, m_statement, this);
    showModal(form);
}

void TFrmAnalyze::mnuTotalClick() {
    const QString field = currentField();
    TField* f = field.isEmpty() || !analyzed()->Active() ? nullptr : analyzed()->FindField(field);
    if (!f || (f->DataType() != FieldType::Integer && f->DataType() != FieldType::Float))
        return;
    QPair<double, int> sum{0, 0};
    // The sum is taken over the statement's rows, not over the cells the grid has loaded.
    if (!guarded([&] { sum = AnalyzeRows::sumAndCount(m_statement, f->FieldName()); }))
        return;
    // A sum of 300 over 4 values gives 75; with nothing counted the average is 0 instead of a
    // division by zero.
    const double average = sum.second > 0 ? sum.first / sum.second : 0;
    TFrmTotal total(captionOf(field), sum.first, average, this);
    showModal(total);
}

void TFrmAnalyze::mnuTextClick() {
    Gauge->setValue(0);
    if (!analyzed()->Active())
        return;
    const QString path = Prompter::current().saveFileName(QStringLiteral("텍스트 파일 만들기"),
                                                          ProgramDir::path(), QStringLiteral("*.TXT"));
    if (path.isEmpty())
        return; // a cancelled dialog writes nothing
    // A stored value the file's code page cannot hold whole is written with "?": the shop is told which.
    TextExport::Replaced replaced;
    // TextExport::write takes one argument more than ExportWriter passes, so the lambda adds it.
    // replaced lives in this method and is read after the export to choose between the warning and
    // the plain message.
    const auto write = [&replaced](const QString& file, const QList<AnalyzeColumn>& columns,
                                   const TDataSet& shape, const TextExport::RowSource& rows,
                                   const std::function<void(int)>& progress, QString* error) {
        return TextExport::write(file, columns, shape, rows, progress, error, &replaced);
    };
    if (!exportRows(write, path, QStringLiteral("파일을 저장하지 못했습니다.")))
        return;
    if (replaced.values > 0)
        Prompter::current().warning(TextExport::replacedMessage(replaced));
    else
        Prompter::current().information(QStringLiteral("완료되었습니다."));
}

void TFrmAnalyze::mnuExcelClick() {
    Gauge->setValue(0);
    if (!analyzed()->Active())
        return;
    QString path = Prompter::current().saveFileName(QStringLiteral("엑셀 파일 만들기"), ProgramDir::path(),
                                                    QStringLiteral("*.xlsx"));
    if (path.isEmpty())
        return;
    // The ending is added unless it is already there in any case: "report" becomes "report.xlsx"
    // and "report.xls" becomes "report.xls.xlsx", while "report.XLSX" stays.
    if (QFileInfo(path).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) != 0)
        path += QStringLiteral(".xlsx");
    if (!exportRows(&XlsxExport::write, path, QStringLiteral("엑셀 파일을 만들지 못했습니다.")))
        return;
    // When the desktop opens the file, that is the sign of success; only when it cannot does a
    // message tell the user where the file is.
    if (!XlsxExport::open(path))
        Prompter::current().information(QStringLiteral("엑셀 파일을 만들었습니다.\r%1").arg(path));
}

// Shared by both exports: it supplies the columns in grid order, a row source that walks
// m_statement, and the gauge. The open query serves as the shape, so the field indexes in the
// columns match the values in each row. True means the file is complete.
bool TFrmAnalyze::exportRows(const ExportWriter& write, const QString& path, const QString& failure) {
    // A progress bar with the range 0 to 0 turns into a busy indicator, so an empty result still
    // gets a maximum of 1.
    Gauge->setRange(0, qMax(1, analyzed()->RecordCount()));
    QString error;
    bool written = false;
    const bool ran = guarded([&] {
        written = write(
            path, m_columns->columns(), *analyzed(),
            [this](const AnalyzeRows::Row& row) { AnalyzeRows::forEach(m_statement, *analyzed(), row); },
            [this](int rows) {
                Gauge->setValue(rows);
                QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            },
            &error);
    });
    // Two kinds of failure are kept apart: a failed guarded call leaves ran false and adds no
    // message here, while a writer that returned false has put its reason in error.
    if (ran && !written)
        Prompter::current().error(failure + QStringLiteral("\r\r") + error);
    return ran && written;
}

void TFrmAnalyze::btnPrintClick() {
    const AnalyzeDataSet* set = chosen();
    if (!set || !analyzed()->Active())
        return;
    const std::optional<QString> title = Prompter::current().input(
        QStringLiteral("레포트 제목"), QStringLiteral("레포트 제목을 입력하세요"), set->name);
    // Cancelling the title stops the print, while an empty title is accepted.
    if (!title)
        return;
    if (!rbPortrait->isChecked() && !rbLandscape->isChecked())
        return;
    TQRPrintTable table;
    table.DataSet = analyzed();
    // columns() returns the grid's visual order, so the print follows dragged columns and leaves
    // hidden ones out.
    for (const AnalyzeColumn& c : m_columns->columns())
        if (c.visible)
            table.PrintFields << c.field;
    table.Title = *title;
    table.Orientation = rbLandscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait;
    guarded([&] { table.Print(this); });
}

void TFrmAnalyze::btnMailClick() {
    const AnalyzeDataSet* set = chosen();
    if (!set || !set->customers || !hasRows())
        return;
    // Looked up before the rows are walked, so a missing window is told at once.
    const AnalyzeScreens::MailOpener opener = AnalyzeScreens::mailWindow();
    if (!opener) {
        Prompter::current().information(QString::fromUtf8(NoMailWindow));
        return;
    }
    QStringList addresses;
    TField* email = analyzed()->FindField(QStringLiteral("Email"));
    if (!email)
        return;
    Gauge->setRange(0, qMax(1, analyzed()->RecordCount()));
    int walked = 0;
    if (!guarded([&] {
            AnalyzeRows::forEach(m_statement, *analyzed(), [&](const QVariantList& row) {
                const QString text = row.value(email->Index()).toString();
                // The "@" must have something before it: "a@b" is taken, while "@b", a text
                // without "@" and an empty value are passed over. The same address in two rows is
                // listed twice.
                if (text.trimmed().indexOf(QLatin1Char('@')) > 0)
                    addresses << text.trimmed();
                if (++walked % 256 == 0)
                    Gauge->setValue(walked);
            });
        }))
        return;
    Gauge->setValue(walked);
    // The window opens even when no address was found; the last argument then tells it that there
    // is nothing to send to.
    guarded([&] { opener(this, addresses, !addresses.isEmpty()); });
}

void TFrmAnalyze::btnSmsClick() {
    const AnalyzeDataSet* set = chosen();
    if (!set || !set->customers || !hasRows())
        return;
    const AnalyzeScreens::MessageOpener opener = AnalyzeScreens::messageWindow();
    if (!opener) {
        Prompter::current().information(QString::fromUtf8(NoMessageWindow));
        return;
    }
    // The window gets the live query, not a copy of the rows, so the query has to stay open while
    // the window reads from it.
    guarded([&] { opener(this, analyzed(), 1); });
}

void TFrmAnalyze::mnuLabelClick() {
    const AnalyzeDataSet* set = chosen();
    // Here an open result is enough, while mail and messages also ask for at least one row.
    if (!set || !set->customers || !analyzed()->Active())
        return;
    const AnalyzeScreens::LabelOpener opener = AnalyzeScreens::labelWindow();
    if (!opener) {
        Prompter::current().information(QString::fromUtf8(NoLabelWindow));
        return;
    }
    guarded([&] { opener(this, analyzed()); });
}
