/*
 * Shows a customer's two advertising consents as checkboxes with their dates and keeps the working
 * copy in m_consent. load() fills that copy, a toggle of either box goes through ticked(), which
 * updates flag and date together, and save() hands the whole copy back. A toggle changes nothing
 * in the store until save() is called.
 */
#include "messaging/screens/AdConsentBox.h"

#include "messaging/MessageConsent.h"
#include "platform/Clock.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

AdConsentBox::AdConsentBox(QWidget* parent) : QGroupBox(QStringLiteral("광고 수신 동의"), parent) {
    setObjectName(QStringLiteral("gbAdConsent"));
    auto* grid = new QGridLayout(this);
    chkSms = new QCheckBox(QStringLiteral("문자 광고 수신 동의"), this);
    chkSms->setObjectName(QStringLiteral("chkSmsAgree"));
    chkMail = new QCheckBox(QStringLiteral("메일 광고 수신 동의"), this);
    chkMail->setObjectName(QStringLiteral("chkMailAgree"));
    lblSmsDate = new QLabel(this);
    lblSmsDate->setObjectName(QStringLiteral("lblSmsDate"));
    lblMailDate = new QLabel(this);
    lblMailDate->setObjectName(QStringLiteral("lblMailDate"));
    grid->addWidget(chkSms, 0, 0);
    grid->addWidget(lblSmsDate, 0, 1);
    grid->addWidget(chkMail, 1, 0);
    grid->addWidget(lblMailDate, 1, 1);
    grid->setColumnStretch(1, 1);
    connect(chkSms, &QCheckBox::toggled, this, &AdConsentBox::ticked);
    connect(chkMail, &QCheckBox::toggled, this, &AdConsentBox::ticked);
}

void AdConsentBox::load(const QString& gono) {
    m_consent = gono.trimmed().isEmpty() ? AdvertRules::Consent{} : MessageConsent::of(gono);
    // Unblocked, the first setChecked() could run ticked(), which reads both boxes: the mail box
    // would still show the previous customer and overwrite the mail consent just loaded.
    const QSignalBlocker smsBlock(chkSms), mailBlock(chkMail);
    chkSms->setChecked(m_consent.sms);
    chkMail->setChecked(m_consent.mail);
    showDates();
}

void AdConsentBox::ticked() {
    const QString today = Clock::todayText();
    // Comparing with the kept flag lets only a fresh tick take today's date. Both boxes pass
    // through here on each toggle: ticking mail leaves an earlier SMS date alone. Unticking and
    // ticking again gives today, not the old day.
    const auto follow = [&today](bool ticked, bool& agreed, QString& date) {
        if (ticked && !agreed)
            date = today;
        if (!ticked)
            date.clear();
        agreed = ticked;
    };
    follow(chkSms->isChecked(), m_consent.sms, m_consent.smsDate);
    follow(chkMail->isChecked(), m_consent.mail, m_consent.mailDate);
    showDates();
}

void AdConsentBox::showDates() {
    const auto text = [](bool agreed, const QString& date) {
        return agreed ? QStringLiteral("동의일 %1").arg(date) : QStringLiteral("동의 없음");
    };
    lblSmsDate->setText(text(m_consent.sms, m_consent.smsDate));
    lblMailDate->setText(text(m_consent.mail, m_consent.mailDate));
}

void AdConsentBox::save(const QString& gono) const {
    if (!gono.trimmed().isEmpty())
        MessageConsent::set(gono, m_consent);
}
