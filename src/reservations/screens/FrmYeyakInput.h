#pragma once
#include "reservations/Reservation.h"

#include <QDialog>

class DateEdit;
class QComboBox;
class QLineEdit;
class QPushButton;
class TimeEdit;

// "예약 추가" / "예약 수정": one reservation. "적용" stores it and closes; a reservation without a real
// reserved date, or with a time that is no clock time, is refused and the dialog stays open. "검색"
// picks the caller from the customer file by the typed name.
class TFrmYeyakInput : public QDialog {
    Q_OBJECT
public:
    // num 0: a new reservation; otherwise the Num of the reservation edited.
    explicit TFrmYeyakInput(QWidget* parent = nullptr, qint64 num = 0);

    bool isEdit() const { return m_num != 0; }
    void setReservation(const Reservation& reservation);
    Reservation reservation() const;

    void BitBtn1Click();
    void FlatSpeedButton1Click();

    QLineEdit* edtgdate;
    DateEdit* edtydate;
    TimeEdit* edtTime;
    QLineEdit* edtgname;
    QPushButton* FlatSpeedButton1;
    QLineEdit* edtgono;
    QLineEdit* edttel;
    QLineEdit* edthp;
    QComboBox* edtdname;
    QLineEdit* edtbigo;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

private:
    qint64 m_num;
};
