// The windows of KQ-10's "Smart PLC" page: the tab control 2150 with the
// IF-THEN editor and rule list, and the Timer, Counter and RTC grids.
#pragma once

#include <array>
#include <vector>

#include "modules/framework/ui/settings_page_panel.h"
#include "modules/kq10/core/smart_plc_page.h"

class wxListCtrl;

namespace qrv::grid {
class GridAdapter;
}  // namespace qrv::grid

namespace kq10::ui {

class CAlarmPanel : public fw::ui::SettingsPagePanel {
 public:
  CAlarmPanel(wxWindow* parent, CAlarmDlg& page, fw::ui::PropertySheet& sheet);
  void CreateControls() override;

 protected:
  void ValuesToControls() override;
  bool ControlsToValues() override;

 private:
  void BuildRow(wxWindow* box, wxSizer* rows, int row);
  // Each control's id and the page's member behind it, read both ways.
  std::vector<qrv::BoundValue> Values();
  void FillLists(int row);
  void FillRuleList();
  // Runs a page handler with the controls' values moved in first.
  template <class Handler>
  void Forward(Handler handler);

  CAlarmDlg& m_alarm;
  wxListCtrl* m_list = nullptr;
  std::array<int, CAlarmDlg::kEditorRows> m_filledDevice{};
  bool m_filling = false;  // the program fills the list: its events are not the user's
};

// A tab that is one grid over its page (counters, timers, schedules).
class RuleGridPanel : public fw::ui::SettingsPagePanel {
 public:
  RuleGridPanel(wxWindow* parent, RuleTabPage& page, RuleGrid& grid, int gridId,
                fw::ui::PropertySheet& sheet);
  void CreateControls() override;

 protected:
  void ValuesToControls() override;

 private:
  RuleGrid& m_model;
  int m_gridId;
  qrv::grid::GridAdapter* m_grid = nullptr;
};

class CSmartPLCPanel : public fw::ui::SettingsPagePanel {
 public:
  CSmartPLCPanel(wxWindow* parent, CSmartPLCDlg& page, fw::ui::PropertySheet& sheet);
  void CreateControls() override;

 private:
  CSmartPLCDlg& m_plc;
  fw::ui::PropertySheet& m_sheet;
};

}  // namespace kq10::ui
