/*
 * Wraps a serial port that is read by a timer: opening it starts the poll, which passes on
 * whatever has arrived, and closing it stops the poll. Chunks follow the timing and not the
 * device's messages, so receivers must join them.
 */
#include "devices/SerialLine.h"

#include "devices/SerialPorts.h"

SerialLine::SerialLine(QObject* parent) : QObject(parent) {
    m_poll.setInterval(PollMs);
    connect(&m_poll, &QTimer::timeout, this, &SerialLine::poll);
}

SerialLine::~SerialLine() {
    close();
}

bool SerialLine::open(int port, const Settings& settings) {
    const QString path = SerialPorts::path(port);
    if (path.isEmpty()) {
        m_failure = Failure::Other;
        return false;
    }
    return openPath(path, settings);
}

bool SerialLine::openPath(const QString& path, const Settings& settings) {
    // An open port keeps its path and settings, even when others are asked for.
    if (m_port.isOpen())
        return true;
    m_path = path;
    m_port.setPortName(path);
    m_port.setBaudRate(settings.baud);
    m_port.setDataBits(settings.dataBits);
    m_port.setParity(settings.parity);
    m_port.setStopBits(settings.stopBits);
    m_port.setFlowControl(QSerialPort::NoFlowControl);
    if (!m_port.open(QIODevice::ReadWrite)) {
        m_failure = m_port.error() == QSerialPort::PermissionError ? Failure::NoRights : Failure::Other;
        return false;
    }
    m_failure = Failure::None;
    // Pseudo-terminals have no modem lines; the devices only need them on where they exist.
    m_port.setDataTerminalReady(true);
    m_port.setRequestToSend(true);
    // Drops an error left by setting DTR and RTS on a line that has none, so that it is not taken
    // for a later failure.
    m_port.clearError();
    m_poll.start();
    return true;
}

void SerialLine::close() {
    m_poll.stop();
    if (m_port.isOpen())
        m_port.close();
}

bool SerialLine::write(const QByteArray& bytes) {
    if (!m_port.isOpen())
        return false;
    // A write accepted only in part counts as failed.
    if (m_port.write(bytes) != bytes.size())
        return false;
    // Pushes the bytes out now instead of at the next event loop turn, since a caller may close
    // the line right after its last command.
    m_port.flush();
    return true;
}

bool SerialLine::dsr() const {
    if (m_dsrStandIn)
        return m_dsrStandIn();
    if (!m_port.isOpen())
        return false;
    return m_port.pinoutSignals().testFlag(QSerialPort::DataSetReadySignal);
}

void SerialLine::poll() {
    if (m_port.bytesAvailable() > 0)
        emit received(m_port.readAll());
}
