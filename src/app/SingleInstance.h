#pragma once
#include <QString>

// One running copy per counter. The guard is a lock on the file "Nuvik.lock" in the counter's own program
// directory (its settings, registry and backups), so two counters, each with its program directory, may
// share one data directory or one database server, while a second copy started on the same counter ends.
// The lock is the system's own record lock, held for the life of the main window: the system lets go of it
// when the holder ends in any way, so a lock file left behind by a copy that died, on this computer or on
// another one sharing the folder, is simply taken over; a lock of a live copy never is. The folder itself
// is locked too where the system allows it, so a lock file replaced while the program runs (a copied-over
// program directory) does not let a second copy in. A program directory that cannot be written (kept
// read-only on purpose) has its lock in the computer's runtime folder, under a name made from the
// directory's path, so it too runs once.
class SingleInstance {
public:
    static constexpr int DefaultWaitMs = 250;
    static constexpr const char* LockFileName = "Nuvik.lock";

    enum class Outcome {
        Held,       // this copy is the only one
        Busy,       // another copy holds the lock: end quietly
        Impossible, // the lock file cannot be made or locked (read-only folder): say so and end
    };

    explicit SingleInstance(const QString& dir);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Waits up to waitMs for the lock.
    Outcome acquire(int waitMs = DefaultWaitMs);
    bool isHeld() const { return m_held; }
    void release();

    QString lockPath() const { return m_path; }
    // Where the lock of a program directory that cannot be written lies.
    static QString runtimeLockPath(const QString& dir);
    // The system's reason when the last acquire() was Impossible.
    QString errorString() const { return m_error; }
    // The Korean message for a lock that cannot be made.
    QString failureMessage() const;

private:
    // 0 when the folder is locked (or cannot be locked at all here), else the errno of the refusal.
    int lockFolder();

    QString m_dir;
    QString m_path;
    QString m_error;
    int m_fd = -1;
    int m_folderFd = -1;
    bool m_folderLocked = false;
    bool m_held = false;
};
