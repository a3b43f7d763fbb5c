/*
 * Sends the gateway's messages out through the document's profile, which may replace both the id
 * and the text.
 */
#include "modules/gateway/core/gateway_block_page.h"

#include "modules/framework/core/document/module_document_core.h"
#include "modules/framework/core/document/string_table.h"
#include "modules/gateway/core/gateway_strings.h"

namespace gw {

void GatewayBlockPage::OnDeviceLinkFailed() { GatewayMessage(IDS_GW_COMM_ERROR); }

fw::BoxAnswer GatewayBlockPage::GatewayMessage(int stringId) {
  return GatewayMessageText(stringId, GatewayString(stringId));
}

fw::BoxAnswer GatewayBlockPage::GatewayMessageText(int stringId, const std::string& text) {
  // Without a document there is no profile to ask, so the family's id and text are shown as they
  // are.
  if (!Document()) return MessageText(stringId, text);
  const fw::ModuleMessage m = fw::MessageFor(Document()->Profile(), stringId, text);
  return MessageText(m.id, m.text);
}

}  // namespace gw
