#pragma once
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

// The operator dialog: name, level and password of the operator row the list put in insert or edit mode.
class TFrmUserInput : public QDialog {
    Q_OBJECT
public:
    explicit TFrmUserInput(QWidget* parent = nullptr);

    QLineEdit* DBEdit1() const { return m_dbEdit1; }
    QComboBox* DBComboBox1() const { return m_dbComboBox1; }
    QLineEdit* edtPw1() const { return m_edtPw1; }
    QLineEdit* edtPw2() const { return m_edtPw2; }
    QPushButton* btnOk() const { return m_btnOk; }

    void btnOkClick();

private:
    QLineEdit* m_dbEdit1;
    QComboBox* m_dbComboBox1;
    QLineEdit* m_edtPw1;
    QLineEdit* m_edtPw2;
    QPushButton* m_btnOk;
    QPushButton* m_btnCancel;
};
