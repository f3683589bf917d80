#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableView;

// "상품관리": the suppliers above, the current supplier's ledger below. From here suppliers are added,
// changed, found and deleted, ledger rows deleted (their effect undone), payments booked, the purchase
// screen opened and the purchase reports chosen. The keys of either grid do what the buttons do.
class TFrmSangpumIO : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSangpumIO(QWidget* parent = nullptr);
    ~TFrmSangpumIO() override;

    void btnInsertClick();
    void btnEditClick();
    void btnDeleteClick();
    void btnIpgoClick();
    void btnFindClick();
    void btnPrintClick();
    void btnPayClick();

    QLineEdit* edtSangho;
    QLineEdit* edtName;
    QLineEdit* edtTel;
    QLineEdit* edtFax;
    QLineEdit* edtHandPhone;
    QLineEdit* edtDamdang;
    QLineEdit* edtJanPay;
    QLineEdit* edtInPay;
    QLineEdit* edtBanPay;
    QLineEdit* edtOutPay;
    QTableView* DBGrid1;
    QTableView* DBGrid2;
    QPushButton* btnInsert;
    QPushButton* btnEdit;
    QPushButton* btnDelete;
    QPushButton* btnIpgo;
    QPushButton* btnFind;
    QPushButton* btnPrint;
    QPushButton* btnPay;
    QPushButton* btnClose;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void runSupplierDialog(bool adding);
    QString m_previousOrder;
};
