#include "SingleInstance.h"

#include <QDir>
#include <QLockFile>

SingleInstance::SingleInstance(const QString& programDir)
    : m_lock(std::make_unique<QLockFile>(QDir(programDir).filePath(QLatin1String(LockFileName)))) {
    // The lock lives as long as the program runs, so its age says nothing; only a dead holder makes it stale.
    m_lock->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::acquire(int waitMs) {
    if (m_lock->isLocked())
        return true;
    return m_lock->tryLock(waitMs);
}

bool SingleInstance::isHeld() const {
    return m_lock->isLocked();
}

void SingleInstance::release() {
    m_lock->unlock();
}
