#pragma once
#include <QDateTime>
#include <QList>
#include <QString>

// The archives kept in the shop's backup folder and in the second place, newest first in each, with
// whether each was read back and found whole (BackupRecord).
class BackupShelf {
public:
    enum class Check { Verified, Failed, Unknown };
    struct Item {
        bool second = false; // in the second place
        QString path;
        QDateTime when;
        qint64 size = 0;
        Check check = Check::Unknown;
    };

    static QList<Item> list();
    static QList<Item> list(const QString& folder, bool second);
    // "확인됨", "확인 실패", "확인 안 됨".
    static QString checkText(Check check);
    // "12.3 MB", "850 KB".
    static QString sizeText(qint64 bytes);
};
