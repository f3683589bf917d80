#include "maintenance/screens/DownloadForm.h"

#include "forms/FormHelpers.h"
#include "forms/ReadOnlyValue.h"
#include "maintenance/DownloadServer.h"
#include "platform/DiskFull.h"
#include "platform/HttpDownload.h"
#include "platform/Prompter.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// Sent lines (">>" from the second character on) red, the rest blue; the chosen line white on blue-green.
class TrafficDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QString text = index.data().toString();
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        if (selected)
            painter->fillRect(option.rect, QColor(10, 95, 137));
        painter->setPen(selected
                            ? QColor(Qt::white)
                            : (text.indexOf(QStringLiteral(">>")) >= 1 ? QColor(Qt::red) : QColor(Qt::blue)));
        painter->drawText(option.rect.adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
        painter->restore();
    }
};
} // namespace

DownloadForm::DownloadForm(const QString& caption, const QString& button, const QString& objectName,
                           QWidget* parent)
    : QDialog(parent), ProgressBar1(new QProgressBar(this)), ListBox1(new QListWidget(this)),
      StatusBar1(new QStatusBar(this)), btnDownload(new QPushButton(button, this)),
      m_status(new QLabel(this)) {
    setObjectName(objectName);
    setWindowTitle(caption);
    auto* picture = new QLabel(this);
    picture->setPixmap(style()->standardIcon(QStyle::SP_ArrowDown).pixmap(48, 48));
    nameControl(picture, QStringLiteral("Image1"));
    picture->setAccessibleName(QStringLiteral("다운로드 그림"));
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setAccessibleName(QStringLiteral("받는 중"));
    ProgressBar1->setRange(0, 0);
    ProgressBar1->setValue(0);
    ProgressBar1->setMaximum(1);
    nameControl(ListBox1, QStringLiteral("ListBox1"));
    ListBox1->setAccessibleName(QStringLiteral("통신 기록"));
    ListBox1->setItemDelegate(new TrafficDelegate(ListBox1));
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    auto* stateLabel = new QLabel(QStringLiteral("상태"), this);
    StatusBar1->addWidget(stateLabel);
    StatusBar1->addWidget(m_status, 1);
    m_status->setObjectName(QStringLiteral("StatusText"));
    ReadOnlyValue::mark(m_status, QStringLiteral("다운로드 상태"));
    btnDownload->setObjectName(QStringLiteral("btnDownload"));
    connect(btnDownload, &QPushButton::clicked, this, &DownloadForm::btnDownloadClick);

    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addWidget(ProgressBar1, 1);
    top->addWidget(btnDownload);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(ListBox1, 1);
    layout->addWidget(StatusBar1);
    resize(520, 340);
}

QString DownloadForm::missingText() const {
    return QStringLiteral("서버에 파일이 없거나, 서버에 연결할 수 없습니다.");
}

void DownloadForm::setStatus(const QString& text) {
    m_status->setText(text);
    m_status->setAccessibleDescription(text);
    emit statusShown(text);
}

void DownloadForm::addTraffic(bool sent, const QByteArray& data) {
    const QString prefix = sent ? QStringLiteral("->> ") : QStringLiteral("<<- ");
    QString text = QString::fromUtf8(data);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    if (text.endsWith(u'\r'))
        text.chop(1);
    for (const QString& piece : text.split(u'\r')) {
        ListBox1->addItem(prefix + piece);
        ListBox1->setCurrentRow(ListBox1->count() - 1);
    }
}

bool DownloadForm::fetch(const QString& path, const QString& target) {
    HttpDownload download(DownloadServer::urlOf(path), DownloadServer::maxBytes());
    qint64 announced = -1;
    download.events.begin = [this, &announced](qint64 expected) {
        announced = expected;
        m_clock.start();
        m_progress.begin(expected);
        ProgressBar1->setMaximum(int(std::min<qint64>(expected, INT_MAX)));
    };
    download.events.progress = [this](qint64 bytes) {
        setStatus(m_progress.progress(bytes, m_clock.elapsed()));
        ProgressBar1->setValue(int(std::min<qint64>(bytes, ProgressBar1->maximum())));
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    download.events.end = [this] {
        setStatus(QStringLiteral("Transfer Complete."));
        ProgressBar1->setValue(0);
        m_progress.begin(0);
    };
    download.events.status = [this](const QString& text) {
        ListBox1->addItem(text);
        ListBox1->setCurrentRow(ListBox1->count() - 1);
        setStatus(text);
    };
    download.events.traffic = [this](bool sent, const QByteArray& data) { addTraffic(sent, data); };

    m_running = &download;
    btnDownload->setEnabled(false);
    const HttpDownload::Result result = download.fetchTo(target);
    btnDownload->setEnabled(true);
    m_running = nullptr;
    switch (result) {
    case HttpDownload::Result::Ok:
        return true;
    case HttpDownload::Result::HttpStatus:
        if (download.errorText().contains(QStringLiteral("302 Found"))) {
            Prompter::current().error(download.errorText(), QStringLiteral("Exception!"));
            return false;
        }
        break;
    case HttpDownload::Result::TooLarge:
        Prompter::current().warning(QStringLiteral("받을 파일이 너무 큽니다. 받지 않았습니다.\r\r") +
                                        download.errorText(),
                                    QStringLiteral("Status Message"));
        return false;
    case HttpDownload::Result::Cancelled:
        return false;
    case HttpDownload::Result::Failed:
        break;
    }
    // A file that arrived but found no room is no missing file.
    const QString folder = QFileInfo(target).absolutePath();
    if (DiskFull::explains(folder, download.errorText())) {
        Prompter::current().error(
            QStringLiteral("받은 파일을 저장하지 못했습니다. 이전 파일은 그대로 있습니다.\r\r") +
            DiskFull::message(folder, announced));
        return false;
    }
    Prompter::current().information(missingText(), QStringLiteral("Status Message"));
    return false;
}

void DownloadForm::btnDownloadClick() {
    ListBox1->clear();
    if (fetch(serverPath(), target()))
        downloaded();
}

void DownloadForm::done(int result) {
    if (m_running)
        m_running->cancel(); // the transfer stops at its next report; the window closes after it
    QDialog::done(result);
}
