/*
 * Shows device messages through one box at a time. The first show() call stays in its loop until
 * the queue is empty, while calls arriving during an open box only update counts or queue and
 * return at once.
 */
#include "devices/DeviceNotices.h"

#include <QScopeGuard>

DeviceNotices& DeviceNotices::shared() {
    static DeviceNotices notices;
    return notices;
}

QString DeviceNotices::counted(const QString& text, int count) {
    return count > 1 ? text + QStringLiteral("\r\r같은 알림이 %1번 왔습니다.").arg(count) : text;
}

void DeviceNotices::show(Prompter::Icon icon, const QString& text, const QString& kindName) {
    const QString kind = kindName.isEmpty() ? text : kindName;
    if (m_showing) {
        if (m_open.kind == kind) {
            m_open.text = text;
            ++m_open.count;
            const QString shown = counted(text, m_open.count);
            // The stored text changes only when the box accepted it, so it keeps matching what is
            // on screen.
            if (Prompter::current().retext(m_open.shown, shown))
                m_open.shown = shown;
            return;
        }
        for (Notice& waiting : m_waiting)
            if (waiting.kind == kind) {
                waiting.text = text;
                ++waiting.count;
                return;
            }
        m_waiting.push_back(Notice{icon, kind, text, 1, QString()});
        return;
    }
    m_showing = true;
    // Also runs if a box throws; otherwise m_showing would stay true and later messages would
    // queue without being shown.
    const auto done = qScopeGuard([this] {
        m_showing = false;
        m_waiting.clear();
    });
    m_open = Notice{icon, kind, text, 1, text};
    for (;;) {
        Prompter::current().message(m_open.icon, m_open.shown, QString());
        if (m_waiting.empty())
            break;
        m_open = std::move(m_waiting.front());
        m_waiting.pop_front();
        // A notice that arrived three times while waiting opens with the count 3 already in its
        // text.
        m_open.shown = counted(m_open.text, m_open.count);
    }
}
