// The KQ-31 document: the gateway family's document with KQ-31's profile.
#pragma once

#include "modules/gateway/ui/gateway_document.h"

namespace kq31 {

class CKQ30Doc : public gw::ui::GatewayDocument {
 public:
  CKQ30Doc();
};

}  // namespace kq31
