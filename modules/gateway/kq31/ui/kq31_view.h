// The KQ-31 node view: the gateway family's view with KQ-31's page set.
#pragma once

#include "modules/gateway/ui/gateway_view.h"

namespace kq31 {

class CKQ30View : public gw::ui::GatewayView {
 protected:
  std::vector<fw::PageEntry> PageSet(int firmwareNumber) const override;
};

}  // namespace kq31
