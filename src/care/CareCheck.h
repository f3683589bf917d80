#pragma once
#include <QString>
#include <QStringList>

// Before a pet is boarded or groomed: whether its vaccinations are current. Each required item (the
// settings name them, "종합백신" unless the shop says otherwise) must have a dose whose next date has not
// passed on the day of the booking. The shop chooses to be warned or to refuse.
class CareCheck {
public:
    enum class Policy { Warn, Refuse };

    struct Settings {
        Policy policy = Policy::Warn;
        QStringList required{QStringLiteral("종합백신")};
    };
    static Settings settings();
    static void saveSettings(const Settings& settings);

    // One line per item overdue or never given, for the customer's pet on the date:
    // "보리: 종합백신 접종일이 지났습니다 (2026-10-01)", "보리: 광견병 접종 기록이 없습니다".
    // Empty when all is current, or when the pet is not registered.
    static QStringList problems(const QString& gono, const QString& petName, const QString& date);
};
