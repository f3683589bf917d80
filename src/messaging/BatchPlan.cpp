#include "messaging/BatchPlan.h"

#include "platform/CodePage.h"

QString BatchPlan::numberFor(const Recipient& r, Kind kind, Prefer prefer) {
    if (kind == Kind::Sms)
        return r.mobile;
    const QString& first = prefer == Prefer::Phone ? r.phone : r.mobile;
    const QString& second = prefer == Prefer::Phone ? r.mobile : r.phone;
    return first.isEmpty() ? second : first;
}

BatchPlan BatchPlan::build(const QList<Recipient>& recipients, Kind kind, Prefer prefer) {
    BatchPlan plan;
    plan.m_batches.append(SendList());
    for (int row = 0; row < recipients.size(); ++row) {
        const Recipient& r = recipients.at(row);
        if (!r.ticked)
            continue;
        const QString number = numberFor(r, kind, prefer);
        if (number.isEmpty())
            continue;
        // Sizes are measured on the encoded bytes, where a Hangul syllable takes two. With 40-byte
        // entries, 82 make 3,280 bytes and the 83rd opens a new batch.
        const QByteArray entry = CodePage::toCp949(r.name + u':' + number + u';');
        SendList* batch = &plan.m_batches.last();
        if (batch->count >= MaxRecipients || batch->text.size() + entry.size() > MaxBytes) {
            if (plan.m_batches.size() >= MaxBatches) {
                plan.m_overflow = true;
                break;
            }
            plan.m_batches.append(SendList());
            // Appending may move the list's storage, so the pointer is taken again.
            batch = &plan.m_batches.last();
        }
        batch->text += entry;
        ++batch->count;
        batch->rows << row;
        ++plan.m_total;
    }
    if (plan.m_total == 0)
        plan.m_batches.clear();
    return plan;
}
