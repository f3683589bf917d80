#pragma once
#include "platform/HttpDownload.h"

#include <QString>

// What the download windows say when a transfer ends: the status bar's line for every outcome, and the
// message box for a failure, Korean first and the server's or the library's own text after it.
class DownloadOutcome {
public:
    struct Message {
        QString text; // empty: no box (the file came, or the user cancelled)
        QString title;
        bool error = false;
    };

    // The status bar after the transfer: "Transfer Complete." only when the whole file is in place.
    static QString statusText(HttpDownload::Result result, const HttpDownload& download);
    // missingText: the window's message for a file the server has not or a server that cannot be reached.
    static Message message(HttpDownload::Result result, const HttpDownload& download,
                           const QString& missingText, const QString& target);
};
