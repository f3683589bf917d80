/*
 * Builds the addresses and the posting form for a web service and hands them to the browser.
 * open() gives the sign-up address straight to the opener; for the other pages it writes
 * postingPage() to a file in the user's cache and opens that file, whose script submits the form.
 * Host and partner code come from Nuvik.ini, with built-in values behind them.
 */
#include "messaging/ServicePages.h"

#include "platform/AtomicFile.h"
#include "platform/IniFile.h"
#include "platform/ProgramDir.h"

#include <QDesktopServices>
#include <QDir>
#include <QStandardPaths>
#include <QUrlQuery>
#include <utility>

namespace {
// The opener lives in a function-local static returned by reference, so that setOpener() can
// exchange it.
ServicePages::Opener& opener() {
    static ServicePages::Opener open = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return open;
}

QString setting(const char* key, const char* fallback) {
    const QString value = IniFile::read(ProgramDir::filePath(QStringLiteral("Nuvik.ini")),
                                        QStringLiteral("Xroshot"), QLatin1String(key))
                              .trimmed();
    // A missing, empty or blank entry falls back to the built-in value.
    return value.isEmpty() ? QString::fromUtf8(fallback) : value;
}

QString path(ServicePages::Page page) {
    switch (page) {
    case ServicePages::Page::Member:
        return QStringLiteral("/monocom/htm/member/");
    case ServicePages::Page::Result:
        return QStringLiteral("/monocom/htm/result/");
    case ServicePages::Page::Charge:
        return QStringLiteral("/monocom/htm/charge/");
    case ServicePages::Page::Register:
        break;
    }
    return QStringLiteral("/monocom/htm/register/default.jsp");
}

QString field(const char* name, const QString& value) {
    // Escaping keeps a quote in the value from ending the attribute. Both texts go into one arg()
    // call, so a "%1" inside the value is not replaced.
    return QStringLiteral("<input type=\"hidden\" name=\"%1\" value=\"%2\">\n")
        .arg(QLatin1String(name), value.toHtmlEscaped());
}
} // namespace

QString ServicePages::host() {
    QString h = setting("WebHost", "https://www.xroshot.com");
    // A host without a scheme gets https, while one written with http keeps it. Trailing slashes
    // are removed because path() begins with one.
    if (!h.contains(QLatin1String("://")))
        h.prepend(QLatin1String("https://"));
    while (h.endsWith(u'/'))
        h.chop(1);
    return h;
}

QString ServicePages::partnerCode() {
    return setting("PartnerCode", "07182245");
}

QUrl ServicePages::address(Page page) {
    QUrl url(host() + path(page));
    if (page == Page::Register) {
        QUrlQuery query;
        // Encoded beforehand because QUrlQuery takes percent-encoded text: a "%41" in the code
        // reaches the server as it is and not as "A".
        query.addQueryItem(QStringLiteral("code"),
                           QString::fromLatin1(QUrl::toPercentEncoding(partnerCode())));
        url.setQuery(query);
    }
    return url;
}

QByteArray ServicePages::formBody(const QString& userId, const QString& domain) {
    // "a&b" goes out as "a%26b" and so cannot start another field.
    return "code=" + QUrl::toPercentEncoding(partnerCode()) + "&userid=" + QUrl::toPercentEncoding(userId) +
           "&domain=" + QUrl::toPercentEncoding(domain);
}

QString ServicePages::postingPage(Page page, const QString& userId, const QString& domain) {
    // The browser percent-encodes the hidden fields when it posts them; in the page they are HTML-escaped.
    return QStringLiteral(
               "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Xroshot</title></head>\n"
               "<body onload=\"document.forms[0].submit()\">\n"
               "<form method=\"post\" action=\"%1\" enctype=\"application/x-www-form-urlencoded\">\n")
               .arg(address(page).toString(QUrl::FullyEncoded).toHtmlEscaped()) +
           field("code", partnerCode()) + field("userid", userId) + field("domain", domain) +
           QStringLiteral(
               "<noscript><button type=\"submit\">열기</button></noscript>\n</form></body></html>\n");
}

bool ServicePages::open(Page page, const QString& userId, const QString& domain) {
    if (!needsId(page))
        return opener()(address(page));
    // An ID of blanks counts as missing; one that passes is sent as given, untrimmed.
    if (userId.trimmed().isEmpty())
        return false;
    // One file per page in the user's own cache folder (not the shared /tmp), rewritten each time.
    const QString dir =
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/xroshot");
    if (!QDir().mkpath(dir))
        return false;
    // Member, for example, has the value 0 and is written to xroshot-0.html.
    const QString file = QDir(dir).filePath(QStringLiteral("xroshot-%1.html").arg(int(page)));
    // Never a half page: the browser might already be reading the earlier one.
    if (!AtomicFile::writeWhole(file, postingPage(page, userId, domain).toUtf8(), QString()))
        return false;
    return opener()(QUrl::fromLocalFile(file));
}

ServicePages::Opener ServicePages::setOpener(Opener open) {
    // Hands back the previous opener, so a caller can restore it later.
    return std::exchange(opener(), std::move(open));
}
