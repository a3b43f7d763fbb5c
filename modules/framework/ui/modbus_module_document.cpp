#include "modules/framework/ui/modbus_module_document.h"

namespace fw::ui {

ModbusModuleDocument::ModbusModuleDocument(const ModuleProfile& profile,
                                           comm::ZentlinkBinding binding)
    : ModuleDocument(profile), m_binding(binding) {}

std::unique_ptr<DeviceLink> ModbusModuleDocument::MakeLink() {
  m_zentlink = BindZentlinkOrExit(Ui(), m_binding);
  return std::make_unique<BoundZentlinkLink>(m_zentlink);
}

std::unique_ptr<ModuleDocumentCore> ModbusModuleDocument::MakeCore(DocumentServices services) {
  m_modbus = std::make_unique<HalvoModbusLink>(BindHalvoOrExit(Ui()));
  ModbusServices modbus{*m_modbus, [this](std::uint32_t address) {
                          m_zentlink.SetRemoteIPAddr(address);
                        }};
  return MakeModbusCore(std::move(services), std::move(modbus));
}

}  // namespace fw::ui
