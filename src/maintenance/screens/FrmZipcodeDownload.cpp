#include "maintenance/screens/FrmZipcodeDownload.h"

#include "maintenance/ZipcodeImport.h"
#include "platform/Prompter.h"
#include "store/AliasRegistry.h"
#include "store/StoreError.h"

#include <QDir>
#include <QFile>

TFrmZipcodeDownload::TFrmZipcodeDownload(QWidget* parent)
    : DownloadForm(QStringLiteral("우편번호 다운로드"), QStringLiteral("다운로드"),
                   QStringLiteral("FrmZipcodeDownload"), parent) {}

QString TFrmZipcodeDownload::target() const {
    return QDir(AliasRegistry::dataDir()).filePath(QStringLiteral("Zipcode.DB"));
}

QString TFrmZipcodeDownload::missingText() const {
    return QStringLiteral("서버에 파일[Zipcode.DB]이 없거나, 서버에 연결할 수 없습니다.");
}

void TFrmZipcodeDownload::downloaded() {
    const QString file = target();
    QString error;
    int rows = -1;
    try {
        rows = ZipcodeImport::run(file, &error);
    } catch (const StoreError& failure) {
        error = failure.message();
    }
    QFile::remove(file); // its rows are in the database now, or the file was of no use
    if (rows < 0) {
        Prompter::current().error(
            QStringLiteral("받은 우편번호 파일을 읽을 수 없습니다. 우편번호는 그대로입니다.\r\r") + error,
            QStringLiteral("Status Message"));
        return;
    }
    Prompter::current().information(QStringLiteral("받기가 완료 되었습니다.\r\r우편번호 %1건을 등록했습니다.")
                                        .arg(QLocale(QLocale::Korean).toString(rows)),
                                    QStringLiteral("Status Message"));
    accept();
}
