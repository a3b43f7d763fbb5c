// The "Security" page as the gateways show it (the gateway family and the
// remote I/O module): the framework's page, except that its lock controls
// are worked out when the window is made and after the page's own actions,
// not each time the page is selected. Its own namespace keeps it apart from
// the page it derives from.
#pragma once

#include "modules/framework/core/pages/security_page.h"

namespace fw::gateway {

class CSecurityDlg : public fw::CSecurityDlg {
 public:
  static constexpr int kDialogId = 611;

  // Another module shows it under its own dialog id.
  explicit CSecurityDlg(int dialogId = kDialogId) : fw::CSecurityDlg(dialogId) {}

  bool OnInitDialog() override {
    UpdateLockControls();
    return true;
  }
  bool OnSetActive() override { return fw::SettingsPage::OnSetActive(); }
};

}  // namespace fw::gateway
