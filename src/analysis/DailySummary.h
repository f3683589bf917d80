#pragma once
#include <QMap>
#include <QString>
#include <functional>

// "일별 매출 현황": per date of a period, what the shop took in, by line of business (pets, products,
// grooming, treatments, mating, hotel) and by way of paying (cash, card, left owing, points), computed
// afresh into the scratch table Temp1 in sixteen grouped steps. Each step is one grouped statement whose
// groups are added into Temp1's row of their date, so the work grows with the dates, not the bookings.
//
// Beyond the plain steps: a payment of an amount owed made by card ("카드") counts its InPay in
// CreditPay as a cash one counts in CashPay, and the point steps count only rows that really use up
// points (paid from points "적립금", payouts "지급"), so a cash or card row carrying negative points (a
// return) is not counted twice. A column that only ever receives 0 stays empty.
class DailySummary {
public:
    static constexpr int Steps = 16;
    // Told 0 before the first step and k + 1 after step k.
    using Progress = std::function<void(int step)>;

    // Empties Temp1 and fills it for the period (both dates inclusive, compared as text), all or nothing.
    // StoreError when the store fails.
    static void run(const QString& from, const QString& to, const Progress& progress = {});

    // The same sums without Temp1, grouped by the start of the date: keyLength 10 by day ("2024-05-17"),
    // 7 by month ("2024-05"). Each group holds Temp1's column names ("SangpumPay", "CashPay",
    // "TotalPay" ...) with their sums; a column nothing was added to is missing. StoreError when the
    // store fails.
    using Sums = QMap<QString, double>;
    static QMap<QString, Sums> sums(const QString& from, const QString& to, int keyLength = 10);
};
