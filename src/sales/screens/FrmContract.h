#pragma once
#include <QDialog>

class QLabel;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "계약서 작성": the sale contract of the pet current in the workspace. The shop keeps its contract
// texts here (a navigator over the Contract table); the one shown is printed with the pet, the shop,
// the customer and three remarks typed for this print only.
class TFrmContract : public QDialog {
    Q_OBJECT
public:
    explicit TFrmContract(QWidget* parent = nullptr);

    // Navigator: "처음", "이전", "다음", "마지막", "추가", "삭제", "편집", "저장", "편집 취소", "새로 고침".
    enum class Nav { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh };
    void navigate(Nav action);
    // "출력": the contract in the report preview, printed from there.
    void btnPrintClick();

    QPushButton* navButtons[10];
    QLineEdit* Title;
    QPlainTextEdit* Memo1;
    QPlainTextEdit* Memo2;
    QLineEdit* Tail;
    QLabel* DBImage1;
    QLineEdit* PetKinds;
    QLineEdit* Sex;
    QLineEdit* BirthDay;
    QLineEdit* SalesPay;
    QLineEdit* edtRemark1;   // "라. 예방접종 유무"
    QLineEdit* edtRemark2;   // "마. 건강상태"
    QLineEdit* edtRemark3;   // "사. 기타 내용"
    QCheckBox* chkWholeJuno; // the master's choice to print the buyer's resident number whole, once
    QPushButton* btnPrint;
    QPushButton* btnClose;

protected:
    void done(int result) override;

private:
    void updateNavigator();
};
