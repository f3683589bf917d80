#pragma once
#include <QString>
#include <memory>
#include <optional>

// Every message box, confirmation, input box and file dialog of the program goes through the current
// Prompter, so tests can answer them and read the exact texts shown. A "\r" in a text is a line break.
class Prompter {
public:
    enum class Icon { Information, Warning, Error, Question };
    enum class Answer { Yes, No, Cancel };

    virtual ~Prompter() = default;

    virtual void message(Icon icon, const QString& text, const QString& title) = 0;
    // Changes the text of a message box still open that shows text; false when none does (a prompter
    // whose messages do not stay open).
    virtual bool retext(const QString& text, const QString& newText) {
        (void)text;
        (void)newText;
        return false;
    }
    // Yes/No question (with Cancel when withCancel is set).
    virtual Answer ask(Icon icon, const QString& text, const QString& title, bool withCancel) = 0;
    // One-line input box; nothing when cancelled.
    virtual std::optional<QString> input(const QString& title, const QString& prompt,
                                         const QString& value) = 0;
    // A one-line input box whose text is not shown (a password); nothing when cancelled.
    virtual std::optional<QString> secret(const QString& title, const QString& prompt) {
        return input(title, prompt, QString());
    }
    // File dialogs; the empty text when cancelled.
    virtual QString openFileName(const QString& title, const QString& dir, const QString& filter) = 0;
    virtual QString saveFileName(const QString& title, const QString& dir, const QString& filter) = 0;

    void information(const QString& text, const QString& title = QString()) {
        message(Icon::Information, text, title);
    }
    void warning(const QString& text, const QString& title = QString()) {
        message(Icon::Warning, text, title);
    }
    void error(const QString& text, const QString& title = QString()) { message(Icon::Error, text, title); }
    bool confirm(const QString& text, const QString& title = QString(), Icon icon = Icon::Question) {
        return ask(icon, text, title, false) == Answer::Yes;
    }

    // The program-wide prompter. The program installs its dialogs (QtPrompter) at start; until then, and in
    // a program without windows, messages go to the log and every question is answered no.
    static Prompter& current();
    // Installs a replacement and returns the one it replaces.
    static std::unique_ptr<Prompter> install(std::unique_ptr<Prompter> prompter);

    // "\r" and "\r\n" become line breaks for display.
    static QString displayText(const QString& text);
};
