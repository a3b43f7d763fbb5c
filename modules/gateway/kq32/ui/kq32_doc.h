// The KQ-32 document: the gateway family's document with KQ-32's profile
// and its protocol (the read pause).
#pragma once

#include "modules/gateway/ui/gateway_document.h"

namespace kq32 {

class CKQ32Doc : public gw::ui::GatewayDocument {
 public:
  CKQ32Doc();
};

}  // namespace kq32
