#pragma once
#include <QStringList>

class QWidget;
class TQuery;

// The messaging windows the analysis browser opens over the listed customers: by default the e-mail, message
// and label windows; with no opener set, the browser's button tells the user the window is not ready.
// Each setter returns the opener it replaces (tests put their own in and restore the old one).
class AnalyzeScreens {
public:
    // "메일": the e-mail window with the addresses found in the listed customers' Email (their count is
    // addresses.size()) and whether its send button is enabled (at least one address).
    using MailOpener = void (*)(QWidget* owner, const QStringList& addresses, bool canSend);
    // "메세지": the message window with tag 1; its recipients are the customer rows of `customers`
    // (QrAnalyze, open on "회원 등록 현황").
    using MessageOpener = void (*)(QWidget* owner, TQuery* customers, int tag);
    // "우편 라벨 인쇄": the label window over the customer rows of `customers` (QrAnalyze).
    using LabelOpener = void (*)(QWidget* owner, TQuery* customers);

    static MailOpener mailWindow();
    static MailOpener setMailWindow(MailOpener opener);
    static MessageOpener messageWindow();
    static MessageOpener setMessageWindow(MessageOpener opener);
    static LabelOpener labelWindow();
    static LabelOpener setLabelWindow(LabelOpener opener);
};
