#pragma once
#include "customers/CardDevices.h"
#include "devices/CardWorkspace.h"

#include <memory>

class CardStation;
class TFrmCustomer;

// The card devices of a customer workspace: the device workflows of the devices subsystem, given the
// workspace's customer list, trace box and card look-up.
class WorkspaceCardDevices : public CardDevices, public CardWorkspace {
public:
    explicit WorkspaceCardDevices(TFrmCustomer& workspace);
    ~WorkspaceCardDevices() override;

    // The factory the workspace calls.
    static std::unique_ptr<CardDevices> make(TFrmCustomer& workspace);

    bool activate() override;
    void afterBooking() override;
    void ready() override;
    void eject() override;
    void close() override;

    void bringToFront() override;
    void trace(const QString& line) override;
    bool findCustomer(const QString& gono) override;
    void customerByCard(const QString& number) override;
    QVariant setting(const QString& field) override;
    int numberWidth() override;

    CardStation& station() { return *m_station; }

private:
    TFrmCustomer& m_workspace;
    std::unique_ptr<CardStation> m_station;
};
