#include "modules/gateway/ui/gateway_document.h"

namespace gw::ui {

GatewayDocument::GatewayDocument(const fw::ModuleProfile& profile, comm::ZentlinkBinding binding)
    : fw::ui::ModuleDocument(profile), m_binding(binding) {}

ZentlinkApi GatewayDocument::BindZentlink() {
  m_zentlink = fw::BindZentlinkOrExit(Ui(), m_binding);
  return m_zentlink;
}

std::unique_ptr<fw::ModuleDocumentCore> GatewayDocument::MakeCore(fw::DocumentServices services) {
  m_modbus = std::make_unique<HalvoModbusLink>(BindHalvoOrExit(Ui()));
  GatewayServices gateway{*m_modbus, [this](std::uint32_t address) {
                            m_zentlink.SetRemoteIPAddr(address);
                          }};
  return MakeGatewayCore(std::move(services), std::move(gateway));
}

std::unique_ptr<GatewayDocumentCore> GatewayDocument::MakeGatewayCore(fw::DocumentServices services,
                                                                      GatewayServices gateway) {
  return std::make_unique<GatewayDocumentCore>(Profile(), std::move(services), std::move(gateway));
}

}  // namespace gw::ui
