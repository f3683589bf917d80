#pragma once
#include "PrinterSimulator.h"

// The TW-2000 card printer: ACK to every command, the response frame ("P" or "N") when the host asks
// with ENQ. A card in the slot raises DSR (on a pseudo-terminal the host's line asks cardInside()).
class Tw2000Simulator : public PrinterSimulator {
    Q_OBJECT
public:
    explicit Tw2000Simulator(QObject* parent = nullptr);

protected:
    void single(char byte) override;
    void command(const QByteArray& name, const QByteArray& data) override;

private:
    QByteArray m_response;
};
