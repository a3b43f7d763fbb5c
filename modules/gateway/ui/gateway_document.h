// The wx document of a gateway variant: the framework's Modbus module
// document on Zentlink's gateway table and Halvo, on the gateway core with
// the variant's protocol (the family's when it names none).
#pragma once

#include "modules/framework/ui/modbus_module_document.h"
#include "modules/gateway/core/gateway_document_core.h"

namespace gw::ui {

class GatewayDocument : public fw::ui::ModbusModuleDocument {
 public:
  explicit GatewayDocument(const fw::ModuleProfile& profile,
                           GatewayDocumentCore::ProtocolFactory makeProtocol = nullptr)
      : ModbusModuleDocument(profile, comm::ZentlinkBinding::Gateway),
        m_makeProtocol(std::move(makeProtocol)) {}

 protected:
  std::unique_ptr<fw::ModbusDocumentCore> MakeModbusCore(fw::DocumentServices services,
                                                         fw::ModbusServices modbus) override {
    return std::make_unique<GatewayDocumentCore>(Profile(), std::move(services), std::move(modbus),
                                                 m_makeProtocol);
  }

 private:
  GatewayDocumentCore::ProtocolFactory m_makeProtocol;
};

}  // namespace gw::ui
