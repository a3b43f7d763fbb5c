#include "modules/kq20/ui/kq20_doc.h"

#include "modules/kq20/core/kq20_document_core.h"
#include "modules/kq20/core/kq20_profile.h"

namespace kq20 {

CKQ20Doc::CKQ20Doc() : gw::ui::GatewayDocument(kq20::Profile(), comm::ZentlinkBinding::Module) {}

std::unique_ptr<gw::GatewayDocumentCore> CKQ20Doc::MakeGatewayCore(fw::DocumentServices services,
                                                                   fw::ModbusServices gateway) {
  return std::make_unique<CKQ20DocCore>(Profile(), std::move(services), std::move(gateway));
}

}  // namespace kq20
