/*
 * Holds the function pointers through which the workspace reaches screens, the greeting, the
 * reservation check and the card devices. Each sits in a function-local static that starts with
 * its default on first use and is handed out by reference inside this file. The public getters
 * copy the pointer out, while the setters swap in a new one and return the former, so a caller can
 * put it back later. A swap therefore affects every later lookup in the process.
 */
#include "customers/screens/WorkspaceScreens.h"
#include "customers/screens/WorkspaceCardDevices.h"

#include "reservations/ReservationReminder.h"
#include "reservations/screens/FrmYeyak.h"
#include "sales/screens/FrmCheckIn.h"
#include "sales/screens/FrmCheckOut.h"
#include "sales/screens/FrmClinic.h"
#include "sales/screens/FrmContract.h"
#include "sales/screens/FrmCross.h"
#include "sales/screens/FrmCrossEdit.h"
#include "sales/screens/FrmInPay.h"
#include "sales/screens/FrmMessage.h"
#include "sales/screens/FrmPetEdit.h"
#include "sales/screens/FrmPetInput.h"
#include "sales/screens/FrmSangpumOut.h"
#include "sales/screens/FrmServicePoint.h"
#include "sales/screens/FrmSisul.h"

#include <QHash>
#include <utility>

namespace {
// One row per screen; a screen built later puts its opener here (and includes its header).
QHash<WorkspaceScreen, WorkspaceScreens::Opener>& screens() {
    using S = WorkspaceScreen;
    // Static, so an opener replaced through setOpener stays replaced. CheckIn and CheckInEdit
    // share one opener, which receives just the owner: nothing in the call tells the form which of
    // the two was requested.
    static QHash<S, WorkspaceScreens::Opener> table = {
        {S::PetInput, &WorkspaceScreens::open<TFrmPetInput>},
        {S::PetEdit, &WorkspaceScreens::open<TFrmPetEdit>},
        {S::SangpumOut, &WorkspaceScreens::open<TFrmSangpumOut>},
        {S::Sisul, &WorkspaceScreens::open<TFrmSisul>},
        {S::Clinic, &WorkspaceScreens::open<TFrmClinic>},
        {S::Cross, &WorkspaceScreens::open<TFrmCross>},
        {S::CrossEdit, &WorkspaceScreens::open<TFrmCrossEdit>},
        {S::CheckIn, &WorkspaceScreens::open<TFrmCheckIn>},
        {S::CheckInEdit, &WorkspaceScreens::open<TFrmCheckIn>},
        {S::CheckOut, &WorkspaceScreens::open<TFrmCheckOut>},
        {S::InPay, &WorkspaceScreens::open<TFrmInPay>},
        {S::ServicePoint, &WorkspaceScreens::open<TFrmServicePoint>},
        {S::Contract, &WorkspaceScreens::open<TFrmContract>},
        {S::Yeyak, &WorkspaceScreens::open<TFrmYeyak>},
    };
    return table;
}

// The greeting check before bookings (nullptr: no greeting).
WorkspaceScreens::Greeting& greetingHook() {
    static WorkspaceScreens::Greeting hook = &TFrmMessage::greet;
    return hook;
}

// The reservation reminder (nullptr: "예약" stays white).
WorkspaceScreens::ReservationDue& reservationHook() {
    static WorkspaceScreens::ReservationDue hook = &ReservationReminder::due;
    return hook;
}

// The card devices the shop's settings name (nullptr: no device, the terminal buttons stay disabled).
WorkspaceScreens::CardDevicesFactory& cardDevicesHook() {
    static WorkspaceScreens::CardDevicesFactory hook = &WorkspaceCardDevices::make;
    return hook;
}
} // namespace

WorkspaceScreens::Opener WorkspaceScreens::opener(WorkspaceScreen screen) {
    // Reads with value() rather than [], so asking for a screen without a row returns nullptr and
    // adds no entry.
    return screens().value(screen, nullptr);
}

WorkspaceScreens::Opener WorkspaceScreens::setOpener(WorkspaceScreen screen, Opener opener) {
    // For a screen without a row, [] first inserts a nullptr, which is then returned as the former
    // opener. Restoring that nullptr leaves a row behind, but opener() gives the same answer for
    // it as for a missing row.
    return std::exchange(screens()[screen], opener);
}

WorkspaceScreens::Greeting WorkspaceScreens::greeting() {
    return greetingHook();
}

WorkspaceScreens::Greeting WorkspaceScreens::setGreeting(Greeting greeting) {
    // The accessor returns a reference, so the exchange writes into the static itself; with a copy
    // the new greeting would be lost.
    return std::exchange(greetingHook(), greeting);
}

WorkspaceScreens::ReservationDue WorkspaceScreens::reservationDue() {
    return reservationHook();
}

WorkspaceScreens::ReservationDue WorkspaceScreens::setReservationDue(ReservationDue check) {
    return std::exchange(reservationHook(), check);
}

WorkspaceScreens::CardDevicesFactory WorkspaceScreens::cardDevices() {
    return cardDevicesHook();
}

WorkspaceScreens::CardDevicesFactory WorkspaceScreens::setCardDevices(CardDevicesFactory factory) {
    return std::exchange(cardDevicesHook(), factory);
}
