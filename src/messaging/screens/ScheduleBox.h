#pragma once
#include <QDateTime>
#include <QWidget>

class QCheckBox;
class QComboBox;
class DateEdit;

// "예약발송" with its date, hour ("00" to "23", "09" at first) and minute ("00" to "50" by ten).
// Ticking it proposes the date and hour of 72 minutes from now together; unticking disables the three.
class ScheduleBox : public QWidget {
    Q_OBJECT
public:
    explicit ScheduleBox(const QString& prefix, QWidget* parent = nullptr);
    bool scheduled() const;
    // The time for the gateway: the chosen one, or now plus the service's lead time.
    QString sendingTime(const QDateTime& now) const;

    QCheckBox* chkReserve;
    DateEdit* dtpDate;
    QComboBox* cbHour;
    QComboBox* cbMinute;

private:
    void toggled(bool on);
};
