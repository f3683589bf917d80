/*
 * Talks to a receipt printer over a blocking TCP socket: open() connects, then write() sends
 * receipts and ask() fetches one-byte status answers. Each wait has a time limit, so a silent
 * printer delays the caller but does not hang it.
 */
#include "receipts/NetworkReceiptLink.h"

bool NetworkReceiptLink::open(const QString& host, int port, QString* error) {
    m_socket.connectToHost(host, quint16(port));
    if (m_socket.waitForConnected(ConnectMs))
        return true;
    if (error)
        *error =
            QStringLiteral("영수증 프린터 %1:%2에 연결할 수 없습니다. 프린터가 켜져 있는지, 주소가 맞는지 "
                           "확인하세요.\r%3")
                .arg(host)
                .arg(port)
                .arg(m_socket.errorString());
    return false;
}

bool NetworkReceiptLink::write(const QByteArray& bytes, QString* error) {
    if (m_socket.state() != QAbstractSocket::ConnectedState || m_socket.write(bytes) != bytes.size()) {
        if (error)
            *error = m_socket.errorString();
        return false;
    }
    // write() only queues the bytes in the socket. The limit applies to each wait, not to the
    // whole receipt, so a long one may take longer than WriteMs as long as data keeps moving.
    while (m_socket.bytesToWrite() > 0)
        if (!m_socket.waitForBytesWritten(WriteMs)) {
            if (error)
                *error = m_socket.errorString();
            return false;
        }
    return true;
}

std::optional<char> NetworkReceiptLink::ask(const QByteArray& request) {
    // Drops leftover bytes from earlier requests, so that a late answer is not taken for the reply
    // to this one.
    m_socket.readAll();
    if (m_socket.state() != QAbstractSocket::ConnectedState || m_socket.write(request) != request.size())
        return std::nullopt;
    // The wait also returns false when nothing is left to send, so it counts as a failure only
    // while bytes are still queued.
    if (!m_socket.waitForBytesWritten(WriteMs) && m_socket.bytesToWrite() > 0)
        return std::nullopt;
    if (m_socket.bytesAvailable() == 0 && !m_socket.waitForReadyRead(AnswerMs))
        return std::nullopt;
    const QByteArray answer = m_socket.read(1);
    return answer.isEmpty() ? std::nullopt : std::optional<char>(answer.at(0));
}
