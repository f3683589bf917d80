/*
 * Makes one backup without being asked. Showing the dialog queues FormActivate, which writes
 * today's archive while the panel's listener shows progress, then puts the outcome in the panel
 * and reveals the button. m_started keeps the work to a single run, and m_finished decides whether
 * reject() may close the dialog.
 */
#include "maintenance/screens/FrmAutoBackup.h"

#include "maintenance/DataBackup.h"
#include "maintenance/screens/FrmBackupPanel.h"
#include "platform/Clock.h"
#include "platform/Prompter.h"
#include "store/AliasRegistry.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

// These hints give a title bar without a close button, so the window frame offers no way out
// during the work.
TFrmAutoBackup::TFrmAutoBackup(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      pnlBackup(new TFrmBackupPanel(QStringLiteral("압축파일"), true, this)),
      btnQuit(new QPushButton(QStringLiteral("종료"), this)) {
    setObjectName(QStringLiteral("FrmAutoBackup"));
    setWindowTitle(QStringLiteral("자료 백업"));
    btnQuit->setObjectName(QStringLiteral("btnQuit"));
    btnQuit->setVisible(false);
    connect(btnQuit, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnQuit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pnlBackup, 1);
    layout->addLayout(buttons);
    resize(520, 420);
}

void TFrmAutoBackup::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_started) // let the window paint before the work starts
        QTimer::singleShot(0, this, &TFrmAutoBackup::FormActivate);
}

void TFrmAutoBackup::FormActivate() {
    if (m_started)
        return;
    // Set before the work, because the listener's repaints process events and a second queued call
    // could arrive in mid-archive.
    m_started = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    pnlBackup->clear();
    const QString target = DataBackup::archivePath(Clock::today());
    pnlBackup->setPath(target);
    // Fastest deflate at exit: the shop is waiting to go home.
    const DataBackup::Result result = DataBackup::makeArchive(
        target, AliasRegistry::dataDir(), pnlBackup->listener(), ZipArchive::FastestLevel);
    QApplication::restoreOverrideCursor();
    m_succeeded = result.ok;
    m_files = result.files;
    // Set after a failure as well, or Escape would stay blocked.
    m_finished = true;
    if (result.ok) {
        pnlBackup->setStatus(QLatin1Char(' ') + QString::number(result.files) +
                             QStringLiteral(" 개의 파일을 압축하였습니다."));
        // With both texts empty the join gives a lone newline, which trimmed() reduces to nothing.
        pnlBackup->setOutcome(
            QStringList{result.checked, result.copyProblem}.join(QLatin1Char('\n')).trimmed());
    } else {
        pnlBackup->setStatus(QStringLiteral(" 백업하지 못했습니다."));
        Prompter::current().error(QStringLiteral("자동 백업 파일을 만들지 못했습니다.\r\r") + result.error);
    }
    btnQuit->setVisible(true);
    btnQuit->setFocus();
}

void TFrmAutoBackup::reject() {
    // Escape must not leave a backup half made; once it is done it closes like "종료".
    if (m_finished)
        QDialog::reject();
}
