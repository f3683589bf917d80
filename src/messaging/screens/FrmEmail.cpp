/*
 * Runs a bulk e-mail window that builds one message from its fields and feeds the pending
 * addresses to the delivery slots of SmtpSlots. btnSendClick() checks the input and fills the
 * first slots; after that each released signal calls nextFor(), which takes the next address,
 * until refresh() finds every row empty and no slot busy and calls finishRun(). The pending memo
 * is itself the queue, and the address column of lvSlots shows which slots still hold work.
 * m_sending marks a run in progress, and nextFor() starts nothing without it.
 */
#include "messaging/screens/FrmEmail.h"

#include "forms/FormHelpers.h"
#include "forms/Modal.h"
#include "forms/OpenLater.h"
#include "messaging/AdvertRules.h"
#include "messaging/MessageConsent.h"
#include "messaging/SmtpSlots.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include "store/DatabaseSetup.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// The header labels and the first texts of each row in btnSendClick() are given in this same
// order, so a change here must be made there too.
enum SlotColumn { ColAddress, ColNotes, ColNo, ColTick };

QPushButton* button(const QString& caption, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // In a dialog a push button is auto-default unless told otherwise, and Enter in a field could
    // then press it.
    b->setAutoDefault(false);
    return b;
}

QPlainTextEdit* memo(const QString& name, QWidget* parent) {
    auto* m = new QPlainTextEdit(parent);
    nameControl(m, name);
    return m;
}

// An empty memo still gives one empty entry, and blank lines are kept; takeNext() and
// prepareAdvert() skip them.
QStringList lines(const QPlainTextEdit* memo) {
    return memo->toPlainText().split(u'\n');
}
} // namespace

TFrmEmail::TFrmEmail(QWidget* parent) : QDialog(parent), m_smtp(new SmtpSlots(this)) {
    setObjectName(QStringLiteral("TFrmEmail"));
    setWindowTitle(QStringLiteral("이메일 발송"));

    auto* form = new QGridLayout;
    edtSenderName = addField(form, 0, 0, QStringLiteral("보낸 사람"), new QLineEdit(this),
                             QStringLiteral("edtSenderName"));
    edtSenderMail = addField(form, 0, 2, QStringLiteral("보낸 메일"), new QLineEdit(this),
                             QStringLiteral("edtSenderMail"));
    edtSubject = addField(form, 1, 0, QStringLiteral("메일 제목"), new QLineEdit(this),
                          QStringLiteral("edtSubject"), 3);
    cbFormat =
        addField(form, 2, 0, QStringLiteral("본문 방식"), new QComboBox(this), QStringLiteral("cbFormat"));
    cbFormat->addItems({QStringLiteral("HTML"), QStringLiteral("Text")});
    cbMailKind =
        addField(form, 2, 2, QStringLiteral("구분"), new QComboBox(this), QStringLiteral("cbMailKind"));
    cbMailKind->addItems({QStringLiteral("정보"), QStringLiteral("광고")});
    // The shop's one opt-out line, shared with the SMS page: an advertisement carries it.
    edtOptOut = addField(form, 3, 0, QStringLiteral("무료수신거부"), new QLineEdit(this),
                         QStringLiteral("edtOptOut"), 3);
    edtOptOut->setText(MessageConsent::optOutLine());
    edtOptOut->setPlaceholderText(QStringLiteral("무료수신거부 080-000-0000 (광고 메일에 붙습니다)"));
    memBody = memo(QStringLiteral("memBody"), this);
    memBody->clear();
    addFieldRow(form, 4, 0, QStringLiteral("본문 내용 작성"), memBody, QStringLiteral("memBody"), 3);
    memAttach = memo(QStringLiteral("memAttach"), this);
    memAttach->setMaximumHeight(60);
    addFieldRow(form, 5, 0, QStringLiteral("파일 첨부"), memAttach, QStringLiteral("memAttach"), 2);
    btnAttach = button(QStringLiteral("파일첨부"), QStringLiteral("btnAttach"), this);
    form->addWidget(btnAttach, 5, 3);

    PageControl = new QTabWidget(this);
    nameControl(PageControl, QStringLiteral("PageControl"));
    auto* pendingPage = new QWidget(this);
    auto* pv = new QVBoxLayout(pendingPage);
    lblTotal = new QLabel(QStringLiteral("전체발송예정:"), pendingPage);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    memPending = memo(QStringLiteral("memPending"), pendingPage);
    pv->addWidget(lblTotal);
    pv->addWidget(memPending);
    PageControl->addTab(pendingPage, QStringLiteral("발송예정 명단"));
    memSent = memo(QStringLiteral("memSent"), this);
    memSent->setReadOnly(true);
    memSent->setAccessibleName(QStringLiteral("발송 성공 주소")); // the tab is heard apart
    PageControl->addTab(memSent, QStringLiteral("발송 성공"));
    memFailed = memo(QStringLiteral("memFailed"), this);
    memFailed->setReadOnly(true);
    memFailed->setAccessibleName(QStringLiteral("발송 실패 주소"));
    PageControl->addTab(memFailed, QStringLiteral("발송실패"));
    auto* accountPage = new QWidget(this);
    auto* account = new QFormLayout(accountPage);
    edtServer = addField(account, QStringLiteral("SMTP 계정"), new QLineEdit(accountPage),
                         QStringLiteral("edtServer"));
    edtUser =
        addField(account, QStringLiteral("아이디"), new QLineEdit(accountPage), QStringLiteral("edtUser"));
    edtPassword = addField(account, QStringLiteral("패스워드"), new QLineEdit(accountPage),
                           QStringLiteral("edtPassword"));
    edtPassword->setEchoMode(QLineEdit::Password);
    PageControl->addTab(accountPage, QStringLiteral("SMTP 계정 설정"));
    memLog = memo(QStringLiteral("memLog"), this);
    memLog->setReadOnly(true);
    memLog->setAccessibleName(QStringLiteral("발송 기록"));
    // The oldest lines drop out at this limit, so a long run cannot grow the log without end.
    memLog->setMaximumBlockCount(LogLines);
    PageControl->addTab(memLog, QStringLiteral("로그"));

    lvSlots = new QTreeWidget(this);
    nameControl(lvSlots, QStringLiteral("lvSlots"));
    lvSlots->setAccessibleName(QStringLiteral("발송 연결 목록"));
    lvSlots->setHeaderLabels({QStringLiteral("Email Address"), QStringLiteral("Error Notes"),
                              QStringLiteral("no"), QStringLiteral("Tick")});
    lvSlots->setRootIsDecorated(false);
    lvSlots->setColumnWidth(ColAddress, 220);
    lvSlots->setColumnWidth(ColNotes, 160);
    lvSlots->setMaximumHeight(140);

    auto* buttons = new QHBoxLayout;
    btnSend = button(QStringLiteral("발송"), QStringLiteral("btnSend"), this);
    btnStop = button(QStringLiteral("중지"), QStringLiteral("btnStop"), this);
    btnClose = button(QStringLiteral("닫기"), QStringLiteral("btnClose"), this);
    btnSend->setEnabled(false); // until addresses are given
    buttons->addStretch();
    buttons->addWidget(btnSend);
    buttons->addWidget(btnStop);
    buttons->addWidget(btnClose);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(lvSlots);
    layout->addWidget(PageControl, 1);
    layout->addLayout(buttons);
    resize(760, 720);
    FormKeys::install(this);

    // Runs only during a run: each tick updates the seconds and also checks whether the run has
    // ended.
    m_refresh.setInterval(1000);
    connect(&m_refresh, &QTimer::timeout, this, &TFrmEmail::refresh);
    connect(btnSend, &QPushButton::clicked, this, &TFrmEmail::btnSendClick);
    connect(btnStop, &QPushButton::clicked, this, &TFrmEmail::btnStopClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::close);
    connectOpener(btnAttach, this, [this] { btnAttachClick(); });

    // The row index is the slot number. A run with fewer addresses than slots has no row for the
    // rest, so the result can be null.
    const auto row = [this](int slot) { return lvSlots->topLevelItem(slot); };
    connect(m_smtp, &SmtpSlots::stateText, this, [row](int slot, const QString& text) {
        // A row without an address is idle or stopped; a late state text must not fill its notes
        // again.
        if (QTreeWidgetItem* item = row(slot); item && !item->text(ColAddress).isEmpty())
            item->setText(ColNotes, text);
    });
    // The caller's callback runs for each address as its delivery succeeds, not at the end of the
    // run.
    connect(m_smtp, &SmtpSlots::sent, this, [this](int, const QString& address) {
        memSent->appendPlainText(address);
        ++m_sentCount;
        if (m_onSent)
            m_onSent(address);
    });
    connect(m_smtp, &SmtpSlots::failed, this,
            [this, row](int slot, const QString& address, int error, const QString& text) {
                if (QTreeWidgetItem* item = row(slot))
                    item->setText(ColNo, QStringLiteral("0"));
                // Gives lines such as address[550-text].
                memFailed->appendPlainText(QStringLiteral("%1[%2-%3]").arg(address).arg(error).arg(text));
                ++m_failedCount;
            });
    // Sent and failed only record the result. Taking the next address on released alone gives each
    // ended delivery one successor, whichever way it ended.
    connect(m_smtp, &SmtpSlots::released, this, &TFrmEmail::nextFor);
    connect(m_smtp, &SmtpSlots::protocol, memLog, &QPlainTextEdit::appendPlainText);
}

TFrmEmail::~TFrmEmail() {
    // Stopped here, while the memos and counters that the signal handlers write to still exist.
    m_smtp->stop();
}

int TFrmEmail::open(QWidget* owner, const QStringList& addresses) {
    TFrmEmail window(owner);
    window.setAddresses(addresses);
    return showModal(window);
}

int TFrmEmail::openWithList(QWidget* owner, const QStringList& addresses, const QString& subject,
                            const QString& text, std::function<void(const QString& address)> sent) {
    TFrmEmail window(owner);
    window.setAddresses(addresses);
    window.edtSubject->setText(subject);
    window.memBody->setPlainText(text);
    // Set before the window is shown, so no delivered address can miss the callback.
    window.m_onSent = std::move(sent);
    return showModal(window);
}

// Replaces the queue and its total. prepareAdvert() calls this again to leave only the consenting
// addresses.
void TFrmEmail::setAddresses(const QStringList& addresses) {
    memPending->setPlainText(addresses.join(u'\n'));
    lblTotal->setText(QStringLiteral("전체발송예정: %1").arg(addresses.size()));
    btnSend->setEnabled(!addresses.isEmpty());
}

void TFrmEmail::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A show event can come more than once. Loading only at the first keeps later ones from
    // overwriting what the user has typed.
    if (m_activated)
        return;
    m_activated = true;
    IniFile ini(DatabaseSetup::iniPath());
    if (!ini.exists())
        return;
    const QString key = QStringLiteral("0");
    edtServer->setText(ini.value(QStringLiteral("SMTP"), key));
    edtUser->setText(ini.value(QStringLiteral("USERID"), key));
    edtSenderName->setText(ini.value(QStringLiteral("HEADER"), key));
    edtSenderMail->setText(ini.value(QStringLiteral("FROM"), key));
}

void TFrmEmail::btnSendClick() {
    if (m_sending)
        return;
    SmtpSlots::Account account;
    account.server = edtServer->text().trimmed();
    account.user = edtUser->text();
    account.password = edtPassword->text();
    account.caFile =
        IniFile::read(DatabaseSetup::iniPath(), QStringLiteral("SMTP"), QStringLiteral("CAFile")).trimmed();
    if (account.server.isEmpty() || account.user.isEmpty() || account.password.isEmpty()) {
        Prompter::current().information(QString::fromUtf8(NoAccount));
        return;
    }
    if (edtSenderName->text().isEmpty() || edtSenderMail->text().isEmpty()) {
        Prompter::current().information(QString::fromUtf8(NoSender));
        return;
    }
    // Built anew from the fields for each run. prepareAdvert() changes subject and body in
    // m_message only, so a second run starts from the text as typed and does not carry the
    // advertising additions twice.
    m_message = MailMessage();
    m_message.senderName = edtSenderName->text();
    m_message.senderAddress = edtSenderMail->text().trimmed();
    m_message.subject = edtSubject->text();
    m_message.body = memBody->toPlainText();
    m_message.html = cbFormat->currentIndex() == 0;
    m_message.attachments = lines(memAttach);
    // Index 1 is the advertisement entry. This comes before problem(), so that check sees the
    // final subject and body.
    if (cbMailKind->currentIndex() == 1 && !prepareAdvert())
        return;
    QString problem = m_message.problem();
    // Done once per run, ahead of the render() calls for the single addresses. A failure comes
    // back in the same string and ends the attempt before anything is sent.
    if (problem.isEmpty())
        m_message.loadAttachments(&problem);
    if (!problem.isEmpty()) {
        Prompter::current().information(problem);
        return;
    }
    m_smtp->setAccount(account);
    m_smtp->setSender(m_message.senderAddress);

    // Must be set before a slot starts, since nextFor() returns at once without it.
    m_sending = true;
    m_sentCount = 0;
    m_failedCount = 0;
    btnSend->setEnabled(false);
    m_refresh.start();
    lvSlots->clear();
    // All rows are made before the loop below starts a delivery, so each slot has its row when its
    // first event comes. With three addresses rows 0 to 2 are made, the fourth takeNext() returns
    // empty, and slots 3 and 4 stay unused for the whole run.
    for (int slot = 0; slot < SmtpSlots::Slots; ++slot) {
        const QString address = takeNext();
        if (address.isEmpty())
            break; // fewer addresses than slots
        auto* item = new QTreeWidgetItem(
            lvSlots, {address, QStringLiteral("Connecting..."), QStringLiteral("nil"), QStringLiteral("0")});
        Q_UNUSED(item);
    }
    // Reached when the memo held only blank lines; the summary then shows 0 and 0.
    if (lvSlots->topLevelItemCount() == 0) {
        finishRun();
        return;
    }
    for (int slot = 0; slot < lvSlots->topLevelItemCount(); ++slot) {
        const QString address = lvSlots->topLevelItem(slot)->text(ColAddress);
        if (MailMessage::isAddress(address)) {
            m_smtp->sendOn(slot, address, m_message.render(address, Clock::now()));
        } else {
            memFailed->appendPlainText(QStringLiteral("%1[0-메일 주소가 올바르지 않습니다]").arg(address));
            ++m_failedCount;
            // A malformed address never reaches sendOn(), so no released signal will come for this
            // slot and nextFor() has to be called by hand. Going through the event loop lets the
            // remaining slots start first.
            QTimer::singleShot(0, this, [this, slot] { nextFor(slot); });
        }
    }
}

// Applies the advertising rules to the message and the queue before a run. It returns false after
// telling the user why, and the run does not start. The opt-out line is stored only once refusal()
// has accepted it.
bool TFrmEmail::prepareAdvert() {
    using Kind = AdvertRules::Kind;
    const QString shop = MessageConsent::shopName(), optOut = edtOptOut->text().trimmed();
    if (const QString refusal = AdvertRules::refusal(Kind::Advertising, Clock::now(), shop, optOut);
        !refusal.isEmpty()) {
        Prompter::current().information(refusal);
        return false;
    }
    MessageConsent::setOptOutLine(optOut);
    QStringList consenting;
    int refused = 0;
    for (const QString& line : lines(memPending)) {
        const QString address = line.trimmed();
        if (address.isEmpty())
            continue;
        // Of ten lines with one blank and three addresses without consent, six stay in the queue
        // and refused is 3.
        if (MessageConsent::mailConsentOf(address))
            consenting << address;
        else
            ++refused;
    }
    if (consenting.isEmpty()) {
        Prompter::current().information(QString::fromUtf8(NoConsent));
        return false;
    }
    // One summary line only. These addresses do not enter m_failedCount, so the run can still end
    // with the all-sent message.
    if (refused > 0)
        memFailed->appendPlainText(QStringLiteral("광고 수신 미동의 %1건 제외").arg(refused));
    setAddresses(consenting);
    const QString prefix = QString::fromUtf8(AdvertRules::Prefix);
    // A prefix the user typed already is not doubled.
    if (!m_message.subject.startsWith(prefix))
        m_message.subject = prefix + m_message.subject;
    m_message.body = AdvertRules::compose(Kind::Advertising, m_message.body, shop, optOut);
    // Comes after compose(), so line breaks in the text it returns are turned into HTML breaks as
    // well; HTML would show a bare newline as a space.
    if (m_message.html)
        m_message.body.replace(QLatin1Char('\n'), QStringLiteral("<br>\n"));
    return true;
}

// Takes the first address out of the memo and returns it; empty means the queue is used up. A
// blank line followed by a and b returns a and leaves b. The memo is read afresh each time, so
// edits made during a run count. Afterwards only the slot's row holds the address, and
// btnStopClick() recovers it from there.
QString TFrmEmail::takeNext() {
    QStringList pending = lines(memPending);
    QString address;
    while (!pending.isEmpty() && address.isEmpty())
        address = pending.takeFirst().trimmed(); // blank lines are skipped, not a stop
    memPending->setPlainText(pending.join(u'\n'));
    return address;
}

void TFrmEmail::nextFor(int slot) {
    QTreeWidgetItem* item = lvSlots->topLevelItem(slot);
    // A deferred call may still arrive after a stop or after the rows were cleared; it must not
    // take another address.
    if (!item || !m_sending)
        return;
    item->setText(ColNo, QStringLiteral(">"));
    const QString address = takeNext();
    item->setText(ColAddress, address);
    // The empty address column is what refresh() reads as a finished slot.
    if (address.isEmpty()) {
        item->setText(ColNotes, QString());
    } else if (MailMessage::isAddress(address)) {
        item->setText(ColNotes, QStringLiteral("Connecting..."));
        m_smtp->sendOn(slot, address, m_message.render(address, Clock::now()));
    } else {
        memFailed->appendPlainText(QStringLiteral("%1[0-메일 주소가 올바르지 않습니다]").arg(address));
        ++m_failedCount;
        // Deferred rather than called directly, so a long list of malformed addresses neither
        // nests calls nor blocks the window. Until then the row keeps the address, so refresh()
        // does not take the slot for idle.
        QTimer::singleShot(0, this, [this, slot] { nextFor(slot); });
        return;
    }
    // Checked at once, so the last slot to run dry can end the run without waiting for the next
    // tick.
    refresh();
}

void TFrmEmail::refresh() {
    bool idle = true;
    for (int slot = 0; slot < lvSlots->topLevelItemCount(); ++slot) {
        QTreeWidgetItem* item = lvSlots->topLevelItem(slot);
        item->setText(ColTick, QString::number(m_smtp->counter(slot)));
        idle = idle && item->text(ColAddress).isEmpty();
    }
    // Both tests count: a row with a malformed address is still waiting for nextFor() although no
    // slot is busy for it.
    if (m_sending && idle && !m_smtp->anyBusy())
        finishRun();
}

void TFrmEmail::btnStopClick() {
    if (!m_sending)
        return;
    // The addresses under way go back to the top of the pending list, so a second "발송" sends them.
    QStringList back;
    // The rows are the only place that holds the addresses under way, so they are read before
    // being emptied.
    for (int slot = 0; slot < lvSlots->topLevelItemCount(); ++slot) {
        QTreeWidgetItem* item = lvSlots->topLevelItem(slot);
        if (!item->text(ColAddress).isEmpty())
            back << item->text(ColAddress);
        item->setText(ColNotes, QString());
        item->setText(ColAddress, QString());
    }
    m_smtp->stop();
    // With a and b in the slots and c pending, the memo becomes a, b, c. Trimming removes the line
    // end that an empty memo would leave behind.
    if (!back.isEmpty())
        memPending->setPlainText((back + lines(memPending)).join(u'\n').trimmed());
    finishRun(QStringLiteral("발송을 중지하였습니다."));
}

void TFrmEmail::finishRun(const QString& reason) {
    // The run is closed before a message is shown. A prompt may process events while it waits, and
    // a timer tick that still found the run on would call finishRun() again.
    m_sending = false;
    m_refresh.stop();
    btnSend->setEnabled(true);
    // The short all-sent text needs a run that ended by itself, no failure and at least one
    // delivery. Twelve sent and one failed gives the summary with both numbers instead.
    if (reason.isEmpty() && m_failedCount == 0 && m_sentCount > 0) {
        Prompter::current().information(QString::fromUtf8(AllSent));
        return;
    }
    QString text = reason.isEmpty() ? QStringLiteral("메일 발송을 마쳤습니다.") : reason;
    text += QStringLiteral("\r보낸 메일: %1건, 보내지 못한 메일: %2건").arg(m_sentCount).arg(m_failedCount);
    Prompter::current().information(text);
}

void TFrmEmail::btnAttachClick() {
    const QString path = Prompter::current().openFileName(QStringLiteral("파일첨부"), QString(), QString());
    // One path per line, as btnSendClick() splits this memo by lines. An empty path adds nothing.
    if (!path.isEmpty())
        memAttach->appendPlainText(path);
}

// Closing the window, Esc and the close button all end in done(), so the running deliveries are
// stopped and the settings written here, whatever the result. Stopping comes first, while the
// window is still open to show its summary.
void TFrmEmail::done(int result) {
    if (m_sending)
        btnStopClick();
    writeSettings();
    QDialog::done(result);
}

// Writes the same four names under the same key that showEvent() reads back, so the two must
// change together.
void TFrmEmail::writeSettings() {
    IniFile ini(DatabaseSetup::iniPath());
    const QString key = QStringLiteral("0");
    ini.setValue(QStringLiteral("SMTP"), key, edtServer->text().trimmed());
    ini.setValue(QStringLiteral("USERID"), key, edtUser->text());
    ini.setValue(QStringLiteral("HEADER"), key, edtSenderName->text());
    ini.setValue(QStringLiteral("FROM"), key, edtSenderMail->text());
    ini.saveOrTell(); // the password is never written
}
