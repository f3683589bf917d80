/*
 * The constructor makes just one of m_disk and m_dir, by the effective user id, and the other
 * methods choose their branch by which pointer is set. A test writes its files first and then
 * calls seal().
 */
#include "support/ReadOnlyDir.h"

#include <QDir>
#include <QFile>
#include <unistd.h>

ReadOnlyDir::ReadOnlyDir() {
    if (::geteuid() == 0)
        m_disk = std::make_unique<ScratchDisk>(1024 * 1024);
    else
        m_dir = std::make_unique<QTemporaryDir>();
}

ReadOnlyDir::~ReadOnlyDir() {
    if (m_dir && m_sealed) // so the temporary folder can be removed
        QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool ReadOnlyDir::isUsable() const {
    return m_dir ? m_dir->isValid() : m_disk->isMounted();
}

QString ReadOnlyDir::why() const {
    return m_disk ? m_disk->why() : QString();
}

QString ReadOnlyDir::path() const {
    return m_dir ? m_dir->path() : m_disk->path();
}

QString ReadOnlyDir::filePath(const QString& name) const {
    return QDir(path()).filePath(name);
}

bool ReadOnlyDir::seal() {
    // A failed call leaves m_sealed false, so the destructor then has no permissions to restore.
    m_sealed = m_dir ? QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::ExeOwner)
                     : m_disk->makeReadOnly();
    return m_sealed;
}
