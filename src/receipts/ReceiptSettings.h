#pragma once
#include <QString>

// The receipt printer of this counter, kept in Nuvik.ini's section [ReceiptPrinter] (each counter of a
// server shop has its own printer): how it is connected, the paper, when to print, the footer, the
// drawer and whether the shop shows VAT on its receipts.
struct ReceiptSettings {
    enum class Connection { None, Serial, Usb, Network };
    enum class When { Always, Ask, Never };

    static constexpr const char* Section = "ReceiptPrinter";
    static constexpr int DefaultTcpPort = 9100;

    Connection connection = Connection::None;
    QString serialPort = QStringLiteral("COM1"); // COM1 to COM8, as mapped in [SerialPorts]
    int baudRate = 9600;
    QString device = QStringLiteral("/dev/usb/lp0");
    QString host;
    int tcpPort = DefaultTcpPort;
    int paperMm = 80;
    int columns = 42;
    When when = When::Ask;
    QString footer;
    bool openDrawer = true;
    bool vatBusiness = false;

    bool isConfigured() const { return connection != Connection::None; }
    // The columns a paper width usually has: 32 on 58 mm, 42 (or 48 in the small font) on 80 mm.
    static int defaultColumns(int paperMm) { return paperMm <= 58 ? 32 : 42; }
    // "COM1", "/dev/usb/lp0" or "192.168.0.50:9100", for messages.
    QString target() const;

    static ReceiptSettings load(const QString& iniPath);
    // False when the file could not be written; error tells why.
    bool save(const QString& iniPath, QString* error = nullptr) const;
    // The settings of this shop's Nuvik.ini.
    static ReceiptSettings load();
    bool save(QString* error = nullptr) const;
};
