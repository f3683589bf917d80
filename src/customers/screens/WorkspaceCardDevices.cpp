#include "customers/screens/WorkspaceCardDevices.h"

#include "customers/CustomerFile.h"
#include "customers/CustomerNumbers.h"
#include "customers/screens/FrmCustomer.h"
#include "devices/CardStation.h"

#include <QTableView>

WorkspaceCardDevices::WorkspaceCardDevices(TFrmCustomer& workspace)
    : m_workspace(workspace), m_station(std::make_unique<CardStation>(*this)) {}

WorkspaceCardDevices::~WorkspaceCardDevices() = default;

std::unique_ptr<CardDevices> WorkspaceCardDevices::make(TFrmCustomer& workspace) {
    return std::make_unique<WorkspaceCardDevices>(workspace);
}

bool WorkspaceCardDevices::activate() {
    return m_station->activate();
}
void WorkspaceCardDevices::afterBooking() {
    m_station->afterBooking();
}
void WorkspaceCardDevices::ready() {
    m_station->ready();
}
void WorkspaceCardDevices::eject() {
    m_station->eject();
}
void WorkspaceCardDevices::close() {
    m_station->close();
}

void WorkspaceCardDevices::bringToFront() {
    m_workspace.raise();
    m_workspace.activateWindow();
}

void WorkspaceCardDevices::trace(const QString& line) {
    m_workspace.appendTrace(line);
}

bool WorkspaceCardDevices::findCustomer(const QString& gono) {
    if (!CustomerFile::findNumber(gono))
        return false;
    m_workspace.DBGrid1->setFocus();
    return true;
}

void WorkspaceCardDevices::customerByCard(const QString& number) {
    m_workspace.selectCustomerByCard(number);
}

QVariant WorkspaceCardDevices::setting(const QString& field) {
    return CustomerNumbers::setting(field);
}

int WorkspaceCardDevices::numberWidth() {
    return CustomerNumbers::width();
}
