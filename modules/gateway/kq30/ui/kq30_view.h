// The KQ-30 node view: the gateway family's view with KQ-30's page set.
#pragma once

#include "modules/gateway/ui/gateway_view.h"

namespace kq30 {

class CKQ30View : public gw::ui::GatewayView {
 protected:
  std::vector<fw::PageEntry> PageSet(int firmwareNumber) const override;
};

}  // namespace kq30
