// The "Security" page: login to a device that asks for a password, the
// device's password change (a block 0 write of one bit), the return to
// factory settings, and the node file's import and export. It loads nothing
// from the record, is never refused while a login is needed, and may close
// the whole sheet. Passwords live in its edit fields and in the protocol's
// login password only.
#pragma once

#include <cstdint>
#include <string>

#include "modules/framework/core/pages/settings_page.h"

namespace fw {

// What the Security page needs of the sheet beyond a page's site.
class SecuritySheet {
 public:
  virtual ~SecuritySheet() = default;
  // Closes the whole sheet as its close box would (no further Apply).
  virtual void CloseSheet() = 0;
  // Every created page reloads the record and marks all its fields.
  virtual void QuerySiblings() = 0;
  virtual void FocusControl(int controlId) = 0;
};

class CSecurityDlg : public SettingsPage {
 public:
  static constexpr int kDialogId = 606;
  enum ControlId : int {
    IDC_PASSWORD = 1300,
    IDC_CONFIRM_PASSWORD = 1301,
    IDC_MODIFY = 1302,
    IDC_FACTORY_SETTING = 1303,
    IDC_FACTORY_GROUP = 1304,
    IDC_LOGIN_PASSWORD = 1305,
    IDC_LOGIN = 1306,
    IDC_IMPORT = 1307,
    IDC_EXPORT = 1308,
    IDC_IMPORT_EXPORT_GROUP = 1309,
  };
  // The password's bytes in the code page of the program's language.
  static constexpr std::size_t kPasswordChars = 4;
  // Block 0: the new password's bit and where its four bytes go.
  static constexpr std::uint32_t kPasswordBit = 0x08000000;
  static constexpr std::size_t kBlock0PasswordOffset = 48;
  // The node a module with parameter dispatch keeps as its template.
  static constexpr int kParameterTemplateIndex = 254;

  // A module family may build the page under its own dialog id.
  explicit CSecurityDlg(int dialogId = kDialogId);

  void SetSheet(SecuritySheet* sheet) { m_sheet = sheet; }

  // Loads nothing from the record: the new window only takes the state
  // that OnSetActive worked out from the document's lock.
  bool OnInitDialog() override { return UpdateData(false), true; }
  bool OnSetActive() override;
  bool OnApply() override;
  bool CheckBeforeApply() override;
  int OnQuerySiblings() override { return 0; }

  void UpdateLockControls();
  // Control handlers.
  void OnModify();
  void OnNewPasswordChanged() { SetModified(true); }
  void OnLogin();
  void OnFactorySetting();
  void OnImport();
  void OnExport();

  std::uint32_t PasswordMask() const { return m_mask; }

  // The exchanged values.
  std::string m_loginPassword, m_password, m_confirmPassword;
  bool m_modify = false;
  bool m_factorySetting = false;

 protected:
  bool AllowedWhileLocked() const override { return true; }
  // A new password the device would not take: told, both entries emptied;
  // true when refused.
  virtual bool RefuseNewPassword();

 private:
  bool IsParameterTemplate() const;
  bool NewPasswordValid() const;
  bool SendNewPassword();
  void CloseSheet();

  SecuritySheet* m_sheet = nullptr;
  std::uint32_t m_mask = 0;
};

}  // namespace fw
