/*
 * Replaces the working data with a chosen archive and reports how that went. The click handler
 * gathers consent, archive and password, and a refusal at any of them ends it before data is
 * touched. It then hands closeAll and openAll to DataBackup::restore, so the store can be shut and
 * reopened around the file replacement. The result holds two separate answers, whether the restore
 * succeeded and whether the store opened again; a no to the second sets m_dataUnusable for the
 * opener.
 */
#include "maintenance/screens/FrmRestore.h"

#include "maintenance/BackupLock.h"
#include "maintenance/DataBackup.h"
#include "maintenance/screens/FrmBackupPanel.h"
#include "platform/Prompter.h"
#include "store/AliasRegistry.h"
#include "store/Database.h"
#include "store/Dm.h"
#include "store/StoreError.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The files are replaced with the data module's tables closed and the connection itself shut, so nothing
// holds the old database or its journal.
void closeAll() {
    if (Dm)
        Dm->CloseAll();
    Database::close();
}

// Reverses closeAll: the connection comes first because the tables need it. A failed connection
// and a StoreError from the tables both give false.
bool openAll() {
    if (!Database::openConfigured())
        return false;
    try {
        if (Dm)
            Dm->OpenAll();
    } catch (const StoreError&) {
        return false;
    }
    return true;
}
} // namespace

TFrmRestore::TFrmRestore(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      pnlBackup(new TFrmBackupPanel(QStringLiteral("복구파일"), false, this)),
      btnRestore(new QPushButton(QStringLiteral("복구"), this)),
      btnClose(new QPushButton(QStringLiteral("닫기"), this)) {
    setObjectName(QStringLiteral("FrmRestore"));
    setWindowTitle(QStringLiteral("자료 복구"));
    btnRestore->setObjectName(QStringLiteral("btnRestore"));
    btnClose->setObjectName(QStringLiteral("btnClose"));
    connect(btnRestore, &QPushButton::clicked, this, &TFrmRestore::btnRestoreClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnRestore);
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pnlBackup, 1);
    layout->addLayout(buttons);
    resize(520, 420);
}

void TFrmRestore::btnRestoreClick() {
    Prompter& prompter = Prompter::current();
    if (!prompter.confirm(QStringLiteral("기존의 사용중인 모든 자료가 삭제됩니다.\r\r복구 하시겠습니까?.")))
        return;
    const QString archive = prompter.openFileName(QStringLiteral("자료 복구"), DataBackup::backupFolder(),
                                                  QStringLiteral("압축 파일 (*.ZIP *.zip)"));
    if (archive.isEmpty())
        return;
    const std::optional<QString> unlocking = BackupLock::passwordFor(archive, QStringLiteral("자료 복구"));
    // No value means stop. A value that is present goes on to the restore as it is, even if empty.
    if (!unlocking)
        return;
    const QString password = *unlocking;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The disabled close button is also the sign by which reject() knows that a restore is
    // running, so it must stay disabled until the restore returns.
    btnClose->setEnabled(false);
    btnRestore->setEnabled(false);
    pnlBackup->clear();
    const DataBackup::RestoreResult result = DataBackup::restore(
        archive, AliasRegistry::dataDir(), pnlBackup->listener(), &closeAll, &openAll, m_limits, password);
    QApplication::restoreOverrideCursor();
    btnClose->setEnabled(true);
    btnRestore->setEnabled(true);
    if (result.ok) {
        prompter.information(QStringLiteral("압축 풀기 완료 : ") + QString::number(result.files));
        if (!result.removed.isEmpty())
            prompter.warning(
                QStringLiteral("복구한 자료에 이 프로그램이 만들지 않은 다음 항목이 있어 지웠습니다. "
                               "프로그램의 자료는 모두 복구되었습니다.\r\r") +
                result.removed.join(QLatin1Char('\r')));
    } else
        prompter.error(result.error);
    // Tested apart from ok, because a restore can fail and still leave the store open, or put the
    // files back and then find them unusable.
    if (!result.reopened) {
        prompter.error(QStringLiteral(
            "복구한 자료에 문제가 있거나, 프로그램 버전과 맞지 않습니다.\r\r구입처에 문의하세요"));
        m_dataUnusable = true; // the opener ends the program
    }
}

void TFrmRestore::reject() {
    // No close box: while a restore runs, Escape must not leave the data module closed behind.
    if (btnClose->isEnabled())
        QDialog::reject();
}
