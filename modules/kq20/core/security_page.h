// KQ-20's "Security": the framework's page under dialog 605, with the
// card's rule for a new password checked before anything is sent: both
// entries equal (862), none or four characters (984), digits only (983).
// After a refusal both entries are emptied and nothing is written.
#pragma once

#include <string>

#include "modules/framework/core/pages/security_page.h"

namespace kq20 {

class CSecurityDlg : public fw::CSecurityDlg {
 public:
  static constexpr int kDialogId = 605;

  CSecurityDlg() : fw::CSecurityDlg(kDialogId) {}

  // The message id refusing this new password and its confirmation, 0 when none.
  static int NewPasswordRefusal(const std::string& password, const std::string& confirmation);

 protected:
  bool RefuseNewPassword() override;
};

}  // namespace kq20
