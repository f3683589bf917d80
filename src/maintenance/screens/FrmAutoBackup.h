#pragma once
#include <QDialog>

class QPushButton;
class TFrmBackupPanel;

// The backup made when the program ends and the backup interval has passed. It starts on its own when
// shown and can only be left through "종료" once the archive is done.
class TFrmAutoBackup : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAutoBackup(QWidget* parent = nullptr);

    // Writes the archive; runs once, the first time the dialog is shown (or when called directly).
    void FormActivate();
    bool finished() const { return m_finished; }
    // True when the archive was written completely.
    bool succeeded() const { return m_succeeded; }
    int files() const { return m_files; }

    TFrmBackupPanel* pnlBackup;
    QPushButton* btnQuit;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_started = false;
    bool m_finished = false;
    bool m_succeeded = false;
    int m_files = 0;
};
