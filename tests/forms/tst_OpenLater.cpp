#include "forms/OpenLater.h"
#include "support/Typing.h"

#include <QAction>
#include <QPushButton>
#include <QtTest>
#include <memory>

// A click or menu choice that opens a screen is answered first; the screen opens right after, once.
class TestOpenLater : public QObject {
    Q_OBJECT

private slots:
    void clickIsAnsweredBeforeTheScreenOpens() {
        QObject owner;
        QPushButton button;
        int opened = 0;
        connectOpener(&button, &owner, [&] { ++opened; });
        button.click();
        QCOMPARE(opened, 0);
        Typing::settle();
        QCOMPARE(opened, 1);
        // Closed, the screen opens again at the next click.
        button.click();
        Typing::settle();
        QCOMPARE(opened, 2);
    }

    void aSecondRequestWhileOneWaitsOrIsOpenIsDropped() {
        QObject owner;
        QAction action;
        int opened = 0;
        connectOpener(&action, &owner, [&] {
            ++opened;
            // The screen is open (its own event loop runs): the entry chosen again opens nothing.
            action.trigger();
            Typing::settle();
        });
        action.trigger();
        action.trigger(); // a double click before the first one opened
        Typing::settle();
        QCOMPARE(opened, 1);
        action.trigger();
        Typing::settle();
        QCOMPARE(opened, 2);
    }

    void ownerGoneBeforeTheCallDropsIt() {
        auto owner = std::make_unique<QObject>();
        QPushButton button;
        int opened = 0;
        connectOpener(&button, owner.get(), [&] { ++opened; });
        button.click();
        owner.reset();
        Typing::settle();
        QCOMPARE(opened, 0);
    }
};

QTEST_MAIN(TestOpenLater)
#include "tst_OpenLater.moc"
