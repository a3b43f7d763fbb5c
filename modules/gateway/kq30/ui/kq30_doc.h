// The KQ-30 document: the gateway family's document with KQ-30's profile.
#pragma once

#include "modules/gateway/ui/gateway_document.h"

namespace kq30 {

class CKQ30Doc : public gw::ui::GatewayDocument {
 public:
  CKQ30Doc();
};

}  // namespace kq30
