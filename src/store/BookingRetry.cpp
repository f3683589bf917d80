#include "store/BookingRetry.h"

#include "platform/Prompter.h"
#include "store/StoreError.h"
#include "store/TransactionGuard.h"

#include <QRandomGenerator>
#include <QThread>

namespace {
int s_attempts = BookingRetry::DefaultAttempts;
int s_retries = 0;

// 10-30 ms, then twice as long each time: two counters that collided do not collide again in step.
unsigned long pauseMs(int attempt) {
    const unsigned long base = 10UL << qMin(attempt, 6);
    return base + QRandomGenerator::global()->bounded(quint32(base * 2));
}

// The operator is told what is busy and chooses to wait once more.
bool operatorTriesAgain(const StoreError& error) {
    const QString told = error.message().section(QLatin1Char('\r'), 0, 0);
    return Prompter::current().ask(Prompter::Icon::Question, told + QStringLiteral("\r다시 시도할까요?"),
                                   QString(), false) == Prompter::Answer::Yes;
}
} // namespace

void BookingRetry::run(const std::function<void()>& booking) {
    if (TransactionGuard::active()) {
        booking();
        return;
    }
    for (int attempt = 1;; ++attempt) {
        try {
            booking();
            return;
        } catch (const StoreError& error) {
            if (!error.retryable())
                throw;
            // Each lock wait took the server's whole time-out already: one more try, then the operator says.
            const int allowed = error.isLockTimeout() ? qMin(s_attempts, LockAttempts) : s_attempts;
            if (attempt >= allowed) {
                if (!error.isLockTimeout() || !operatorTriesAgain(error))
                    throw;
                attempt = 0;
                continue;
            }
        }
        ++s_retries;
        QThread::msleep(pauseMs(attempt - 1));
    }
}

void BookingRetry::setAttempts(int attempts) {
    s_attempts = qMax(1, attempts);
}

int BookingRetry::attempts() {
    return s_attempts;
}

int BookingRetry::retries() {
    return s_retries;
}
