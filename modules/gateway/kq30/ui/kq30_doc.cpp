/*
 * Hands the KQ-30 profile to the shared gateway document at construction.
 */
#include "modules/gateway/kq30/ui/kq30_doc.h"

#include "modules/gateway/kq30/core/kq30_profile.h"

namespace kq30 {

CKQ30Doc::CKQ30Doc() : gw::ui::GatewayDocument(kq30::Profile()) {}

}  // namespace kq30
