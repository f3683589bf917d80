#pragma once
#include "analysis/AnalyzeQuery.h"
#include "analysis/TextExport.h"

#include <QDialog>
#include <QList>

class AnalyzeColumns;
class DateEdit;
class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableView;

// "분석": one read-only grid over any of twelve data sets, limited to a period, narrowed by up to ten
// value ranges and sorted on any column. From it the user prints the table, exports the rows to a
// spreadsheet or a text file, sums a column, and for the customers sends e-mail or messages and prints
// address labels. The daily sales summary is the twelfth data set, for operators without restriction.
class TFrmAnalyze : public QDialog {
    Q_OBJECT
public:
    // `restricted`: the operator's level is "기능제한" (no daily sales summary).
    explicit TFrmAnalyze(QWidget* parent = nullptr, bool restricted = true);
    ~TFrmAnalyze() override;

    void ComboBox1Change();
    void btnOpenClick();
    void btnFixClick();
    void btnPrintClick();
    void btnMailClick();
    void btnSmsClick();
    void mnuIfClick();
    void mnuSortClick(bool descending);
    void mnuHideClick();
    void mnuShowClick();
    void mnuTotalClick();
    // "차트": the current result as bars (TFrmAnalyzeChart).
    void mnuChartClick();
    void mnuExcelClick();
    void mnuTextClick();
    void mnuLabelClick();
    void mnuDeleteIfClick();
    // Sets the menu items' state for the current column, as each opening of the menu does.
    void PopupMenu1Popup();

    // Adds the condition on the current column; false (after telling the user) when it is refused.
    bool addCondition(const QString& from, const QString& to);

    const QList<AnalyzeCondition>& conditions() const { return m_conditions; }
    // The statement of the last run (empty before the first).
    const AnalyzeQuery::Statement& statement() const { return m_statement; }
    AnalyzeColumns* columns() const { return m_columns; }
    // The field of the grid's current column, empty when there is none.
    QString currentField() const;

    DateEdit* Edit1;
    DateEdit* Edit2;
    QComboBox* ComboBox1;
    QPushButton* btnOpen;
    QPushButton* btnFix;
    QPushButton* btnPrint;
    QPushButton* btnMail;
    QPushButton* btnSms;
    QPushButton* btnClose;
    QRadioButton* rbPortrait;
    QRadioButton* rbLandscape;
    QLabel* lblCount;
    QTableView* Grid_analyze;
    QProgressBar* Gauge;
    QListWidget* ListBox1;
    QLabel* lblSort;
    QMenu* PopupMenu1;
    QAction* mnuIf;
    QAction* mnuAsc;
    QAction* mnuDesc;
    QAction* mnuHide;
    QAction* mnuShow;
    QAction* mnuTotal;
    QAction* mnuChart;
    QAction* mnuExcel;
    QAction* mnuText;
    QAction* mnuLabel;
    QMenu* PopupMenu2;
    QAction* mnuDeleteIf;

    static constexpr const char* NoRight = "사용권한이 없습니다.";
    static constexpr const char* BadPeriod = "기간을 바르게 입력하세요.";
    static constexpr const char* TooManyConditions = "조건은 10개까지 지정할 수 있습니다.";
    static constexpr const char* NoMailWindow = "메일 보내기 화면이 아직 준비되지 않았습니다.";
    static constexpr const char* NoMessageWindow = "메세지 보내기 화면이 아직 준비되지 않았습니다.";
    static constexpr const char* NoLabelWindow = "우편 라벨 인쇄 화면이 아직 준비되지 않았습니다.";

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void done(int result) override;

private:
    // Both exports write the result's rows through one of these, the gauge counting (TextExport::write,
    // XlsxExport::write); a failure is told with `failure` and the reason. Returns whether the file was
    // written.
    using ExportWriter =
        std::function<bool(const QString&, const QList<AnalyzeColumn>&, const TDataSet&,
                           const TextExport::RowSource&, const std::function<void(int)>&, QString*)>;
    bool exportRows(const ExportWriter& write, const QString& path, const QString& failure);
    // Runs the chosen data set with the sort; false when nothing was run.
    bool run(const QString& sortField, bool descending);
    const AnalyzeDataSet* chosen() const;
    bool hasRows() const;
    QString captionOf(const QString& field) const;
    void showCount();
    void showSummaryChart(const AnalyzeDataSet& set);

    bool m_restricted;
    AnalyzeColumns* m_columns;
    class TakingsChart* m_summaryChart;
    QList<AnalyzeCondition> m_conditions;
    AnalyzeQuery::Statement m_statement;
};
