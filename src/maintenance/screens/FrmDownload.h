#pragma once
#include "maintenance/screens/DownloadForm.h"

#include <functional>

// "유틸리티 다운로드": fetches the update utility Nuvikutil.exe and its signature beside the program
// under a passing name, and puts both in place only when the signature verifies; a utility that does not
// verify is deleted at once and the one there before stays. The window stays open.
class TFrmDownload : public DownloadForm {
    Q_OBJECT
public:
    // verify: whether a stored utility carries the publisher's signature (its file + ".sig").
    using Verifier = std::function<bool(const QString& utility)>;
    explicit TFrmDownload(Verifier verify, QWidget* parent = nullptr);

    // Where the utility is kept, and where it waits for its signature check.
    static QString utilityPath();
    static QString stagedPath();

protected:
    QString serverPath() const override { return QStringLiteral("/upfile/Nuvikutil.exe"); }
    QString target() const override { return stagedPath(); }
    void downloaded() override;

private:
    void signatureArrived(HttpDownload::Result result);

    Verifier m_verify;
};
