#pragma once
#include <QDialog>

class AmountEdit;
class DateEdit;
class QLineEdit;
class QPushButton;
class QTableView;

// "출납": one cash book entry, the row the cash book's table object holds in insert or edit mode. The
// account is chosen by typing its code (the code list beside follows) and Enter; the description then
// leads to the income or the expense amount by the account's kind. "계속F8" stores the entry and starts
// the next one on the same date, "저장F9" stores it and closes, "취 소" (Esc) drops the unstored one.
class TFrmAccountInPut : public QDialog {
    Q_OBJECT
public:
    TFrmAccountInPut(const QString& date, QWidget* parent = nullptr);

    void btnContinueClick();
    void btnOkClick();

    DateEdit* DateEdit1;
    QLineEdit* Edit1;
    QLineEdit* DBEdit2;
    QLineEdit* DBEdit3;
    AmountEdit* DBEdit4;
    AmountEdit* DBEdit5;
    QPushButton* btnContinue;
    QPushButton* btnOk;
    QPushButton* btnCancel;
    QTableView* DBGrid1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void Edit1Change();
    void takeAccount();
    void toAmount();
    // Checks and stores the entry; false (with the message shown) when it cannot.
    bool store();
};
