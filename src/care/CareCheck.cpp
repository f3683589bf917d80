#include "care/CareCheck.h"

#include "care/CareRecords.h"
#include "platform/IniFile.h"
#include "platform/ProgramDir.h"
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
    if (ini.value(Section, QStringLiteral("Policy"))
            .trimmed()
            .compare(QLatin1String("refuse"), Qt::CaseInsensitive) == 0)
        s.policy = Policy::Refuse;
    if (ini.contains(Section, QStringLiteral("Required"))) {
        s.required.clear();
        for (const QString& item : ini.value(Section, QStringLiteral("Required")).split(QLatin1Char(',')))
            if (!item.trimmed().isEmpty())
                s.required << item.trimmed();
    }
    return s;
}

void CareCheck::saveSettings(const Settings& settings) {
    IniFile ini(iniPath());
    ini.setValue(Section, QStringLiteral("Policy"),
                 settings.policy == Policy::Refuse ? QStringLiteral("refuse") : QStringLiteral("warn"));
    ini.setValue(Section, QStringLiteral("Required"), settings.required.join(QLatin1Char(',')));
    ini.saveOrTell();
}

QStringList CareCheck::problems(const QString& gono, const QString& petName, const QString& date) {
    const qint64 petNo = CareRecords::petNumber(gono, petName);
    if (petNo == 0)
        return {};
    QStringList lines;
    SqlStatement st;
    st.prepare(
        QStringLiteral("SELECT \"NextDate\" FROM \"PetCare\" WHERE \"PetNo\" = ? AND \"ItemName\" = ? AND "
                       "\"Latest\" = 1"));
    for (const QString& item : settings().required) {
        st.bindAll({petNo, item});
        if (!st.step())
            lines << QStringLiteral("%1: %2 접종 기록이 없습니다").arg(petName.trimmed(), item);
        else if (const QString next = st.text(0); !next.isEmpty() && next < date)
            lines << QStringLiteral("%1: %2 접종일이 지났습니다 (%3)").arg(petName.trimmed(), item, next);
        st.reset();
    }
    return lines;
}
