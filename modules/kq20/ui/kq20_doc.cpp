#include "modules/kq20/ui/kq20_doc.h"

#include "modules/kq20/core/kq20_document_core.h"
#include "modules/kq20/core/kq20_profile.h"

namespace kq20 {

CKQ20Doc::CKQ20Doc() : fw::ui::ModbusModuleDocument(kq20::Profile(), comm::ZentlinkBinding::Module) {}

std::unique_ptr<fw::ModbusDocumentCore> CKQ20Doc::MakeModbusCore(fw::DocumentServices services,
                                                                   fw::ModbusServices gateway) {
  return std::make_unique<CKQ20DocCore>(Profile(), std::move(services), std::move(gateway));
}

}  // namespace kq20
