/*
 * Binds the gateway family's document to this module's own profile.
 */
#include "modules/kq32/ui/kq32_doc.h"

#include "modules/kq32/core/kq32_profile.h"

namespace kq32 {

CKQ32Doc::CKQ32Doc() : gw::ui::GatewayDocument(kq32::Profile()) {}

}  // namespace kq32
