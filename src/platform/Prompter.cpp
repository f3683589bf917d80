#include "platform/Prompter.h"

#include <QtGlobal>

namespace {
// Until a program with windows installs its dialogs, nobody is there to ask: a message goes to the log,
// a question is answered no (cancel where it may be cancelled), an input box and a file dialog are
// cancelled. So the rules run the same in a program without windows (the counter load tool, the card
// simulator) and never wait for an answer.
class UnattendedPrompter : public Prompter {
public:
    void message(Icon, const QString& text, const QString& title) override {
        qWarning("%s", qUtf8Printable(title.isEmpty() ? displayText(text)
                                                      : title + QStringLiteral(": ") + displayText(text)));
    }
    Answer ask(Icon icon, const QString& text, const QString& title, bool withCancel) override {
        message(icon, text, title);
        return withCancel ? Answer::Cancel : Answer::No;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    QString openFileName(const QString&, const QString&, const QString&) override { return QString(); }
    QString saveFileName(const QString&, const QString&, const QString&) override { return QString(); }
};

std::unique_ptr<Prompter>& slot() {
    static std::unique_ptr<Prompter> prompter;
    return prompter;
}
} // namespace

Prompter& Prompter::current() {
    if (!slot())
        slot() = std::make_unique<UnattendedPrompter>();
    return *slot();
}

std::unique_ptr<Prompter> Prompter::install(std::unique_ptr<Prompter> prompter) {
    std::unique_ptr<Prompter> old = std::move(slot());
    slot() = std::move(prompter);
    return old;
}

QString Prompter::displayText(const QString& text) {
    QString shown = text;
    // Pairs are replaced first; otherwise "\r\n" would become two line breaks.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}
