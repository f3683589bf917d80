#pragma once
#include <QString>

class TTable;

// The customer table as the workspace uses it: look-ups that also set the list's order, and the new
// customer row with its initial values. Works on the shared DbGomast, so the row found or appended is the
// current customer of every screen.
class CustomerFile {
public:
    static TTable& table();

    // Orders the customers by name and moves to the first one with exactly this name; false when none.
    static bool findName(const QString& name);
    // Orders the customers by number and moves to the customer with this number; false when none.
    static bool findNumber(const QString& gono);
    // Appends a customer (not posted): the number and name given, Incount 1, IssueCnt 0, no sales, points
    // or debt, registered and last seen today, mail to "자택", "발송함", age 0.
    static void appendCustomer(const QString& gono, const QString& name);
    // Whether the customer table holds any row.
    static bool hasCustomers();
};
