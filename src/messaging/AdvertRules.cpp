#include "messaging/AdvertRules.h"

QString AdvertRules::compose(Kind kind, const QString& text, const QString& shopName,
                             const QString& optOutLine) {
    if (kind == Kind::Information)
        return text;
    const QString prefix = QString::fromUtf8(Prefix);
    QString body = text.trimmed();
    // A text already begun as an advertisement is not marked twice.
    if (body.startsWith(prefix))
        body = body.mid(prefix.size()).trimmed();
    return QStringLiteral("%1%2\n%3\n%4").arg(prefix, shopName.trimmed(), body, optOutLine.trimmed());
}

bool AdvertRules::isNight(const QTime& time) {
    return time.hour() >= 21 || time.hour() < 8;
}

QString AdvertRules::refusal(Kind kind, const QDateTime& sendAt, const QString& shopName,
                             const QString& optOutLine) {
    if (kind == Kind::Information)
        return QString();
    if (shopName.trimmed().isEmpty())
        return QString::fromUtf8(NoShopName);
    if (optOutLine.trimmed().isEmpty())
        return QString::fromUtf8(NoOptOut);
    if (isNight(sendAt.time()))
        return QString::fromUtf8(NightRefusal);
    return QString();
}

bool AdvertRules::mayReceive(Kind kind, Channel channel, const Consent& consent) {
    if (kind == Kind::Information)
        return true;
    return channel == Channel::Sms ? consent.sms : consent.mail;
}
