/*
 * Applies the password rules in a fixed order, so the user sees one message, for the first rule
 * broken.
 */
#include "modules/kq20/core/security_page.h"

#include <algorithm>

#include "modules/kq20/core/kq20_strings.h"

namespace kq20 {

int CSecurityDlg::NewPasswordRefusal(const std::string& password, const std::string& confirmation) {
  if (password != confirmation) return IDS_PASSWORD_INPUT_ERROR;
  // Empty entries skip the length rule and also pass the digit test, since all_of is true for no
  // characters.
  if (!password.empty() && password.size() != kPasswordChars) return IDS_PASSWORD_LENGTH;
  const bool digits = std::all_of(password.begin(), password.end(),
                                  [](char c) { return c >= '0' && c <= '9'; });
  return digits ? 0 : IDS_PASSWORD_DIGITS;
}

bool CSecurityDlg::RefuseNewPassword() {
  const int refusal = NewPasswordRefusal(m_password, m_confirmPassword);
  if (refusal == 0) return false;
  MessageText(refusal, Kq20String(refusal));
  m_password.clear();
  m_confirmPassword.clear();
  UpdateData(false);
  return true;
}

}  // namespace kq20
