#include "modules/kq10/ui/kq10_doc.h"

#include "modules/kq10/core/kq10_document_core.h"
#include "modules/kq10/core/kq10_profile.h"

namespace kq10 {

CKQ10Doc::CKQ10Doc() : fw::ui::ModbusModuleDocument(kq10::Profile(), comm::ZentlinkBinding::Module) {}

std::unique_ptr<fw::ModbusDocumentCore> CKQ10Doc::MakeModbusCore(fw::DocumentServices services,
                                                                   fw::ModbusServices modbus) {
  return std::make_unique<CKQ10DocCore>(Profile(), std::move(services), std::move(modbus));
}

}  // namespace kq10
