/*
 * Settles the program's home folder once and keeps it as an absolute path for the whole process;
 * init() or set() has to run before path() and filePath() are of use.
 */
#include "platform/ProgramDir.h"

#include <QDir>
#include <QStandardPaths>

QString& ProgramDir::current() {
    static QString dir;
    return dir;
}

QString ProgramDir::init(const QStringList& arguments) {
    QString chosen;
    // The last --home given wins. A trailing --home without a value is ignored, and an empty one
    // falls through to the environment.
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments.at(i);
        if (arg == QLatin1String("--home") && i + 1 < arguments.size())
            chosen = arguments.at(i + 1);
        else if (arg.startsWith(QLatin1String("--home=")))
            chosen = arg.mid(7);
    }
    if (chosen.isEmpty())
        chosen = qEnvironmentVariable("NUVIK_HOME");
    if (chosen.isEmpty()) {
        QString data = qEnvironmentVariable("XDG_DATA_HOME");
        if (data.isEmpty())
            data = QDir::homePath() + QLatin1String("/.local/share");
        chosen = data + QLatin1String("/nuvik");
    }
    // On failure the folder set before stays current.
    if (!QDir().mkpath(chosen))
        return QString();
    set(chosen);
    return path();
}

void ProgramDir::set(const QString& dir) {
    current() = QDir(dir).absolutePath();
}

QString ProgramDir::path() {
    return current();
}

QString ProgramDir::filePath(const QString& name) {
    return QDir(current()).filePath(name);
}
