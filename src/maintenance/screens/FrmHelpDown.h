#pragma once
#include "maintenance/screens/DownloadForm.h"

// "도움말 다운로드": fetches the help file nuvik.chm into the program directory and closes.
class TFrmHelpDown : public DownloadForm {
    Q_OBJECT
public:
    explicit TFrmHelpDown(QWidget* parent = nullptr);

protected:
    QString serverPath() const override { return QStringLiteral("/help/nuvik.chm"); }
    QString target() const override;
    void downloaded() override;
};
