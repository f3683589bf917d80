#pragma once
#include "messaging/AdvertRules.h"

#include <QGroupBox>

class QCheckBox;
class QLabel;

// "광고 수신 동의" in the customer's record: consent to advertising by SMS and by e-mail, each with the
// day it was given (today when ticked now). A new customer has given none.
class AdConsentBox : public QGroupBox {
    Q_OBJECT
public:
    explicit AdConsentBox(QWidget* parent = nullptr);

    void load(const QString& gono);
    // Stores the consent under the customer's number (as it is after saving the record).
    void save(const QString& gono) const;
    const AdvertRules::Consent& consent() const { return m_consent; }

    QCheckBox* chkSms;
    QCheckBox* chkMail;
    QLabel* lblSmsDate;
    QLabel* lblMailDate;

private:
    void ticked();
    void showDates();

    AdvertRules::Consent m_consent;
};
