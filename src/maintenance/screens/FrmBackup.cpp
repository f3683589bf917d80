#include "maintenance/screens/FrmBackup.h"

#include "maintenance/BackupCopy.h"
#include "maintenance/BackupShelf.h"
#include "maintenance/DataBackup.h"
#include "maintenance/RestoreTrial.h"
#include "maintenance/screens/FrmBackupPanel.h"
#include "platform/Clock.h"
#include "platform/Prompter.h"
#include "store/AliasRegistry.h"

#include <QApplication>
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
enum Column { Place, File, When, Size, Checked, Columns };

// Runs work on another thread while the window keeps painting.
template <class Work> auto keepingPainted(Work work) {
    auto running = std::async(std::launch::async, std::move(work));
    while (running.wait_for(std::chrono::milliseconds(30)) != std::future_status::ready)
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return running.get();
}
} // namespace

TFrmBackup::TFrmBackup(QWidget* parent)
    : QDialog(parent), pnlBackup(new TFrmBackupPanel(QStringLiteral("압축파일"), true, this)),
      tblArchives(new QTableWidget(0, Columns, this)), edtCopyFolder(new QLineEdit(this)),
      spnCopyKeep(new QSpinBox(this)), btnCopyBrowse(new QPushButton(QStringLiteral("찾기"), this)),
      btnCopySave(new QPushButton(QStringLiteral("설정 저장"), this)),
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
    btnSave->setDefault(true);
    connect(btnSave, &QPushButton::clicked, this, &TFrmBackup::btnSaveClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnTrial, &QPushButton::clicked, this, &TFrmBackup::btnTrialClick);
    connect(btnCopySave, &QPushButton::clicked, this, &TFrmBackup::btnCopySaveClick);
    connect(btnCopyBrowse, &QPushButton::clicked, this, [this] {
        const QString folder =
            QFileDialog::getExistingDirectory(this, QStringLiteral("외부 백업 폴더"), edtCopyFolder->text());
        if (!folder.isEmpty())
            edtCopyFolder->setText(folder);
    });

    auto* copyBox = new QGroupBox(QStringLiteral("외부 백업 폴더 (USB, 네트워크 폴더)"), this);
    auto* copyGrid = new QGridLayout(copyBox);
    auto* folderLabel = new QLabel(QStringLiteral("폴더"), copyBox);
    folderLabel->setBuddy(edtCopyFolder);
    edtCopyFolder->setAccessibleName(QStringLiteral("외부 백업 폴더"));
    edtCopyFolder->setText(BackupCopy::folder());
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
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addWidget(shelfBox, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);
    resize(960, 560);
    refreshArchives();
}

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
            cell->setData(Qt::UserRole, item.path);
            if (c == Size)
                cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            tblArchives->setItem(row, c, cell);
        }
    }
    tblArchives->resizeColumnToContents(Place);
    tblArchives->resizeColumnToContents(When);
    if (!items.isEmpty() && tblArchives->currentRow() < 0)
        tblArchives->selectRow(0);
    btnTrial->setEnabled(!items.isEmpty());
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
    refreshArchives();
    if (result.ok) {
        const QString outcome =
            QStringList{result.checked, result.copyProblem}.join(QLatin1Char('\n')).trimmed();
        pnlBackup->setOutcome(outcome);
        QString text = QString::number(result.files) + QStringLiteral(" 개의 파일을 압축하였습니다.");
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

void TFrmBackup::btnTrialClick() {
    const int row = tblArchives->currentRow();
    if (row < 0 || !tblArchives->item(row, File)) {
        Prompter::current().warning(QStringLiteral("복구 시험할 백업을 목록에서 고르세요."));
        return;
    }
    const QString archive = tblArchives->item(row, File)->data(Qt::UserRole).toString();
    btnTrial->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    pnlBackup->setStatus(QStringLiteral(" 복구 시험 중입니다..."));
    const RestoreTrial::Report report = keepingPainted([archive] { return RestoreTrial::run(archive); });
    pnlBackup->setStatus(QString());
    QApplication::restoreOverrideCursor();
    btnTrial->setEnabled(true);
    const QString text = RestoreTrial::describe(archive, report);
    if (report.error.isEmpty())
        Prompter::current().information(text);
    else
        Prompter::current().error(text);
}

void TFrmBackup::btnCopySaveClick() {
    const QString folder = edtCopyFolder->text().trimmed();
    if (!BackupCopy::setFolder(folder, spnCopyKeep->value()))
        return;
    refreshArchives();
    if (!folder.isEmpty() && !QFileInfo(folder).isDir())
        Prompter::current().warning(QStringLiteral("지금은 폴더가 없습니다: %1\r\r저장 장치를 연결하면 다음 "
                                                   "백업부터 이 폴더에도 복사합니다.")
                                        .arg(folder));
}
