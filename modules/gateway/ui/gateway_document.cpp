/*
 * Gives a gateway document its device connections and its core. MakeLink binds Zentlink and
 * MakeCore binds Halvo, and the address callback made in MakeCore works on the Zentlink binding,
 * so MakeLink must have run before that callback is used.
 */
#include "modules/gateway/ui/gateway_document.h"

namespace gw::ui {

GatewayDocument::GatewayDocument(const fw::ModuleProfile& profile, comm::ZentlinkBinding binding)
    : fw::ui::ModuleDocument(profile), m_binding(binding) {}

std::unique_ptr<fw::DeviceLink> GatewayDocument::MakeLink() {
  m_zentlink = fw::BindZentlinkOrExit(Ui(), m_binding);
  return std::make_unique<fw::BoundZentlinkLink>(m_zentlink);
}

std::unique_ptr<fw::ModuleDocumentCore> GatewayDocument::MakeCore(fw::DocumentServices services) {
  m_modbus = std::make_unique<fw::HalvoModbusLink>(fw::BindHalvoOrExit(Ui()));
  // The callback captures the document, so it must not be called after the document is gone.
  fw::ModbusServices modbus{*m_modbus, [this](std::uint32_t address) {
                              m_zentlink.SetRemoteIPAddr(address);
                            }};
  return MakeGatewayCore(std::move(services), std::move(modbus));
}

std::unique_ptr<GatewayDocumentCore> GatewayDocument::MakeGatewayCore(fw::DocumentServices services,
                                                                      fw::ModbusServices modbus) {
  return std::make_unique<GatewayDocumentCore>(Profile(), std::move(services), std::move(modbus));
}

}  // namespace gw::ui
