/*
 * Decides whether a customer is to be congratulated and words the two lines. forCurrentCustomer()
 * collects the dates and day limits from the store and passes them to lines(), which needs no
 * store and can be called with any dates.
 */
#include "sales/GreetingCheck.h"

#include "platform/Clock.h"
#include "store/Dm.h"

#include <cstdlib>

bool GreetingCheck::isNear(const QString& date, const QDate& today, int window) {
    const QDate day = QDate::fromString(date.trimmed(), QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid())
        return false;
    // The limit counts on both sides: with today 2024-05-10 and a window of 2, 2024-05-08 gives -2
    // and is near, 2024-05-13 gives 3 and is not. The year counts too, so a date of birth from a
    // past year is not near.
    return std::llabs(today.daysTo(day)) <= window;
}

std::optional<GreetingCheck::Lines> GreetingCheck::lines(const QString& name, const QString& birthday,
                                                         const QString& anniversary, const QDate& today,
                                                         int birthWindow, int anniversaryWindow) {
    const bool birth = isNear(birthday, today, birthWindow);
    const bool marry = isNear(anniversary, today, anniversaryWindow);
    // Tested first, since either single case below would also match and drop the other occasion.
    if (birth && marry)
        return Lines{name + QStringLiteral("님의 ") + birthday + QStringLiteral("일 생일과"),
                     anniversary + QStringLiteral("일 ") + QStringLiteral("기념일를 축하드립니다.")};
    if (birth)
        return Lines{name + QStringLiteral("님의 ") + birthday + QStringLiteral("일"),
                     QStringLiteral("생일을 축하드립니다.")};
    if (marry)
        return Lines{name + QStringLiteral("님의 ") + anniversary + QStringLiteral("일 "),
                     QStringLiteral("기념일을 축하드립니다.")};
    return std::nullopt;
}

std::optional<GreetingCheck::Lines> GreetingCheck::forCurrentCustomer() {
    if (!Dm || !Dm->DbGomast->Active() || Dm->DbGomast->IsEmpty())
        return std::nullopt;
    const TTable& customer = *Dm->DbGomast;
    const TTable& setup = *Dm->DbSetup;
    // Without a settings row both windows are 0, so only the day itself is greeted.
    const bool settings = setup.Active() && !setup.IsEmpty();
    const int birthWindow = settings ? int(setup[QStringLiteral("BirthChk")].AsFloat()) : 0;
    const int marryWindow = settings ? int(setup[QStringLiteral("MarryChk")].AsFloat()) : 0;
    return lines(customer[QStringLiteral("Name")].AsString().trimmed(),
                 customer[QStringLiteral("ybirthDay")].AsString().trimmed(),
                 customer[QStringLiteral("yMarryday")].AsString().trimmed(), Clock::today(), birthWindow,
                 marryWindow);
}
