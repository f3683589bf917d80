#pragma once
#include "analysis/ShopToday.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;
class TakingsChart;

// "오늘의 가게": the home in the main window's empty area. Today's takings by line of business and by
// way of paying with the count of bookings, this month against last month and a year ago, the takings
// of the last 30 days and 13 months as charts, the day's reservations, the pets in the hotel, this
// week's birthdays and anniversaries, products low on stock and the customers owing most. Each figure
// opens what lies behind it (the signals); a restricted operator sees no money figures. refresh() reads
// it all again: the main window calls it whenever it becomes active, and other counters' commits make
// it refresh by themselves.
class HomeView : public QWidget {
    Q_OBJECT
public:
    explicit HomeView(QWidget* parent = nullptr);

    void setRestricted(bool restricted);
    bool restricted() const { return m_restricted; }
    // Reads every figure again; a store that cannot be read leaves the figures and says so in the view.
    void refresh();
    // refresh() once the window has been drawn: the home shows at once, its figures follow.
    void refreshSoon();
    const ShopToday& figures() const { return m_figures; }

    // The texts a screen reader hears for the money figures, in order (tests read them).
    QStringList moneyTexts() const;

    QPushButton* todayButton() const { return m_today; }
    QListWidget* reservationList() const { return m_reservations; }
    QListWidget* hotelList() const { return m_hotel; }
    QListWidget* greetingList() const { return m_greetings; }
    QListWidget* stockList() const { return m_stock; }
    QListWidget* debtorList() const { return m_debtors; }
    TakingsChart* daysChart() const { return m_daysChart; }
    TakingsChart* monthsChart() const { return m_monthsChart; }

signals:
    // The daily summary of the period (both dates "YYYY-MM-DD").
    void periodChosen(const QString& from, const QString& to);
    void customerChosen(const QString& gono);
    void reservationsChosen();
    void productsChosen();

private:
    QGroupBox* buildMoney();
    QWidget* buildLists();
    QListWidget* list(const QString& name, QWidget* parent);
    QPushButton* figure(const QString& name, QWidget* parent);
    void fill();
    void fillLists();

    ShopToday m_figures;
    bool m_restricted = true;
    QLabel* m_problem;
    QGroupBox* m_moneyBox;
    QPushButton* m_today;
    QList<QPushButton*> m_kinds, m_payments;
    QPushButton* m_thisMonth;
    QPushButton* m_lastMonth;
    QPushButton* m_lastYear;
    QWidget* m_charts;
    TakingsChart* m_daysChart;
    TakingsChart* m_monthsChart;
    QListWidget* m_reservations;
    QListWidget* m_hotel;
    QListWidget* m_greetings;
    QListWidget* m_stock;
    QListWidget* m_debtors;
    QGroupBox* m_debtorBox;
    QTimer* m_changes;
};
