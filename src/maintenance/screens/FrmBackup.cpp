/*
 * Lets the operator make a backup, look through the kept archives, try a restore and set the copy
 * folder and the lock. The constructor fills the controls from the stored settings and the table
 * from BackupShelf; after that each button has its own handler. Saving a backup or the copy folder
 * ends in refreshArchives, so the table follows what is on disk. The trial finds its archive
 * through the path kept in the table's cells. The archive is written on the window's own thread
 * with repaints from the panel's listener, while the trial runs on a second thread.
 */
#include "maintenance/screens/FrmBackup.h"

#include "maintenance/BackupCopy.h"
#include "maintenance/BackupLock.h"
#include "maintenance/BackupShelf.h"
#include "maintenance/DataBackup.h"
#include "maintenance/RestoreTrial.h"
#include "maintenance/screens/FrmBackupPanel.h"
#include "platform/Clock.h"
#include "platform/Prompter.h"
#include "store/AliasRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <future>

namespace {
// Table columns from left to right. Columns comes last and so equals their number, 5, which sizes
// the table and the cell array; a new column belongs before it, with a header text and a cell text
// in the same position.
enum Column { Place, File, When, Size, Checked, Columns };

// Tells three states apart: a password is set, no password is set but there is still something to
// lock with (the recovery key), or there is neither.
QString lockStateText() {
    if (BackupLock::hasPassword())
        return QStringLiteral("백업 암호가 정해져 있습니다.");
    return BackupLock::lockingPassword().isEmpty() ? QStringLiteral("백업 암호가 정해지지 않았습니다.")
                                                   : QStringLiteral("백업 암호 대신 복구 키로 잠급니다.");
}

// Runs work on another thread while the window keeps painting.
template <class Work> auto keepingPainted(Work work) {
    // The async policy is needed: a deferred task would never report ready to wait_for, and the
    // loop below would not end.
    auto running = std::async(std::launch::async, std::move(work));
    // Waits up to 30 ms at a time, so the window gets about 33 chances a second to repaint. Clicks
    // and keys are held back until the work is over, which keeps another handler from starting in
    // the middle.
    while (running.wait_for(std::chrono::milliseconds(30)) != std::future_status::ready)
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // get() hands over the result, and an exception thrown by the work comes out here on the
    // window's thread.
    return running.get();
}
} // namespace

// The initializer list creates the controls, and the body names, connects and arranges them.
// refreshArchives comes last, when the table has its headers and selection rules.
TFrmBackup::TFrmBackup(QWidget* parent)
    : QDialog(parent), pnlBackup(new TFrmBackupPanel(QStringLiteral("압축파일"), true, this)),
      tblArchives(new QTableWidget(0, Columns, this)), edtCopyFolder(new QLineEdit(this)),
      spnCopyKeep(new QSpinBox(this)), btnCopyBrowse(new QPushButton(QStringLiteral("찾기"), this)),
      btnCopySave(new QPushButton(QStringLiteral("설정 저장"), this)),
      chkLockCopy(new QCheckBox(QStringLiteral("외부 백업에 암호 걸기 (AES-256)"), this)),
      chkLockLocal(new QCheckBox(QStringLiteral("이 PC의 백업에도 암호 걸기"), this)),
      edtPassword(new QLineEdit(this)), edtPasswordAgain(new QLineEdit(this)), lblLockState(new QLabel(this)),
      btnLockSave(new QPushButton(QStringLiteral("암호 설정 저장"), this)),
      btnTrial(new QPushButton(QStringLiteral("복구 시험"), this)),
      btnSave(new QPushButton(QStringLiteral("저장"), this)),
      btnClose(new QPushButton(QStringLiteral("닫기"), this)) {
    setObjectName(QStringLiteral("FrmBackup"));
    setWindowTitle(QStringLiteral("자료 백업"));
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnTrial->setObjectName(QStringLiteral("btnTrial"));
    btnCopySave->setObjectName(QStringLiteral("btnCopySave"));
    btnCopyBrowse->setObjectName(QStringLiteral("btnCopyBrowse"));
    edtCopyFolder->setObjectName(QStringLiteral("edtCopyFolder"));
    spnCopyKeep->setObjectName(QStringLiteral("spnCopyKeep"));
    tblArchives->setObjectName(QStringLiteral("tblArchives"));
    // Enter starts a backup unless another button has the focus.
    btnSave->setDefault(true);
    connect(btnSave, &QPushButton::clicked, this, &TFrmBackup::btnSaveClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnTrial, &QPushButton::clicked, this, &TFrmBackup::btnTrialClick);
    connect(btnCopySave, &QPushButton::clicked, this, &TFrmBackup::btnCopySaveClick);
    chkLockCopy->setObjectName(QStringLiteral("chkLockCopy"));
    chkLockLocal->setObjectName(QStringLiteral("chkLockLocal"));
    edtPassword->setObjectName(QStringLiteral("edtPassword"));
    edtPasswordAgain->setObjectName(QStringLiteral("edtPasswordAgain"));
    btnLockSave->setObjectName(QStringLiteral("btnLockSave"));
    connect(btnLockSave, &QPushButton::clicked, this, &TFrmBackup::btnLockSaveClick);
    connect(btnCopyBrowse, &QPushButton::clicked, this, [this] {
        const QString folder =
            QFileDialog::getExistingDirectory(this, QStringLiteral("외부 백업 폴더"), edtCopyFolder->text());
        // A cancelled folder dialog returns an empty string, and the folder already typed then
        // stays. A chosen folder only fills the field; btnCopySaveClick stores it.
        if (!folder.isEmpty())
            edtCopyFolder->setText(folder);
    });

    auto* copyBox = new QGroupBox(QStringLiteral("외부 백업 폴더 (USB, 네트워크 폴더)"), this);
    auto* copyGrid = new QGridLayout(copyBox);
    auto* folderLabel = new QLabel(QStringLiteral("폴더"), copyBox);
    folderLabel->setBuddy(edtCopyFolder);
    edtCopyFolder->setAccessibleName(QStringLiteral("외부 백업 폴더"));
    edtCopyFolder->setText(BackupCopy::folder());
    // The range must come before the value: a spin box starts with 0 to 99, so a stored count of
    // 150 would be cut to 99.
    spnCopyKeep->setRange(1, 999);
    spnCopyKeep->setValue(BackupCopy::keep());
    spnCopyKeep->setAccessibleName(QStringLiteral("보관 개수"));
    auto* keepLabel = new QLabel(QStringLiteral("보관 개수"), copyBox);
    keepLabel->setBuddy(spnCopyKeep);
    copyGrid->addWidget(folderLabel, 0, 0);
    copyGrid->addWidget(edtCopyFolder, 0, 1);
    copyGrid->addWidget(btnCopyBrowse, 0, 2);
    copyGrid->addWidget(keepLabel, 1, 0);
    copyGrid->addWidget(spnCopyKeep, 1, 1, Qt::AlignLeft);
    copyGrid->addWidget(btnCopySave, 1, 2);

    auto* lockBox = new QGroupBox(QStringLiteral("백업 암호"), this);
    auto* lockGrid = new QGridLayout(lockBox);
    chkLockCopy->setChecked(BackupLock::locksCopy());
    chkLockLocal->setChecked(BackupLock::locksLocal());
    for (QLineEdit* edit : {edtPassword, edtPasswordAgain}) {
        edit->setEchoMode(QLineEdit::Password);
        // Both fields have the same limit, so a longer text pasted into each is cut at the same
        // place and the two still match.
        edit->setMaxLength(64);
    }
    edtPassword->setAccessibleName(QStringLiteral("새 백업 암호"));
    edtPasswordAgain->setAccessibleName(QStringLiteral("새 백업 암호 확인"));
    auto* passwordLabel = new QLabel(QStringLiteral("새 암호"), lockBox);
    passwordLabel->setBuddy(edtPassword);
    auto* againLabel = new QLabel(QStringLiteral("한 번 더"), lockBox);
    againLabel->setBuddy(edtPasswordAgain);
    // The password fields start empty even when a password is stored; this label is what tells the
    // operator about it.
    lblLockState->setText(lockStateText());
    lockGrid->addWidget(chkLockCopy, 0, 0, 1, 2);
    lockGrid->addWidget(chkLockLocal, 0, 2, 1, 2);
    lockGrid->addWidget(passwordLabel, 1, 0);
    lockGrid->addWidget(edtPassword, 1, 1);
    lockGrid->addWidget(againLabel, 1, 2);
    lockGrid->addWidget(edtPasswordAgain, 1, 3);
    lockGrid->addWidget(lblLockState, 2, 0, 1, 3);
    lockGrid->addWidget(btnLockSave, 2, 3);

    auto* shelfBox = new QGroupBox(QStringLiteral("보관된 백업"), this);
    auto* shelfLayout = new QVBoxLayout(shelfBox);
    tblArchives->setHorizontalHeaderLabels({QStringLiteral("장소"), QStringLiteral("파일"),
                                            QStringLiteral("날짜"), QStringLiteral("크기"),
                                            QStringLiteral("확인")});
    tblArchives->setAccessibleName(QStringLiteral("보관된 백업"));
    tblArchives->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblArchives->setSelectionMode(QAbstractItemView::SingleSelection);
    tblArchives->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblArchives->verticalHeader()->hide();
    // The mode for the whole header goes first, since it would overwrite the stretch given to the
    // file column on the next line.
    tblArchives->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tblArchives->horizontalHeader()->setSectionResizeMode(File, QHeaderView::Stretch);
    shelfLayout->addWidget(tblArchives, 1);
    shelfLayout->addWidget(btnTrial, 0, Qt::AlignRight);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnClose);
    auto* left = new QVBoxLayout;
    left->addWidget(pnlBackup, 1);
    left->addWidget(copyBox);
    left->addWidget(lockBox);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addWidget(shelfBox, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);
    resize(960, 640);
    refreshArchives();
}

// Reads the shelf again and rewrites the rows in place. The selection follows the row number and
// not the archive: if a new archive appears above the selected one, the same row now names a
// different file.
void TFrmBackup::refreshArchives() {
    const QList<BackupShelf::Item> items = BackupShelf::list();
    tblArchives->setRowCount(int(items.size()));
    for (int row = 0; row < items.size(); ++row) {
        const BackupShelf::Item& item = items.at(row);
        const QString cells[Columns] = {item.second ? QStringLiteral("외부") : QStringLiteral("이 PC"),
                                        QFileInfo(item.path).fileName(),
                                        item.when.toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                                        BackupShelf::sizeText(item.size), BackupShelf::checkText(item.check)};
        for (int c = 0; c < Columns; ++c) {
            auto* cell = new QTableWidgetItem(cells[c]);
            // The file column shows the bare name, so the full path travels in the cell's user
            // data, where btnTrialClick picks it up.
            cell->setData(Qt::UserRole, item.path);
            if (c == Size)
                cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the cell and deletes the one that stood there before,
            // so refilling leaks nothing.
            tblArchives->setItem(row, c, cell);
        }
    }
    tblArchives->resizeColumnToContents(Place);
    tblArchives->resizeColumnToContents(When);
    // Picks the first row only when no row is current, so a refill does not move the operator's
    // choice back to the top.
    if (!items.isEmpty() && tblArchives->currentRow() < 0)
        tblArchives->selectRow(0);
    btnTrial->setEnabled(!items.isEmpty());
}

// Archives the data directory under today's date. Both buttons stay disabled until the message has
// been answered, and the list is read again whether or not the archive succeeded.
void TFrmBackup::btnSaveClick() {
    btnClose->setEnabled(false);
    btnSave->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    pnlBackup->clear();
    const QString target = DataBackup::archivePath(Clock::today());
    pnlBackup->setPath(target);
    const DataBackup::Result result =
        DataBackup::makeArchive(target, AliasRegistry::dataDir(), pnlBackup->listener());
    // Override cursors stack, so each set needs its restore; it happens here, ahead of both
    // message branches, so neither message appears under a wait cursor.
    QApplication::restoreOverrideCursor();
    refreshArchives();
    if (result.ok) {
        const QString outcome =
            QStringList{result.checked, result.copyProblem}.join(QLatin1Char('\n')).trimmed();
        pnlBackup->setOutcome(outcome);
        QString text = QString::number(result.files) + QStringLiteral(" 개의 파일을 압축하였습니다.");
        // Adds each text that is not empty as a paragraph of its own. With 12 files, a check text
        // and no copy problem, the message is the count of 12, a gap and the check text.
        for (const QString& line : {result.checked, result.copyProblem})
            if (!line.isEmpty())
                text += QStringLiteral("\r\r") + line;
        Prompter::current().information(text);
    } else {
        pnlBackup->setStatus(QStringLiteral(" 백업하지 못했습니다."));
        Prompter::current().error(QStringLiteral("백업 파일을 만들지 못했습니다.\r\r") + result.error);
    }
    btnSave->setEnabled(true);
    btnClose->setEnabled(true);
}

// Tries a restore of the selected archive. The password is settled before the button is disabled
// and the cursor changed, so giving up there leaves nothing to undo.
void TFrmBackup::btnTrialClick() {
    const int row = tblArchives->currentRow();
    // currentRow() is -1 when no row is current, and item() gives null for a cell that was never
    // filled.
    if (row < 0 || !tblArchives->item(row, File)) {
        Prompter::current().warning(QStringLiteral("복구 시험할 백업을 목록에서 고르세요."));
        return;
    }
    const QString archive = tblArchives->item(row, File)->data(Qt::UserRole).toString();
    const std::optional<QString> unlocking = BackupLock::passwordFor(archive, QStringLiteral("복구 시험"));
    // No value means stop without a further message here. An empty string is still a value and
    // lets the trial go on.
    if (!unlocking)
        return;
    const QString password = *unlocking;
    btnTrial->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    pnlBackup->setStatus(QStringLiteral(" 복구 시험 중입니다..."));
    // The lambda holds its own copies of the path and the password, so the second thread touches
    // no control. No listener goes with it; the status text and the wait cursor are the signs of
    // work.
    const RestoreTrial::Report report =
        keepingPainted([archive, password] { return RestoreTrial::run(archive, {}, password); });
    pnlBackup->setStatus(QString());
    QApplication::restoreOverrideCursor();
    btnTrial->setEnabled(true);
    // The same description serves both outcomes; the error text only decides which kind of message
    // carries it.
    const QString text = RestoreTrial::describe(archive, report);
    if (report.error.isEmpty())
        Prompter::current().information(text);
    else
        Prompter::current().error(text);
}

// Stores the copy folder and the number of copies to keep, with blanks around the path removed. If
// storing fails, the list is left as it is.
void TFrmBackup::btnCopySaveClick() {
    const QString folder = edtCopyFolder->text().trimmed();
    if (!BackupCopy::setFolder(folder, spnCopyKeep->value()))
        return;
    refreshArchives();
    // A folder that does not exist now is still stored, because a USB drive may simply be
    // unplugged; the operator is only warned. An empty folder field gets no warning.
    if (!folder.isEmpty() && !QFileInfo(folder).isDir())
        Prompter::current().warning(QStringLiteral("지금은 폴더가 없습니다: %1\r\r저장 장치를 연결하면 다음 "
                                                   "백업부터 이 폴더에도 복사합니다.")
                                        .arg(folder));
}

// Switches the five lock controls together. The state label is left out, so it stays readable for
// an operator who may not change anything.
void TFrmBackup::setLockEditable(bool editable) {
    for (QWidget* control : std::initializer_list<QWidget*>{chkLockCopy, chkLockLocal, edtPassword,
                                                            edtPasswordAgain, btnLockSave})
        control->setEnabled(editable);
}

// Handles three cases: something typed, which must pass BackupLock's check; nothing typed but
// locking wanted with nothing to lock with, which is turned away; and nothing typed otherwise,
// where only the check boxes matter. Nothing is stored until these tests are passed.
void TFrmBackup::btnLockSaveClick() {
    const QString password = edtPassword->text();
    const bool locking = chkLockCopy->isChecked() || chkLockLocal->isChecked();
    // Text in either field counts as an attempt at a new password, so one typed only in the second
    // field is checked and not silently dropped.
    if (!password.isEmpty() || !edtPasswordAgain->text().isEmpty()) {
        const QString refusal = BackupLock::refusal(password, edtPasswordAgain->text());
        if (!refusal.isEmpty()) {
            Prompter::current().warning(refusal);
            edtPassword->setFocus();
            return;
        }
    } else if (locking && BackupLock::lockingPassword().isEmpty()) {
        Prompter::current().warning(QStringLiteral("암호를 걸려면 백업 암호를 두 번 입력하세요."));
        edtPassword->setFocus();
        return;
    }
    // The local setting goes first and the copy setting second, the reverse of their order on
    // screen. The password is empty here when neither field was filled.
    if (!BackupLock::store(chkLockLocal->isChecked(), chkLockCopy->isChecked(), password))
        return;
    // Cleared only after storing worked; after a failure the typed text remains for another try.
    edtPassword->clear();
    edtPasswordAgain->clear();
    lblLockState->setText(lockStateText());
    Prompter::current().information(
        password.isEmpty() ? QStringLiteral("백업 암호 설정을 저장했습니다.")
                           : QStringLiteral("백업 암호를 저장했습니다. 암호를 잊으면 암호가 걸린 백업은 "
                                            "복구할 수 없으니 따로 적어 두세요."));
}
