#pragma once
#include <QDateTime>
#include <QString>

// What the law on advertising by SMS and e-mail asks of a message the shop sends: an advertisement
// starts with "(광고)", names the shop, carries the free opt-out line, goes only to customers who
// consented to advertising by that channel, and is not sent between 21:00 and 08:00 (a scheduled sending
// included). Information (a care reminder, a reservation) goes to everyone with a number or address.
class AdvertRules {
public:
    enum class Kind { Information, Advertising };
    enum class Channel { Sms, Mail };

    struct Consent {
        bool sms = false;
        QString smsDate;
        bool mail = false;
        QString mailDate;
    };

    // The text as sent: an advertisement as "(광고)<shop>\n<text>\n<opt-out line>", information as typed.
    static QString compose(Kind kind, const QString& text, const QString& shopName,
                           const QString& optOutLine);
    // Why the message may not be sent at that moment (the sending time, or the scheduled one); empty when
    // it may.
    static QString refusal(Kind kind, const QDateTime& sendAt, const QString& shopName,
                           const QString& optOutLine);
    // Whether the customer is to receive the message by that channel.
    static bool mayReceive(Kind kind, Channel channel, const Consent& consent);
    // Whether the clock time falls in the night when advertising is not sent.
    static bool isNight(const QTime& time);

    static constexpr const char* Prefix = "(광고)";
    static constexpr const char* NightRefusal = "광고 메시지는 21시부터 다음날 8시까지 보낼 수 없습니다.";
    static constexpr const char* NoOptOut = "광고 메시지에 넣을 무료수신거부 번호를 설정하세요.";
    static constexpr const char* NoShopName = "광고 메시지에 넣을 상호를 입력하세요.";
};
