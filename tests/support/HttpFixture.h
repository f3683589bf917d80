#pragma once
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A web server on 127.0.0.1 (tests/support/http_fixture.py) serving the files put into its folder; marker
// files beside a file make it redirect, cut off or crawl. Nuvik.ini's download server points at it.
class HttpFixture {
public:
    HttpFixture();
    ~HttpFixture();
    bool running() const { return m_port > 0; }
    QString url() const;
    // Puts a file at the server path ("/help/nuvik.chm"); with a marker ("redirect", "cut", "slow").
    void serve(const QString& serverPath, const QByteArray& bytes, const QString& marker = QString());

private:
    QTemporaryDir m_root;
    QProcess m_server;
    int m_port = 0;
};
