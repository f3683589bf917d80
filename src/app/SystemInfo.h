#pragma once
#include <QString>

// What the information box tells about the computer the program runs on.
class SystemInfo {
public:
    // Operating system name and version, e.g. "Debian GNU/Linux 12 (bookworm) 6.1.0".
    static QString operatingSystem();
    // The full name of the user running the program (the passwd entry's comment), else the login name.
    static QString userFullName();
    // The computer's name, shown where the box names the organisation.
    static QString organisation();
    static qint64 physicalMemoryBytes();
    // Whole megabytes with thousands separators and " MB": 16777216000 -> "16,000 MB".
    static QString memoryText(qint64 bytes);
};
