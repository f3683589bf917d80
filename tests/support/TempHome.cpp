#include "support/TempHome.h"

#include "platform/ProgramDir.h"

TempHome::TempHome() : m_previous(ProgramDir::path()) {
    ProgramDir::set(m_dir.path());
}

TempHome::~TempHome() {
    ProgramDir::set(m_previous);
}
