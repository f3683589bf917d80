#pragma once
#include "messaging/BatchPlan.h"
#include "messaging/GatewayLibrary.h"
#include "messaging/XroshotSession.h"

#include <QDialog>
#include <QPointer>
#include <functional>
#include <memory>

class ByteLimitedText;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QTableWidget;
class RecipientModel;
class ScheduleBox;
class SendingRun;

// "크로샷 메세지  전송 프로그램 ": SMS and voice messages to a list of recipients through the messaging
// service's library. Tag 1 reads the recipients from the analysis browser's customer rows (QrAnalyze), tag 2
// from the reservation list (QrYeyak). Pages: the recipient list, the SMS page (with the saved texts and the
// two palettes), the voice page and the log. A sending runs batch after batch on a timer; the service's
// result reports come through the library's callback into the log of the current message window.
class TFrmXroshot : public QDialog {
    Q_OBJECT
public:
    explicit TFrmXroshot(int tag, QWidget* parent = nullptr);
    ~TFrmXroshot() override;

    // Opens the window modally over tag 1 (QrAnalyze) or 2 (QrYeyak) as the current message window.
    static int open(QWidget* owner, int tag);
    // The openers the analysis browser ("메세지", tag 1) and the reservation screen (tag 2) call.
    static void openForCustomers(QWidget* owner) { open(owner, 1); }
    static void openForReservations(QWidget* owner) { open(owner, 2); }
    // The window over a list another screen made (the due list's owners), the SMS text begun; `sent`
    // hears the rows of the list in every batch the service took.
    static int openWithList(QWidget* owner, QList<Recipient> list, const QString& text,
                            std::function<void(const QList<int>& rows)> sent);
    // The window being shown, which the gateway's result reports write into; nullptr when none is.
    static TFrmXroshot* current();

    void btnLoginClick();
    void btnReadListClick();
    void btnSelectAllClick();
    void btnSelectNoneClick();
    void btnSmsSendClick();
    void btnVoiceSendClick();
    void comEmoticonChange();
    void btnSaveTextClick();
    void btnDeleteTextClick();
    void servicePageClick(int page);
    // A result report of the service ("전송결과 : ...").
    void resultArrived(int resultCode, int sequence, int charge);

    int tag() const { return m_tag; }
    bool sending() const;
    RecipientModel* recipients() const { return m_model; }
    // Sending pauses (2,000 ms after a batch, 1,000 ms before the first retry); tests shorten them.
    void setPauses(int acceptedMs, int retryMs);

    QLineEdit* edtID;
    QLineEdit* edtPasswd;
    QPushButton* btnLogin;
    QPushButton* btnClose;
    QPushButton* btnMember;
    QPushButton* btnResult;
    QPushButton* btnCharge;
    QPushButton* btnRegister;
    QTabWidget* PageControl;

    QTableView* AdvGrid;
    QLineEdit* edtCount;
    QPushButton* btnSelectAll;
    QPushButton* btnSelectNone;
    QPushButton* btnReadList;
    QProgressBar* pbList;

    QLineEdit* edtSmsSubject;
    ByteLimitedText* memSms;
    QLabel* lblSmsBytes;
    QLineEdit* edtSmsReply;
    QComboBox* cbSmsKind; // "정보" / "광고"
    QLineEdit* edtOptOut;
    ScheduleBox* smsSchedule;
    QPushButton* btnSmsSend;
    QProgressBar* pbSms;
    QTableWidget* grdEmoticon;
    QTableWidget* grdSymbol;
    QComboBox* comEmoticon;
    QTableView* DBAdvGrid1;
    QPushButton* btnSaveText;
    QPushButton* btnDeleteText;

    QLineEdit* edtVoiceSubject;
    ByteLimitedText* memVoice;
    QLabel* lblVoiceBytes;
    QLineEdit* edtVoiceReply;
    ScheduleBox* voiceSchedule;
    QRadioButton* rbPhone;
    QRadioButton* rbMobile;
    QCheckBox* chkAnswer;
    QComboBox* cbAnswerCount;
    QPushButton* btnVoiceSend;
    QProgressBar* pbVoice;

    QPlainTextEdit* memLog;

    static constexpr const char* Caption = "크로샷 메세지  전송 프로그램 ";
    static constexpr const char* BadTime = "발송시간을 다시 선택하세요";
    static constexpr const char* MissingInput = "문자제목 ,문자내용,발신번호를 입력하세요 ";
    static constexpr const char* NoRecipients = "발송할 인원이 없습니다";
    static constexpr const char* TooMany =
        "전송할 명단수가 허용범위를 초과하였습니다.\r\r분할하여 발송하시기 바랍니다.";
    static constexpr const char* Done = "전송요청이 완료되었습니다......";
    static constexpr const char* NoText = "현재 입력된 내용이 없습니다.";
    static constexpr const char* NoTheme = "저장할 테마를 선택하세요.";
    static constexpr const char* AdvertTooLong =
        "(광고) 표시, 상호와 수신거부 안내를 넣으면 80 Byte를 넘습니다. 내용을 줄이세요.";
    static constexpr const char* NoConsent = "광고 수신에 동의한 고객이 없습니다.";

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildListPage();
    QWidget* buildSmsPage();
    QWidget* buildVoicePage();
    void fillPalettes();
    void paletteClick(QTableWidget* grid, int row, int column);
    void savedTextClick(int row);
    void send(BatchPlan::Kind kind);
    // An advertisement as the law asks: refused at night or without the shop's name and opt-out line,
    // marked and signed, and only to the ticked customers who consented. False when it is not sent.
    bool prepareAdvert(const QDateTime& sendAt, QString* text);
    void sendingFinished(BatchPlan::Kind kind);
    void log(const QString& line);
    void writeSettings();
    // Whether the window may close now; a sending under way is stopped after its batch and closes then.
    bool mayClose();

    int m_tag;
    std::function<void(const QList<int>& rows)> m_onSent;
    GatewayLibrary m_library;
    XroshotSession m_session;
    RecipientModel* m_model;
    std::unique_ptr<SendingRun> m_run;
    int m_acceptedPause = 2000;
    int m_retryPause = 1000;
    bool m_activated = false;
    bool m_closeAfterRun = false;
    bool m_closed = false;
    std::pair<bool, bool> m_sendEnabled; // SMS and voice buttons before the sending
};
