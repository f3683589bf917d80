#include "analysis/screens/TakingsChart.h"

#include "analysis/ShopToday.h"
#include "store/NumberFormat.h"

#include <QBarCategoryAxis>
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
QString amount(double value) {
    return NumberFormat::format(value, QStringLiteral(",0;-,0"));
}
} // namespace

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
    m_switch->setAutoDefault(false);
    connect(m_switch, &QPushButton::clicked, this, &TakingsChart::toggle);

    auto* head = new QHBoxLayout;
    auto* caption = new QLabel(title, this);
    caption->setStyleSheet(QStringLiteral("font-weight: bold"));
    head->addWidget(caption, 1);
    head->addWidget(m_switch);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(head);
    layout->addWidget(m_pages, 1);
}

bool TakingsChart::showsTable() const {
    return m_pages->currentWidget() == m_table;
}

void TakingsChart::toggle() {
    const bool toTable = !showsTable();
    m_pages->setCurrentWidget(toTable ? static_cast<QWidget*>(m_table) : m_view);
    m_switch->setText(toTable ? QStringLiteral("차트로 보기") : QStringLiteral("표로 보기"));
    m_switch->setAccessibleName(m_title +
                                (toTable ? QStringLiteral(" 차트로 보기") : QStringLiteral(" 표로 보기")));
}

void TakingsChart::setPeriods(const Periods& periods, int labelLength) {
    const auto& kinds = ShopToday::kinds();
    auto* series = new QStackedBarSeries;
    QStringList labels;
    double highest = 0;
    for (const auto& [period, sums] : periods) {
        labels << period.right(labelLength);
        highest = qMax(highest, sums.value(QStringLiteral("TotalPay")));
    }
    for (const auto& [column, caption] : kinds) {
        auto* set = new QBarSet(caption);
        for (const auto& [period, sums] : periods)
            *set << qMax(0.0, sums.value(column));
        series->append(set);
    }
    auto* chart = new QChart;
    chart->addSeries(series);
    auto* x = new QBarCategoryAxis;
    x->append(labels);
    x->setLabelsAngle(labels.size() > 15 ? -90 : 0);
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    auto* y = new QValueAxis;
    y->setRange(0, highest > 0 ? highest * 1.1 : 1);
    y->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->setMargins(QMargins(2, 2, 2, 2));
    QChart* old = m_view->chart();
    m_view->setChart(chart);
    delete old;

    m_table->clear();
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
        auto* total = new QTableWidgetItem(amount(sums.value(QStringLiteral("TotalPay"))));
        total->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_table->setItem(row, column, total);
        spoken << period + QLatin1Char(' ') + amount(sums.value(QStringLiteral("TotalPay"))) +
                      QStringLiteral("원");
    }
    m_view->setAccessibleDescription(spoken.join(QStringLiteral(", ")));
}
