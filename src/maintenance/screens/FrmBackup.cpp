#include "maintenance/screens/FrmBackup.h"

#include "maintenance/DataBackup.h"
#include "maintenance/screens/FrmBackupPanel.h"
#include "platform/Clock.h"
#include "platform/Prompter.h"
#include "store/AliasRegistry.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TFrmBackup::TFrmBackup(QWidget* parent)
    : QDialog(parent), pnlBackup(new TFrmBackupPanel(QStringLiteral("압축파일"), true, this)),
      btnSave(new QPushButton(QStringLiteral("저장"), this)),
      btnClose(new QPushButton(QStringLiteral("닫기"), this)) {
    setObjectName(QStringLiteral("FrmBackup"));
    setWindowTitle(QStringLiteral("자료 백업"));
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnSave->setDefault(true);
    connect(btnSave, &QPushButton::clicked, this, &TFrmBackup::btnSaveClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pnlBackup, 1);
    layout->addLayout(buttons);
    resize(520, 420);
}

void TFrmBackup::btnSaveClick() {
    btnClose->setEnabled(false);
    btnSave->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    pnlBackup->clear();
    const QString target = DataBackup::archivePath(Clock::today());
    pnlBackup->setPath(target);
    const DataBackup::Result result =
        DataBackup::makeArchive(target, AliasRegistry::dataDir(), pnlBackup->listener());
    QApplication::restoreOverrideCursor();
    if (result.ok)
        Prompter::current().information(QString::number(result.files) +
                                        QStringLiteral(" 개의 파일을 압축하였습니다."));
    else {
        pnlBackup->setStatus(QStringLiteral(" 백업하지 못했습니다."));
        Prompter::current().error(QStringLiteral("백업 파일을 만들지 못했습니다.\r\r") + result.error);
    }
    btnSave->setEnabled(true);
    btnClose->setEnabled(true);
}
