// The framework's IP Filter and Security pages as the family shows them:
// IP Filter with begin and end columns and entries 5-8 hidden (kept and
// sent back as read); Security asking the controller's run state before a
// password change, and forgetting the login text with the sheet.
#pragma once

#include "modules/framework/core/pages/ip_filter_page.h"
#include "modules/framework/core/pages/security_page.h"

namespace kq50 {

class CIPFilterDlg : public fw::CIPFilterDlg {
 public:
  static constexpr int kShownEntries = 4;
  CIPFilterDlg();
};

class CSecurityDlg : public fw::CSecurityDlg {
 public:
  CSecurityDlg() : fw::CSecurityDlg(kDialogId) {}
  // The login text lives only as long as the sheet.
  ~CSecurityDlg() override;

  bool OnApply() override;
};

}  // namespace kq50
