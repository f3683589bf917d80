#pragma once
#include <QString>
#include <QVariant>

// What the card workflows need of the customer workspace that owns them. The current customer is the
// shared DbGomast row; the workspace finds customers, keeps the trace box and offers unknown numbers for
// registration.
class CardWorkspace {
public:
    virtual ~CardWorkspace() = default;

    // Raises the workspace's window above the others and gives it the keyboard (a card was put in).
    virtual void bringToFront() = 0;
    // A line of the hidden trace box (kept only while the box is shown).
    virtual void trace(const QString& line) = 0;
    // Orders the customer list by number and makes the customer with this number current; false if none.
    virtual bool findCustomer(const QString& gono) = 0;
    // A number read by a card reader: that customer becomes current, or the number is offered for
    // registration.
    virtual void customerByCard(const QString& number) = 0;
    // A field of the shop's settings row (Reader, Port, ReadStart, ReadEnd, Title).
    virtual QVariant setting(const QString& field) = 0;
    // The width of customer numbers (ReadEnd, 8 when unset).
    virtual int numberWidth() = 0;
};
