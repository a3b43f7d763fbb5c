#include "modules/kq20/core/security_page.h"

#include <algorithm>

#include "modules/kq20/core/kq20_strings.h"

namespace kq20 {

int CSecurityDlg::NewPasswordRefusal(const std::string& password, const std::string& confirmation) {
  if (password != confirmation) return IDS_PASSWORD_INPUT_ERROR;
  if (!password.empty() && password.size() != kPasswordChars) return IDS_PASSWORD_LENGTH;
  const bool digits = std::all_of(password.begin(), password.end(),
                                  [](char c) { return c >= '0' && c <= '9'; });
  return digits ? 0 : IDS_PASSWORD_DIGITS;
}

bool CSecurityDlg::OnApply() {
  if (CurrentNode()) {
    // A password the window could not take is refused as told.
    if (!UpdateData(true)) return false;
    if (m_modify) {
      if (const int refusal = NewPasswordRefusal(m_password, m_confirmPassword)) {
        MessageText(refusal, Kq20String(refusal));
        m_password.clear();
        m_confirmPassword.clear();
        UpdateData(false);
        return false;
      }
    }
  }
  return fw::CSecurityDlg::OnApply();
}

}  // namespace kq20
