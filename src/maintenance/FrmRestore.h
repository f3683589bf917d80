#pragma once
#include <QDialog>

class QPushButton;
class TFrmBackupPanel;

// "자료 복구": saves the current data to the day's safety archive, then puts a chosen archive's files
// back into the data directory with the data module closed.
class TFrmRestore : public QDialog {
    Q_OBJECT
public:
    explicit TFrmRestore(QWidget* parent = nullptr);

    void btnRestoreClick();
    // True when the restored tables could not be opened again: the program must end without a backup.
    bool dataUnusable() const { return m_dataUnusable; }

    TFrmBackupPanel* pnlBackup;
    QPushButton* btnRestore;
    QPushButton* btnClose;

public slots:
    void reject() override;

private:
    bool m_dataUnusable = false;
};
