/*
 * Reads and stores advertising consent in the table AdConsent, keyed by the customer number Gono,
 * and supplies two texts an advertisement carries. What set() writes for a customer, of() reads
 * back, while mailConsentOf() reaches the same rows from an e-mail address through Gomast. The
 * shop name comes from the table User, but the opt-out line from Nuvik.ini, so it is not part of
 * the database.
 */
#include "messaging/MessageConsent.h"

#include "platform/IniFile.h"
#include "platform/ProgramDir.h"
#include "store/SqlStatement.h"

namespace {
QString iniPath() {
    return ProgramDir::filePath(QStringLiteral("Nuvik.ini"));
}
const QString Section = QStringLiteral("Advert");
const QString OptOutKey = QStringLiteral("OptOut");
} // namespace

AdvertRules::Consent MessageConsent::of(const QString& gono) {
    SqlStatement st;
    st.prepare(QStringLiteral("SELECT \"SmsAgree\", \"SmsDate\", \"MailAgree\", \"MailDate\" FROM "
                              "\"AdConsent\" WHERE \"Gono\" = ?"));
    st.bindAll({gono});
    AdvertRules::Consent c;
    if (st.step())
        c = {st.int64(0) != 0, st.text(1), st.int64(2) != 0, st.text(3)};
    st.reset();
    return c;
}

void MessageConsent::set(const QString& gono, const AdvertRules::Consent& consent) {
    // Deleting first covers both outcomes: a withdrawal is complete after it, and a new consent
    // does not end up beside an older row.
    SqlStatement del;
    del.prepare(QStringLiteral("DELETE FROM \"AdConsent\" WHERE \"Gono\" = ?"));
    del.bindAll({gono});
    del.run();
    if (!consent.sms && !consent.mail)
        return; // no row is no consent
    SqlStatement st;
    st.prepare(
        QStringLiteral("INSERT INTO \"AdConsent\" (\"Gono\", \"SmsAgree\", \"SmsDate\", \"MailAgree\", "
                       "\"MailDate\") VALUES (?, ?, ?, ?, ?)"));
    st.bindAll({gono, consent.sms ? 1 : 0, consent.sms ? consent.smsDate : QString(), consent.mail ? 1 : 0,
                consent.mail ? consent.mailDate : QString()});
    st.run();
}

bool MessageConsent::mailConsentOf(const QString& address) {
    SqlStatement st;
    // Both sides are lowered, so letter case does not matter. Customers may share an address: one
    // of them with MailAgree = 1 is enough.
    st.prepare(QStringLiteral("SELECT 1 FROM \"AdConsent\" a JOIN \"Gomast\" g ON g.\"Gono\" = a.\"Gono\" "
                              "WHERE a.\"MailAgree\" = 1 AND lower(g.\"Email\") = lower(?)"));
    st.bindAll({address.trimmed()});
    const bool agreed = st.step();
    st.reset();
    return agreed;
}

QString MessageConsent::shopName() {
    SqlStatement st;
    // The row that sorts first by No counts; an empty table gives an empty name.
    st.prepare(QStringLiteral("SELECT \"Sangho\" FROM \"User\" ORDER BY \"No\""));
    const QString name = st.step() ? st.text(0).trimmed() : QString();
    st.reset();
    return name;
}

QString MessageConsent::optOutLine() {
    return IniFile(iniPath()).value(Section, OptOutKey).trimmed();
}

void MessageConsent::setOptOutLine(const QString& line) {
    IniFile ini(iniPath());
    ini.setValue(Section, OptOutKey, line.trimmed());
    ini.saveOrTell();
}
