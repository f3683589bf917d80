#pragma once
#include <QDialog>

class NumberBoxGuard;
class QComboBox;
class QLineEdit;
class QPushButton;

// The working settings (the one Setup row): card reader, point rates, notice windows, backup interval,
// reservation reminder. The row is put in edit mode before the screen opens; "적용" posts it with the
// missing defaults filled in, any other close discards every change. A number box that holds no number
// can neither be left nor applied.
class TFrmSetup : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSetup(QWidget* parent = nullptr);

    QLineEdit* edit(const QString& field) const;
    QComboBox* cbReader() const { return m_reader; }
    QComboBox* cbPort() const { return m_port; }
    QPushButton* btnOk() const { return m_btnOk; }

    // Opens the screen as the main menu does.
    static void Run(QWidget* owner);
    // "적용": an empty BackupDate becomes today, an empty BackupPath the program's Backup folder; posts.
    static void ApplyAndPost();

public slots:
    // "적용": closes the screen with OK only when every number box holds a number.
    void accept() override;

private:
    QLineEdit* number(const QString& field, const QString& caption);
    NumberBoxGuard* m_numbers;
    QList<QLineEdit*> m_edits;
    QComboBox* m_reader;
    QComboBox* m_port;
    QPushButton* m_btnOk;
};
