#pragma once
#include <QString>

// Where the help file, the update utility and the postal code table come from: [Download] Server of
// Nuvik.ini (scheme included), and the largest file taken, [Download] MaxBytes.
class DownloadServer {
public:
    // Server used when Nuvik.ini names none, and the largest file taken when it sets no other.
    static constexpr const char* DefaultServer = "https://www.nuvik.kr";
    static constexpr qint64 DefaultMaxBytes = 100 * 1024 * 1024;

    // The server path's full address.
    static QString urlOf(const QString& path);
    static qint64 maxBytes();
};
