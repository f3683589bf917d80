#pragma once
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class Operators;

// The login dialog: pick or type an operator, give the password. Wrong names and passwords are told on
// the login button, and the dialog stays open for another try.
class TFrmLogIn : public QDialog {
    Q_OBJECT
public:
    explicit TFrmLogIn(QWidget* parent = nullptr);
    ~TFrmLogIn() override;

    QComboBox* edtUser() const { return m_edtUser; }
    QLineEdit* edtPasswd() const { return m_edtPasswd; }
    QPushButton* btnOk() const { return m_btnOk; }
    QPushButton* btnCancel() const { return m_btnCancel; }

    void btnOkClick();

    // Runs the dialog as the start and the log-off do.
    static void Run(QWidget* owner);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    // An operator from an older version without a password sets one before he is let in.
    void setFirstPassword();

    QComboBox* m_edtUser;
    QLineEdit* m_edtPasswd;
    QPushButton* m_btnOk;
    QPushButton* m_btnCancel;
    std::unique_ptr<Operators> m_operators;
    bool m_shown = false;
};
