#pragma once
#include <QString>
#include <memory>

class QLockFile;

// One running copy per program directory. The lock is a file in the program directory held for the life of
// the main window; a copy that cannot take it within the wait ends quietly. A lock left by a copy that died
// is taken over, a lock of a live copy never is, however old.
class SingleInstance {
public:
    static constexpr int DefaultWaitMs = 250;
    static constexpr const char* LockFileName = "Nuvik.lock";

    explicit SingleInstance(const QString& programDir);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Waits up to waitMs for the lock; true when this copy now holds it.
    bool acquire(int waitMs = DefaultWaitMs);
    bool isHeld() const;
    void release();

private:
    std::unique_ptr<QLockFile> m_lock;
};
