// The wx document of a module with a Modbus side: the framework's module
// document on Zentlink (bound under the module's names) and Halvo's Modbus
// master, on the module's Modbus document core.
#pragma once

#include <memory>

#include "modules/framework/core/document/modbus_document_core.h"
#include "modules/framework/core/links/halvo_modbus_link.h"
#include "modules/framework/ui/module_document.h"

namespace fw::ui {

class ModbusModuleDocument : public ModuleDocument {
 public:
  ModbusModuleDocument(const ModuleProfile& profile, comm::ZentlinkBinding binding);

 protected:
  std::unique_ptr<DeviceLink> MakeLink() override;
  std::unique_ptr<ModuleDocumentCore> MakeCore(DocumentServices services) override;
  // The module's core on the bound Modbus link.
  virtual std::unique_ptr<ModbusDocumentCore> MakeModbusCore(DocumentServices services,
                                                             ModbusServices modbus) = 0;

 private:
  comm::ZentlinkBinding m_binding;
  ZentlinkApi m_zentlink;
  // Halvo stays loaded for the rest of the process once bound.
  std::unique_ptr<HalvoModbusLink> m_modbus;
};

// A module whose core is a CoreType, made from the document's profile, services
// and Modbus link.
template <class CoreType>
class ModbusCoreDocument : public ModbusModuleDocument {
 public:
  using ModbusModuleDocument::ModbusModuleDocument;

 protected:
  std::unique_ptr<ModbusDocumentCore> MakeModbusCore(DocumentServices services,
                                                     ModbusServices modbus) override {
    return std::make_unique<CoreType>(Profile(), std::move(services), std::move(modbus));
  }
};

}  // namespace fw::ui
