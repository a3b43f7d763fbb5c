// The wx document of a gateway variant: the framework's module document
// on Zentlink's gateway table and Halvo, on the gateway core.
#pragma once

#include <memory>
#include <optional>

#include "modules/framework/ui/module_document.h"
#include "modules/gateway/core/gateway_document_core.h"
#include "modules/framework/core/zentlink/halvo_modbus_link.h"

namespace gw::ui {

class GatewayDocument : public fw::ui::ModuleDocument {
 public:
  // Another module on the gateway's Modbus side binds its own Zentlink names.
  explicit GatewayDocument(const fw::ModuleProfile& profile,
                           comm::ZentlinkBinding binding = comm::ZentlinkBinding::Gateway);

  // Null before OnCreate.
  GatewayDocumentCore* GatewayCore() { return dynamic_cast<GatewayDocumentCore*>(Core()); }

 protected:
  std::unique_ptr<fw::DeviceLink> MakeLink() override;
  std::unique_ptr<fw::ModuleDocumentCore> MakeCore(fw::DocumentServices services) override;
  // The core on the bound Modbus link; the gateway family's by default.
  virtual std::unique_ptr<GatewayDocumentCore> MakeGatewayCore(fw::DocumentServices services,
                                                               fw::ModbusServices modbus);

 private:
  comm::ZentlinkBinding m_binding;
  ZentlinkApi m_zentlink;
  // Halvo stays loaded for the rest of the process once bound.
  std::unique_ptr<fw::HalvoModbusLink> m_modbus;
};

}  // namespace gw::ui
