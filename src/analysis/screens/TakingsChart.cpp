/*
 * Draws amounts as bars and fills a table with the same figures, the two sharing one stacked
 * widget with a button that flips between them. Both setters work alike: they build a bar series
 * in units of 10,000 won, give it to showChart, which puts it in a new chart and discards the old
 * one, then refill the table and the spoken description in plain won. The setters leave the
 * visible page alone, so someone reading the table stays there when the figures change.
 */
#include "analysis/screens/TakingsChart.h"

#include "analysis/ShopToday.h"
#include "store/NumberFormat.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedBarSeries>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

namespace {
// The bars are drawn in units of 10,000 won (만원), the way the shop speaks of its takings.
constexpr double Unit = 10000;

// Takes plain won, not the scaled height of a bar. Tooltips and the spoken description add 원
// themselves, while table cells show the bare number.
QString amount(double value) {
    return NumberFormat::format(value, QStringLiteral(",0;-,0"));
}
} // namespace

// The chart is added first and a QStackedWidget shows its first page, so the button starts with
// the text that offers the table.
TakingsChart::TakingsChart(const QString& title, QWidget* parent)
    : QWidget(parent), m_title(title), m_pages(new QStackedWidget(this)), m_view(new QChartView(this)),
      m_table(new QTableWidget(this)), m_switch(new QPushButton(QStringLiteral("표로 보기"), this)) {
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setAccessibleName(title + QStringLiteral(" 차트"));
    m_view->setMinimumHeight(150);
    m_table->setAccessibleName(title + QStringLiteral(" 표"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->setVisible(false);
    m_pages->addWidget(m_view);
    m_pages->addWidget(m_table);
    m_switch->setObjectName(QStringLiteral("btnChartTable"));
    m_switch->setAccessibleName(title + QStringLiteral(" 표로 보기"));
    // In a dialog an auto-default button can be pressed by Enter; this one must react only when it
    // is chosen itself.
    m_switch->setAutoDefault(false);
    connect(m_switch, &QPushButton::clicked, this, &TakingsChart::toggle);

    auto* head = new QHBoxLayout;
    m_caption = new QLabel(title, this);
    m_caption->setStyleSheet(QStringLiteral("font-weight: bold"));
    head->addWidget(m_caption, 1);
    head->addWidget(m_switch);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(head);
    layout->addWidget(m_pages, 1);
}

bool TakingsChart::showsTable() const {
    return m_pages->currentWidget() == m_table;
}

// The target is worked out before the page changes. The button names the view the next click leads
// to, not the one on show, and its accessible name has to change together with its text.
void TakingsChart::toggle() {
    const bool toTable = !showsTable();
    m_pages->setCurrentWidget(toTable ? static_cast<QWidget*>(m_table) : m_view);
    m_switch->setText(toTable ? QStringLiteral("차트로 보기") : QStringLiteral("표로 보기"));
    m_switch->setAccessibleName(m_title +
                                (toTable ? QStringLiteral(" 차트로 보기") : QStringLiteral(" 표로 보기")));
}

// Takes over the series: the chart owns it once added, and owns the axes too. An axis must belong
// to the chart before the series is attached to it, hence addSeries, addAxis, attachAxis in that
// order. The parameter highest is in units of 10,000 won, so a best period of 1,200,000 won
// arrives as 120 and asks for a scale of 0 to 132.
void TakingsChart::showChart(QAbstractBarSeries* series, const QStringList& labels, double highest) {
    auto* chart = new QChart;
    chart->addSeries(series);
    auto* x = new QBarCategoryAxis;
    x->append(labels);
    // A label per bar does not fit under thirty narrow bars: the caption names the first and the last
    // period, the table view (and the bars' tooltips) each one.
    x->setLabelsVisible(false);
    m_caption->setText(labels.isEmpty()
                           ? m_title
                           : QStringLiteral("%1 (%2 ~ %3)").arg(m_title, labels.first(), labels.last()));
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    auto* y = new QValueAxis;
    // An empty period keeps a sensible scale rather than fractions of a won.
    y->setRange(0, highest > 0 ? highest * 1.1 : 10);
    // Rounds the range already set to even steps, so it has to follow setRange.
    y->applyNiceNumbers();
    y->setLabelFormat(QStringLiteral("%g"));
    y->setTitleText(QStringLiteral("만원"));
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->setMargins(QMargins(2, 2, 2, 2));
    // setChart hands the previous chart back to the caller, so it is deleted here or it would
    // leak. Its series and bar sets go with it, and with them the hover connections that hold the
    // old figures.
    QChart* old = m_view->chart();
    m_view->setChart(chart);
    delete old;
}

void TakingsChart::setBars(const QList<std::pair<QString, double>>& bars, const QString& amountName) {
    auto* series = new QBarSeries;
    auto* set = new QBarSet(amountName);
    QStringList labels;
    double highest = 0;
    // Starting from 0, highest cannot become negative; with no bars, or none above zero, showChart
    // falls back to its scale of 0 to 10.
    for (const auto& [label, value] : bars) {
        labels << label;
        *set << value / Unit;
        highest = qMax(highest, value / Unit);
    }
    // The lambda keeps its own copy of the bars, because hovering happens long after the caller's
    // list may be gone. The index is the position in the set, which was filled in list order.
    connect(set, &QBarSet::hovered, m_view, [this, bars](bool on, int index) {
        if (on && index >= 0 && index < bars.size())
            m_view->setToolTip(bars.at(index).first + QLatin1Char(' ') + amount(bars.at(index).second) +
                               QStringLiteral("원"));
    });
    series->append(set);
    showChart(series, labels, highest);
    // Must follow showChart, which has just written "first ~ last" into the caption. Bars here can
    // be names, for which such a span says nothing.
    m_caption->setText(m_title);

    // clear() drops the cells and the headings but keeps the table's size, so both counts and the
    // headings are set again.
    m_table->clear();
    m_table->setColumnCount(2);
    m_table->setHorizontalHeaderLabels({QStringLiteral("구분"), amountName});
    m_table->setRowCount(int(bars.size()));
    QStringList spoken;
    for (int row = 0; row < bars.size(); ++row) {
        m_table->setItem(row, 0, new QTableWidgetItem(bars.at(row).first));
        auto* item = new QTableWidgetItem(amount(bars.at(row).second));
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_table->setItem(row, 1, item);
        spoken << bars.at(row).first + QLatin1Char(' ') + amount(bars.at(row).second) + QStringLiteral("원");
    }
    m_view->setAccessibleDescription(spoken.join(QStringLiteral(", ")));
}

void TakingsChart::setPeriods(const Periods& periods, int labelLength) {
    const auto& kinds = ShopToday::kinds();
    auto* series = new QStackedBarSeries;
    QStringList labels;
    double highest = 0;
    // Shortened labels go to the axis only; tooltips, caption and table use the full period. The
    // scale follows the TotalPay column, not a sum over the kinds.
    for (const auto& [period, sums] : periods) {
        labels << period.right(labelLength);
        highest = qMax(highest, sums.value(QStringLiteral("TotalPay")) / Unit);
    }
    // One bar set per line of business, each with one value per period in the same order. That is
    // what lets the hover index pick the period.
    for (const auto& [column, caption] : kinds) {
        auto* set = new QBarSet(caption);
        // Plain copies, since a lambda cannot capture structured bindings before C++20.
        const QString field = column, name = caption;
        connect(set, &QBarSet::hovered, m_view, [this, periods, field, name](bool on, int index) {
            if (on && index >= 0 && index < periods.size())
                m_view->setToolTip(periods.at(index).first + QLatin1Char(' ') + name + QLatin1Char(' ') +
                                   amount(periods.at(index).second.value(field)) + QStringLiteral("원"));
        });
        // A negative sum is drawn with no height, while its tooltip and table cell still show the
        // signed amount.
        for (const auto& [period, sums] : periods)
            *set << qMax(0.0, sums.value(column)) / Unit;
        series->append(set);
    }
    showChart(series, labels, highest);
    // Replaces the caption from showChart, which was made of the shortened labels: "01 ~ 31"
    // becomes "2024-05-01 ~ 2024-05-31".
    if (!periods.isEmpty())
        m_caption->setText(
            QStringLiteral("%1 (%2 ~ %3)").arg(m_title, periods.first().first, periods.last().first));

    m_table->clear();
    // The two extra columns are the period in front and the total at the end; three kinds would
    // make five columns.
    m_table->setColumnCount(int(kinds.size()) + 2);
    QStringList headers{QStringLiteral("기간")};
    for (const auto& [column, caption] : kinds)
        headers << caption;
    headers << QStringLiteral("합계");
    m_table->setHorizontalHeaderLabels(headers);
    m_table->setRowCount(int(periods.size()));
    QStringList spoken;
    for (int row = 0; row < periods.size(); ++row) {
        const auto& [period, sums] = periods.at(row);
        m_table->setItem(row, 0, new QTableWidgetItem(period));
        int column = 1;
        for (const auto& [field, caption] : kinds) {
            auto* item = new QTableWidgetItem(amount(sums.value(field)));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_table->setItem(row, column++, item);
        }
        // The loop leaves column just past the last kind, which is the column of the total.
        auto* total = new QTableWidgetItem(amount(sums.value(QStringLiteral("TotalPay"))));
        total->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_table->setItem(row, column, total);
        spoken << period + QLatin1Char(' ') + amount(sums.value(QStringLiteral("TotalPay"))) +
                      QStringLiteral("원");
    }
    m_view->setAccessibleDescription(spoken.join(QStringLiteral(", ")));
}
