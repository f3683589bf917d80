#pragma once
#include <QByteArray>
#include <QTemporaryDir>

// A fresh program directory for one test; the program directory points at it while it lives. The user's
// configuration folder (XDG_CONFIG_HOME, where the resident numbers' key lives) is its "config" folder
// meanwhile, so no test touches the developer's own key: each home is a computer of its own.
class TempHome {
public:
    TempHome();
    ~TempHome();
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }
    QString configPath() const { return m_dir.filePath(QStringLiteral("config")); }

private:
    QTemporaryDir m_dir;
    QString m_previous;
    QByteArray m_previousConfig;
};
