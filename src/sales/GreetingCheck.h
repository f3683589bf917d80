#pragma once
#include <QDate>
#include <QString>
#include <optional>

// Whether this year's birthday or anniversary of a customer is near enough today to greet him before a
// sale or service, and the two lines the greeting window shows. Near means at most the shop's number
// of days before or after today (BirthChk, MarryChk); an empty or unreadable date is never near.
class GreetingCheck {
public:
    struct Lines {
        QString first;
        QString second;
    };

    static bool isNear(const QString& date, const QDate& today, int window);
    // The greeting for a customer, nothing when neither date is near.
    static std::optional<Lines> lines(const QString& name, const QString& birthday,
                                      const QString& anniversary, const QDate& today, int birthWindow,
                                      int anniversaryWindow);
    // The same for the current customer and the shop's settings, today by the clock.
    static std::optional<Lines> forCurrentCustomer();
};
