#pragma once
#include "forms/Modal.h"

#include <memory>

class CardDevices;
class QWidget;
class TFrmCustomer;

// The screens of other subsystems that the customer workspace opens, and its other hooks. A screen that
// is not part of the program yet has no opener, and the workspace keeps its button (or action) disabled.
// A screen enables itself with one row in WorkspaceScreens.cpp:
//     {S::SangpumOut, &WorkspaceScreens::open<TFrmSangpumOut>},
// The workspace prepares the row the screen fills before calling the opener, and cancels it afterwards
// when the screen left it in insert or edit state.
enum class WorkspaceScreen {
    PetInput,     // "분양F1": TFrmPetInput on the appended Pet row
    PetEdit,      // "수정" on the pet list: TFrmPetEdit on the Pet row put in edit
    SangpumOut,   // "판매F2": TFrmSangpumOut
    Sisul,        // "미용F3": TFrmSisul on the appended Inout row
    Clinic,       // "진료F4": TFrmClinic, its treatment date set to today by the screen
    Cross,        // "교배F5": TFrmCross on the appended Cross row, its mating date today
    CrossEdit,    // "수정" on the mating tab: TFrmCrossEdit on the Cross row put in edit
    CheckIn,      // "입실F6": TFrmCheckIn on the appended Hotel row
    CheckInEdit,  // "수정" on the boarding list: TFrmCheckIn in edit mode on the Hotel row put in edit
    CheckOut,     // "퇴실F7": TFrmCheckOut on the appended InoutChk row, its date today
    InPay,        // "입금F8": TFrmInPay on the appended SangpumOut row
    ServicePoint, // "지급F9": TFrmServicePoint on the appended SangpumOut row
    Contract,     // pet list pop-up "계약서 작성": TFrmContract
    Yeyak,        // "예약": TFrmYeyak
};

class WorkspaceScreens {
public:
    using Opener = void (*)(QWidget* owner);
    // Before the pet, sale, grooming, treatment, mating and check-in screens: the birthday and
    // anniversary greeting for the current customer.
    using Greeting = void (*)(QWidget* owner);
    // Every minute while the workspace is open: whether a reservation falls due soon ("예약" turns red).
    using ReservationDue = bool (*)();
    // The card devices of one workspace, made when the workspace is created.
    using CardDevicesFactory = std::unique_ptr<CardDevices> (*)(TFrmCustomer& workspace);

    template <class Form> static void open(QWidget* owner) {
        Form form(owner);
        showModal(form);
    }

    // nullptr while the screen is not built.
    static Opener opener(WorkspaceScreen screen);
    // Each setter returns the hook it replaces (tests put their own in and restore the old one).
    static Opener setOpener(WorkspaceScreen screen, Opener opener);
    static Greeting greeting();
    static Greeting setGreeting(Greeting greeting);
    static ReservationDue reservationDue();
    static ReservationDue setReservationDue(ReservationDue check);
    static CardDevicesFactory cardDevices();
    static CardDevicesFactory setCardDevices(CardDevicesFactory factory);
};
