// The gateway's "Security" page: the framework's page under the gateway's
// dialog. Its lock controls are worked out when the window is made and after
// the page's own actions, not each time the page is selected.
#pragma once

#include "modules/framework/core/pages/security_page.h"

namespace gw {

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

// The gateway's "IP Filter" page is the framework's under dialog 609.
inline constexpr int kIpFilterDialogId = 609;

}  // namespace gw
