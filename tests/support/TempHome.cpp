/*
 * Redirects the process-wide program directory and XDG_CONFIG_HOME while the object lives, so
 * overlapping homes must end in reverse order.
 */
#include "support/TempHome.h"

#include "platform/ProgramDir.h"

TempHome::TempHome() : m_previous(ProgramDir::path()), m_previousConfig(qgetenv("XDG_CONFIG_HOME")) {
    ProgramDir::set(m_dir.path());
    qputenv("XDG_CONFIG_HOME", configPath().toUtf8());
}

TempHome::~TempHome() {
    ProgramDir::set(m_previous);
    // A variable that was set but empty also ends up unset.
    if (m_previousConfig.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", m_previousConfig);
}
