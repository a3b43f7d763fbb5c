// The window of the "NTP" page: the time server settings, and the clock rows
// of the module, the PC and the user's date and time. The page's clock and
// one-second timer are the window's (wxTimer, the PC's local time).
#pragma once

#include "modules/framework/ui/settings_page_panel.h"
#include "modules/framework/ui/window_timer.h"
#include "modules/gateway/core/time_server_page.h"

namespace gw::ui {

// The PC's local wall clock and a window timer that calls tick.
class WindowClock : public LocalClock, public fw::ui::WindowTimer {
 public:
  WallTime Now() override;
};

namespace detail {
struct ClockHolder {
  WindowClock clock;
};
}  // namespace detail

// The page with its clock: the clock is built first and outlives the page.
class CRTCPage : private detail::ClockHolder, public CRTCDlg {
 public:
  explicit CRTCPage(const ClockPageIds& ids = {}) : CRTCDlg(clock, clock, ids) {
    clock.tick = [this] { OnTimer(); };
  }
  ~CRTCPage() override { OnDestroy(); }
};

class CRTCPanel : public fw::ui::SettingsPagePanel {
 public:
  CRTCPanel(wxWindow* parent, CRTCDlg& page, fw::ui::PropertySheet& sheet);
  ~CRTCPanel() override;
  void CreateControls() override;

 protected:
  void ValuesToControls() override;

 private:
  void ShowRow(const std::array<std::string, 3>& row, int firstId);

  CRTCDlg& m_rtc;
};

}  // namespace gw::ui
