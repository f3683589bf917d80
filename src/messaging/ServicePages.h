#pragma once
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>

// The messaging service's own pages ("개인정보 변경", "전송결과 확인", "이용요금 조회", "신규가입"),
// opened in the user's browser. The three account pages are posted forms: the program writes a small HTML
// page that posts itself to the service and opens that page; the sign-up page is a plain address.
class ServicePages {
public:
    enum class Page { Member, Result, Charge, Register };

    // Nuvik.ini, section "Xroshot": "WebHost" (default https://www.xroshot.com), "PartnerCode".
    static QString host();
    static QString partnerCode();
    static QUrl address(Page page);
    // The form body "code=...&userid=...&domain=...", every value percent-encoded.
    static QByteArray formBody(const QString& userId, const QString& domain);
    // The self-posting HTML page for a posted page.
    static QString postingPage(Page page, const QString& userId, const QString& domain);

    // Opens the page; the posting page is written to a temporary file first. False when the ID is needed
    // and empty (the caller says "아이디를 입력하세요") or the file cannot be written.
    static bool open(Page page, const QString& userId, const QString& domain);
    static bool needsId(Page page) { return page != Page::Register; }

    // Tests look at what would be opened instead of starting a browser.
    using Opener = std::function<bool(const QUrl&)>;
    static Opener setOpener(Opener opener);

    static constexpr const char* IdMissing = "아이디를 입력하세요";
};
