#pragma once
#include "support/ScratchDisk.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

// A folder that can be filled and then sealed so nothing more can be written into it. Permission bits do
// not stop root, so for root the folder is a small file system mounted read-only on seal(); for any other
// user it is an ordinary folder whose write bits are taken away. isUsable() is false (why() says why) when
// neither works here.
class ReadOnlyDir {
public:
    ReadOnlyDir();
    ~ReadOnlyDir();
    ReadOnlyDir(const ReadOnlyDir&) = delete;
    ReadOnlyDir& operator=(const ReadOnlyDir&) = delete;

    bool isUsable() const;
    QString why() const;
    QString path() const;
    QString filePath(const QString& name) const;
    // No file can be made, changed or removed in the folder afterwards.
    bool seal();

private:
    std::unique_ptr<ScratchDisk> m_disk;  // root
    std::unique_ptr<QTemporaryDir> m_dir; // others
    bool m_sealed = false;
};
