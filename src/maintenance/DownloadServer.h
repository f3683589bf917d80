#pragma once
#include <QString>

// Where the help file, the update utility and the postal code table come from: [Download] Server of
// Nuvik.ini ("https://" when it names no scheme), the largest file taken, [Download] MaxBytes, and an
// extra trusted CA certificate for a dealer's own server, [Download] CAFile. A plain "http://" server is
// used only when [Download] AllowHttp names "http://" as well: an address typed without care never sends
// the shop's files over an open line.
class DownloadServer {
public:
    // Server used when Nuvik.ini names none, and the largest file taken when it sets no other.
    static constexpr const char* DefaultServer = "https://www.nuvik.kr";
    static constexpr qint64 DefaultMaxBytes = 100 * 1024 * 1024;

    // The server path's full address.
    static QString urlOf(const QString& path);
    static qint64 maxBytes();
    static QString caFile();
    // Whether the server is a plain http:// one, and whether the shop chose that on purpose.
    static bool plain();
    static bool plainAllowed();

    static constexpr const char* PlainRefused =
        "서버 주소가 암호화되지 않은 http:// 주소라 받지 않았습니다.\r\r"
        "Nuvik.ini의 [Download] Server를 https:// 주소로 고치세요. 꼭 http://로 받아야 하면 "
        "[Download] AllowHttp=http:// 를 함께 적으세요.";
    static constexpr const char* PlainWarning =
        "암호화되지 않은 http:// 주소에서 받습니다.\r받는 도중에 누가 파일을 바꾸어도 알 수 없습니다.";
};
