#pragma once
#include "maintenance/screens/DownloadForm.h"

// "우편번호 다운로드": fetches the postal code table and brings its rows into the postal code directory
// at once (no restart), then closes.
class TFrmZipcodeDownload : public DownloadForm {
    Q_OBJECT
public:
    explicit TFrmZipcodeDownload(QWidget* parent = nullptr);

protected:
    QString serverPath() const override { return QStringLiteral("/zipcode/Zipcode.DB"); }
    QString target() const override;
    void downloaded() override;
    QString missingText() const override;
};
