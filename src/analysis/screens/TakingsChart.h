#pragma once
#include "analysis/DailySummary.h"

#include <QList>
#include <QWidget>

class QChartView;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTableWidget;

// The takings of a run of periods (days or months) as bars stacked by line of business, and the same
// figures as a table for whoever cannot see the chart ("표로 보기" switches). Each bar reads out as its
// period and total.
class TakingsChart : public QWidget {
    Q_OBJECT
public:
    using Periods = QList<std::pair<QString, DailySummary::Sums>>;

    TakingsChart(const QString& title, QWidget* parent = nullptr);

    // labelLength: how much of the period's end is shown under its bar ("17" of "2024-05-17": 2).
    void setPeriods(const Periods& periods, int labelLength);
    // One amount per bar (an analysis column by period, or the top names), in won.
    void setBars(const QList<std::pair<QString, double>>& bars, const QString& amountName);
    bool showsTable() const;
    QTableWidget* table() const { return m_table; }
    QChartView* chartView() const { return m_view; }

private:
    void toggle();
    void showChart(class QAbstractBarSeries* series, const QStringList& labels, double highest);

    QString m_title;
    QLabel* m_caption = nullptr;
    QStackedWidget* m_pages;
    QChartView* m_view;
    QTableWidget* m_table;
    QPushButton* m_switch;
};
