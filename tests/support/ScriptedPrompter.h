#pragma once
#include "platform/Prompter.h"

#include <QStringList>
#include <QVariant>
#include <deque>

// Answers prompts in the order queued and records every text shown.
// Queue Yes/No with answer(), input box results with type()/cancelInput(), file names with file().
// A question with nothing queued answers No, an input box is cancelled, a file dialog returns "".
class ScriptedPrompter : public Prompter {
public:
    struct Shown {
        QString kind; // "information", "warning", "error", "question", "input", "open", "save"
        QString title;
        QString text;
    };

    ScriptedPrompter& answer(Answer a) {
        m_answers.push_back(QVariant::fromValue(static_cast<int>(a)));
        return *this;
    }
    ScriptedPrompter& yes() { return answer(Answer::Yes); }
    ScriptedPrompter& no() { return answer(Answer::No); }
    ScriptedPrompter& type(const QString& text) {
        m_answers.push_back(text);
        return *this;
    }
    ScriptedPrompter& cancelInput() {
        m_answers.push_back(QVariant());
        return *this;
    }
    ScriptedPrompter& file(const QString& path) {
        m_answers.push_back(path);
        return *this;
    }

    const QList<Shown>& shown() const { return m_shown; }
    // Texts of every prompt shown, in order.
    QStringList texts() const;
    QString lastText() const { return m_shown.isEmpty() ? QString() : m_shown.last().text; }
    void clear() {
        m_shown.clear();
        m_answers.clear();
    }
    int pending() const { return static_cast<int>(m_answers.size()); }

    void message(Icon icon, const QString& text, const QString& title) override;
    Answer ask(Icon icon, const QString& text, const QString& title, bool withCancel) override;
    std::optional<QString> input(const QString& title, const QString& prompt, const QString& value) override;
    QString openFileName(const QString& title, const QString& dir, const QString& filter) override;
    QString saveFileName(const QString& title, const QString& dir, const QString& filter) override;

    // Installs a new scripted prompter as the program's and returns it; the previous one comes back
    // when the guard returned by install() is destroyed.
    class Installed {
    public:
        Installed();
        ~Installed();
        ScriptedPrompter* operator->() { return m_prompter; }
        ScriptedPrompter& operator*() { return *m_prompter; }

    private:
        ScriptedPrompter* m_prompter;
        std::unique_ptr<Prompter> m_previous;
    };

private:
    QVariant next();
    QList<Shown> m_shown;
    std::deque<QVariant> m_answers;
};
