#include "maintenance/screens/FrmDownload.h"

#include "platform/ProgramDir.h"
#include "platform/Prompter.h"

#include <QDir>
#include <QFile>

TFrmDownload::TFrmDownload(Verifier verify, QWidget* parent)
    : DownloadForm(QStringLiteral("유틸리티 다운로드"), QStringLiteral("전송 받기"),
                   QStringLiteral("FrmDownload"), parent),
      m_verify(std::move(verify)) {}

QString TFrmDownload::target() const {
    return QDir(ProgramDir::path()).filePath(QStringLiteral("Nuvikutil.exe"));
}

void TFrmDownload::downloaded() {
    const QString utility = target();
    const QString signature = utility + QStringLiteral(".sig");
    if (!fetch(serverPath() + QStringLiteral(".sig"), signature) || !m_verify || !m_verify(utility)) {
        // A utility that cannot be proved to come from the publisher is never left to be started.
        QFile::remove(utility);
        QFile::remove(signature);
        Prompter::current().warning(
            QStringLiteral(
                "받은 업데이트 유틸리티의 서명을 확인할 수 없어 삭제했습니다.\r\r구입처에 문의하세요."),
            QStringLiteral("Status Message"));
        return;
    }
    Prompter::current().information(QStringLiteral("받기가  완료 되었습니다."),
                                    QStringLiteral("Status Message"));
}
