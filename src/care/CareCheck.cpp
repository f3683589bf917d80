/*
 * Decides whether a pet may be booked for a date by comparing its latest care records with a list
 * of required items. mayBook() takes the policy from the Care section of Nuvik.ini, lets
 * problems() collect one line per missing or overdue item, and then refuses or asks the user. The
 * settings are read again on each call, so nothing is kept here between calls.
 */
#include "care/CareCheck.h"

#include "care/CareRecords.h"
#include "platform/IniFile.h"
#include "platform/ProgramDir.h"
#include "platform/Prompter.h"
#include "platform/Refusal.h"
#include "store/SqlStatement.h"

namespace {
const QString Section = QStringLiteral("Care");

QString iniPath() {
    return ProgramDir::filePath(QStringLiteral("Nuvik.ini"));
}
} // namespace

CareCheck::Settings CareCheck::settings() {
    const IniFile ini(iniPath());
    Settings s;
    const QString policy = ini.value(Section, QStringLiteral("Policy")).trimmed().toLower();
    // Any other text, or none, leaves the policy that Settings starts with.
    if (policy == QLatin1String("refuse"))
        s.policy = Policy::Refuse;
    else if (policy == QLatin1String("warn"))
        s.policy = Policy::Warn;
    // A missing key keeps the list Settings starts with, while a key that is present but empty
    // means no items at all. "A, ,B" gives A and B.
    if (ini.contains(Section, QStringLiteral("Required"))) {
        s.required.clear();
        for (const QString& item : ini.value(Section, QStringLiteral("Required")).split(QLatin1Char(',')))
            if (!item.trimmed().isEmpty())
                s.required << item.trimmed();
    }
    return s;
}

void CareCheck::saveSettings(const Settings& settings) {
    // Thrown before the file is opened, so a refused change leaves the stored settings as they
    // were. Only the Off policy may go with an empty list.
    if (settings.policy != Policy::Off && settings.required.isEmpty())
        throw Refusal(QString::fromUtf8(NoItem));
    IniFile ini(iniPath());
    const char* policy = settings.policy == Policy::Refuse ? "refuse"
                         : settings.policy == Policy::Warn ? "warn"
                                                           : "off";
    ini.setValue(Section, QStringLiteral("Policy"), QLatin1String(policy));
    ini.setValue(Section, QStringLiteral("Required"), settings.required.join(QLatin1Char(',')));
    ini.saveOrTell();
}

QStringList CareCheck::choices() {
    QStringList names = settings().required;
    // The first occurrence of a name decides its place: required items, then those from the
    // database, then the usual ones.
    const auto add = [&names](const QString& name) {
        if (!name.trimmed().isEmpty() && !names.contains(name.trimmed()))
            names << name.trimmed();
    };
    SqlStatement st;
    st.prepare(
        QStringLiteral("SELECT s.\"ClinicName\" FROM \"CareItem\" c JOIN \"ClinicStyle\" s ON s.\"Code\" "
                       "= c.\"Code\" ORDER BY CASE WHEN c.\"Kind\" = ? THEN 0 ELSE 1 END, s.\"ClinicName\""));
    st.bindAll({CareRecords::kinds().first()});
    while (st.step())
        add(st.text(0));
    st.reset();
    for (const char* usual : {"종합백신", "코로나장염", "켄넬코프", "광견병", "인플루엔자"})
        add(QString::fromUtf8(usual));
    return names;
}

QStringList CareCheck::problems(const QString& gono, const QString& petName, const QString& date) {
    const qint64 petNo = CareRecords::petNumber(gono, petName);
    // With number 0 there are no records to compare, so the list is empty and mayBook() lets the
    // booking through.
    if (petNo == 0)
        return {};
    QStringList lines;
    SqlStatement st;
    st.prepare(
        QStringLiteral("SELECT \"NextDate\" FROM \"PetCare\" WHERE \"PetNo\" = ? AND \"ItemName\" = ? AND "
                       "\"Latest\" = 1"));
    for (const QString& item : settings().required) {
        st.bindAll({petNo, item});
        // No row means the item is missing; a row with an empty NextDate is no problem. The dates
        // are compared as text, which follows the calendar when both are written like
        // "2024-05-01". That NextDate is reported for a booking on "2024-05-02" but not for one on
        // the same day.
        if (!st.step())
            lines << QStringLiteral("%1: %2 접종 기록이 없습니다").arg(petName.trimmed(), item);
        else if (const QString next = st.text(0); !next.isEmpty() && next < date)
            lines << QStringLiteral("%1: %2 접종일이 지났습니다 (%3)").arg(petName.trimmed(), item, next);
        st.reset();
    }
    return lines;
}

bool CareCheck::mayBook(const QString& gono, const QString& petName, const QString& date) {
    const Settings s = settings();
    if (s.policy == Policy::Off)
        return true;
    // Reached only under Warn or Refuse, so with the policy Off a booking costs no database query.
    const QStringList lines = problems(gono, petName, date);
    if (lines.isEmpty())
        return true;
    const QString text = lines.join(QLatin1Char('\r')) + QStringLiteral("\r\r");
    if (s.policy == Policy::Refuse) {
        Prompter::current().warning(text + QString::fromUtf8(Refused));
        return false;
    }
    return Prompter::current().confirm(text + QString::fromUtf8(AskAnyway), QString(),
                                       Prompter::Icon::Warning);
}
