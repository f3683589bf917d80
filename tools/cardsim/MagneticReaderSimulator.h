#pragma once
#include "PtyDevice.h"

// A serial magnetic card reader: a swiped card arrives as its characters and a carriage return.
class MagneticReaderSimulator : public PtyDevice {
    Q_OBJECT
public:
    using PtyDevice::PtyDevice;

    void swipe(const QByteArray& track) {
        send(track + '\r');
        emit note(QStringLiteral("card swiped: ") + QString::fromLatin1(track));
    }
};
