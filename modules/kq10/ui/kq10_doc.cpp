/*
 * Builds the KQ-10 document from its profile and module binding.
 */
#include "modules/kq10/ui/kq10_doc.h"

#include "modules/kq10/core/kq10_profile.h"

namespace kq10 {

CKQ10Doc::CKQ10Doc() : ModbusCoreDocument(kq10::Profile(), comm::ZentlinkBinding::Module) {}

}  // namespace kq10
