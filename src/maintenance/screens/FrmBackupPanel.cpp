/*
 * Shows the progress of archive work for the screens that embed it. The owner clears the panel,
 * sets the path if there is one and passes listener() to the archive engine, whose calls then fill
 * the list, the bars and the status line. The work may run on the window's own thread, so these
 * updates process pending events at once to become visible.
 */
#include "maintenance/screens/FrmBackupPanel.h"

#include "forms/ReadOnlyValue.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {
QProgressBar* percentBar(QWidget* parent, const QString& name, const QString& spoken) {
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(name);
    bar->setAccessibleName(spoken);
    bar->setRange(0, 100);
    bar->setValue(0);
    return bar;
}

// Leaves clicks and keys in the queue, so a repaint in mid-archive cannot start another action of
// the window.
void repaintNow() {
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
} // namespace

TFrmBackupPanel::TFrmBackupPanel(const QString& listCaption, bool withPath, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("pnlBackup"));
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // Without the path field edtPath stays null, and setPath then does nothing.
    if (withPath) {
        edtPath = new QLineEdit(this);
        edtPath->setObjectName(QStringLiteral("edtPath"));
        edtPath->setReadOnly(true);
        auto* label = new QLabel(QStringLiteral("저장경로"), this);
        label->setBuddy(edtPath);
        form->addRow(label, edtPath);
    }
    pbTotal = percentBar(this, QStringLiteral("pbTotal"), QStringLiteral("전체 진행"));
    pbFile = percentBar(this, QStringLiteral("pbFile"), QStringLiteral("파일 진행"));
    auto* totalLabel = new QLabel(QStringLiteral("전체"), this);
    totalLabel->setBuddy(pbTotal);
    auto* fileLabel = new QLabel(QStringLiteral("파일"), this);
    fileLabel->setBuddy(pbFile);
    form->addRow(totalLabel, pbTotal);
    form->addRow(fileLabel, pbFile);

    lstFiles = new QListWidget(this);
    lstFiles->setObjectName(QStringLiteral("lstFiles"));
    lstFiles->setAccessibleName(listCaption);
    lstFiles->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* listLabel = new QLabel(listCaption, this);
    listLabel->setBuddy(lstFiles);

    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    ReadOnlyValue::mark(lblStatus, QStringLiteral("상태"));
    lblStatus->setFrameShape(QFrame::StyledPanel);
    lblStatus->setFrameShadow(QFrame::Sunken);
    // Keeps the line's height while it is empty, so the layout does not jump when text arrives: a
    // font height of 16 gives at least 24 pixels.
    lblStatus->setMinimumHeight(lblStatus->fontMetrics().height() + 8);

    lblOutcome = new QLabel(this);
    lblOutcome->setObjectName(QStringLiteral("lblOutcome"));
    ReadOnlyValue::mark(lblOutcome, QStringLiteral("확인 결과"));
    lblOutcome->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(form);
    layout->addWidget(listLabel);
    layout->addWidget(lstFiles, 1);
    layout->addWidget(lblStatus);
    layout->addWidget(lblOutcome);
}

// The callbacks hold a plain pointer to this panel and change its controls directly, so the panel
// must outlive the listener, and the calls must come on the window's thread.
DataBackup::Listener TFrmBackupPanel::listener() {
    DataBackup::Listener listener;
    listener.fileStarted = [this](const QString& name) {
        lstFiles->addItem(name);
        // Making the newest row current also scrolls the list to it.
        lstFiles->setCurrentRow(lstFiles->count() - 1);
        repaintNow();
    };
    listener.status = [this](const QString& text) { setStatus(text); };
    listener.progress = [this](int filePercent, int totalPercent) {
        pbFile->setValue(filePercent);
        pbTotal->setValue(totalPercent);
        repaintNow();
    };
    // Changes no control; it only lets the window paint while the engine waits.
    listener.waiting = [] { repaintNow(); };
    return listener;
}

// The path field is not cleared; callers with a path set it afterwards.
void TFrmBackupPanel::clear() {
    lstFiles->clear();
    pbFile->setValue(0);
    pbTotal->setValue(0);
    lblStatus->clear();
    lblOutcome->clear();
}

void TFrmBackupPanel::setPath(const QString& path) {
    if (edtPath)
        edtPath->setText(path);
}

void TFrmBackupPanel::setOutcome(const QString& text) {
    lblOutcome->setText(text);
    repaintNow();
}

void TFrmBackupPanel::setStatus(const QString& text) {
    lblStatus->setText(text);
    repaintNow();
}
