/*
 * Implements Prompter with dialogs that block the caller until the user answers; retext() alone
 * opens nothing and changes a message that is already waiting.
 */
#pragma once
#include "platform/Prompter.h"

// The prompter of the running program: Qt message boxes, input dialogs and file dialogs.
class QtPrompter : public Prompter {
public:
    void message(Icon icon, const QString& text, const QString& title) override;
    bool retext(const QString& text, const QString& newText) override;
    // Answer::Cancel comes back only when withCancel is set.
    Answer ask(Icon icon, const QString& text, const QString& title, bool withCancel) override;
    // Empty optional when cancelled.
    std::optional<QString> input(const QString& title, const QString& prompt, const QString& value) override;
    std::optional<QString> secret(const QString& title, const QString& prompt) override;
    QString openFileName(const QString& title, const QString& dir, const QString& filter) override;
    QString saveFileName(const QString& title, const QString& dir, const QString& filter) override;
};
