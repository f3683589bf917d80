#pragma once
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class TFrmBackupPanel;

// "자료 백업": archives the data directory into Backup/YYYY-MM-DD.zip at the user's request, lists the
// archives of the backup folder and of the second place, sets the second place, and tries a restore of a
// chosen archive without touching the shop ("복구 시험"), and sets which archives are locked with the
// backup password.
class TFrmBackup : public QDialog {
    Q_OBJECT
public:
    explicit TFrmBackup(QWidget* parent = nullptr);

    void btnSaveClick();
    void btnTrialClick();
    void btnCopySaveClick();
    // Stores the lock settings and, when typed twice alike, a new backup password.
    void btnLockSaveClick();
    // Whether this operator may change the lock settings; the settings still show when not.
    void setLockEditable(bool editable);
    // Fills the archive list again.
    void refreshArchives();

    TFrmBackupPanel* pnlBackup;
    QTableWidget* tblArchives;
    QLineEdit* edtCopyFolder;
    QSpinBox* spnCopyKeep;
    QPushButton* btnCopyBrowse;
    QPushButton* btnCopySave;
    QCheckBox* chkLockCopy;
    QCheckBox* chkLockLocal;
    QLineEdit* edtPassword;
    QLineEdit* edtPasswordAgain;
    QLabel* lblLockState;
    QPushButton* btnLockSave;
    QPushButton* btnTrial;
    QPushButton* btnSave;
    QPushButton* btnClose;
};
