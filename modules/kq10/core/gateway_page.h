// KQ-10's "Gateway" page: a tab host for COM Setup and the bit and word
// device mapping tabs. It writes
// nothing itself: Apply goes to the tabs in their order, a tab's change
// marks this page, and the page refuses to show while a login is needed.
#pragma once

#include <array>

#include "modules/kq10/core/com_setup_page.h"
#include "modules/kq10/core/device_mapping_page.h"

namespace kq10 {

class CGatewayDlg : public fw::SettingsPage {
 public:
  static constexpr int kDialogId = 605;
  static constexpr int IDC_TAB = 2200;
  static constexpr int kBitDeviceDialogId = 607, kWordDeviceDialogId = 608;

  CGatewayDlg();

  void SetDocument(fw::ModuleDocumentCore* document) override;
  // The tabs load when their windows are made.
  bool OnInitDialog() override { return true; }
  bool OnApply() override;
  bool CheckBeforeApply() override;
  int OnQuerySiblings() override;
  // Leaving the page stops the tabs' monitors.
  bool OnKillActive();
  void OnSheetApplying() override { OnKillActive(); }
  void OnSheetLeave() override { OnKillActive(); }

  CComSetupDlg& ComSetup() { return m_com; }
  CBitDeviceDlg& BitDevice() { return m_bit; }
  CWordDeviceDlg& WordDevice() { return m_word; }

 private:
  // In their tab order.
  std::array<fw::SettingsPage*, 3> Tabs() { return {&m_com, &m_bit, &m_word}; }

  CComSetupDlg m_com;
  CBitDeviceDlg m_bit;
  CWordDeviceDlg m_word;
};

}  // namespace kq10
