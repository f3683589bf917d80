#pragma once

class QWidget;

// The screens of other subsystems that the reservation screen opens. The message window is not part of
// the program yet: until an opener is set, "메세지" tells the user that sending is not available.
class ReservationScreens {
public:
    // Opens the message window modally over the listed reservations (recipients gName, Tel, HandPhone of
    // QrYeyak).
    using Opener = void (*)(QWidget* owner);

    // nullptr while the message window is not built.
    static Opener messageWindow();
    // Returns the opener it replaces (tests put their own in and restore the old one).
    static Opener setMessageWindow(Opener opener);
};
