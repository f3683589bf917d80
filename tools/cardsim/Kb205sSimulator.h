#pragma once
#include "PrinterSimulator.h"

// The KB-205S card printer: frames without BCC or handshake; asked to wait ("C14"), it reports the next
// card by itself: "P6002" for a blank card, "P3000" and the first ten stripe characters otherwise.
class Kb205sSimulator : public PrinterSimulator {
    Q_OBJECT
public:
    explicit Kb205sSimulator(QObject* parent = nullptr);

protected:
    void command(const QByteArray& name, const QByteArray& data) override;
    void cardInserted() override;

private:
    void reply(const QByteArray& body);
    bool m_waiting = false;
};
