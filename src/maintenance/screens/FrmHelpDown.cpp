/*
 * Gives the download form the help file's local path, and ends the dialog once the file has
 * arrived.
 */
#include "maintenance/screens/FrmHelpDown.h"

#include "platform/ProgramDir.h"
#include "platform/Prompter.h"

#include <QDir>

TFrmHelpDown::TFrmHelpDown(QWidget* parent)
    : DownloadForm(QStringLiteral("도움말 다운로드"), QStringLiteral("다운로드"),
                   QStringLiteral("FrmHelpDown"), parent) {}

QString TFrmHelpDown::target() const {
    return QDir(ProgramDir::path()).filePath(QStringLiteral("nuvik.chm"));
}

void TFrmHelpDown::downloaded() {
    Prompter::current().information(QStringLiteral("받기가  완료 되었습니다."),
                                    QStringLiteral("Status Message"));
    // Closes with the Accepted code, so a modal caller can tell completion from cancelling.
    accept();
}
