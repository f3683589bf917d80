#pragma once
#include "support/TestCertificate.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A web server on 127.0.0.1 serving the files put into its folder (tests/support/http_fixture.py): plain
// HTTP (Nuvik.ini then names http:// on purpose, [Download] AllowHttp), or HTTPS with a certificate made
// for the test that the program trusts only after trust(). Marker files beside a file make it redirect,
// cut off or crawl. Http2Redirect is an HTTP/2-only server answering every request with 302
// (tests/support/h2_redirect.py), trusted. Nuvik.ini's download server points at it.
class HttpFixture {
public:
    enum class Mode { Plain, Tls, Http2Redirect };
    explicit HttpFixture(Mode mode = Mode::Plain);
    ~HttpFixture();
    bool running() const { return m_port > 0; }
    QString url() const;
    // Nuvik.ini's extra CA file names the test's certificate.
    void trust();
    // Puts a file at the server path ("/help/nuvik.chm"); with a marker ("redirect", "cut", "slow").
    void serve(const QString& serverPath, const QByteArray& bytes, const QString& marker = QString());

private:
    Mode m_mode;
    QTemporaryDir m_root;
    TestCertificate m_certificate;
    QProcess m_server;
    int m_port = 0;
};
