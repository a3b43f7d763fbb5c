/*
 * Passes KQ-32's profile and protocol maker to the family's document, which does the rest.
 */
#include "modules/gateway/kq32/ui/kq32_doc.h"

#include "modules/gateway/kq32/core/kq32_profile.h"
#include "modules/gateway/kq32/core/kq32_protocol.h"

namespace kq32 {

CKQ32Doc::CKQ32Doc() : gw::ui::GatewayDocument(kq32::Profile(), kq32::MakeProtocol) {}

}  // namespace kq32
