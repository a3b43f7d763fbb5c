#include "modules/gateway/core/gateway_block_page.h"

#include "modules/gateway/core/gateway_strings.h"

namespace gw {

void GatewayBlockPage::OnDeviceLinkFailed() { GatewayMessage(IDS_GW_COMM_ERROR); }

fw::BoxAnswer GatewayBlockPage::GatewayMessage(int stringId) {
  return MessageText(stringId, GatewayString(stringId));
}

}  // namespace gw
