#pragma once
#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QTimer>
#include <functional>

// One serial line of a card device: opened by port number (SerialPorts maps it to a device path) with
// the device's line settings, RTS and DTR on, no flow control. Received bytes are collected by polling
// (the devices answer in short bursts; a 50 ms poll hands them over in a few chunks) and passed on in
// received(). Everything runs on the thread that owns the line.
class SerialLine : public QObject {
    Q_OBJECT
public:
    static constexpr int PollMs = 50;

    struct Settings {
        qint32 baud = 9600;
        QSerialPort::DataBits dataBits = QSerialPort::Data8;
        QSerialPort::Parity parity = QSerialPort::NoParity;
        QSerialPort::StopBits stopBits = QSerialPort::OneStop;
    };
    enum class Failure { None, NoRights, Other };

    explicit SerialLine(QObject* parent = nullptr);
    ~SerialLine() override;

    // Port 1 to 8; false when it cannot be opened (failure() tells why). An open line stays as it is.
    bool open(int port, const Settings& settings);
    bool openPath(const QString& path, const Settings& settings);
    void close();
    bool isOpen() const { return m_port.isOpen(); }
    QString path() const { return m_path; }
    Failure failure() const { return m_failure; }
    QString errorString() const { return m_port.errorString(); }

    // Writes the bytes in one piece; false when the line is closed or the write fails.
    bool write(const QByteArray& bytes);
    // The device's DSR line; a line without modem signals (a pseudo-terminal) reads it from the stand-in.
    bool dsr() const;
    // Tests and simulators stand in for DSR on lines that have none.
    void setDsrStandIn(std::function<bool()> standIn) { m_dsrStandIn = std::move(standIn); }

signals:
    void received(const QByteArray& chunk);

private:
    void poll();

    mutable QSerialPort m_port; // reading the modem lines is not const in Qt
    QTimer m_poll;
    QString m_path;
    Failure m_failure = Failure::None;
    std::function<bool()> m_dsrStandIn;
};
