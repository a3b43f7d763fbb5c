// The window of the time-server and clock page: the time server settings,
// and the clock rows of the module, the PC and the user's date and time. The
// page's clock and one-second timer are the window's (wxTimer, the PC's
// local time).
#pragma once

#include <memory>
#include <vector>

#include "modules/framework/core/pages/clock_page.h"
#include "modules/framework/core/pages/page_set.h"
#include "modules/framework/ui/settings_page_panel.h"
#include "modules/framework/ui/window_timer.h"

class wxChoice;

namespace fw::ui {

// The time zone list as the devices' time clients name the zones (a blank
// after each label), also for a module's own time server page.
wxChoice* NewTimeZoneChoice(wxWindow* parent, int id, const wxSize& size = wxDefaultSize);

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

// The page for a catalogue entry: the entry's variant table is the module's
// ClockPageIds, none the gateway family's.
std::unique_ptr<CRTCDlg> MakeClockPage(const PageEntry& pageEntry);

class CRTCPanel : public SettingsPagePanel {
 public:
  CRTCPanel(wxWindow* parent, CRTCDlg& page, PropertySheet& sheet);
  ~CRTCPanel() override;
  void CreateControls() override;

 protected:
  void ValuesToControls() override;

 private:
  // Each control's id and the page's member behind it.
  std::vector<qrv::BoundValue> Values();
  // The custom date's field: each typed text to the page.
  void BindDateField();
  void ShowRow(const std::array<std::string, 3>& row, int firstId);

  CRTCDlg& m_rtc;
};

}  // namespace fw::ui
