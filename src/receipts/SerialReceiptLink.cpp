/*
 * Talks to a receipt printer through a serial port with blocking waits, each of them bounded. The
 * port must be opened before writing or asking, and in both directions, since status answers come
 * back on the same line.
 */
#include "receipts/SerialReceiptLink.h"

#include "devices/SerialPorts.h"

bool SerialReceiptLink::open(const QString& path, int baudRate, QString* error) {
    m_port.setPortName(path);
    m_port.setBaudRate(baudRate);
    m_port.setDataBits(QSerialPort::Data8);
    m_port.setParity(QSerialPort::NoParity);
    m_port.setStopBits(QSerialPort::OneStop);
    m_port.setFlowControl(QSerialPort::NoFlowControl);
    if (m_port.open(QIODevice::ReadWrite))
        return true;
    if (error)
        *error = m_port.error() == QSerialPort::PermissionError
                     ? SerialPorts::noRightsMessage(path)
                     : QStringLiteral("영수증 프린터의 포트 %1을(를) 열 수 없습니다.\r%2")
                           .arg(path, m_port.errorString());
    return false;
}

bool SerialReceiptLink::write(const QByteArray& bytes, QString* error) {
    qint64 written = 0;
    // The port may take fewer bytes than offered, so the rest is offered again. The time limit
    // applies to each round, not to the whole receipt.
    while (written < bytes.size()) {
        const qint64 n = m_port.write(bytes.constData() + written, bytes.size() - written);
        if (n < 0 || !m_port.waitForBytesWritten(WriteMs)) {
            if (error)
                *error = m_port.errorString();
            return false;
        }
        written += n;
    }
    return true;
}

std::optional<char> SerialReceiptLink::ask(const QByteArray& request) {
    // Bytes left from earlier would be taken for the answer to this request, so they are dropped
    // first.
    m_port.readAll();
    if (m_port.write(request) != request.size() || !m_port.waitForBytesWritten(WriteMs))
        return std::nullopt;
    if (!m_port.waitForReadyRead(AnswerMs))
        return std::nullopt;
    const QByteArray answer = m_port.read(1);
    return answer.isEmpty() ? std::nullopt : std::optional<char>(answer.at(0));
}
