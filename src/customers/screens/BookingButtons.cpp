/*
 * Holds the rules of each booking button: the screen it opens, the checks that refuse it and the
 * row appended for it. The functions keep no state of their own and work on the data module's
 * tables. The order is refusalBeforeGreeting(), refusalAfterGreeting(), then prepare(), because
 * prepare() copies from the current customer row without testing that there is one.
 */
#include "customers/screens/BookingButtons.h"

#include "platform/Clock.h"
#include "store/Dm.h"

namespace {
bool hasRows(const TTable* t) {
    return t->Active() && !t->IsEmpty();
}

// Gono and Name of the current customer into a fresh row of a booking table.
void appendForCustomer(TTable& t) {
    TTable& customer = *TDm::current().DbGomast;
    t.Append();
    t[QStringLiteral("Gono")].SetAsString(customer[QStringLiteral("Gono")].AsString());
    t[QStringLiteral("Name")].SetAsString(customer[QStringLiteral("Name")].AsString());
}

// The row must already be in insert or edit state, as it is after appendForCustomer().
void zero(TTable& t, std::initializer_list<const char*> fields) {
    for (const char* f : fields)
        t[QLatin1String(f)].SetAsFloat(0);
}
} // namespace

WorkspaceScreen BookingButtons::screenOf(Button button) {
    switch (button) {
    case Button::Pet:
        return WorkspaceScreen::PetInput;
    case Button::Sales:
        return WorkspaceScreen::SangpumOut;
    case Button::Sisul:
        return WorkspaceScreen::Sisul;
    case Button::Clinic:
        return WorkspaceScreen::Clinic;
    case Button::Cross:
        return WorkspaceScreen::Cross;
    case Button::Care:
        return WorkspaceScreen::CheckIn;
    case Button::Checkout:
        return WorkspaceScreen::CheckOut;
    case Button::Inpay:
        return WorkspaceScreen::InPay;
    case Button::Service:
        return WorkspaceScreen::ServicePoint;
    }
    // Reached only by a value outside the enum, since the switch names each button.
    return WorkspaceScreen::PetInput;
}

bool BookingButtons::greets(Button button) {
    switch (button) {
    case Button::Pet:
    case Button::Sales:
    case Button::Sisul:
    case Button::Clinic:
    case Button::Cross:
    case Button::Care:
        return true;
    default:
        return false;
    }
}

bool BookingButtons::printsOnCard(Button button) {
    // Not the same set as greets(): Checkout, Inpay and Service skip the greeting but run the card
    // step, while Pet and Care are greeted and skip the card step.
    return button != Button::Pet && button != Button::Care;
}

std::optional<QString> BookingButtons::refusalBeforeGreeting(Button button) {
    TDm& m = TDm::current();
    const bool customer = hasRows(m.DbGomast);
    const bool pet = hasRows(m.DbPet);
    switch (button) {
    case Button::Sisul:
        // Grooming needs only a customer, but says so in the words of the pet check.
        if (!customer)
            return noPetMessage();
        return std::nullopt;
    case Button::Clinic:
    case Button::Cross:
        if (!customer || !pet)
            return noPetMessage();
        return std::nullopt;
    // Looks at the boarding list alone; a current customer is not required.
    case Button::Checkout:
        if (!hasRows(m.DbHotel))
            return noBoarderMessage();
        return std::nullopt;
    // Pet, Sales, Care, Inpay and Service: the empty text still refuses, where nullopt would let
    // the button go on.
    default:
        if (!customer)
            return QString();
        return std::nullopt;
    }
}

std::optional<QString> BookingButtons::refusalAfterGreeting(Button button) {
    // Care passed the first check with a customer alone, so a missing pet is reported only here.
    if (button == Button::Care && !hasRows(TDm::current().DbPet))
        return noPetMessage();
    return std::nullopt;
}

TDataSet* BookingButtons::prepare(Button button) {
    TDm& m = TDm::current();
    const QString today = Clock::todayText();
    switch (button) {
    case Button::Pet: {
        TTable& t = *m.DbPet;
        appendForCustomer(t);
        t[QStringLiteral("SalesDay")].SetAsString(today);
        zero(t, {"SalesPay", "InPay", "MiPay"});
        return &t;
    }
    case Button::Sisul:
    case Button::Cross: {
        TTable& t = button == Button::Sisul ? *m.DbInout : *m.DbCross;
        appendForCustomer(t);
        t[QStringLiteral("PayGubun")].SetAsString(QStringLiteral("현금"));
        zero(t, {"OutPay", "InPay", "MiPay"});
        return &t;
    }
    case Button::Care: {
        TTable& t = *m.DbHotel;
        TTable& customer = *m.DbGomast;
        appendForCustomer(t);
        t[QStringLiteral("Tel")].SetAsString(customer[QStringLiteral("Tel1")].AsString());
        t[QStringLiteral("Handphone")].SetAsString(customer[QStringLiteral("Handphone")].AsString());
        t[QStringLiteral("InTime")].SetAsString(today);
        return &t;
    }
    // The row stays without Gono and Name, because the check for this button does not guarantee a
    // customer to copy them from.
    case Button::Checkout:
        m.DbInoutChk->Append();
        return m.DbInoutChk;
    // Both buttons book into the sales table and are told apart by Ggubun; only Inpay sets a
    // PayGubun.
    case Button::Inpay:
    case Button::Service: {
        TTable& t = *m.DbSangpumOut;
        appendForCustomer(t);
        if (button == Button::Inpay) {
            t[QStringLiteral("Ggubun")].SetAsString(QStringLiteral("입금"));
            t[QStringLiteral("PayGubun")].SetAsString(QStringLiteral("현금"));
        } else {
            t[QStringLiteral("Ggubun")].SetAsString(QStringLiteral("지급"));
        }
        return &t;
    }
    // No row is appended, so the caller has nothing to cancel afterwards.
    case Button::Sales:
    case Button::Clinic:
        return nullptr;
    }
    return nullptr;
}
