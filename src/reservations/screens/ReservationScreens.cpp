/*
 * Keeps the one opener of the message window in a function-local static, null until set, which
 * both functions reach through messageHook().
 */
#include "reservations/screens/ReservationScreens.h"

#include <utility>

namespace {
ReservationScreens::Opener& messageHook() {
    static ReservationScreens::Opener hook = nullptr;
    return hook;
}
} // namespace

ReservationScreens::Opener ReservationScreens::messageWindow() {
    return messageHook();
}

ReservationScreens::Opener ReservationScreens::setMessageWindow(Opener opener) {
    return std::exchange(messageHook(), opener);
}
