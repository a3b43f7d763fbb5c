/*
 * Hands KQ-20's profile and the Module binding to the framework's document.
 */
#include "modules/kq20/ui/kq20_doc.h"

#include "modules/kq20/core/kq20_profile.h"

namespace kq20 {

CKQ20Doc::CKQ20Doc() : ModbusCoreDocument(kq20::Profile(), comm::ZentlinkBinding::Module) {}

}  // namespace kq20
