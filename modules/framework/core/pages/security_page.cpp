#include "modules/framework/core/pages/security_page.h"

#include <algorithm>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/document/module_document_core.h"
#include "modules/framework/core/document/string_table.h"

namespace fw {

CSecurityDlg::CSecurityDlg(int dialogId) : SettingsPage(dialogId, "Security") {}

bool CSecurityDlg::IsParameterTemplate() const {
  return Document() && Document()->Nodes().CurrentIndex() == kParameterTemplateIndex;
}

bool CSecurityDlg::OnSetActive() {
  if (!IsParameterTemplate()) UpdateLockControls();
  return SettingsPage::OnSetActive();
}

void CSecurityDlg::OnModify() {
  if (m_modify) {
    m_mask |= kPasswordBit;
    SetModified(true);
  } else {
    m_password.clear();
    m_confirmPassword.clear();
  }
  EnableControl(IDC_PASSWORD, m_modify);
  EnableControl(IDC_CONFIRM_PASSWORD, m_modify);
}

void CSecurityDlg::UpdateLockControls() {
  OnModify();
  const bool locked = Document() && Document()->LoginRequired();
  const bool serial = Document() && Document()->Protocol().IsSerialLink();
  EnableControl(IDC_LOGIN_PASSWORD, locked);
  EnableControl(IDC_LOGIN, locked);
  for (int id : {IDC_MODIFY, IDC_IMPORT, IDC_EXPORT}) EnableControl(id, !locked);
  // A serial line reaches the device itself: it resets without the password.
  EnableControl(IDC_FACTORY_SETTING, !locked || serial);
  UpdateData(false);
  SetModified(false);
  m_mask = 0;
}

void CSecurityDlg::OnLogin() {
  // A password the window could not take (told already) logs nothing in.
  if (!UpdateData(true)) return;
  ModuleDocumentCore* doc = Document();
  if (doc && CurrentNode()) {
    ModuleConfigProtocol& protocol = doc->Protocol();
    protocol.loginPassword = m_loginPassword;
    if (protocol.OpenDeviceLink()) {
      // The code travels in the login request only, never in a record.
      const bool ok = protocol.Login(m_loginPassword);
      doc->SetLoginRequired(!ok);
      if (ok) {
        EnableControl(IDC_LOGIN_PASSWORD, false);
      } else {
        Message(IDS_AUTH_FAILED);
        if (m_sheet) m_sheet->FocusControl(IDC_LOGIN_PASSWORD);
      }
      protocol.CloseDeviceLink();
    }
  }
  m_loginPassword.clear();
  UpdateLockControls();
  UpdateData(false);
}

bool CSecurityDlg::NewPasswordValid() const {
  return m_password == m_confirmPassword &&
         (m_password.empty() || m_password.size() == kPasswordChars);
}

bool CSecurityDlg::RefuseNewPassword() {
  if (NewPasswordValid()) return false;
  Message(IDS_PASSWORD_INPUT_ERROR);
  m_password.clear();
  m_confirmPassword.clear();
  UpdateData(false);
  return true;
}

bool CSecurityDlg::CheckBeforeApply() {
  if (IsParameterTemplate() || !CurrentNode()) return true;
  if (!UpdateData(true)) return false;
  return !(m_modify && RefuseNewPassword());
}

bool CSecurityDlg::OnApply() {
  if (!IsParameterTemplate() && CurrentNode()) {
    // A new password the window could not take is refused as told: the
    // last one taken must not go out in its place.
    if (!UpdateData(true)) return false;
    if (m_modify) {
      if (RefuseNewPassword()) return false;
      ModuleConfigProtocol& protocol = Document()->Protocol();
      if (!protocol.OpenDeviceLink()) {
        Message(IDS_COMM_ERROR);
      } else {
        const bool changed = SendNewPassword();
        Message(changed ? IDS_CONFIG_OK : IDS_MODIFY_FAILED);
        m_modify = false;
        // Later writes carry the password the device now has: the new one
        // only when the device took it.
        if (changed) protocol.loginPassword = m_password;
        CloseSheet();
        protocol.CloseDeviceLink();
      }
    }
  }
  UpdateLockControls();
  return true;
}

bool CSecurityDlg::SendNewPassword() {
  ModuleConfigProtocol& protocol = Document()->Protocol();
  const NodeRecord& node = *CurrentNode();
  NodeRecord& work = protocol.WorkRecord();
  work.header = node.header;
  auto block = work.Block(0);
  auto held = node.Block(0);
  std::copy(held.begin(), held.end(), block.begin());
  const LoginCode bytes = LoginCodeFromPassword(m_password);
  std::copy(bytes.begin(), bytes.end(), block.begin() + kBlock0PasswordOffset);
  // Modify is ticked whenever this runs, so the request always names the
  // password: a mask of 0 would change nothing on the device yet be
  // acknowledged as a success.
  PutBE32(block.data(), kPasswordBit);
  const bool ok = protocol.CommandTransaction(kCmdWrite, 0);
  // The new password stays in no record once it has been sent.
  std::fill_n(block.begin() + kBlock0PasswordOffset, bytes.size(), 0);
  return ok;
}

void CSecurityDlg::OnFactorySetting() {
  if (m_factorySetting) {
    if (Message(IDS_FACTORY_RESET_ASK, BoxStyle::YesNoQuestion) != BoxAnswer::Yes) {
      m_factorySetting = false;
    } else if (Document() && CurrentNode()) {
      ModuleConfigProtocol& protocol = Document()->Protocol();
      const bool opened = protocol.OpenDeviceLink();
      if (opened && protocol.CommandTransaction(kCmdFactoryReset, 0)) {
        Message(IDS_CONFIG_OK);
        UpdateLockControls();
        m_factorySetting = false;
      } else {
        Message(IDS_CONFIG_FAILED);
      }
      if (opened) protocol.CloseDeviceLink();
      CloseSheet();
    }
  }
  UpdateLockControls();
}

void CSecurityDlg::OnImport() {
  if (Document()) Document()->ImportNodeConfig();
  // Whatever the outcome, the created pages show the record as it is now.
  if (m_sheet) m_sheet->QuerySiblings();
}

void CSecurityDlg::OnExport() {
  if (Document()) Document()->ExportNodeConfig();
}

void CSecurityDlg::CloseSheet() {
  if (m_sheet) m_sheet->CloseSheet();
}

}  // namespace fw
