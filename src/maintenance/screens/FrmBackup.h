#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class TFrmBackupPanel;

// "자료 백업": archives the data directory into Backup/YYYY-MM-DD.zip at the user's request, lists the
// archives of the backup folder and of the second place, sets the second place, and tries a restore of a
// chosen archive without touching the shop ("복구 시험").
class TFrmBackup : public QDialog {
    Q_OBJECT
public:
    explicit TFrmBackup(QWidget* parent = nullptr);

    void btnSaveClick();
    void btnTrialClick();
    void btnCopySaveClick();
    // Fills the archive list again.
    void refreshArchives();

    TFrmBackupPanel* pnlBackup;
    QTableWidget* tblArchives;
    QLineEdit* edtCopyFolder;
    QSpinBox* spnCopyKeep;
    QPushButton* btnCopyBrowse;
    QPushButton* btnCopySave;
    QPushButton* btnTrial;
    QPushButton* btnSave;
    QPushButton* btnClose;
};
