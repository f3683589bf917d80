/*
 * Takes a folder of older table files and either previews or imports it through ShopImport. Both
 * buttons follow one path: folder() validates the input, follow() ties progress to the label and
 * bar, setBusy() brackets the blocking call, and the filled report goes to the text box. The
 * import adds checks before that call, for something to import and for customers already present,
 * whose replacement the user must confirm. Each click builds its own ShopImport, so a preview is
 * not needed before an import and leaves nothing behind for it.
 */
#include "maintenance/screens/FrmShopImport.h"

#include "forms/OpenLater.h"
#include "maintenance/ShopImport.h"
#include "platform/Prompter.h"
#include "store/StoreError.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TFrmShopImport::TFrmShopImport(QWidget* parent)
    : QDialog(parent), edtFolder(new QLineEdit(this)),
      btnBrowse(new QPushButton(QStringLiteral("찾기"), this)), memReport(new QPlainTextEdit(this)),
      lblProgress(new QLabel(this)), ProgressBar1(new QProgressBar(this)),
      btnPreview(new QPushButton(QStringLiteral("미리 보기"), this)),
      btnImport(new QPushButton(QStringLiteral("가져오기"), this)),
      btnClose(new QPushButton(QStringLiteral("닫기"), this)) {
    setObjectName(QStringLiteral("FrmShopImport"));
    setWindowTitle(QStringLiteral("기존 자료 가져오기"));
    edtFolder->setObjectName(QStringLiteral("edtFolder"));
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    memReport->setObjectName(QStringLiteral("memReport"));
    memReport->setAccessibleName(QStringLiteral("가져오기 결과"));
    memReport->setReadOnly(true);
    memReport->setLineWrapMode(QPlainTextEdit::NoWrap);
    lblProgress->setObjectName(QStringLiteral("lblProgress"));
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setAccessibleName(QStringLiteral("가져오기 진행"));
    ProgressBar1->setValue(0);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    btnImport->setObjectName(QStringLiteral("btnImport"));
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnPreview->setDefault(true);
    connectOpener(btnBrowse, this, [this] { btnBrowseClick(); });
    connect(btnPreview, &QPushButton::clicked, this, &TFrmShopImport::btnPreviewClick);
    connectOpener(btnImport, this, [this] { btnImportClick(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    auto* folderLabel = new QLabel(QStringLiteral("자료 폴더"), this);
    folderLabel->setBuddy(edtFolder);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(folderLabel);
    folderRow->addWidget(edtFolder, 1);
    folderRow->addWidget(btnBrowse);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnPreview);
    buttons->addWidget(btnImport);
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(folderRow);
    layout->addWidget(memReport, 1);
    layout->addWidget(lblProgress);
    layout->addWidget(ProgressBar1);
    layout->addLayout(buttons);
    resize(620, 420);
}

void TFrmShopImport::btnBrowseClick() {
    // Any table file of the folder names the folder.
    const QString file =
        Prompter::current().openFileName(QStringLiteral("자료 폴더의 Gomast.DB 파일을 고르세요"),
                                         edtFolder->text(), QStringLiteral("Paradox 자료 (*.DB *.db)"));
    // A cancelled file dialog gives an empty name and leaves the typed folder as it was.
    if (!file.isEmpty())
        edtFolder->setText(QDir::toNativeSeparators(QFileInfo(file).absolutePath()));
}

// Surrounding spaces are trimmed first, so a field of blanks counts as empty. After either refusal
// the focus returns to the field, and the callers simply stop on an empty result because the user
// has already been told.
QString TFrmShopImport::folder() {
    const QString path = edtFolder->text().trimmed();
    if (path.isEmpty()) {
        Prompter::current().warning(QStringLiteral("가져올 자료 폴더를 입력하세요."));
        edtFolder->setFocus();
        return QString();
    }
    if (!QFileInfo(path).isDir()) {
        Prompter::current().warning(QStringLiteral("폴더를 찾을 수 없습니다.\r\r%1").arg(path));
        edtFolder->setFocus();
        return QString();
    }
    return path;
}

// Calls must come in pairs. Qt stacks override cursors, so a setBusy(true) without its
// setBusy(false) would leave the wait cursor on for the whole application and the dialog's buttons
// disabled.
void TFrmShopImport::setBusy(bool busy) {
    for (QWidget* w : {static_cast<QWidget*>(edtFolder), static_cast<QWidget*>(btnBrowse),
                       static_cast<QWidget*>(btnPreview), static_cast<QWidget*>(btnImport),
                       static_cast<QWidget*>(btnClose)})
        w->setEnabled(!busy);
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

namespace {
// The callback keeps bare pointers to the label and bar, so both must outlive the import. They do:
// the dialog owns them, and the import is a local of the click handler.
void follow(ShopImport& import, QLabel* label, QProgressBar* bar) {
    import.setProgress([label, bar](const QString& table, int done, int total) {
        label->setText(QStringLiteral("%1: %2 / %3행").arg(table).arg(done).arg(total));
    // A range of 0 to 0 would turn the bar into a busy indicator, so a table without rows gets 0
    // to 1. With 250 rows and 100 done, the bar stands at 40 percent.
    bar->setRange(0, qMax(total, 1));
    bar->setValue(done);
    // The import blocks this thread, so painting happens only here. Leaving out user input keeps
    // clicks from starting something else during it.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
});
} // namespace
} // namespace

void TFrmShopImport::btnPreviewClick() {
    const QString path = folder();
    if (path.isEmpty())
        return;
    ShopImport import(path);
    follow(import, lblProgress, ProgressBar1);
    ShopImport::Report report;
    setBusy(true);
    const ShopImport::Outcome outcome = import.dryRun(&report);
    setBusy(false);
    switch (outcome) {
    case ShopImport::Outcome::NoTables:
        // Removes the report of an earlier folder, which would otherwise seem to belong to this
        // one.
        memReport->clear();
        Prompter::current().warning(QStringLiteral("이 폴더에는 가져올 자료 파일(Gomast.DB 등)이 없습니다."));
        return;
    case ShopImport::Outcome::Failed:
        memReport->setPlainText(report.text());
        Prompter::current().error(QStringLiteral("자료를 읽지 못했습니다.\r\r%1").arg(report.error));
        return;
    default:
        memReport->setPlainText(report.text());
        lblProgress->setText(QStringLiteral("미리 보기를 마쳤습니다. 아직 아무것도 바뀌지 않았습니다."));
        return;
    }
}

void TFrmShopImport::btnImportClick() {
    const QString path = folder();
    if (path.isEmpty())
        return;
    ShopImport import(path);
    // Tested before the question about existing customers, so a folder with nothing to import
    // never leads to a request to replace data.
    if (import.sources().isEmpty()) {
        Prompter::current().warning(QStringLiteral("이 폴더에는 가져올 자료 파일(Gomast.DB 등)이 없습니다."));
        return;
    }
    bool overCustomers = false;
    try {
        // If the store cannot answer, the import stops here rather than assume that there are no
        // customers.
        overCustomers = ShopImport::hasCustomers();
    } catch (const StoreError& error) {
        Prompter::current().error(error.message());
        return;
    }
    if (overCustomers &&
        !Prompter::current().confirm(QStringLiteral("이미 고객 자료가 있습니다.\r\r가져오는 표의 지금 자료는 "
                                                    "폴더의 자료로 바뀝니다.\r계속하시겠습니까?"),
                                     QString(), Prompter::Icon::Warning))
        return;
    follow(import, lblProgress, ProgressBar1);
    ShopImport::Report report;
    setBusy(true);
    // overCustomers is true here only after the user has agreed to the replacement, so the
    // argument also carries that consent.
    const ShopImport::Outcome outcome = import.run(overCustomers, &report);
    setBusy(false);
    memReport->setPlainText(report.text());
    // Any outcome but Done is shown as a failure with the report's error, and the progress text is
    // cleared so that the last row count does not linger.
    if (outcome == ShopImport::Outcome::Done) {
        lblProgress->setText(QStringLiteral("가져오기를 마쳤습니다."));
        Prompter::current().information(
            QStringLiteral("자료를 가져왔습니다.\r\r%1행을 가져오고 %2행은 제외했습니다.")
                .arg(report.imported())
                .arg(report.refused()));
    } else {
        lblProgress->setText(QString());
        Prompter::current().error(
            QStringLiteral("자료를 가져오지 못했습니다. 데이터베이스는 그대로입니다.\r\r%1")
                .arg(report.error));
    }
}
