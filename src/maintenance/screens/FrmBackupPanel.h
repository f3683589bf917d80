#pragma once
#include "maintenance/DataBackup.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;

// What the backup, automatic backup and restore screens show while an archive is written or read: the
// archive path, the "전체" and "파일" bars, the list of files and a status line.
class TFrmBackupPanel : public QWidget {
    Q_OBJECT
public:
    // listCaption: "압축파일" or "복구파일"; withPath adds the "저장경로" field.
    TFrmBackupPanel(const QString& listCaption, bool withPath, QWidget* parent = nullptr);

    // Feeds the controls from the archive engine and repaints as it goes.
    DataBackup::Listener listener();
    void clear();
    void setPath(const QString& path);
    void setStatus(const QString& text);
    // The backup's check and the second place's copy, below the status line.
    void setOutcome(const QString& text);

    QLineEdit* edtPath = nullptr; // only with the path field
    QProgressBar* pbTotal = nullptr;
    QProgressBar* pbFile = nullptr;
    QListWidget* lstFiles = nullptr;
    QLabel* lblStatus = nullptr;
    QLabel* lblOutcome = nullptr;
};
