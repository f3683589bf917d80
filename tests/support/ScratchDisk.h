#pragma once
#include <QString>
#include <QTemporaryDir>

// A small file system of its own (tmpfs) mounted on a temporary folder, for tests of a full or a read-only
// disk. Mounting needs the right to mount (root in most places): isMounted() says whether it worked and
// why() why not. Unmounted when destroyed.
class ScratchDisk {
public:
    explicit ScratchDisk(qint64 bytes = 256 * 1024);
    ~ScratchDisk();
    ScratchDisk(const ScratchDisk&) = delete;
    ScratchDisk& operator=(const ScratchDisk&) = delete;

    bool isMounted() const { return m_mounted; }
    QString why() const { return m_why; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

    // Takes every free byte with a filler file; true when the disk is full afterwards.
    bool fill();
    // Mounts it again read-only, files kept.
    bool makeReadOnly();

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_why;
};
