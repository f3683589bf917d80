#pragma once
#include "messaging/Recipient.h"

#include <QByteArray>
#include <QList>

// One batch of a sending (the record SendList): the recipient entries "name:number;" joined, in CP949
// bytes, and how many there are.
struct SendList {
    QByteArray text;
    qint32 count = 0;
    QList<int> rows; // the recipient rows (0-based) that went into this batch
};

// The ticked recipients divided into the batches of one sending: at most 100 recipients and 3,300 bytes a
// batch, at most 100 batches.
class BatchPlan {
public:
    static constexpr int MaxRecipients = 100;
    static constexpr int MaxBytes = 3300;
    static constexpr int MaxBatches = 100;

    enum class Kind { Sms = 1, Voice = 2 };
    // Which number a voice message calls first ("기본 발송 정보"); the other one when it is blank.
    enum class Prefer { Phone, Mobile };

    static BatchPlan build(const QList<Recipient>& recipients, Kind kind, Prefer prefer = Prefer::Phone);
    // The number a recipient is sent to, empty when the row cannot be sent this way.
    static QString numberFor(const Recipient& r, Kind kind, Prefer prefer);

    const QList<SendList>& batches() const { return m_batches; }
    int total() const { return m_total; }
    // More ticked recipients than 100 batches hold: the rest were not placed.
    bool overflow() const { return m_overflow; }

private:
    QList<SendList> m_batches;
    int m_total = 0;
    bool m_overflow = false;
};
