// The "Monitor" page of newer gateways: a tab host for the bit and word
// device monitors. It writes nothing itself; Apply and refresh reach the
// two child pages, and their changes enable the sheet's Apply.
#pragma once

#include "modules/gateway/core/device_monitor_pages.h"

namespace gw {

// The numbers of the tab control and of the two tab pages, by which a
// language bundle names them; a variant may number them its own way.
struct MonitorTabIds {
  int tabControl = 1750;
  int bitDialog = 607;
  int wordDialog = 608;
};

class CMonitor1Dlg : public fw::SettingsPage {
 public:
  static constexpr int IDD = 606;
  static constexpr int IDC_TAB = 1750;

  explicit CMonitor1Dlg(std::string caption = "Monitor", MonitorTabIds ids = {});
  const MonitorTabIds& TabIds() const { return m_ids; }

  void SetDocument(fw::ModuleDocumentCore* document) override;
  bool OnInitDialog() override;
  bool OnApply() override;
  bool OnKillActive();
  int OnQuerySiblings() override;
  void LoadFromRecord() override;

  CBitDeviceDlg& BitPage() { return m_bit; }
  CWordDeviceDlg& WordPage() { return m_word; }

 private:
  CBitDeviceDlg m_bit;
  CWordDeviceDlg m_word;
  MonitorTabIds m_ids;
};

}  // namespace gw
