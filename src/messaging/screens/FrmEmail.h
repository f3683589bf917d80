#pragma once
#include "messaging/MailMessage.h"

#include <QDialog>
#include <QTimer>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class SmtpSlots;

// "이메일 발송": one message, written on the spot, to every address of the pending list, through the shop's
// SMTP server with up to five deliveries at once. The slot list shows what each delivery is doing; sent and
// failed addresses go to their own lists; the protocol lines go to the log (the last 202 kept).
class TFrmEmail : public QDialog {
    Q_OBJECT
public:
    explicit TFrmEmail(QWidget* parent = nullptr);
    ~TFrmEmail() override;

    // The analysis browser's "메일": the window over the collected addresses, modally.
    static int open(QWidget* owner, const QStringList& addresses);
    // The window over a list another screen made (the due list's owners), the message begun with the
    // subject and text; `sent` hears every address delivered.
    static int openWithList(QWidget* owner, const QStringList& addresses, const QString& subject,
                            const QString& text, std::function<void(const QString& address)> sent);
    // Puts the addresses into the pending list, the count into "전체발송예정:" and enables "발송" when any.
    void setAddresses(const QStringList& addresses);

    void btnSendClick();
    void btnStopClick();
    void btnAttachClick();
    bool sending() const { return m_sending; }

    QLineEdit* edtSenderName;
    QLineEdit* edtSenderMail;
    QLineEdit* edtSubject;
    QComboBox* cbFormat;
    QComboBox* cbMailKind; // "정보" / "광고"
    QLineEdit* edtOptOut;  // the shop's opt-out line, as on the SMS page
    QPlainTextEdit* memBody;
    QPlainTextEdit* memAttach;
    QPushButton* btnAttach;
    QTabWidget* PageControl;
    QPlainTextEdit* memPending;
    QLabel* lblTotal;
    QPlainTextEdit* memSent;
    QPlainTextEdit* memFailed;
    QLineEdit* edtServer;
    QLineEdit* edtUser;
    QLineEdit* edtPassword;
    QPlainTextEdit* memLog;
    QTreeWidget* lvSlots;
    QPushButton* btnSend;
    QPushButton* btnStop;
    QPushButton* btnClose;

    static constexpr int LogLines = 202;
    static constexpr const char* NoAccount = "SMTP 계정을 입력하세요.";
    static constexpr const char* NoSender = "보내는 사람 메일 정보를 입력하세요.";
    static constexpr const char* NoConsent = "광고 메일 수신에 동의한 고객이 없습니다.";
    static constexpr const char* AllSent = "메일을 모두 발송 하였습니다.!";

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    // The first pending line that is not blank, taken off the list; empty when none is left.
    QString takeNext();
    void nextFor(int slot);
    // An advertisement as the law asks: refused at night or without the shop's name and opt-out line,
    // marked and signed, the pending list kept to the customers who consented. False when not sent.
    bool prepareAdvert();
    void refresh();
    void finishRun(const QString& reason = QString());
    void writeSettings();

    SmtpSlots* m_smtp;
    MailMessage m_message;
    QTimer m_refresh;
    bool m_sending = false;
    bool m_activated = false;
    int m_sentCount = 0;
    std::function<void(const QString& address)> m_onSent;
    int m_failedCount = 0;
};
