/*
 * Translates the COM names of the settings into port numbers and those into device paths, with an
 * entry in the ini file taking precedence over the built-in path.
 */
#include "devices/SerialPorts.h"

#include "platform/IniFile.h"
#include "platform/ProgramDir.h"

int SerialPorts::number(const QString& setting) {
    const QString name = setting.trimmed().toUpper();
    // Exactly one digit may follow, so "COM10" gives 0, as does "COM9" by the range check below.
    if (name.size() != 4 || !name.startsWith(QLatin1String("COM")))
        return 0;
    const int n = name.at(3).digitValue();
    return n >= 1 && n <= Count ? n : 0;
}

QString SerialPorts::defaultPath(int port) {
    if (port < 1 || port > Count)
        return QString();
    // Port 3 becomes /dev/ttyS2 and port 6 /dev/ttyUSB1.
    return port <= 4 ? QStringLiteral("/dev/ttyS%1").arg(port - 1)
                     : QStringLiteral("/dev/ttyUSB%1").arg(port - 5);
}

QString SerialPorts::path(int port) {
    if (port < 1 || port > Count)
        return QString();
    const QString mapped = IniFile::read(ProgramDir::filePath(QStringLiteral("Nuvik.ini")),
                                         QStringLiteral("SerialPorts"), QStringLiteral("COM%1").arg(port))
                               .trimmed();
    // A blank entry counts as none.
    return mapped.isEmpty() ? defaultPath(port) : mapped;
}

QString SerialPorts::noRightsMessage(const QString& path) {
    // Group membership takes effect at the next login, so the text asks for one.
    return QStringLiteral("직렬 포트 %1 을(를) 열 권한이 없습니다.\r\r"
                          "카드 장치를 쓰려면 이 사용자를 \"dialout\" 그룹에 넣은 뒤 다시 로그인하세요.\r"
                          "(예: sudo adduser 사용자이름 dialout)")
        .arg(path);
}
