#include "analysis/screens/AnalyzeScreens.h"

#include "messaging/screens/FrmEmail.h"
#include "messaging/screens/FrmLabel.h"
#include "messaging/screens/FrmXroshot.h"

#include <utility>

namespace {
// The messaging windows read the browser's customer rows from QrAnalyze themselves; the e-mail window
// enables its send button only for a list that holds an address.
void openMail(QWidget* owner, const QStringList& addresses, bool) {
    TFrmEmail::open(owner, addresses);
}
void openMessages(QWidget* owner, TQuery*, int tag) {
    TFrmXroshot::open(owner, tag);
}
void openLabels(QWidget* owner, TQuery*) {
    TFrmlabel::open(owner);
}

AnalyzeScreens::MailOpener s_mail = &openMail;
AnalyzeScreens::MessageOpener s_message = &openMessages;
AnalyzeScreens::LabelOpener s_label = &openLabels;
} // namespace

AnalyzeScreens::MailOpener AnalyzeScreens::mailWindow() {
    return s_mail;
}
AnalyzeScreens::MailOpener AnalyzeScreens::setMailWindow(MailOpener opener) {
    return std::exchange(s_mail, opener);
}
AnalyzeScreens::MessageOpener AnalyzeScreens::messageWindow() {
    return s_message;
}
AnalyzeScreens::MessageOpener AnalyzeScreens::setMessageWindow(MessageOpener opener) {
    return std::exchange(s_message, opener);
}
AnalyzeScreens::LabelOpener AnalyzeScreens::labelWindow() {
    return s_label;
}
AnalyzeScreens::LabelOpener AnalyzeScreens::setLabelWindow(LabelOpener opener) {
    return std::exchange(s_label, opener);
}
