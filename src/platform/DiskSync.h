#pragma once
#include <QString>

// Forces a written file, or a folder's list of names after a rename, onto the disk. Without it a power
// cut right after a rename can leave the new name pointing at data that never reached the disk.
class DiskSync {
public:
    // True when the file or folder at path is on the disk.
    static bool flush(const QString& path);
};
