#pragma once
#include "maintenance/screens/DownloadForm.h"

#include <functional>

// "유틸리티 다운로드": fetches the update utility Nuvikutil.exe and its signature into the program
// directory; a utility whose signature does not verify is deleted at once. The window stays open.
class TFrmDownload : public DownloadForm {
    Q_OBJECT
public:
    // verify: whether a stored utility carries the publisher's signature.
    using Verifier = std::function<bool(const QString& utility)>;
    explicit TFrmDownload(Verifier verify, QWidget* parent = nullptr);

protected:
    QString serverPath() const override { return QStringLiteral("/upfile/Nuvikutil.exe"); }
    QString target() const override;
    void downloaded() override;

private:
    Verifier m_verify;
};
