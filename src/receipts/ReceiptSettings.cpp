/*
 * Reads and writes the printer settings as one section of the ini file and repairs values the
 * layout or the link could not use. Loading starts from the defaults of the struct and replaces
 * them key by key, so a missing key leaves a usable setting. Saving writes the same keys in the
 * forms that loading recognises; the overloads without a path use the ini file in the program's
 * directory.
 */
#include "receipts/ReceiptSettings.h"

#include "devices/SerialPorts.h"
#include "platform/IniFile.h"
#include "platform/ProgramDir.h"

namespace {
const QString section = QLatin1String(ReceiptSettings::Section);

QString iniPath() {
    return ProgramDir::filePath(QStringLiteral("Nuvik.ini"));
}

// The serial port has no key of its own: its COM name is the value of Connection. Once USB or TCP
// is saved, the port name is gone from the file and the next load gives the default COM1.
QString connectionText(const ReceiptSettings& s) {
    switch (s.connection) {
    case ReceiptSettings::Connection::Serial:
        return s.serialPort;
    case ReceiptSettings::Connection::Usb:
        return QStringLiteral("USB");
    case ReceiptSettings::Connection::Network:
        return QStringLiteral("TCP");
    case ReceiptSettings::Connection::None:
        break;
    }
    return QStringLiteral("NONE");
}

const char* whenText(ReceiptSettings::When when) {
    switch (when) {
    case ReceiptSettings::When::Always:
        return "always";
    case ReceiptSettings::When::Never:
        return "never";
    case ReceiptSettings::When::Ask:
        break;
    }
    return "ask";
}
} // namespace

QString ReceiptSettings::target() const {
    switch (connection) {
    case Connection::Serial:
        return serialPort;
    case Connection::Usb:
        return device;
    case Connection::Network:
        return QStringLiteral("%1:%2").arg(host).arg(tcpPort);
    case Connection::None:
        break;
    }
    return QString();
}

ReceiptSettings ReceiptSettings::load(const QString& path) {
    const IniFile ini(path);
    ReceiptSettings s;
    const QString connection = ini.value(section, QStringLiteral("Connection")).trimmed().toUpper();
    // A COM name is recognised by its number and written back in one form, so " com3 " loads as
    // COM3. Text that fits no branch leaves the connection at None.
    if (SerialPorts::number(connection) > 0) {
        s.connection = Connection::Serial;
        s.serialPort = QStringLiteral("COM%1").arg(SerialPorts::number(connection));
    } else if (connection == QLatin1String("USB")) {
        s.connection = Connection::Usb;
    } else if (connection == QLatin1String("TCP")) {
        s.connection = Connection::Network;
    }
    s.baudRate = ini.intValue(section, QStringLiteral("Baud"), s.baudRate);
    s.device = ini.value(section, QStringLiteral("Device"), s.device).trimmed();
    s.host = ini.value(section, QStringLiteral("Host")).trimmed();
    s.tcpPort = ini.intValue(section, QStringLiteral("Port"), DefaultTcpPort);
    // A port outside 1 to 65535 falls back to the default instead of failing at connection time.
    if (s.tcpPort <= 0 || s.tcpPort > 65535)
        s.tcpPort = DefaultTcpPort;
    // Only two widths exist from here on: 57 becomes 58, and 76 becomes 80.
    s.paperMm = ini.intValue(section, QStringLiteral("Paper"), 80) <= 58 ? 58 : 80;
    // The default depends on the paper, so the width must be settled first. Columns=40 on 58 mm
    // paper ends as 32.
    s.columns = ini.intValue(section, QStringLiteral("Columns"), defaultColumns(s.paperMm));
    if (s.columns != 32 && s.columns != 42 && s.columns != 48)
        s.columns = defaultColumns(s.paperMm);
    const QString when = ini.value(section, QStringLiteral("Print")).trimmed().toLower();
    // An unknown or missing word means asking.
    s.when = when == QLatin1String("always")  ? When::Always
             : when == QLatin1String("never") ? When::Never
                                              : When::Ask;
    s.footer = ini.value(section, QStringLiteral("Footer"));
    s.openDrawer = ini.intValue(section, QStringLiteral("Drawer"), 1) != 0;
    s.vatBusiness = ini.intValue(section, QStringLiteral("Vat"), 0) != 0;
    return s;
}

bool ReceiptSettings::save(const QString& path, QString* error) const {
    IniFile ini(path);
    ini.setValue(section, QStringLiteral("Connection"), connectionText(*this));
    ini.setValue(section, QStringLiteral("Baud"), baudRate);
    ini.setValue(section, QStringLiteral("Device"), device);
    ini.setValue(section, QStringLiteral("Host"), host);
    ini.setValue(section, QStringLiteral("Port"), tcpPort);
    ini.setValue(section, QStringLiteral("Paper"), paperMm);
    ini.setValue(section, QStringLiteral("Columns"), columns);
    ini.setValue(section, QStringLiteral("Print"), QLatin1String(whenText(when)));
    ini.setValue(section, QStringLiteral("Footer"), footer);
    ini.setValue(section, QStringLiteral("Drawer"), openDrawer ? 1 : 0);
    ini.setValue(section, QStringLiteral("Vat"), vatBusiness ? 1 : 0);
    const bool saved = ini.save();
    // The reason is passed on only on failure; after a success error keeps what the caller had in
    // it.
    if (!saved && error)
        *error = ini.errorString();
    return saved;
}

ReceiptSettings ReceiptSettings::load() {
    return load(iniPath());
}

bool ReceiptSettings::save(QString* error) const {
    return save(iniPath(), error);
}
