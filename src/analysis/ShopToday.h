#pragma once
#include "analysis/DailySummary.h"

#include <QDate>
#include <QList>
#include <QString>

// The figures of the home screen ("오늘의 가게"), read for one day: the day's takings by line of
// business and by way of paying with the count of bookings, this month against last month and the same
// month a year ago, the takings of the last 30 days and 13 months (for the charts), the reservations of
// the day, the pets in the hotel and those leaving today, the customers with a birthday or anniversary
// this week, the products at or below their stock level and the customers owing most. Every sum is the
// daily summary's own (DailySummary::sums), never a second copy of its rules.
class ShopToday {
public:
    static constexpr int ChartDays = 30;
    static constexpr int ChartMonths = 13;
    static constexpr int ListLength = 5;

    struct Reservation {
        QString time, gono, name, remark;
    };
    struct Boarder {
        QString gono, name, petName, departure;
    };
    struct Greeting {
        QString gono, name, date;
        bool birthday = true; // false: anniversary
    };
    struct LowStock {
        int code = 0;
        QString name;
        double stock = 0, level = 0;
    };
    struct Debtor {
        QString gono, name;
        double owed = 0;
    };

    QDate day;
    DailySummary::Sums today;
    int bookings = 0;
    double thisMonth = 0, lastMonth = 0, lastYear = 0;
    QList<std::pair<QString, DailySummary::Sums>> days;   // the last 30 days, oldest first, every day
    QList<std::pair<QString, DailySummary::Sums>> months; // the last 13 months, oldest first, every month
    QList<Reservation> reservations;
    QList<Boarder> boarders;
    int leavingToday = 0;
    QList<Greeting> greetings;
    QList<LowStock> lowStock;
    int lowStockCount = 0;
    QList<Debtor> debtors;

    // StoreError when the store fails.
    static ShopToday read(const QDate& day);

    // The lines of business and the ways of paying as the daily summary names its columns, with their
    // Korean captions, in the order they are shown.
    static const QList<std::pair<QString, QString>>& kinds();
    static const QList<std::pair<QString, QString>>& payments();
};
