#pragma once
#include "maintenance/ArchiveContents.h"
#include "platform/ZipArchive.h"

#include <QString>

// "복구 시험": unpacks an archive into a temporary folder of the system, outside the shop's folders, reads
// its database there read-only and tells what a restore of it would bring back. Nothing of the shop is
// opened, changed or replaced, and the temporary folder is gone afterwards.
class RestoreTrial {
public:
    struct Report {
        QString error; // why the archive would not restore; empty when it would
        int files = 0;
        ArchiveContents contents;
    };

    // A locked archive is read with its password.
    static Report run(const QString& archive, const ZipArchive::Limits& limits = {},
                      const QString& password = QString());
    // The report as the user reads it.
    static QString describe(const QString& archive, const Report& report);
};
