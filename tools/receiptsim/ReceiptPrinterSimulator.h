#pragma once
#include "EscPosDecoder.h"

#include <QObject>
#include <functional>
#include <memory>

class PtyDevice;
class QTcpServer;
class QTcpSocket;

// A thermal receipt printer for trying the receipts without one: on a local TCP port (the raw port
// 9100 of network printers) and on a pseudo-terminal (a serial printer). It decodes what it gets,
// answers the status requests (on line or not, paper or not), and can be switched off after a number
// of bytes, as a printer whose power is cut while it prints.
class ReceiptPrinterSimulator : public QObject {
    Q_OBJECT
public:
    explicit ReceiptPrinterSimulator(QObject* parent = nullptr);
    ~ReceiptPrinterSimulator() override;

    // Listens on the loopback port (0: any free port); false when it cannot.
    bool listen(quint16 port = 0);
    quint16 port() const;
    // Opens the pseudo-terminal; its path is what Nuvik.ini's [SerialPorts] maps a COM name to.
    bool openPty();
    QString ptyPath() const;

    void setPaperOut(bool out) { m_paperOut = out; }
    void setOffline(bool offline) { m_offline = offline; }
    // After this many more bytes the printer goes dead: it drops the connection and answers nothing.
    void powerOffAfter(qint64 bytes) { m_bytesLeft = bytes; }
    bool isPoweredOff() const { return m_dead; }

    const EscPosDecoder& decoder() const { return m_decoder; }
    qint64 bytesReceived() const { return m_received; }

signals:
    void lineDecoded(const QString& line);

private:
    void take(const QByteArray& bytes, const std::function<void(const QByteArray&)>& answer);
    char answerTo(int request) const;

    std::unique_ptr<QTcpServer> m_server;
    QTcpSocket* m_client = nullptr;
    std::unique_ptr<PtyDevice> m_pty;
    EscPosDecoder m_decoder;
    bool m_paperOut = false;
    bool m_offline = false;
    bool m_dead = false;
    qint64 m_bytesLeft = -1;
    qint64 m_received = 0;
};
