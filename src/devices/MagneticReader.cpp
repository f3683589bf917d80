/*
 * Collects the characters of a card swipe from the serial line until a carriage return, cuts the
 * customer number out of them and hands it to the workspace. Bytes may arrive in any chunks,
 * because the buffer lives on between calls.
 */
#include "devices/MagneticReader.h"

#include "devices/CardWorkspace.h"

#include <QTimer>

namespace {
// A reader that never sends a carriage return must not grow the buffer without end.
constexpr int MaxBuffered = 1024;
} // namespace

MagneticReader::MagneticReader(CardWorkspace& workspace, QObject* parent)
    : QObject(parent), m_workspace(workspace), m_line(this) {
    connect(&m_line, &SerialLine::received, this, &MagneticReader::receive);
}

bool MagneticReader::settingsOf(const QString& reader, SerialLine::Settings* settings) {
    // Starts from 9600 baud, 8 data bits, no parity and one stop bit, which MST1222 and WMR-100
    // use unchanged. The caller's settings are written only for a known name.
    SerialLine::Settings s;
    if (reader == QLatin1String("KT2220")) {
        s.dataBits = QSerialPort::Data7;
        s.parity = QSerialPort::EvenParity;
        s.stopBits = QSerialPort::TwoStop;
    } else if (reader == QLatin1String("JST1320")) {
        s.stopBits = QSerialPort::TwoStop;
    } else if (reader != QLatin1String("MST1222") && reader != QLatin1String("WMR-100")) {
        return false;
    }
    *settings = s;
    return true;
}

void MagneticReader::receive(const QByteArray& chunk) {
    for (const char c : chunk) {
        m_buffer.append(c);
        if (c != '\r') {
            if (m_buffer.size() > MaxBuffered)
                m_buffer.clear();
            continue;
        }
        // ReadStart counts from 1, and a missing or zero setting is raised to 1. With start 3 and
        // width 5, "AB12345" gives "12345"; on a shorter swipe the range may reach the carriage
        // return, which is therefore removed.
        const int start = qMax(1, m_workspace.setting(QStringLiteral("ReadStart")).toInt());
        const QString number =
            QString::fromLatin1(m_buffer.mid(start - 1, m_workspace.numberWidth())).remove(QLatin1Char('\r'));
        m_buffer.clear();
        // The look-up may ask to register the number: not inside the serial event.
        if (!number.isEmpty())
            QTimer::singleShot(0, this, [this, number] { m_workspace.customerByCard(number); });
    }
}
