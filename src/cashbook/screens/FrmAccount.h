#pragma once
#include <QDialog>

class DateEdit;
class QFrame;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;

// "금전출납부": the cash book entries of a period with the period's totals; adds, edits and deletes
// entries, recalculates the balances, and opens the account codes, the period deletion and the printouts.
// Insert, Enter, Delete and Escape in the list work as "등록", "수정", "삭제" and "닫기".
class TFrmAccount : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAccount(QWidget* parent = nullptr);

    void btnTermClick();
    void btnGaejungClick();
    void btnRecaluClick();
    void btnPrintClick();
    void btnInsertClick();
    void btnEditClick();
    void btndeleteClick();
    void btnRebuildClick();

    DateEdit* Date1;
    DateEdit* Date2;
    QPushButton* btnTerm;
    QPushButton* btnGaejung;
    QPushButton* btnRecalu;
    QPushButton* btnPrint;
    QPushButton* btnInsert;
    QPushButton* btnEdit;
    QPushButton* btndelete;
    QPushButton* btnRebuild;
    QPushButton* btnClose;
    QTableView* DBGrid1;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QFrame* Panel4;
    QProgressBar* progress;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void FormActivate();
    // The entry's order number under the list's current row, or 0.
    qint64 selectedEntry() const;
    void runInput(bool adding);

    bool m_activated = false;
};
