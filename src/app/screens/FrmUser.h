#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

// The shop's own details (the one User row). Only "적       용" saves; any other close discards.
class TFrmUser : public QDialog {
    Q_OBJECT
public:
    explicit TFrmUser(QWidget* parent = nullptr);
    ~TFrmUser() override;

    QLineEdit* edit(const QString& field) const;
    QPushButton* btnOk() const { return m_btnOk; }
    void btnOkClick();

    // Opens the screen as the main menu does.
    static void Run(QWidget* owner);

private:
    QList<QLineEdit*> m_edits;
    QPushButton* m_btnOk;
};
