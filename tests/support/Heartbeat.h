#pragma once
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

// Ticks every 20 ms on the window's thread while a test waits: the longest gap between two ticks says
// whether that thread answered all along.
class Heartbeat {
public:
    Heartbeat() {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (m_last.isValid())
                m_longestGap = std::max(m_longestGap, m_last.restart());
            else
                m_last.start();
            ++m_ticks;
        });
        m_timer.start();
    }
    int ticks() const { return m_ticks; }
    qint64 longestGapMs() const { return m_longestGap; }

private:
    QTimer m_timer;
    QElapsedTimer m_last;
    int m_ticks = 0;
    qint64 m_longestGap = 0;
};
