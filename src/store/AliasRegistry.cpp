/*
 * Reads and extends the ini file that tells where each named database lives. Each public method
 * that takes a name opens the file itself and goes through findSection, so all share one rule for
 * comparing names. EnsureAlias is the only one that writes; the others answer with a default when
 * the name is not registered.
 */
#include "store/AliasRegistry.h"

#include "platform/IniFile.h"
#include "platform/ProgramDir.h"

#include <QDir>

namespace {

QString defaultDataDir() {
    return ProgramDir::filePath(QStringLiteral("Data"));
}

// The section of the name as written in the file, or empty when the name is not registered.
QString findSection(const IniFile& registry, const QString& name) {
    // The spelling found in the file is returned, not the caller's, so later reads use the
    // section's real name: asking for "zoravelii" yields "ZoravelII".
    const QString wanted = name.trimmed().toLower();
    for (const QString& section : registry.sections())
        if (section.trimmed().toLower() == wanted)
            return section;
    return QString();
}

} // namespace

QString AliasRegistry::path() {
    return ProgramDir::filePath(QLatin1String(FileName));
}

bool AliasRegistry::EnsureAlias(const QString& name) {
    IniFile registry(path());
    // A registered name is left untouched, which preserves a PATH or DRIVER that somebody has
    // edited.
    if (!findSection(registry, name).isEmpty())
        return true;
    // An existing folder stays as it is; the method's result speaks only of saving the ini file.
    QDir(ProgramDir::path()).mkdir(QStringLiteral("Data"));
    const QString section = name.trimmed();
    registry.setValue(section, QStringLiteral("DRIVER"), QStringLiteral("SQLITE"));
    registry.setValue(section, QStringLiteral("TYPE"), QStringLiteral("STANDARD"));
    registry.setValue(section, QStringLiteral("PATH"), defaultDataDir());
    registry.setValue(section, QStringLiteral("ENABLE BCD"), QStringLiteral("FALSE"));
    registry.setValue(section, QStringLiteral("DEFAULT DRIVER"), QStringLiteral("SQLITE"));
    return registry.save();
}

QString AliasRegistry::AliasDataDir(const QString& name) {
    const IniFile registry(path());
    const QString section = findSection(registry, name);
    const QString dir =
        section.isEmpty() ? QString() : registry.value(section, QStringLiteral("PATH")).trimmed();
    if (dir.isEmpty())
        return defaultDataDir();
    // An absolute PATH is kept apart from tidying; a relative one is resolved, so "../shop" with
    // the program in /opt/app gives /opt/shop.
    return QDir::cleanPath(QDir(ProgramDir::path()).absoluteFilePath(dir));
}

bool AliasRegistry::IsServer(const QString& name) {
    const IniFile registry(path());
    const QString section = findSection(registry, name);
    // An unregistered name counts as embedded, matching the SQLITE entry EnsureAlias would write
    // for it.
    return !section.isEmpty() && registry.value(section, QStringLiteral("DRIVER"))
                                         .trimmed()
                                         .compare(QLatin1String("PGSQL"), Qt::CaseInsensitive) == 0;
}

AliasRegistry::ServerSettings AliasRegistry::Server(const QString& name) {
    const IniFile registry(path());
    const QString section = findSection(registry, name);
    ServerSettings s;
    // An unregistered name yields all entries empty. DRIVER is not looked at here; IsServer tells
    // whether the settings apply.
    if (section.isEmpty())
        return s;
    s.host = registry.value(section, QStringLiteral("HOST")).trimmed();
    s.port = registry.value(section, QStringLiteral("PORT")).trimmed();
    s.database = registry.value(section, QStringLiteral("DATABASE")).trimmed();
    s.user = registry.value(section, QStringLiteral("USER")).trimmed();
    s.sslMode = registry.value(section, QStringLiteral("SSLMODE")).trimmed();
    return s;
}
