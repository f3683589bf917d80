#pragma once
#include <functional>

// Runs a whole booking (its TransactionGuard opened and committed inside the function) again when it loses
// a race with another counter: the database was busy or locked, or the server gave up the transaction for
// a serialization or deadlock conflict. Such a failure kept nothing of the booking (the guard rolled it
// back and put the table objects back as they were before it), so running it again books it once:
//
//     BookingRetry::run([&] {
//         TransactionGuard guard;
//         ... rows, stock, totals ...
//         guard.commit();
//     });
//
// After a few tries with short, growing pauses the last failure goes to the caller. A wait for another
// counter's lock that the server gave up (PgConnection::LockTimeoutMs) is tried LockAttempts times; then
// the operator is asked, naming what is busy, whether to try again. Any other failure goes at once. Inside a
// group that is already open nothing is retried: only the outermost group can be run again, so the failure
// goes to it.
class BookingRetry {
public:
    static constexpr int DefaultAttempts = 6;
    static constexpr int LockAttempts = 2;

    static void run(const std::function<void()>& booking);
    // The number of tries (at least 1); tests lower it.
    static void setAttempts(int attempts);
    static int attempts();
    // How many bookings had to be run again since the program started; for tests and the log.
    static int retries();
};
