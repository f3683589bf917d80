/*
 * Runs a table maintenance pass from one button and shows its progress. The click handler gives
 * TableRepair::run three callbacks, for closing the data module's tables, opening them again and
 * moving the bar, then waits for it on the same thread. The run reports errors as text, so an
 * empty string means success. The buttons and the cursor are restored before the outcome is shown.
 */
#include "maintenance/screens/FrmDataRebuild.h"

#include "maintenance/TableRepair.h"
#include "platform/Prompter.h"
#include "store/Database.h"
#include "store/Dm.h"
#include "store/StoreError.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TFrmDataRebuild::TFrmDataRebuild(QWidget* parent)
    : QDialog(parent), Label1(new QLabel(QStringLiteral("데이터를 검사하고 초적화합니다."), this)),
      ProgressBar1(new QProgressBar(this)), btnRebuild(new QPushButton(QStringLiteral("자료 정리"), this)),
      btnClose(new QPushButton(QStringLiteral("닫기"), this)) {
    setObjectName(QStringLiteral("FrmDataRebuild"));
    setWindowTitle(QStringLiteral("데이터 정리"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setBuddy(ProgressBar1);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setAccessibleName(QStringLiteral("자료 정리 진행"));
    // The range ends at the repair's own step count, so a reported position goes straight into the
    // bar without scaling.
    ProgressBar1->setRange(0, TableRepair::Steps);
    ProgressBar1->setValue(0);
    btnRebuild->setObjectName(QStringLiteral("btnRebuild"));
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnRebuild->setDefault(true);
    connect(btnRebuild, &QPushButton::clicked, this, &TFrmDataRebuild::btnRebuildClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnRebuild);
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(ProgressBar1);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    setMinimumWidth(400);
}

void TFrmDataRebuild::btnRebuildClick() {
    btnRebuild->setEnabled(false);
    btnClose->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TableRepair::Hooks hooks;
    // Each reopened table stands on its first row afterwards.
    hooks.closeAll = [] {
        if (Dm)
            Dm->CloseAll();
    };
    hooks.openAll = [] {
        // A StoreError becomes false here, since the hook reports by its return value. Without a
        // data module there is nothing to open, and that counts as success.
        try {
            if (Dm)
                Dm->OpenAll();
            return true;
        } catch (const StoreError&) {
            return false;
        }
    };
    hooks.progress = [this](int position) {
        ProgressBar1->setValue(position);
        // The run blocks this thread, so pending paints are handled here to make the bar move.
        // User input is held back so that no click or key re-enters the dialog midway.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    QStringList report;
    const QString error = TableRepair::run(hooks, &report);
    QApplication::restoreOverrideCursor();
    btnRebuild->setEnabled(true);
    btnClose->setEnabled(true);
    // A server tells what it did table by table; SQLite's one file has nothing more to tell.
    if (error.isEmpty() && Database::isPostgres())
        Prompter::current().information(QStringLiteral("완료되었습니다.\r\r") +
                                        report.join(QLatin1Char('\r')));
    else if (error.isEmpty())
        Prompter::current().information(QStringLiteral("완료되었습니다."));
    else
        Prompter::current().error(error);
}
