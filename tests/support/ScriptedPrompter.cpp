/*
 * Records each prompt and, where a reply is needed, takes it from the front of one queue shared by
 * questions, input boxes and file dialogs. Answers must therefore be queued in the order the
 * prompts come, since one of the wrong type is used up too.
 */
#include "support/ScriptedPrompter.h"

namespace {
QString kindOf(Prompter::Icon icon) {
    switch (icon) {
    case Prompter::Icon::Information:
        return QStringLiteral("information");
    case Prompter::Icon::Warning:
        return QStringLiteral("warning");
    case Prompter::Icon::Error:
        return QStringLiteral("error");
    case Prompter::Icon::Question:
        return QStringLiteral("question");
    }
    return QString();
}
} // namespace

QStringList ScriptedPrompter::texts() const {
    QStringList all;
    for (const Shown& s : m_shown)
        all << s.text;
    return all;
}

// An empty queue gives an invalid QVariant, which the callers turn into No, nullopt or an empty
// string.
QVariant ScriptedPrompter::next() {
    if (m_answers.empty())
        return QVariant();
    QVariant v = m_answers.front();
    m_answers.pop_front();
    return v;
}

// Takes nothing from the queue.
void ScriptedPrompter::message(Icon icon, const QString& text, const QString& title) {
    m_shown.append({kindOf(icon), title, text});
}

Prompter::Answer ScriptedPrompter::ask(Icon icon, const QString& text, const QString& title, bool) {
    m_shown.append({QStringLiteral("question"), title, text});
    const QVariant v = next();
    // answer() queues an int, so a queued text counts as No here.
    return v.typeId() == QMetaType::Int ? static_cast<Answer>(v.toInt()) : Answer::No;
}

std::optional<QString> ScriptedPrompter::input(const QString& title, const QString& prompt, const QString&) {
    m_shown.append({QStringLiteral("input"), title, prompt});
    const QVariant v = next();
    // A queued empty string is an accepted empty input; the invalid value from cancelInput() is a
    // cancel.
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;
    return v.toString();
}

QString ScriptedPrompter::openFileName(const QString& title, const QString&, const QString&) {
    m_shown.append({QStringLiteral("open"), title, QString()});
    return next().toString();
}

QString ScriptedPrompter::saveFileName(const QString& title, const QString&, const QString&) {
    m_shown.append({QStringLiteral("save"), title, QString()});
    return next().toString();
}

ScriptedPrompter::Installed::Installed() {
    auto prompter = std::make_unique<ScriptedPrompter>();
    m_prompter = prompter.get();
    m_previous = Prompter::install(std::move(prompter));
}

ScriptedPrompter::Installed::~Installed() {
    // Nested guards must end in reverse order, or an outer prompter is put back too early.
    Prompter::install(std::move(m_previous));
}
