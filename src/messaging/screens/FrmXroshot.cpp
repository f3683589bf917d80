#include "messaging/screens/FrmXroshot.h"

#include "forms/Cp949Guard.h"
#include "forms/DateEdit.h"
#include "forms/FormHelpers.h"
#include "forms/GridBinding.h"
#include "forms/Modal.h"
#include "messaging/AdvertRules.h"
#include "messaging/GatewayCodes.h"
#include "messaging/MessageConsent.h"
#include "messaging/Palettes.h"
#include "messaging/RecipientModel.h"
#include "messaging/SavedTexts.h"
#include "messaging/SendingRun.h"
#include "messaging/SendingTime.h"
#include "messaging/ServicePages.h"
#include "messaging/screens/ByteLimitedText.h"
#include "messaging/screens/ScheduleBox.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include "store/DatabaseSetup.h"
#include "store/Dm.h"
#include "store/StoreError.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
QPointer<TFrmXroshot>& currentWindow() {
    static QPointer<TFrmXroshot> window;
    return window;
}

// The result reports reach whichever message window is shown when they arrive.
void listenToResults() {
    static const bool connected = [] {
        QObject::connect(GatewayResults::instance(), &GatewayResults::arrived, GatewayResults::instance(),
                         [](int code, int sequence, int charge) {
                             if (TFrmXroshot* window = TFrmXroshot::current())
                                 window->resultArrived(code, sequence, charge);
                         });
        return true;
    }();
    Q_UNUSED(connected);
}

QString thousands(int n) {
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(n);
}

QPushButton* button(const QString& caption, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QLineEdit* digitsOnly(QLineEdit* edit) {
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    return edit;
}

QTableWidget* paletteGrid(const QList<QStringList>& rows, const QString& name, QWidget* parent) {
    auto* grid = new QTableWidget(int(rows.size()), int(rows.value(0).size()), parent);
    nameControl(grid, name);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid->verticalHeader()->setDefaultSectionSize(22);
    return grid;
}
} // namespace

TFrmXroshot::TFrmXroshot(int tag, QWidget* parent) : QDialog(parent), m_tag(tag), m_session(m_library) {
    setObjectName(QStringLiteral("TFrmXroshot"));
    setWindowTitle(QString::fromUtf8(Caption));
    m_library.load(GatewayLibrary::configuredPath()); // a failure is told at the login
    listenToResults();

    auto* top = new QHBoxLayout;
    edtID = new QLineEdit(this);
    edtPasswd = new QLineEdit(this);
    edtPasswd->setEchoMode(QLineEdit::Password);
    auto* idLabel = new QLabel(QStringLiteral("아이디"), this);
    idLabel->setBuddy(edtID);
    nameControl(edtID, QStringLiteral("edtID"));
    Cp949Guard::install(edtID);
    auto* pwLabel = new QLabel(QStringLiteral("비밀번호"), this);
    pwLabel->setBuddy(edtPasswd);
    nameControl(edtPasswd, QStringLiteral("edtPasswd"));
    btnLogin = button(QStringLiteral("크로샷 접속"), QStringLiteral("btnLogin"), this);
    btnClose = button(QStringLiteral("닫기"), QStringLiteral("btnClose"), this);
    btnMember = button(QStringLiteral("개인정보 변경"), QStringLiteral("btnMember"), this);
    btnResult = button(QStringLiteral("전송결과 확인"), QStringLiteral("btnResult"), this);
    btnCharge = button(QStringLiteral("이용요금 조회"), QStringLiteral("btnCharge"), this);
    btnRegister = button(QStringLiteral("신규가입"), QStringLiteral("btnRegister"), this);
    for (QWidget* w :
         {static_cast<QWidget*>(idLabel), static_cast<QWidget*>(edtID), static_cast<QWidget*>(pwLabel),
          static_cast<QWidget*>(edtPasswd), static_cast<QWidget*>(btnLogin)})
        top->addWidget(w);
    top->addStretch();
    for (QPushButton* b : {btnMember, btnResult, btnCharge, btnRegister, btnClose})
        top->addWidget(b);

    PageControl = new QTabWidget(this);
    nameControl(PageControl, QStringLiteral("PageControl"));
    PageControl->addTab(buildListPage(), QStringLiteral("전송 명단  "));
    PageControl->addTab(buildSmsPage(), QStringLiteral("문자  메세지   "));
    PageControl->addTab(buildVoicePage(), QStringLiteral("음성 메세지  "));
    memLog = new QPlainTextEdit(this);
    memLog->setReadOnly(true);
    nameControl(memLog, QStringLiteral("memLog"));
    memLog->setAccessibleName(QStringLiteral("전송 기록"));
    PageControl->addTab(memLog, QStringLiteral("메세지 로그(Log)  "));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(PageControl);
    resize(900, 640);

    FormKeys::install(this);
    FormKeys::keep(edtPasswd, FormKeys::Enter);
    edtPasswd->installEventFilter(this);
    connect(btnLogin, &QPushButton::clicked, this, &TFrmXroshot::btnLoginClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::close);
    connect(btnMember, &QPushButton::clicked, this,
            [this] { servicePageClick(int(ServicePages::Page::Member)); });
    connect(btnResult, &QPushButton::clicked, this,
            [this] { servicePageClick(int(ServicePages::Page::Result)); });
    connect(btnCharge, &QPushButton::clicked, this,
            [this] { servicePageClick(int(ServicePages::Page::Charge)); });
    connect(btnRegister, &QPushButton::clicked, this,
            [this] { servicePageClick(int(ServicePages::Page::Register)); });
}

TFrmXroshot::~TFrmXroshot() {
    m_run.reset();
    m_session.logout(); // a window freed without closing still ends its login
}

QWidget* TFrmXroshot::buildListPage() {
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    AdvGrid = new QTableView(page);
    nameControl(AdvGrid, QStringLiteral("AdvGrid"));
    AdvGrid->setAccessibleName(QStringLiteral("받는 사람 목록"));
    m_model = new RecipientModel(this);
    AdvGrid->setModel(m_model);
    AdvGrid->verticalHeader()->hide();
    AdvGrid->verticalHeader()->setDefaultSectionSize(22);
    AdvGrid->horizontalHeader()->setStretchLastSection(true);
    AdvGrid->setColumnWidth(RecipientModel::ColName, 140);
    AdvGrid->setColumnWidth(RecipientModel::ColMobile, 140);
    v->addWidget(AdvGrid);
    auto* row = new QHBoxLayout;
    edtCount = new QLineEdit(page);
    edtCount->setReadOnly(true);
    edtCount->setAlignment(Qt::AlignRight);
    edtCount->setMaximumWidth(100);
    auto* countLabel = new QLabel(QStringLiteral("발송인원"), page);
    countLabel->setBuddy(edtCount);
    nameControl(edtCount, QStringLiteral("edtCount"));
    btnSelectAll = button(QStringLiteral("전체 선택"), QStringLiteral("btnSelectAll"), page);
    btnSelectNone = button(QStringLiteral("선택 해제"), QStringLiteral("btnSelectNone"), page);
    btnReadList = button(QStringLiteral("발송 명단 읽기"), QStringLiteral("btnReadList"), page);
    pbList = new QProgressBar(page);
    nameControl(pbList, QStringLiteral("pbList"));
    pbList->hide();
    row->addWidget(countLabel);
    row->addWidget(edtCount);
    row->addWidget(pbList, 1);
    row->addStretch();
    row->addWidget(btnSelectAll);
    row->addWidget(btnSelectNone);
    row->addWidget(btnReadList);
    v->addLayout(row);
    connect(btnSelectAll, &QPushButton::clicked, this, &TFrmXroshot::btnSelectAllClick);
    connect(btnSelectNone, &QPushButton::clicked, this, &TFrmXroshot::btnSelectNoneClick);
    connect(btnReadList, &QPushButton::clicked, this, &TFrmXroshot::btnReadListClick);
    return page;
}

QWidget* TFrmXroshot::buildSmsPage() {
    auto* page = new QWidget(this);
    auto* h = new QHBoxLayout(page);
    auto* left = new QGridLayout;
    edtSmsSubject = addField(left, 0, 0, QStringLiteral("문자제목"), new QLineEdit(page),
                             QStringLiteral("edtSmsSubject"));
    Cp949Guard::install(edtSmsSubject); // the gateway takes CP949
    lblSmsBytes = new QLabel(page);
    lblSmsBytes->setObjectName(QStringLiteral("lblSmsBytes"));
    memSms = new ByteLimitedText(80, QStringLiteral("/80 Byte"), lblSmsBytes, page);
    memSms->setMaximumHeight(110);
    auto* textLabel = new QLabel(QStringLiteral("내용을 입력하세요"), page);
    textLabel->setBuddy(memSms);
    nameControl(memSms, QStringLiteral("memSms"));
    left->addWidget(textLabel, 1, 0);
    left->addWidget(memSms, 1, 1);
    left->addWidget(lblSmsBytes, 2, 1, Qt::AlignRight);
    edtSmsReply = digitsOnly(
        addField(left, 3, 0, QStringLiteral("회신번호"), new QLineEdit(page), QStringLiteral("edtSmsReply")));
    cbSmsKind =
        addField(left, 4, 0, QStringLiteral("구분"), new QComboBox(page), QStringLiteral("cbSmsKind"));
    cbSmsKind->addItems({QStringLiteral("정보"), QStringLiteral("광고")});
    edtOptOut = addField(left, 5, 0, QStringLiteral("무료수신거부"), new QLineEdit(page),
                         QStringLiteral("edtOptOut"));
    Cp949Guard::install(edtOptOut); // the line goes out through the gateway too
    edtOptOut->setText(MessageConsent::optOutLine());
    edtOptOut->setPlaceholderText(QStringLiteral("무료수신거부 080-000-0000"));
    smsSchedule = new ScheduleBox(QStringLiteral("sms"), page);
    smsSchedule->dtpDate->setAccessibleName(QStringLiteral("문자 예약 날짜"));
    left->addWidget(smsSchedule, 6, 0, 1, 2);
    btnSmsSend = button(QStringLiteral("문자 발송"), QStringLiteral("btnSmsSend"), page);
    btnSmsSend->setEnabled(false);
    pbSms = new QProgressBar(page);
    nameControl(pbSms, QStringLiteral("pbSms"));
    pbSms->setAccessibleName(QStringLiteral("문자 발송 진행"));
    left->addWidget(btnSmsSend, 7, 1);
    left->addWidget(pbSms, 8, 0, 1, 2);
    left->setRowStretch(9, 1);
    h->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    grdEmoticon = paletteGrid(Palettes::emoticons(), QStringLiteral("grdEmoticon"), page);
    grdSymbol = paletteGrid(Palettes::symbols(), QStringLiteral("grdSymbol"), page);
    // Each list is heard by what it holds, not by the tab they share.
    grdEmoticon->setAccessibleName(QStringLiteral("이모티콘 목록"));
    grdSymbol->setAccessibleName(QStringLiteral("특수문자 목록"));
    right->addWidget(grdEmoticon);
    right->addWidget(grdSymbol);
    auto* themes = new QHBoxLayout;
    comEmoticon = new QComboBox(page);
    comEmoticon->addItems(SavedTexts::themes());
    comEmoticon->setPlaceholderText(QStringLiteral("테마 선택"));
    comEmoticon->setCurrentIndex(-1);
    auto* themeLabel = new QLabel(QStringLiteral("테마별 이모티콘"), page);
    themeLabel->setBuddy(comEmoticon);
    nameControl(comEmoticon, QStringLiteral("comEmoticon"));
    btnSaveText = button(QStringLiteral("발송 내용 저장"), QStringLiteral("btnSaveText"), page);
    btnSaveText->setToolTip(QStringLiteral("현재 입력된 문자 내용 저장"));
    btnDeleteText = button(QStringLiteral("삭제"), QStringLiteral("btnDeleteText"), page);
    btnDeleteText->setToolTip(QStringLiteral("선택된 이모티콘 삭제"));
    themes->addWidget(themeLabel);
    themes->addWidget(comEmoticon, 1);
    themes->addWidget(btnSaveText);
    themes->addWidget(btnDeleteText);
    right->addLayout(themes);
    DBAdvGrid1 = new QTableView(page);
    nameControl(DBAdvGrid1, QStringLiteral("DBAdvGrid1"));
    DBAdvGrid1->setAccessibleName(QStringLiteral("저장된 문자 목록"));
    DBAdvGrid1->verticalHeader()->hide();
    DBAdvGrid1->horizontalHeader()->setStretchLastSection(true);
    DBAdvGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBAdvGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    right->addWidget(DBAdvGrid1, 1);
    h->addLayout(right, 1);

    connect(grdEmoticon, &QTableWidget::cellClicked, this,
            [this](int r, int c) { paletteClick(grdEmoticon, r, c); });
    connect(grdSymbol, &QTableWidget::cellClicked, this,
            [this](int r, int c) { paletteClick(grdSymbol, r, c); });
    connect(comEmoticon, &QComboBox::activated, this, &TFrmXroshot::comEmoticonChange);
    connect(btnSaveText, &QPushButton::clicked, this, &TFrmXroshot::btnSaveTextClick);
    connect(btnDeleteText, &QPushButton::clicked, this, &TFrmXroshot::btnDeleteTextClick);
    connect(DBAdvGrid1, &QTableView::clicked, this,
            [this](const QModelIndex& i) { savedTextClick(i.row()); });
    connect(btnSmsSend, &QPushButton::clicked, this, &TFrmXroshot::btnSmsSendClick);
    return page;
}

QWidget* TFrmXroshot::buildVoicePage() {
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    edtVoiceSubject = addField(grid, 0, 0, QStringLiteral("메세지 제목"), new QLineEdit(page),
                               QStringLiteral("edtVoiceSubject"));
    Cp949Guard::install(edtVoiceSubject);
    lblVoiceBytes = new QLabel(page);
    lblVoiceBytes->setObjectName(QStringLiteral("lblVoiceBytes"));
    memVoice = new ByteLimitedText(1000, QStringLiteral("/1,000 Byte"), lblVoiceBytes, page);
    auto* textLabel = new QLabel(QStringLiteral("전송할 내용을 입력하세요"), page);
    textLabel->setBuddy(memVoice);
    nameControl(memVoice, QStringLiteral("memVoice"));
    grid->addWidget(textLabel, 1, 0);
    grid->addWidget(memVoice, 1, 1);
    grid->addWidget(lblVoiceBytes, 2, 1, Qt::AlignRight);
    auto* help = new QLabel(QStringLiteral("☜ 입력한 텍스트는 음성으로 변환되어 상대방에게 전달됩니다.\n"
                                           "     최대 1,000 byte(한글 500자)의 내용을 입력할 수 있으며,\n"
                                           "     답변받기를 이용하여 설문조사를 할 수 있습니다."),
                            page);
    grid->addWidget(help, 1, 2);
    edtVoiceReply = digitsOnly(addField(grid, 3, 0, QStringLiteral("회신번호"), new QLineEdit(page),
                                        QStringLiteral("edtVoiceReply")));
    voiceSchedule = new ScheduleBox(QStringLiteral("voice"), page);
    voiceSchedule->dtpDate->setAccessibleName(QStringLiteral("음성 예약 날짜"));
    grid->addWidget(voiceSchedule, 4, 0, 1, 2);

    auto* base = new QGroupBox(QStringLiteral("기본 발송 정보"), page);
    base->setObjectName(QStringLiteral("rgBase"));
    auto* baseRow = new QHBoxLayout(base);
    rbPhone = new QRadioButton(QStringLiteral("전화번호"), base);
    rbPhone->setObjectName(QStringLiteral("rbPhone"));
    rbMobile = new QRadioButton(QStringLiteral("이동전화"), base);
    rbMobile->setObjectName(QStringLiteral("rbMobile"));
    rbPhone->setChecked(true);
    baseRow->addWidget(rbPhone);
    baseRow->addWidget(rbMobile);
    grid->addWidget(base, 5, 0, 1, 2);
    grid->addWidget(
        new QLabel(QStringLiteral("전송명단 정보에서 기본발송 정보에 선택된 정보를 우선 적용하고,\n"
                                  "기본발송 정보에 데이터가 없으면 다른 정보로 발송합니다."),
                   page),
        5, 2);

    auto* answerRow = new QHBoxLayout;
    chkAnswer = new QCheckBox(QStringLiteral("답변받기"), page);
    chkAnswer->setObjectName(QStringLiteral("chkAnswer"));
    cbAnswerCount = new QComboBox(page);
    cbAnswerCount->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                             QStringLiteral("4"), QStringLiteral("5")});
    cbAnswerCount->setEnabled(false);
    auto* countLabel = new QLabel(QStringLiteral("응답갯수"), page);
    countLabel->setBuddy(cbAnswerCount);
    nameControl(cbAnswerCount, QStringLiteral("cbAnswerCount"));
    answerRow->addWidget(chkAnswer);
    answerRow->addWidget(countLabel);
    answerRow->addWidget(cbAnswerCount);
    answerRow->addStretch();
    grid->addLayout(answerRow, 6, 0, 1, 2);
    grid->addWidget(
        new QLabel(QStringLiteral("받는 분은 메세지에서 알려 준 번호를 눌러 답합니다.\n"
                                  "답변 결과는 \"전송결과 확인\"에서 볼 수 있습니다.\n"
                                  "응답갯수는 답할 번호의 수입니다 (예/아니오는 2, 세 가지 색은 3)."),
                   page),
        6, 2);
    btnVoiceSend = button(QStringLiteral("음성 발송"), QStringLiteral("btnVoiceSend"), page);
    btnVoiceSend->setEnabled(false);
    pbVoice = new QProgressBar(page);
    nameControl(pbVoice, QStringLiteral("pbVoice"));
    pbVoice->setAccessibleName(QStringLiteral("음성 발송 진행"));
    grid->addWidget(btnVoiceSend, 7, 1);
    grid->addWidget(pbVoice, 8, 0, 1, 3);
    grid->setRowStretch(9, 1);
    connect(chkAnswer, &QCheckBox::toggled, cbAnswerCount, &QWidget::setEnabled);
    connect(btnVoiceSend, &QPushButton::clicked, this, &TFrmXroshot::btnVoiceSendClick);
    return page;
}

int TFrmXroshot::open(QWidget* owner, int tag) {
    TFrmXroshot window(tag, owner);
    currentWindow() = &window;
    struct Clear {
        ~Clear() { currentWindow() = nullptr; }
    } clear;
    return showModal(window);
}

int TFrmXroshot::openWithList(QWidget* owner, QList<Recipient> list, const QString& text,
                              std::function<void(const QList<int>& rows)> sent) {
    // Tag 3: the list is given, "명단 읽기" has nothing to read.
    TFrmXroshot window(3, owner);
    window.m_model->setRecipients(std::move(list));
    window.edtCount->setText(thousands(int(window.m_model->recipients().size())));
    window.memSms->setPlainText(text);
    window.m_onSent = std::move(sent);
    currentWindow() = &window;
    struct Clear {
        ~Clear() { currentWindow() = nullptr; }
    } clear;
    return showModal(window);
}

TFrmXroshot* TFrmXroshot::current() {
    return currentWindow();
}

bool TFrmXroshot::sending() const {
    return m_run && m_run->running();
}

void TFrmXroshot::setPauses(int acceptedMs, int retryMs) {
    m_acceptedPause = acceptedMs;
    m_retryPause = retryMs;
}

void TFrmXroshot::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_activated)
        return;
    m_activated = true;
    IniFile ini(DatabaseSetup::iniPath());
    if (ini.exists()) {
        edtID->setText(ini.value(QStringLiteral("id"), QStringLiteral("0")));
        edtSmsReply->setText(ini.value(QStringLiteral("stel"), QStringLiteral("0")));
        edtVoiceReply->setText(ini.value(QStringLiteral("ttel"), QStringLiteral("0")));
    }
    fillPalettes();
    rbPhone->setChecked(true);
    edtID->setFocus();
}

bool TFrmXroshot::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edtPasswd && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !m_session.bound()) {
            btnLoginClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmXroshot::log(const QString& line) {
    memLog->appendPlainText(line);
}

void TFrmXroshot::btnLoginClick() {
    if (m_session.bound())
        return;
    memLog->clear();
    btnSmsSend->setEnabled(false);
    btnVoiceSend->setEnabled(false);
    const XroshotSession::Outcome out = m_session.login(edtID->text().trimmed(), edtPasswd->text());
    for (const QString& line : out.log)
        log(line);
    if (out.state != XroshotSession::State::NotBound) {
        btnLogin->setText(QStringLiteral("접속 완료"));
        btnLogin->setEnabled(false);
    }
    if (out.state == XroshotSession::State::Ready) {
        btnSmsSend->setEnabled(true);
        btnVoiceSend->setEnabled(true);
    }
    if (!out.message.isEmpty())
        Prompter::current().information(out.message);
}

void TFrmXroshot::btnReadListClick() {
    TDm* dm = TDm::instance();
    if (!dm || (m_tag != 1 && m_tag != 2))
        return;
    TQuery& source = m_tag == 1 ? *dm->QrAnalyze : *dm->QrYeyak;
    try {
        pbList->setRange(0, std::max(1, source.RecordCount()));
        pbList->setValue(0);
        pbList->show();
        QList<Recipient> list = Recipient::readAll(source, Recipient::Source(m_tag), [this](int row) {
            if (row % 256 == 0)
                pbList->setValue(row);
        });
        pbList->hide();
        m_model->setRecipients(std::move(list));
        edtCount->setText(thousands(int(m_model->recipients().size())));
    } catch (const StoreError& e) {
        pbList->hide();
        Prompter::current().error(e.message());
    }
}

void TFrmXroshot::btnSelectAllClick() {
    m_model->setAllTicked(true);
}

void TFrmXroshot::btnSelectNoneClick() {
    m_model->setAllTicked(false);
}

void TFrmXroshot::btnSmsSendClick() {
    send(BatchPlan::Kind::Sms);
}

void TFrmXroshot::btnVoiceSendClick() {
    send(BatchPlan::Kind::Voice);
}

void TFrmXroshot::send(BatchPlan::Kind kind) {
    if (sending())
        return;
    const bool sms = kind == BatchPlan::Kind::Sms;
    memLog->clear();
    const QDateTime now = Clock::now();
    const QString time = (sms ? smsSchedule : voiceSchedule)->sendingTime(now);
    if (!SendingTime::usable(time, now)) {
        Prompter::current().information(QString::fromUtf8(BadTime));
        return;
    }
    GatewayLibrary::Submission submission = m_session.submission();
    submission.kind = int(kind);
    submission.sendingTime = time;
    submission.subject = CodePage::cut((sms ? edtSmsSubject : edtVoiceSubject)->text(), 50);
    submission.replyNumber = (sms ? edtSmsReply : edtVoiceReply)->text();
    QString text = (sms ? memSms : memVoice)->toPlainText();
    if (sms && cbSmsKind->currentIndex() == 1 && !text.isEmpty()) {
        const QDateTime sendAt =
            smsSchedule->scheduled() ? QDateTime::fromString(time, QStringLiteral("yyyyMMddHHmmss")) : now;
        if (!prepareAdvert(sendAt, &text))
            return;
    }
    (sms ? submission.smsText : submission.voiceText) = text;
    submission.answerCount = !sms && chkAnswer->isChecked() ? cbAnswerCount->currentText().toInt() : 0;
    if (submission.subject.isEmpty() || submission.replyNumber.isEmpty() || text.isEmpty()) {
        Prompter::current().information(QString::fromUtf8(MissingInput));
        return;
    }
    const BatchPlan plan =
        BatchPlan::build(m_model->recipients(), kind,
                         rbMobile->isChecked() ? BatchPlan::Prefer::Mobile : BatchPlan::Prefer::Phone);
    if (plan.overflow())
        Prompter::current().information(QString::fromUtf8(TooMany));
    edtCount->setText(thousands(plan.total()));
    if (plan.total() == 0) {
        Prompter::current().information(QString::fromUtf8(NoRecipients));
        return;
    }
    QProgressBar* bar = sms ? pbSms : pbVoice;
    bar->setRange(0, int(plan.batches().size()));
    bar->setValue(0);

    m_run =
        std::make_unique<SendingRun>(plan.batches(), [this, submission](int number, const SendList& batch) {
            GatewayLibrary::Submission s = submission;
            s.batchNumber = number;
            s.recipientCount = batch.count;
            s.batchText = batch.text;
            return m_library.submit(s);
        });
    m_run->setPauses(m_acceptedPause, m_retryPause);
    connect(m_run.get(), &SendingRun::progress, bar, &QProgressBar::setValue);
    connect(m_run.get(), &SendingRun::logLine, this, &TFrmXroshot::log);
    connect(m_run.get(), &SendingRun::finished, this, [this, kind] { sendingFinished(kind); });
    m_sendEnabled = {btnSmsSend->isEnabled(), btnVoiceSend->isEnabled()};
    btnSmsSend->setEnabled(false);
    btnVoiceSend->setEnabled(false);
    btnReadList->setEnabled(false);
    m_run->start();
}

bool TFrmXroshot::prepareAdvert(const QDateTime& sendAt, QString* text) {
    using Kind = AdvertRules::Kind;
    const QString shop = MessageConsent::shopName(), optOut = edtOptOut->text().trimmed();
    if (const QString refusal = AdvertRules::refusal(Kind::Advertising, sendAt, shop, optOut);
        !refusal.isEmpty()) {
        Prompter::current().information(refusal);
        return false;
    }
    const QString composed = AdvertRules::compose(Kind::Advertising, *text, shop, optOut);
    if (CodePage::byteLength(composed) > 80) {
        Prompter::current().information(QString::fromUtf8(AdvertTooLong));
        return false;
    }
    MessageConsent::setOptOutLine(optOut);
    // Those who did not consent are unticked, as the list then shows, and so not sent to.
    QList<int> refused;
    const QList<Recipient>& rows = m_model->recipients();
    for (int i = 0; i < rows.size(); ++i)
        if (rows.at(i).ticked && (rows.at(i).gono.isEmpty() ||
                                  !AdvertRules::mayReceive(Kind::Advertising, AdvertRules::Channel::Sms,
                                                           MessageConsent::of(rows.at(i).gono))))
            refused << i;
    m_model->setTicked(refused, false);
    if (!refused.isEmpty())
        log(QStringLiteral("광고 수신 미동의 : %1명 제외").arg(refused.size()));
    if (m_model->tickedCount() == 0) {
        Prompter::current().information(QString::fromUtf8(NoConsent));
        return false;
    }
    *text = composed;
    return true;
}

void TFrmXroshot::sendingFinished(BatchPlan::Kind kind) {
    const SendingRun& run = *m_run;
    const auto recipientsOf = [&](const QList<int>& numbers, const QString& what) {
        int count = 0;
        for (int number : numbers) {
            const SendList& batch = run.batches().at(number - 1);
            count += batch.count;
            log(QStringLiteral("%1 : 발송 [%2] %3명").arg(what).arg(number).arg(batch.count));
        }
        return count;
    };
    // Taken and unconfirmed batches are unticked so that sending the rest again cannot send them twice.
    for (const QList<int>* done : {&run.accepted(), &run.unconfirmed()})
        for (int number : *done)
            m_model->setTicked(run.batches().at(number - 1).rows, false);
    if (m_onSent)
        for (int number : run.accepted())
            m_onSent(run.batches().at(number - 1).rows);
    const int refused = recipientsOf(run.refused(), QStringLiteral("접수 안 됨"));
    const int notSent = recipientsOf(run.notSent(), QStringLiteral("보내지 않음"));
    const int unconfirmed = recipientsOf(run.unconfirmed(), QStringLiteral("확인 안 됨"));

    const bool sms = kind == BatchPlan::Kind::Sms;
    const bool rest = refused + notSent > 0;
    (sms ? btnSmsSend : btnVoiceSend)->setEnabled(rest); // the remainder may be sent again
    (sms ? btnVoiceSend : btnSmsSend)->setEnabled(sms ? m_sendEnabled.second : m_sendEnabled.first);
    btnReadList->setEnabled(true);
    PageControl->setCurrentIndex(3);
    if (m_closeAfterRun) {
        done(QDialog::Rejected);
        return;
    }
    QString message = QString::fromUtf8(Done);
    if (rest)
        message +=
            QStringLiteral(
                "\r\r접수되지 않은 인원: %1명\r전송 명단에 선택된 채로 남아 있으니 다시 발송할 수 있습니다.")
                .arg(thousands(refused + notSent));
    if (unconfirmed > 0)
        message +=
            QStringLiteral(
                "\r\r접수 여부를 확인하지 못한 인원: %1명\r중복 발송을 막기 위해 다시 보내지 않았습니다.\r"
                "\"전송결과 확인\"에서 확인하세요.")
                .arg(thousands(unconfirmed));
    Prompter::current().information(message);
}

void TFrmXroshot::resultArrived(int resultCode, int sequence, int charge) {
    log(QStringLiteral("전송결과 : ") + GatewayCodes::resultText(resultCode));
    if (resultCode == 0) {
        log(QStringLiteral("  발송회차    = ") + QString::number(sequence));
        log(QStringLiteral("  요금        = ") + QString::number(charge));
    }
}

void TFrmXroshot::fillPalettes() {
    const auto fill = [](QTableWidget* grid, const QList<QStringList>& rows) {
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c)
                grid->setItem(r, c, new QTableWidgetItem(rows[r][c]));
    };
    fill(grdEmoticon, Palettes::emoticons());
    fill(grdSymbol, Palettes::symbols());
}

void TFrmXroshot::paletteClick(QTableWidget* grid, int row, int column) {
    if (const QTableWidgetItem* item = grid->item(row, column))
        memSms->appendIfFits(item->text()); // a cell that does not fit does nothing
}

void TFrmXroshot::comEmoticonChange() {
    TDm* dm = TDm::instance();
    if (!dm || comEmoticon->currentIndex() < 0)
        return;
    try {
        SavedTexts::list(*dm->QrSms, comEmoticon->currentIndex());
        if (!DBAdvGrid1->model())
            GridBinding::bind(DBAdvGrid1, dm->QrSms);
    } catch (const StoreError& e) {
        Prompter::current().error(e.message());
    }
}

void TFrmXroshot::savedTextClick(int row) {
    TDm* dm = TDm::instance();
    if (!dm || !dm->QrSms->Active() || row < 0)
        return;
    dm->QrSms->SetRecNo(row + 1);
    memSms->setPlainText(dm->QrSms->FieldByName(QStringLiteral("aText")).AsString());
    memSms->moveCursor(QTextCursor::End);
}

void TFrmXroshot::btnSaveTextClick() {
    if (memSms->toPlainText().isEmpty()) {
        Prompter::current().information(QString::fromUtf8(NoText));
        return;
    }
    const int theme = comEmoticon->currentIndex();
    try {
        if (theme >= 1 && theme <= 7)
            SavedTexts::save(theme, memSms->toPlainText());
        else
            Prompter::current().information(QString::fromUtf8(NoTheme));
        comEmoticonChange();
    } catch (const StoreError& e) {
        Prompter::current().error(e.message());
    }
}

void TFrmXroshot::btnDeleteTextClick() {
    TDm* dm = TDm::instance();
    if (!dm || !dm->QrSms->Active() || dm->QrSms->IsEmpty())
        return;
    try {
        SavedTexts::remove(dm->QrSms->FieldByName(QStringLiteral("Num")).AsString().toLongLong());
        comEmoticonChange();
    } catch (const StoreError& e) {
        Prompter::current().error(e.message());
    }
}

void TFrmXroshot::servicePageClick(int page) {
    const auto p = ServicePages::Page(page);
    if (ServicePages::needsId(p) && edtID->text().trimmed().isEmpty()) {
        Prompter::current().information(QString::fromUtf8(ServicePages::IdMissing));
        return;
    }
    if (!ServicePages::open(p, edtID->text().trimmed(), GatewayLibrary::configuredDomain()))
        Prompter::current().warning(QStringLiteral("크로샷 페이지를 열 수 없습니다."));
}

bool TFrmXroshot::mayClose() {
    if (sending()) {
        m_closeAfterRun = true;
        m_run->stop();
        log(QStringLiteral("전송을 멈춥니다. 보내고 있는 묶음까지 보낸 뒤 창을 닫습니다."));
        return false;
    }
    if (!m_closed) {
        m_closed = true;
        m_session.logout();
        writeSettings();
    }
    return true;
}

void TFrmXroshot::done(int result) {
    if (mayClose())
        QDialog::done(result);
}

void TFrmXroshot::writeSettings() {
    IniFile ini(DatabaseSetup::iniPath());
    ini.setValue(QStringLiteral("id"), QStringLiteral("0"), edtID->text().trimmed());
    ini.setValue(QStringLiteral("stel"), QStringLiteral("0"), edtSmsReply->text());
    ini.setValue(QStringLiteral("ttel"), QStringLiteral("0"), edtVoiceReply->text());
    ini.saveOrTell(); // the password is never written
}
