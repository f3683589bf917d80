#include "platform/Clock.h"

QDateTime& Clock::fixedMoment() {
    static QDateTime fixed;
    return fixed;
}

QDateTime Clock::now() {
    const QDateTime& fixed = fixedMoment();
    return fixed.isValid() ? fixed : QDateTime::currentDateTime();
}

void Clock::setNow(const QDateTime& fixed) {
    fixedMoment() = fixed;
}

void Clock::reset() {
    fixedMoment() = QDateTime();
}
