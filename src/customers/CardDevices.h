#pragma once

// The member-card devices of the customer workspace (serial readers, the card terminal, card printers):
// set up on every activation of the workspace, asked to print the booking on the card after a booking
// screen closes, driven by the two terminal buttons, closed with the workspace. The workspace without
// devices uses this do-nothing base; a device workflow derives from it and is made by the factory
// registered with WorkspaceScreens::setCardDevices().
class CardDevices {
public:
    virtual ~CardDevices();

    // Every activation of the workspace; returns whether the terminal buttons "읽기" and "배출" work.
    virtual bool activate() { return false; }
    // After a booking screen closed (the card step); prints the last booking when one was posted.
    virtual void afterBooking() {}
    // The buttons "읽기" and "배출".
    virtual void ready() {}
    virtual void eject() {}
    // The workspace closes.
    virtual void close() {}
};
