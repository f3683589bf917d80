#include "ReceiptPrinterSimulator.h"

#include "PtyDevice.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace {
// Answers have bit 1 and bit 4 set, bits 0 and 7 clear.
constexpr char Fixed = 0x12;
} // namespace

ReceiptPrinterSimulator::ReceiptPrinterSimulator(QObject* parent) : QObject(parent) {}

ReceiptPrinterSimulator::~ReceiptPrinterSimulator() = default;

bool ReceiptPrinterSimulator::listen(quint16 port) {
    m_server = std::make_unique<QTcpServer>();
    if (!m_server->listen(QHostAddress::LocalHost, port))
        return false;
    connect(m_server.get(), &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server->nextPendingConnection()) {
            if (m_dead) {
                socket->abort();
                socket->deleteLater();
                continue;
            }
            m_client = socket;
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                take(socket->readAll(), [socket](const QByteArray& reply) { socket->write(reply); });
            });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    return true;
}

quint16 ReceiptPrinterSimulator::port() const {
    return m_server ? m_server->serverPort() : 0;
}

bool ReceiptPrinterSimulator::openPty() {
    m_pty = std::make_unique<PtyDevice>();
    if (!m_pty->isOpen())
        return false;
    connect(m_pty.get(), &PtyDevice::bytesReceived, this, [this](const QByteArray& chunk) {
        take(chunk, [this](const QByteArray& reply) { m_pty->send(reply); });
    });
    return true;
}

QString ReceiptPrinterSimulator::ptyPath() const {
    return m_pty ? m_pty->path() : QString();
}

char ReceiptPrinterSimulator::answerTo(int request) const {
    switch (request) {
    case 1: // printer: off line
        return char(Fixed | (m_offline || m_paperOut ? 0x08 : 0));
    case 4: // roll paper sensor: near end and end
        return char(Fixed | (m_paperOut ? 0x6c : 0));
    default:
        return Fixed;
    }
}

void ReceiptPrinterSimulator::take(const QByteArray& bytes,
                                   const std::function<void(const QByteArray&)>& answer) {
    if (m_dead)
        return;
    QByteArray chunk = bytes;
    if (m_bytesLeft >= 0 && chunk.size() >= m_bytesLeft) {
        chunk = chunk.left(m_bytesLeft);
        m_dead = true;
    } else if (m_bytesLeft >= 0) {
        m_bytesLeft -= chunk.size();
    }
    m_received += chunk.size();
    const qsizetype before = m_decoder.lines().size();
    const QList<int> requests = m_decoder.feed(chunk);
    for (qsizetype i = before; i < m_decoder.lines().size(); ++i)
        emit lineDecoded(m_decoder.lines().at(i));
    if (m_dead) {
        if (m_client)
            m_client->abort();
        return;
    }
    QByteArray replies;
    for (const int request : requests)
        replies += answerTo(request);
    if (!replies.isEmpty())
        answer(replies);
}
