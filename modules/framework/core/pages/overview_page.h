// The "Overview" page: what identifies the device, read-only, and on opening
// a warning when the device said that another user is modifying it or that
// its network connection is in use. It writes nothing and is never refused.
#pragma once

#include <cstdint>
#include <string>

#include "modules/framework/core/pages/settings_page.h"

namespace fw {

class COverViewDlg : public SettingsPage {
 public:
  static constexpr int kDialogId = 600;
  enum ControlId : int {
    IDC_MODULE = 1000,
    IDC_MAC = 1002,
    IDC_FIRMWARE = 1003,
    IDC_LOCK_STATUS = 1004,
    IDC_PLC_RTC = 1005,
    IDC_IP = 1006,
  };
  enum BitmapId : int { IDB_LOCKED = 700, IDB_UNLOCKED = 701 };

  // The module name shows only for nodes of this type code.
  COverViewDlg(std::string moduleName, std::uint16_t typeCode);

  bool OnInitDialog() override;
  int OnQuerySiblings() override;

  // The exchanged texts.
  std::string m_module, m_ip, m_mac, m_firmware;
  bool m_locked = false;  // which padlock (the picture is hidden in this module)

 protected:
  void LoadValues(const NodeRecord& node) override;
  bool AllowedWhileLocked() const override { return true; }

 private:
  void WarnAboutReplyStatus();
  std::string m_moduleName;
  std::uint16_t m_typeCode;
};

}  // namespace fw
