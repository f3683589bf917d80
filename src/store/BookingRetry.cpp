#include "store/BookingRetry.h"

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
            if (!error.retryable() || attempt >= s_attempts)
                throw;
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
