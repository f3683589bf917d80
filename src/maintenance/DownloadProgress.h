#pragma once
#include <QString>

// The status texts of the download windows: speed in KB per second with two decimals and, once a speed is
// known and the size is, the time still needed: "Download Speed 0.50 KB/s; 남은 시간 :  0: 1:40".
class DownloadProgress {
public:
    void begin(qint64 expectedBytes);
    // The status text after bytesSoFar bytes in elapsedMs milliseconds since begin().
    QString progress(qint64 bytesSoFar, qint64 elapsedMs, bool receiving = true);
    double speed() const { return m_speed; }
    qint64 expected() const { return m_expected; }

private:
    qint64 m_expected = 0;
    double m_speed = 0;
};
