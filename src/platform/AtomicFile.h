#pragma once
#include <QByteArray>
#include <QString>

// A file written whole or not at all. The bytes go to a temporary file in the target's own folder (so the
// last step is a rename on one disk); commit() puts it on the disk, renames it over the target and puts the
// folder's new name on the disk too. Until then, and after any failure, an earlier file at the target stays
// byte for byte; a temporary file not committed is removed. Libraries that write a file by its name (a PDF,
// a workbook) write the path handOver() gives and the caller commits or fails.
class AtomicFile {
public:
    explicit AtomicFile(const QString& target);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    const QString& target() const { return m_target; }
    QString folder() const;
    // Makes the temporary file; false (with the reason kept) when the folder takes no new file.
    bool open();
    // For a library that writes the file by its name: the temporary file's path, from now on the
    // library's to write (write() is no longer used).
    QString handOver();
    // Appends to the temporary file; false once any write failed.
    bool write(const QByteArray& bytes);
    // The size the whole file will have when the writer knows it, for the full-disk message.
    void setExpectedSize(qint64 bytes) { m_expected = bytes; }
    // Syncs the temporary file, renames it over the target and syncs the folder; false when any step
    // failed, and the target is then as it was.
    bool commit();
    // The writer gave up (the library's reason): the temporary file goes, the target stays.
    void fail(const QString& reason);

    bool committed() const { return m_committed; }
    // Whether the failure was the disk being full.
    bool diskFull() const { return m_diskFull; }
    // The system's or the library's reason for the failure.
    const QString& errorString() const { return m_error; }
    // What the user is told: what failed, then the full disk named with its folder and the space, or the
    // file and the technical reason.
    QString failureMessage(const QString& whatFailed) const;
    // That message without its first line: the full disk, or the file and the reason.
    QString failureDetail() const;

    // The whole file at once; on failure false with failureMessage(whatFailed) in message.
    static bool writeWhole(const QString& target, const QByteArray& bytes, const QString& whatFailed,
                           QString* message = nullptr);

private:
    bool failWith(int code, const QString& reason);
    void closeTemporary();
    void removeTemporary();

    QString m_target;
    QString m_temporary;
    int m_fd = -1;
    qint64 m_expected = -1;
    qint64 m_written = 0;
    bool m_failed = false;
    bool m_committed = false;
    bool m_diskFull = false;
    QString m_error;
};
