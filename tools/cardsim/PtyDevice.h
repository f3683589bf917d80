#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

class QSocketNotifier;

// A device on the far side of a pseudo-terminal: the program opens path() as its serial port, the
// device reads and writes the master side. The slave side is held open here as well (raw, no echo), so
// the line stays up while the program closes and opens its port again.
class PtyDevice : public QObject {
    Q_OBJECT
public:
    explicit PtyDevice(QObject* parent = nullptr);
    ~PtyDevice() override;

    bool isOpen() const { return m_master >= 0; }
    QString path() const { return m_path; }
    // Every byte the program sent, in order (tests compare them byte for byte).
    const QByteArray& received() const { return m_received; }
    void clearReceived() { m_received.clear(); }
    // Sends bytes to the program.
    void send(const QByteArray& bytes);

signals:
    void bytesReceived(const QByteArray& chunk);
    // A line the device wants a person (or a test) to see.
    void note(const QString& text);

protected:
    // Bytes from the program, as they arrive.
    virtual void onBytes(const QByteArray& chunk) { Q_UNUSED(chunk); }

private:
    void readMaster();

    int m_master = -1;
    int m_slave = -1;
    QString m_path;
    QByteArray m_received;
    std::unique_ptr<QSocketNotifier> m_notifier;
};
