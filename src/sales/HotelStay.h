#pragma once
#include "sales/PaymentKind.h"
#include "sales/PostingRules.h"

#include <QString>
#include <optional>

// A stay in the pet hotel: a Hotel row (of any customer) while the animal is boarded, turned into a
// finished stay (an InoutChk row of the animal's own customer) at check-out, charged by the day with
// both the day of arrival and the day of departure counted.
class HotelStay {
public:
    static QString periodProblem() { return QStringLiteral("호텔기간에 문제가 있습니다."); }
    static QString departureBeforeArrival() {
        return QStringLiteral("퇴실일이 입실일보다 빠릅니다.\r\r퇴실일을 확인하세요.");
    }

    // Whole days from the arrival to the departure date ("YYYY-MM-DD"); nothing when either is no date.
    static std::optional<int> dayDifference(const QString& arrival, const QString& departure);
    // Days charged: arrival 1 May, departure 3 May gives 3.
    static int termOf(int dayDifference) { return dayDifference + 1; }
    static double charge(double dailyFee, int term) { return dailyFee * term; }
    // Why the period cannot be charged (the message to show); nothing when it can.
    static std::optional<QString> periodRefusal(const QString& arrival, const QString& departure);

    // Posts the Hotel row being entered or edited with its arrival and planned departure, and counts the
    // visit on the arrival date for the stay's own customer; one transaction.
    static void checkIn(const QString& arrival, const QString& plannedDeparture);

    struct CheckOut {
        PayKind kind = PayKind::Cash;
        QString departure;
        int term = 0;
        double dailyFee = 0;
        double charge = 0;
        double received = 0;
        double owed = 0;
    };
    // Ends the stay of the current Hotel row on the prepared InoutChk row: the finished stay with the
    // animal and its customer, its money under the posting rules, the totals and visit of the animal's
    // own customer (the customer list moves to him), the last-booking note, and the Hotel row deleted,
    // all in one transaction. BookingError when the period cannot be charged.
    static void checkOut(const CheckOut& stay);
};
