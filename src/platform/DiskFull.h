#pragma once
#include <QString>

// Tells a full disk apart from other write failures and words it for the shop: that the disk is full,
// which folder's disk, how much is left and, when the work knows it, how much it needs. Every writer
// (backup, exports, reports, settings, downloads) shows this one text.
class DiskFull {
public:
    // Below this much free space a failed write is taken for a full disk even when the library that
    // wrote said only that it failed.
    static constexpr qint64 NearlyFullBytes = 64 * 1024;

    // Whether the system error code is a full disk or a used-up quota.
    static bool isFullCode(int code);
    // Whether a failure text of the system, SQLite, libzip or libcurl says the disk is full.
    static bool saysFull(const QString& reason);
    // Free bytes for this program on the disk that holds path (a file or a folder, existing or not:
    // its nearest existing folder is asked); -1 when unknown.
    static qint64 spaceLeft(const QString& path);
    // Whether a write into path that failed for reason failed because the disk is full: the reason says
    // so, or the disk has (almost) no room left, or less than needed bytes.
    static bool explains(const QString& path, const QString& reason, qint64 needed = -1);
    // The Korean message: the disk of folder is full, the space left, and needed when it is known (> 0).
    static QString message(const QString& folder, qint64 needed = -1);
    // "1.5 MB", "12 KB", "300 바이트".
    static QString sizeText(qint64 bytes);
};
