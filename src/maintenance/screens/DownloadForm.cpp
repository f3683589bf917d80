/*
 * Runs a download in a dialog that shows its progress, its traffic and its outcome. A click on the
 * button asks serverPath() and target() what to get and passes them to fetch, which checks the
 * server's address, stores the callback and starts HttpDownload. That object's signals then drive
 * the bar, the list and the status line until transferFinished restores the buttons, tells the
 * user the result and calls the callback. One target and one callback are held at a time, so a
 * second fetch must not start while one is running.
 */
#include "maintenance/screens/DownloadForm.h"

#include "forms/FormHelpers.h"
#include "forms/ReadOnlyValue.h"
#include "maintenance/DownloadOutcome.h"
#include "maintenance/DownloadServer.h"
#include "platform/Prompter.h"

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

#include <climits>

namespace {

// Sent lines (">>" from the second character on) red, the rest blue; the chosen line white on blue-green.
class TrafficDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Draws the whole line itself without the base class. A sent line starts with "->> ", which
    // puts ">>" at index 1; the "<<- " of a received line does not match.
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
      btnCancel(new QPushButton(QStringLiteral("취소"), this)), m_status(new QLabel(this)),
      m_download(new HttpDownload(this)) {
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
    // A bar whose minimum and maximum are both 0 shows Qt's busy animation; a maximum of 1 with
    // value 0 leaves it empty and still until a download begins.
    ProgressBar1->setMaximum(1);
    nameControl(ListBox1, QStringLiteral("ListBox1"));
    ListBox1->setAccessibleName(QStringLiteral("통신 기록"));
    // The view does not take ownership of a delegate, so the list is made its parent to have it
    // deleted.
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
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setEnabled(false);
    connect(btnCancel, &QPushButton::clicked, this, &DownloadForm::btnCancelClick);

    connect(m_download, &HttpDownload::begun, this, [this](qint64 expected) {
        m_clock.start();
        m_progress.begin(expected);
        // The bar counts in int, so a size above INT_MAX is capped: 3,000,000,000 bytes give a
        // maximum of 2,147,483,647.
        ProgressBar1->setMaximum(int(std::min<qint64>(expected, INT_MAX)));
    });
    connect(m_download, &HttpDownload::progressed, this, [this](qint64 bytes) {
        setStatus(m_progress.progress(bytes, m_clock.elapsed()));
        // QProgressBar ignores a value beyond its maximum. Capping it keeps the bar full when more
        // bytes arrive than were announced or fit an int.
        ProgressBar1->setValue(int(std::min<qint64>(bytes, ProgressBar1->maximum())));
    });
    connect(m_download, &HttpDownload::ended, this, [this] {
        ProgressBar1->setValue(0);
        m_progress.begin(0);
    });
    connect(m_download, &HttpDownload::status, this, [this](const QString& text) {
        ListBox1->addItem(text);
        // Making the newest line current scrolls the list down to it, and the delegate paints it
        // as the chosen one.
        ListBox1->setCurrentRow(ListBox1->count() - 1);
        setStatus(text);
    });
    connect(m_download, &HttpDownload::traffic, this, &DownloadForm::addTraffic);
    connect(m_download, &HttpDownload::finished, this, &DownloadForm::transferFinished);

    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addWidget(ProgressBar1, 1);
    top->addWidget(btnDownload);
    top->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(ListBox1, 1);
    layout->addWidget(StatusBar1);
    resize(520, 340);
}

QString DownloadForm::missingText() const {
    return QStringLiteral("서버에 파일이 없거나, 서버에 연결할 수 없습니다.");
}

// Sets the text for the eye and for screen readers, and passes it on to whoever listens to
// statusShown.
void DownloadForm::setStatus(const QString& text) {
    m_status->setText(text);
    m_status->setAccessibleDescription(text);
    emit statusShown(text);
}

// Splits a block into one list line per line of text, each with its direction mark. Only one line
// end is dropped at the end, so "A\r\nB\r\n\r\n" gives A, B and an empty line, which keeps the
// blank line closing a header visible.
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

bool DownloadForm::running() const {
    return m_download->running();
}

// Starts a transfer and returns; the result reaches the callback later through transferFinished.
// An address refused for being plain http calls it at once with Failed, before the target, the
// stored callback or the buttons are touched.
void DownloadForm::fetch(const QString& path, const QString& target, Then then) {
    if (DownloadServer::plain()) {
        if (!DownloadServer::plainAllowed()) {
            setStatus(QStringLiteral("http:// 주소라 받지 않았습니다."));
            Prompter::current().error(QString::fromUtf8(DownloadServer::PlainRefused),
                                      QStringLiteral("Status Message"));
            then(HttpDownload::Result::Failed);
            return;
        }
        // The warning about a plain address is shown once for each dialog object, not for each
        // download.
        if (!m_plainWarned) {
            m_plainWarned = true;
            Prompter::current().warning(QString::fromUtf8(DownloadServer::PlainWarning),
                                        QStringLiteral("Status Message"));
        }
    }
    // Target and callback are stored before start, because transferFinished reads both when the
    // download ends.
    m_target = target;
    m_then = std::move(then);
    m_download->setCaFile(DownloadServer::caFile());
    btnDownload->setEnabled(false);
    btnCancel->setEnabled(true);
    m_download->start(DownloadServer::urlOf(path), target, DownloadServer::maxBytes());
}

void DownloadForm::transferFinished(HttpDownload::Result result) {
    // The buttons go back before the callback runs: if it starts another fetch, the state that
    // fetch sets must be the last one.
    btnDownload->setEnabled(true);
    btnCancel->setEnabled(false);
    ProgressBar1->setValue(0);
    setStatus(DownloadOutcome::statusText(result, *m_download));
    const DownloadOutcome::Message told =
        DownloadOutcome::message(result, *m_download, missingText(), m_target);
    if (!told.text.isEmpty()) {
        if (told.error)
            Prompter::current().error(told.text, told.title);
        else
            Prompter::current().information(told.text, told.title);
    }
    // The callback is taken out of the member before it is called, so that a fetch started inside
    // it can store its own; clearing the member afterwards would wipe that one.
    const Then then = std::exchange(m_then, nullptr);
    if (then)
        then(result);
}

void DownloadForm::btnDownloadClick() {
    // Without this a second start would replace the target and callback of the transfer still
    // under way.
    if (running())
        return;
    ListBox1->clear();
    // downloaded() is called only after a complete transfer; for other results the message shown
    // by transferFinished is all that happens.
    fetch(serverPath(), target(), [this](HttpDownload::Result result) {
        if (result == HttpDownload::Result::Ok)
            downloaded();
    });
}

void DownloadForm::btnCancelClick() {
    m_download->cancel(); // the old file stays; the status says so
}

// QDialog brings accepting, rejecting and closing the window through here, so no way of leaving
// the dialog skips the cancel.
void DownloadForm::done(int result) {
    m_download->cancel();
    QDialog::done(result);
}
