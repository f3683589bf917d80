#pragma once
#include <QString>

// The serial ports COM1 to COM8 of the settings, as device paths of this machine. Nuvik.ini's section
// [SerialPorts] maps each name to a path ("COM1=/dev/ttyUSB0"); without an entry COM1 to COM4 are the
// built-in ports /dev/ttyS0 to /dev/ttyS3 and COM5 to COM8 the USB adapters /dev/ttyUSB0 to /dev/ttyUSB3.
class SerialPorts {
public:
    static constexpr int Count = 8;

    // 1 to 8 for "COM1" to "COM8" (any letter case, blanks around ignored); 0 for anything else.
    static int number(const QString& setting);
    // The device path of port 1 to 8; empty for another number.
    static QString path(int port);
    static QString defaultPath(int port);
    // The Korean message for a port the user has no rights to open: join the "dialout" group.
    static QString noRightsMessage(const QString& path);
};
