/*
 * Builds the document on the one static profile that kq31::Profile() returns.
 */
#include "modules/gateway/kq31/ui/kq31_doc.h"

#include "modules/gateway/kq31/core/kq31_profile.h"

namespace kq31 {

CKQ30Doc::CKQ30Doc() : gw::ui::GatewayDocument(kq31::Profile()) {}

}  // namespace kq31
