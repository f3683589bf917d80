/*
 * Owns the program-wide prompter in a function-local static, filled on first use by current() and
 * exchanged by install(), which hands ownership of the previous one to the caller.
 */
#include "Prompter.h"

#include "QtPrompter.h"

namespace {
std::unique_ptr<Prompter>& slot() {
    static std::unique_ptr<Prompter> prompter;
    return prompter;
}
} // namespace

Prompter& Prompter::current() {
    if (!slot())
        slot() = std::make_unique<QtPrompter>();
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
