#pragma once
#include "messaging/AdvertRules.h"

#include <QString>

// Each customer's consent to advertising by SMS and by e-mail, with the day it was given (AdConsent). A
// customer the table does not hold has consented to nothing. The printed mail's Dmyn is another matter.
class MessageConsent {
public:
    static AdvertRules::Consent of(const QString& gono);
    // Stores the customer's consent as given; a consent withdrawn keeps no date, a customer who consents
    // to nothing keeps no row.
    static void set(const QString& gono, const AdvertRules::Consent& consent);
    // Whether a customer with this e-mail address consented to advertising by e-mail.
    static bool mailConsentOf(const QString& address);
    // The shop's name the advertisements carry (the shop details' 상호).
    static QString shopName();
    // The free opt-out line the advertisements carry ("무료수신거부 080-..."), a setting of the shop.
    static QString optOutLine();
    static void setOptOutLine(const QString& line);
};
