// The KQ-32 node view: the gateway family's view with KQ-32's page set and
// its EtherNet/IP page.
#pragma once

#include "modules/gateway/ui/gateway_view.h"

namespace kq32 {

class CKQ32View : public gw::ui::GatewayView {
 protected:
  std::vector<fw::PageEntry> PageSet(int firmwareNumber) const override;
  const fw::ui::PageCatalogue& PageMakers() const override;
  int SecurityDialogId() const override;
};

}  // namespace kq32
