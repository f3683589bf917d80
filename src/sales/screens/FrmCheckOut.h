#pragma once
#include <QDialog>
#include <optional>

class AmountEdit;
class DateEdit;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;

// "동물 호텔 체크 아웃": ends the stay of a boarded animal, of any customer. The stay is charged by
// the day at a daily care fee, paid in part or whole, booked on the InoutChk row the workspace appended
// for the animal's own customer, and its Hotel row is removed.
class TFrmCheckOut : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCheckOut(QWidget* parent = nullptr);

    // Enter or a double click on a boarded animal: its days so far, then the daily fee.
    void DBGrid1Choose();
    // Entering an empty daily fee opens the fee list; choosing a fee charges the stay with it.
    void showFeeList();
    void DBGrid2Choose();
    // Leaving the departure date: the days, and the charge when a daily fee is set.
    void DateEdit1Exit();
    void suiButton1Click();

    // The day difference of the last computation (arrival to departure), nothing before the first.
    std::optional<int> dayDifference() const { return m_days; }

    QTableView* DBGrid1;
    DateEdit* DateEdit1;
    QLineEdit* suiDBEdit1;     // Gono
    QLineEdit* suiDBEdit2;     // Name
    QLineEdit* suiDBEdit3;     // PetName
    QLineEdit* suiDBEdit4;     // Term
    AmountEdit* suiDBEdit8;    // Danga
    AmountEdit* suiDBEdit5;    // OutPay
    AmountEdit* suiDBEdit6;    // InPay
    AmountEdit* suiDBEdit7;    // MiPay
    QComboBox* suiDBComboBox1; // PayGubun
    QTableView* DBGrid2;
    QPushButton* suiButton1;
    QPushButton* suiButton2;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    // Computes the days from the current boarded animal to the departure date and writes Term; false
    // (with the message shown) when the period cannot be charged.
    bool computeDays();
    void setField(const char* field, const QVariant& value);

    QGroupBox* m_panel;
    std::optional<int> m_days;
};
