/*
 * Keeps the openers of the mail, message and label windows in variables shared by the whole
 * program, null until set. Each setter returns the opener it replaces, so that a caller can put
 * the former one back afterwards.
 */
#include "AnalyzeScreens.h"

#include <utility>

namespace {
AnalyzeScreens::MailOpener s_mail = nullptr;
AnalyzeScreens::MessageOpener s_message = nullptr;
AnalyzeScreens::LabelOpener s_label = nullptr;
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
