#pragma once
#include <QString>
#include <QStringList>

// Before a pet is boarded or groomed: whether its vaccinations are current. Each required item (the
// settings name them, "종합백신" unless the shop says otherwise) must have a dose whose next date has not
// passed on the day of the booking. The shop chooses to be warned or to refuse; until it chooses, no check
// is made (a shop that keeps no health records yet would be asked at every booking).
class CareCheck {
public:
    enum class Policy { Off, Warn, Refuse };

    struct Settings {
        Policy policy = Policy::Off;
        QStringList required{QStringLiteral("종합백신")};
    };
    static Settings settings();
    // A Korean refusal, and nothing stored, for a check that is on with no item to check.
    static void saveSettings(const Settings& settings);
    // The items the settings offer to require: those required now, the care items of the price list
    // (vaccinations first) and the usual vaccines, each once.
    static QStringList choices();

    // One line per item overdue or never given, for the customer's pet on the date:
    // "보리: 종합백신 접종일이 지났습니다 (2026-10-01)", "보리: 광견병 접종 기록이 없습니다".
    // Empty when all is current, or when the pet is not registered.
    static QStringList problems(const QString& gono, const QString& petName, const QString& date);

    // Asked before booking the pet: with problems, the shop that warns is asked whether to book anyway,
    // the shop that refuses is told it cannot. True when the booking may go on.
    static bool mayBook(const QString& gono, const QString& petName, const QString& date);

    static constexpr const char* AskAnyway = "그래도 예약할까요?";
    static constexpr const char* Refused = "접종을 마친 후에 예약할 수 있습니다.";
    static constexpr const char* NoItem = "확인할 접종 항목을 하나 이상 고르세요.";
};
