/*
 * Builds a row of a tick box, a date, an hour list and a minute list, and turns it into the
 * sending time as text. The tick box decides both whether the other boxes can be edited and
 * whether sendingTime reads them. The lists are read by index, not by text, so the order of their
 * items matters.
 */
#include "messaging/screens/ScheduleBox.h"

#include "forms/DateEdit.h"
#include "forms/FormHelpers.h"
#include "messaging/SendingTime.h"
#include "platform/Clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>

ScheduleBox::ScheduleBox(const QString& prefix, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    chkReserve = new QCheckBox(QStringLiteral("예약발송"), this);
    chkReserve->setObjectName(prefix + QStringLiteral("chkReserve"));
    dtpDate = new DateEdit(this);
    nameControl(dtpDate, prefix + QStringLiteral("dtpDate"));
    cbHour = new QComboBox(this);
    nameControl(cbHour, prefix + QStringLiteral("cbHour"));
    for (int h = 0; h < 24; ++h)
        cbHour->addItem(QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0')));
    cbHour->setCurrentIndex(9);
    cbMinute = new QComboBox(this);
    nameControl(cbMinute, prefix + QStringLiteral("cbMinute"));
    for (int m = 0; m < 60; m += 10)
        cbMinute->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    row->addWidget(chkReserve);
    row->addWidget(dtpDate);
    row->addWidget(cbHour);
    row->addWidget(new QLabel(QStringLiteral("시"), this));
    row->addWidget(cbMinute);
    row->addWidget(new QLabel(QStringLiteral("분"), this));
    row->addStretch();
    connect(chkReserve, &QCheckBox::toggled, this, &ScheduleBox::toggled);
    // A new check box starts unticked and sends no signal for it, so the disabled state is set by
    // hand.
    toggled(false);
}

bool ScheduleBox::scheduled() const {
    return chkReserve->isChecked();
}

QString ScheduleBox::sendingTime(const QDateTime& now) const {
    if (!scheduled())
        return SendingTime::immediate(now);
    // The hour's index is the hour itself; the minute's index counts tens, so index 3 gives 30.
    return SendingTime::scheduled(dtpDate->date(), cbHour->currentIndex(), cbMinute->currentIndex() * 10);
}

void ScheduleBox::toggled(bool on) {
    if (on) {
        // Date and hour come from one proposal, so one that passes midnight moves the date too.
        const QDateTime proposed = SendingTime::proposal(Clock::now());
        dtpDate->setDate(proposed.date());
        cbHour->setCurrentIndex(proposed.time().hour());
    }
    dtpDate->setEnabled(on);
    cbHour->setEnabled(on);
    cbMinute->setEnabled(on);
}
