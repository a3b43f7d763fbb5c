// The framework's IP Filter and Security pages as the family shows them:
// IP Filter with begin and end columns and entries 5-8 hidden (kept and
// sent back as read); Security asking the controller's run state before a
// password change, and forgetting the login text with the sheet; Data
// Exchange with eight of the block's 24 slots, three enable conditions
// and the table switched by its check box alone.
#pragma once

#include "modules/framework/core/pages/data_exchange_table_page.h"
#include "modules/framework/core/pages/ip_filter_page.h"
#include "modules/framework/core/pages/security_page.h"

namespace ctl {

class CIPFilterDlg : public fw::CIPFilterDlg {
 public:
  static constexpr int kShownEntries = 4;
  CIPFilterDlg();
};

// The IP Filter of the family's Ethernet modules (KQ-70, KQ-80): they have
// no run state, so the page says nothing of it.
class CModuleIPFilterDlg : public CIPFilterDlg {
 public:
  CModuleIPFilterDlg() { m_note.clear(); }
};

class CSecurityDlg : public fw::CSecurityDlg {
 public:
  CSecurityDlg() : fw::CSecurityDlg(kDialogId) {}
  // The login text lives only as long as the sheet.
  ~CSecurityDlg() override;

  bool OnApply() override;
};

class CDataExch1Dlg : public fw::CDataExch1Dlg {
 public:
  static constexpr int kEntries = 8;
  static constexpr int kSlots = 24;
  // The dialog's own ids of the condition list and the table's place.
  enum ControlId : int {
    IDC_ENABLE = 1150,
    IDC_CONDITION = 1159,
    IDC_GRID = 1160,
    IDC_IMPORT = 1168,
    IDC_EXPORT = 1169,
  };
  // Stored as their index.
  static inline const char* const kConditionNames[3] = {"Program Control", "PLC Run",
                                                        "Always Enable"};

  CDataExch1Dlg() : fw::CDataExch1Dlg(kEntries) {}

  void UpdateEnableControls() override;
  // The eight entries; slots 8-23 and their enable bits go out as zeros.
  bool StoreToRecord() override;

 protected:
  int ConditionSelection(int code) const override { return code >= 0 && code <= 2 ? code : -1; }
  int ConditionCode(int selection) const override {
    return selection >= 0 && selection <= 2 ? selection : -1;
  }
};

}  // namespace ctl
