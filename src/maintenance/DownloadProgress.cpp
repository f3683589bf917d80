/*
 * Turns byte counts and elapsed time into one status line: begin() sets the size and clears the
 * speed, and progress() works out the speed first because the remaining time is divided by it.
 */
#include "maintenance/DownloadProgress.h"

void DownloadProgress::begin(qint64 expectedBytes) {
    // Zero stands for an unknown size and keeps the remaining time out of the text.
    m_expected = expectedBytes > 0 ? expectedBytes : 0;
    m_speed = 0;
}

QString DownloadProgress::progress(qint64 bytesSoFar, qint64 elapsedMs, bool receiving) {
    // Whole seconds are counted in 16 bits, as the shop's old tools did; the milliseconds are added on.
    const double elapsed = double(quint16(elapsedMs / 1000)) + double(elapsedMs % 1000) / 1000.0;
    // With no time elapsed the previous speed stands, which avoids a division by zero.
    if (elapsed > 0)
        m_speed = double(bytesSoFar) / 1024.0 / elapsed;
    QString remaining;
    if (m_speed > 0 && m_expected > 0) {
        // With 51200 bytes left at 0.5 KB/s this gives 100 seconds, shown as " 0: 1:40".
        const quint16 seconds = quint16(int(double(m_expected - bytesSoFar) / 1024.0 / m_speed));
        remaining = QStringLiteral("남은 시간 : ") +
                    QString::asprintf("%2d:%2d:%2d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    }
    return (receiving ? QStringLiteral("Download Speed ") : QStringLiteral("Uploade Speed ")) +
           QString::asprintf("%.2f KB/s", m_speed) + QStringLiteral("; ") + remaining;
}
