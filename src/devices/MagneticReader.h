#pragma once
#include "devices/SerialLine.h"

#include <QObject>

class CardWorkspace;

// A serial magnetic card reader (KT2220, MST1222, JST1320, WMR-100): the characters of a swiped card
// end with a carriage return; ReadEnd characters from position ReadStart are the customer number.
class MagneticReader : public QObject {
    Q_OBJECT
public:
    MagneticReader(CardWorkspace& workspace, QObject* parent = nullptr);

    // The line settings of a reader model; false for a name that is no serial reader.
    static bool settingsOf(const QString& reader, SerialLine::Settings* settings);

    SerialLine& line() { return m_line; }
    void receive(const QByteArray& chunk);

private:
    CardWorkspace& m_workspace;
    SerialLine m_line;
    QByteArray m_buffer;
};
