#pragma once
#include "care/CareDue.h"

#include <QDialog>

class DateEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

// "접종 예정": the doses due in a period (and those overdue) by kind of care, with the owners' numbers;
// printed, or sent as reminders through the message and mail windows, the list becoming their recipient
// list and every reminder the service took recorded on its record. Also where the shop chooses whether
// boarding and grooming check the vaccinations.
class TFrmCareDue : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCareDue(QWidget* parent = nullptr);

    void btnListClick();
    void btnPrintClick();
    void btnSmsClick();
    void btnMailClick();
    void btnCheckSetupClick();
    const QList<CareDue::Row>& rows() const { return m_rows; }

    DateEdit* edtFrom;
    DateEdit* edtUntil;
    QCheckBox* chkOverdue;
    QComboBox* cbKind;
    QLabel* lblCheck;           // what boarding and grooming check
    QPushButton* btnCheckSetup; // opens the settings of that check
    QTableWidget* grdDue;
    QPushButton* btnList;
    QPushButton* btnPrint;
    QPushButton* btnSms;
    QPushButton* btnMail;
    QPushButton* btnClose;

    static constexpr const char* Caption = "접종 예정";
    static constexpr const char* NoRows = "알림을 보낼 예정 목록이 없습니다. 먼저 조회하세요.";
    static constexpr const char* NoAddress = "메일 주소가 있는 고객이 없습니다.";

private:
    CareDue::Filter filter() const;
    void showRows(const QList<CareDue::Row>& rows);
    void showCheck();

    QList<CareDue::Row> m_rows;
    CareDue::Filter m_listed;
};
