#pragma once
#include "platform/ZipArchive.h"

#include <QDialog>

class QPushButton;
class TFrmBackupPanel;

// "자료 복구": checks a chosen archive, saves the current data to a new safety archive of the day, then
// puts the archive's files back into the data directory with the data module closed.
class TFrmRestore : public QDialog {
    Q_OBJECT
public:
    explicit TFrmRestore(QWidget* parent = nullptr);

    void btnRestoreClick();
    // True when the restored tables could not be opened again: the program must end without a backup.
    bool dataUnusable() const { return m_dataUnusable; }
    // Bounds of unpacking the chosen archive (tests lower them).
    void setExtractLimits(const ZipArchive::Limits& limits) { m_limits = limits; }

    TFrmBackupPanel* pnlBackup;
    QPushButton* btnRestore;
    QPushButton* btnClose;

public slots:
    void reject() override;

private:
    bool m_dataUnusable = false;
    ZipArchive::Limits m_limits;
};
