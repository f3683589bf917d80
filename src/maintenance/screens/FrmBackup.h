#pragma once
#include <QDialog>

class QPushButton;
class TFrmBackupPanel;

// "자료 백업": archives the data directory into Backup/YYYY-MM-DD.zip at the user's request.
class TFrmBackup : public QDialog {
    Q_OBJECT
public:
    explicit TFrmBackup(QWidget* parent = nullptr);

    void btnSaveClick();

    TFrmBackupPanel* pnlBackup;
    QPushButton* btnSave;
    QPushButton* btnClose;
};
