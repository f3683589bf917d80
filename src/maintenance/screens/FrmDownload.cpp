#include "maintenance/screens/FrmDownload.h"

#include "platform/DiskSync.h"
#include "platform/ProgramDir.h"
#include "platform/Prompter.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace {
const QString Signature = QStringLiteral(".sig");

// rename(2) puts the new file in the old one's place in one step: there is always a whole utility.
bool replace(const QString& from, const QString& to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}
} // namespace

TFrmDownload::TFrmDownload(Verifier verify, QWidget* parent)
    : DownloadForm(QStringLiteral("유틸리티 다운로드"), QStringLiteral("전송 받기"),
                   QStringLiteral("FrmDownload"), parent),
      m_verify(std::move(verify)) {}

QString TFrmDownload::utilityPath() {
    return QDir(ProgramDir::path()).filePath(QStringLiteral("Nuvikutil.exe"));
}

QString TFrmDownload::stagedPath() {
    return utilityPath() + QStringLiteral(".new");
}

void TFrmDownload::downloaded() {
    fetch(serverPath() + Signature, stagedPath() + Signature,
          [this](HttpDownload::Result result) { signatureArrived(result); });
}

void TFrmDownload::signatureArrived(HttpDownload::Result result) {
    const QString staged = stagedPath();
    const bool genuine = result == HttpDownload::Result::Ok && m_verify && m_verify(staged);
    if (genuine && replace(staged + Signature, utilityPath() + Signature) && replace(staged, utilityPath())) {
        DiskSync::flush(ProgramDir::path());
        Prompter::current().information(QStringLiteral("받기가  완료 되었습니다."),
                                        QStringLiteral("Status Message"));
        return;
    }
    QFile::remove(staged);
    QFile::remove(staged + Signature);
    if (result == HttpDownload::Result::Cancelled)
        return; // the status says so; the utility there before stays
    // A utility that cannot be proved to come from the publisher is never left to be started.
    Prompter::current().warning(
        QStringLiteral(
            "받은 업데이트 유틸리티의 서명을 확인할 수 없어 삭제했습니다.\r\r구입처에 문의하세요."),
        QStringLiteral("Status Message"));
}
