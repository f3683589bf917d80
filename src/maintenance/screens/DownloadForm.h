#pragma once
#include "maintenance/DownloadProgress.h"

#include <QDialog>
#include <QElapsedTimer>

class HttpDownload;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStatusBar;

// What the three download windows share: a picture, a progress bar, the traffic log (received lines
// "<<- " in blue, sent lines "->> " in red), a status bar ("상태" and the current text) and one button
// that fetches the window's file from the shop's server ([Download] Server of Nuvik.ini).
class DownloadForm : public QDialog {
    Q_OBJECT
public:
    void btnDownloadClick();

    QProgressBar* ProgressBar1;
    QListWidget* ListBox1;
    QStatusBar* StatusBar1;
    QPushButton* btnDownload;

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
    // Fetches one more file the same way (a signature beside the utility); false when it failed and the
    // user was told.
    bool fetch(const QString& path, const QString& target);

    void addTraffic(bool sent, const QByteArray& data);
    void setStatus(const QString& text);
    void done(int result) override;

private:
    QLabel* m_status;
    HttpDownload* m_running = nullptr;
    DownloadProgress m_progress;
    QElapsedTimer m_clock;
};
