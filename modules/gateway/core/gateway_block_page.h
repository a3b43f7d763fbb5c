// What the gateway's block pages share beyond the framework's contract: a
// block whose link did not open is told with "Communication error" after
// the link's own message, and messages carry the gateway's texts.
#pragma once

#include "modules/framework/core/pages/settings_page.h"

namespace gw {

class GatewayBlockPage : public fw::SettingsPage {
 public:
  using fw::SettingsPage::SettingsPage;

 protected:
  void OnDeviceLinkFailed() override;
  fw::BoxAnswer GatewayMessage(int stringId);
  // A message under the family's id, shown with the variant's own id and
  // text where its profile lists one.
  fw::BoxAnswer GatewayMessageText(int stringId, const std::string& text);
};

}  // namespace gw
