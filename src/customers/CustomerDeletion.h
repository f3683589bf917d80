#pragma once
#include <QString>
#include <QStringList>

class TTable;

// The deletes of the customer workspace, each one transaction: all of its writes or none.
//  - a customer with every row of the seven booking and pet tables under its number (reservations and
//    contracts stay);
//  - a booking row with the customer reversal: its OutPay, BonusPoint and MiPay come off the customer's
//    Outpay, BonusJanPay and MiPay (Incount and LastDate stay); a product row also returns its quantity to
//    stock. A payment row ("입금") keeps its amount in InPay with MiPay 0, so its InPay goes back onto the
//    customer's MiPay as well; otherwise the debt would stay paid off after the payment is gone.
//  - a pet with the reversal of its BonusPoint and MiPay; its price never enters Outpay (registering a
//    pet does not add it), so deleting does not take it off either;
//  - a boarding row, without any total.
class CustomerDeletion {
public:
    enum class Target { Customer, Pet, Sale, Grooming, Boarding, Treatment, Mating, HotelStay };

    // The question asked before the delete.
    static QString question(Target target);
    // The table whose current row is deleted.
    static TTable& tableOf(Target target);
    // Whether there is a row to delete.
    static bool canDelete(Target target);
    // Deletes the current row of the target's table (StoreError, and nothing changed, on failure).
    static void run(Target target);

    // The tables a customer's number reaches, in the order the cascade and the renumbering visit them.
    // Tables no list of the workspace shows whose rows follow the customer too: the consent to advertising.
    static const QStringList& followingTables();
    static const QStringList& customerTables();
    // The data module's table objects of customerTables(), re-read after bulk SQL.
    static void refreshCustomerTables();

private:
    static void deleteCustomer();
    static void deleteBooking(Target target);
};
