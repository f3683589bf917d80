#pragma once
#include "analysis/AnalyzeChartData.h"
#include "analysis/AnalyzeDataSet.h"

#include <QDialog>

class QComboBox;
class QPushButton;
class TakingsChart;

// "차트": the analysis browser's current result as bars - an amount column summed by day, week or month
// of the data set's date, or the ten products or customers with the largest sums - printed through the
// print preview, or saved as a PNG picture or a PDF file.
class TFrmAnalyzeChart : public QDialog {
    Q_OBJECT
public:
    TFrmAnalyzeChart(const AnalyzeDataSet& set, const AnalyzeQuery::Statement& statement,
                     QWidget* parent = nullptr);

    // Draws the chart the choices ask for; false (after telling the user) when the store refused.
    bool draw();
    const AnalyzeChartData::Bars& bars() const { return m_bars; }
    TakingsChart* chart() const { return m_chart; }

    QComboBox* cbAmount;
    QComboBox* cbGrouping;
    QComboBox* cbName;

private:
    void print();
    void savePicture();
    void savePdf();
    QString title() const;

    AnalyzeDataSet m_set;
    AnalyzeQuery::Statement m_statement;
    AnalyzeChartData::Bars m_bars;
    TakingsChart* m_chart;
};
