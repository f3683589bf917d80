#pragma once
#include "platform/Prompter.h"

#include <QObject>
#include <QStringList>
#include <memory>

// What the operator of a server shop's counter is told of its connection: once when it is lost (the first
// failure's own message, or ServerLink's word that the server stays away), not again for every action
// that fails while the server is away; once when it is back, with what the loss took (a basket being
// filled). Every other message and question goes to the prompter it wraps, unchanged.
class ServerNotices : public QObject, public Prompter {
    Q_OBJECT
public:
    // Wraps the current prompter and listens to ServerLink.
    static void install();

    explicit ServerNotices(std::unique_ptr<Prompter> inner);

    void message(Icon icon, const QString& text, const QString& title) override;
    Answer ask(Icon icon, const QString& text, const QString& title, bool withCancel) override;
    std::optional<QString> input(const QString& title, const QString& prompt, const QString& value) override;
    QString openFileName(const QString& title, const QString& dir, const QString& filter) override;
    QString saveFileName(const QString& title, const QString& dir, const QString& filter) override;

    // The texts of the two notices.
    static QString awayText();
    static QString restoredText(const QStringList& lostScratch);

private:
    void stillAway();
    void restored(const QStringList& lostScratch);

    std::unique_ptr<Prompter> m_inner;
    bool m_toldLoss = false;
};
