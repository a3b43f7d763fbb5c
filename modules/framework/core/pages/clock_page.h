// The time-server and clock page ("NTP" in the gateway family, "RTU Clock"
// in the remote I/O module): the time server client (server address, time
// zone, daylight saving) and the device's clock (block 4), which the page
// sets from the PC's clock or a date and time the user picks while the time
// server is off. Only the time server's fields set mask bits: the clock is
// written when one of them changed. The PC row follows the PC's clock on a
// one-second window timer.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "modules/framework/core/document/string_table.h"
#include "modules/framework/core/pages/page_timer.h"
#include "modules/framework/core/pages/settings_page.h"
#include "modules/framework/core/pages/wall_clock.h"

namespace fw {

// Where a module shows the page, handed over as its page entry's variant
// table: its dialog and caption, its controls (in the family's order from
// the "PC" radio on), its clock timer and the ids of its two messages (the
// texts are the page's own). The defaults are the gateway family's.
struct ClockPageIds {
  int dialogId = 603;
  const char* caption = "NTP";
  int firstControl = 1710;
  int clockTimer = 1725;
  int timeError = 869;
  int modifyFailed = IDS_MODIFY_FAILED;
  // The remote I/O module sets its clock on every Apply without a time
  // server; the gateways write it only with another marked change.
  bool clockOnEveryApply = false;
};

// The page's texts under a module's own string ids (the weekdays from
// Sunday on, AM, PM and the time error): the table a module's string table
// lies over, with below under it.
struct ClockTextIds {
  int weekdayFirst;
  int am;
  int pm;
  int timeError;
};
qrv::StringTable ClockStrings(const ClockTextIds& ids, const qrv::StringTable* below);

class CRTCDlg : public SettingsPage {
 public:
  static constexpr int kDialogId = 603;
  enum ControlId : int {
    IDC_PC = 1710, IDC_CUSTOM = 1711,
    IDC_MODULE_DATE = 1712, IDC_MODULE_TIME = 1713, IDC_MODULE_WEEK = 1714,
    IDC_PC_DATE = 1715, IDC_PC_TIME = 1716, IDC_PC_WEEK = 1717,
    IDC_CUSTOM_DATE = 1718, IDC_CUSTOM_TIME = 1719, IDC_CUSTOM_WEEK = 1720,
    IDC_ENABLE_SERVER = 1721, IDC_DAYLIGHT = 1722, IDC_SERVER_ADDRESS = 1723, IDC_TIME_ZONE = 1724,
  };
  static constexpr int kClockTimer = 1725, kClockTimerMs = 1000;
  static constexpr std::uint16_t kBlock = 4;
  static constexpr std::size_t kBlockSize = 20;
  enum MaskBit : std::uint32_t {
    kServerEnabled = 0x80000000, kDaylightChanged = 0x40000000, kZoneChosen = 0x20000000,
    kServerAddressChanged = 0x10000000, kModuleClockSet = 0x08000000,
  };

  CRTCDlg(LocalClock& clock, PageTimer& timer, const ClockPageIds& ids = {});

  // The module row's label: the document's module name.
  std::string ModuleName() const;
  // The module's id of a control named by the family's id above.
  int Id(int familyControlId) const { return familyControlId - IDC_PC + m_ids.firstControl; }

  bool OnInitDialog() override;
  // Shown again: the PC row is brought up to date at once. Hidden: the
  // ticks leave the window alone (a changed label has the toolkit lay out
  // the sheet and repaint the page in front, every second).
  bool OnSetActive() override;
  void OnSheetLeave() override { m_hidden = true; }
  int OnQuerySiblings() override { return 0; }  // the page keeps its own values on a refresh
  bool OnApply() override;
  void OnTimer();
  void OnDestroy();
  void UpdateClockSourceControls();
  static std::uint32_t ToEpochSeconds(const WallTime& t) { return WallTimeToSeconds(t); }

  // Control handlers; each passes the control's new value.
  void OnEnableServerClicked(bool ticked);
  void OnDaylightClicked(bool ticked);
  void OnTimeZoneSelected(int index);
  void OnServerAddressChanged(std::uint32_t address);
  void OnPcClicked();
  void OnCustomClicked();
  void OnDatePicked(const WallTime& date);
  // The custom date's field changed as the user types: its text and the
  // date it reads as (none while it is no date). The field keeps what is
  // typed; a text that is no date the clock can take is refused on Apply.
  void OnDateTyped(const std::string& text, const std::optional<WallTime>& date);
  void OnTimePicked(const WallTime& time);

  // The tick refreshed the PC row; the window shows those three texts only,
  // so a half-typed address is not put back. Not called while the page is
  // hidden.
  std::function<void()> pcRowChanged;

  // Values of the controls.
  bool m_enableServer = false;
  bool m_daylight = false;
  int m_zone = -1;  // -1: no selection (a stored index outside the list)
  std::uint32_t m_serverAddress = 0;
  bool m_pcSource = true;
  WallTime m_customDate, m_customTime;  // the pickers' date and time of day
  // The custom date field's text when typed ("" when picked) and whether it
  // reads as a date; m_customDate is the last date it read as.
  std::string m_customDateText;
  bool m_customDateIsDate = true;
  std::array<std::string, 3> m_moduleRow, m_pcRow;  // date, time, weekday
  std::string m_customWeek;

 protected:
  void LoadValues(const NodeRecord& node) override;
  bool ValidateValues() override;
  void StoreBlock(std::uint16_t id, std::span<std::uint8_t> block) override;

 private:
  std::array<std::string, 3> RowTexts(const WallTime& t) const;
  WallTime CustomClock() const;
  void ControlChanged(std::uint32_t bit);
  void ShowPcClock();

  LocalClock& m_clock;
  PageTimer& m_timer;
  ClockPageIds m_ids;
  std::uint32_t m_storedZoneSeconds = 0;
  std::array<std::string, 7> m_weekdays;
  std::uint16_t m_storedZone = 0;  // written back as it was while no zone is selected
  bool m_hidden = false;  // another page of the sheet is in front
};

}  // namespace fw
