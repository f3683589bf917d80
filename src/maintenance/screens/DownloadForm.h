#pragma once
#include "maintenance/DownloadProgress.h"
#include "platform/HttpDownload.h"

#include <QDialog>
#include <QElapsedTimer>

#include <functional>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStatusBar;

// What the three download windows share: a picture, a progress bar, the traffic log (received lines
// "<<- " in blue, sent lines "->> " in red), a status bar ("상태" and the current text) and one button
// that fetches the window's file from the shop's server ([Download] Server of Nuvik.ini). The transfer
// runs off the window's thread, so the window answers throughout; "취소" ends it at once and keeps the
// file that was there.
class DownloadForm : public QDialog {
    Q_OBJECT
public:
    void btnDownloadClick();
    void btnCancelClick();
    // Whether a transfer is under way.
    bool running() const;

    QProgressBar* ProgressBar1;
    QListWidget* ListBox1;
    QStatusBar* StatusBar1;
    QPushButton* btnDownload;
    QPushButton* btnCancel;

signals:
    // Every text the status bar shows, as it is shown.
    void statusShown(const QString& text);

protected:
    DownloadForm(const QString& caption, const QString& button, const QString& objectName, QWidget* parent);

    // The file's path on the server and where it is stored.
    virtual QString serverPath() const = 0;
    virtual QString target() const = 0;
    // After the file is in place; the window says what it has to and closes or stays.
    virtual void downloaded() = 0;
    // The message when the server has no such file or cannot be reached.
    virtual QString missingText() const;
    // Fetches the file at the server path into target; then() follows with the outcome, after the user
    // was told of a failure.
    using Then = std::function<void(HttpDownload::Result)>;
    void fetch(const QString& path, const QString& target, Then then);

    void addTraffic(bool sent, const QByteArray& data);
    void setStatus(const QString& text);
    void done(int result) override;

private:
    void transferFinished(HttpDownload::Result result);

    QLabel* m_status;
    HttpDownload* m_download;
    QString m_target;
    Then m_then;
    bool m_plainWarned = false;
    DownloadProgress m_progress;
    QElapsedTimer m_clock;
};
