#pragma once
#include <QDialog>

class AdConsentBox;
class AmountEdit;
class DateEdit;
class FieldBinding;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TQuery;
class TSolarLunar;
class ValueBox;

// "회원 정보": one customer's record, edited in place on the current row of the shared customer table,
// which the workspace has appended or put in edit. "저 장" posts the row, "취  소" and any other way of
// closing cancel it. Works out this year's birthday and anniversary (solar or lunar) and the age, the
// sex and birthday of a resident registration number, and addresses from the postal code directory.
class TFrmGoInput : public QDialog {
    Q_OBJECT
public:
    explicit TFrmGoInput(QWidget* parent = nullptr);
    ~TFrmGoInput() override;

    void btnSaveClick();
    void btnCancelClick();
    void btnGonoEditClick();
    // The two "찾기" buttons: the postal code box holds a town name to look for.
    void btnFindPost1Click();
    void btnFindPost2Click();
    // The "양  음" choices: this year's birthday and the age, this year's anniversary.
    void bEmChange();
    void mEmChange();
    // The resident number box: the hyphen after six digits, and sex and birthday when it is left.
    void JunoChange(const QString& text);
    void JunoExit();
    // "보기": the whole resident number, for the master only; recorded.
    void btnJunoShowClick();

    void reject() override;

    QTabWidget* PageControl1;
    // 신상정보
    ValueBox* Gono;
    QPushButton* btnGonoEdit;
    QLineEdit* Name;
    QLineEdit* NameEng;
    QLineEdit* Tel11;
    QLineEdit* Tel12;
    QLineEdit* Tel13;
    QLineEdit* Handphone;
    QLineEdit* Juno;
    QPushButton* btnJunoShow;
    QComboBox* Sex;
    DateEdit* edtBirthDay;
    QComboBox* bEm;
    QLineEdit* ybirthDay;
    QLineEdit* Nai;
    DateEdit* edtMarryDay;
    QComboBox* mEm;
    QLineEdit* yMarryday;
    QLineEdit* Post1;
    QPushButton* btnFindPost1;
    QLineEdit* Juso11;
    QLineEdit* Juso12;
    QLineEdit* Email;
    // 직장정보
    QLineEdit* Jikup;
    QLineEdit* Company;
    QLineEdit* Jikwi;
    QLineEdit* Buseo;
    QLineEdit* Tel2;
    QLineEdit* Fax;
    QLineEdit* Post2;
    QPushButton* btnFindPost2;
    QLineEdit* Juso21;
    QLineEdit* Juso22;
    // 거래정보
    AmountEdit* Outpay;
    AmountEdit* BonusJanPay;
    QLineEdit* FirstDate;
    QLineEdit* VisitMotive;
    QLineEdit* IssueCnt;
    ValueBox* Incount;
    ValueBox* MiPay;
    ValueBox* LastDate;
    QComboBox* Dmto;
    QComboBox* Dmyn;
    QComboBox* Damdang;
    AdConsentBox* gbAdConsent;
    // 메모
    QLineEdit* Chuimi;
    QPlainTextEdit* Memo;

    QPushButton* btnSave;
    QPushButton* btnCancel;

    TSolarLunar* SolarLunar1;
    // The postal code rows of an address search, open while the list window shows them.
    TQuery* QrZipcode;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildPersonal();
    QWidget* buildWork();
    QWidget* buildAccount();
    QWidget* buildMemo();
    FieldBinding* bind(QLineEdit* edit, const char* field);
    void bind(QComboBox* box, const char* field);
    void bindAmount(AmountEdit* edit, const char* field);
    void showRow();
    // The date boxes and the telephone parts into the row (saving, and before a renumbering posts it).
    void writeBoxes();
    void ensureEditing();
    void findAddress(QLineEdit* post, QLineEdit* line1, QLineEdit* line2);
};
