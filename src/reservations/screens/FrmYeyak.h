#pragma once
#include <QDialog>

class DateEdit;
class QPushButton;
class QTableView;

// "예약": the reservations of a reserved-date range, maximised. Adds, edits and cancels reservations,
// prints the list and hands it to the message window. It opens on today's reservations, and an added
// reservation brings the list back to today.
class TFrmYeyak : public QDialog {
    Q_OBJECT
public:
    explicit TFrmYeyak(QWidget* parent = nullptr);

    void FormActivate();
    void btnOpenClick();
    void btnYeyakClick();
    void btnEditClick();
    void btnCancelClick();
    void btnPrintClick();
    void btnSMSClick();
    void btnQuitClick();

    void done(int result) override;

    DateEdit* sDate;
    DateEdit* eDate;
    QPushButton* btnOpen;
    QPushButton* btnYeyak;
    QPushButton* btnEdit;
    QPushButton* btnCancel;
    QPushButton* btnPrint;
    QPushButton* btnSMS;
    QPushButton* btnQuit;
    QTableView* DBGrid1;

    static constexpr const char* CancelQuestion = "예약을 취소 합니다.\r\r취소  할까요?";
    static constexpr const char* NoRecipients = "발송할 명단이 없습니다.";
    static constexpr const char* NoMessageWindow = "메세지 보내기 화면이 아직 준비되지 않았습니다.";
    static constexpr const char* BadPeriod = "기간을 바르게 입력하세요.";

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Lists the range of the date boxes; false (after telling the user) when a box holds no date.
    bool list();
    bool hasRows() const;
    // Selects the listed reservation with this Num, when it is still listed.
    void selectNum(qint64 num);
    void reloadGrid();

    bool m_activated = false;
};
