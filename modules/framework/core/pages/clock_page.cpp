/*
 * Edits block 4 of a node's record, which holds the time server settings and the device's clock.
 * Loading decodes the block into control values, and the handlers change those values and collect
 * mask bits. Apply stores the values into the record, writes the block to the device when a bit is
 * set, and then loads the record again. The clock source, PC or custom, counts only while the time
 * server is off. A window timer refreshes the PC row apart from that path.
 */
#include "modules/framework/core/pages/clock_page.h"

#include <cstdio>

#include "comm/wire/byte_order.h"
#include "common/core/controls/time_zone_list.h"
#include "modules/framework/core/document/module_document_core.h"
#include "modules/framework/core/document/node_record.h"
#include "modules/framework/core/protocol/shared_names.h"

namespace fw {
namespace {

// The zone takes two bytes at 6; server address, clock and zone seconds take four each, so the
// last field ends at byte 20, which is kBlockSize.
constexpr std::size_t kEnableOffset = 4, kDaylightOffset = 5, kZoneOffset = 6;
constexpr std::size_t kServerOffset = 8, kClockOffset = 12, kZoneSecondsOffset = 16;

// The page's texts, the same in every module that shows it.
constexpr std::array<const char*, 7> kClockWeekdays{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                    "Thrisday", "Friday", "Saturday"};
constexpr const char* kClockAm = "AM";
constexpr const char* kClockPm = "PM";
constexpr const char* kClockTimeError = "Time error";

std::string DateOnlyText(const WallTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d", t.year, t.month, t.day);
  return text;
}

}  // namespace

// The weekday ids must run on without a gap from weekdayFirst: with 100 there, Sunday is 100 and
// Saturday 106.
qrv::StringTable ClockStrings(const ClockTextIds& ids, const qrv::StringTable* below) {
  const int w = ids.weekdayFirst;
  return qrv::StringTable({{w, kClockWeekdays[0]},
                           {w + 1, kClockWeekdays[1]},
                           {w + 2, kClockWeekdays[2]},
                           {w + 3, kClockWeekdays[3]},
                           {w + 4, kClockWeekdays[4]},
                           {w + 5, kClockWeekdays[5]},
                           {w + 6, kClockWeekdays[6]},
                           {ids.am, kClockAm},
                           {ids.pm, kClockPm},
                           {ids.timeError, kClockTimeError}},
                          below);
}

CRTCDlg::CRTCDlg(LocalClock& clock, PageTimer& timer, const ClockPageIds& ids)
    : SettingsPage(ids.dialogId, ids.caption), m_clock(clock), m_timer(timer), m_ids(ids) {
  AddBlock(kBlock, 0);
}

std::string CRTCDlg::ModuleName() const {
  return Document() ? Document()->Profile().name : std::string();
}

bool CRTCDlg::OnInitDialog() {
  for (int d = 0; d < 7; ++d) m_weekdays[d] = kClockWeekdays[d];
  m_pcSource = true;
  // One reading serves both pickers and the PC row, so they agree when the page opens.
  const WallTime now = m_clock.Now();  // the pickers open on today
  m_customDate = m_customTime = now;
  m_pcRow = RowTexts(now);
  m_timer.SetTimer(m_ids.clockTimer, kClockTimerMs);
  return SettingsPage::OnInitDialog();
}

std::array<std::string, 3> CRTCDlg::RowTexts(const WallTime& t) const {
  return {ClockDateText(t), ClockTimeText(t, kClockAm, kClockPm),
          m_weekdays[WeekdayOf(t)]};
}

void CRTCDlg::OnTimer() {
  if (!m_hidden) ShowPcClock();
}

bool CRTCDlg::OnSetActive() {
  // When the base refuses, m_hidden keeps its value, so a hidden page goes on skipping its ticks.
  if (!SettingsPage::OnSetActive()) return false;
  // Only a page that was hidden has a stale row; the first showing builds
  // its row as the page is made.
  if (m_hidden) {
    m_hidden = false;
    ShowPcClock();
  }
  return true;
}

void CRTCDlg::ShowPcClock() {
  m_pcRow = RowTexts(m_clock.Now());
  if (pcRowChanged) pcRowChanged();
}

void CRTCDlg::OnDestroy() { m_timer.KillTimer(m_ids.clockTimer); }

void CRTCDlg::LoadValues(const NodeRecord& node) {
  std::array<std::uint8_t, kBlockSize> b{};
  const auto block = node.Block(kBlock);
  // A block shorter than 20 bytes leaves zeros behind it, so a missing clock field reads as 0 and
  // takes the time error branch below.
  std::copy_n(block.begin(), std::min(block.size(), b.size()), b.begin());
  m_enableServer = b[kEnableOffset] != 0;
  m_daylight = b[kDaylightOffset] != 0;
  m_storedZone = GetBE16(b.data() + kZoneOffset);
  m_zone = qrv::TimeZoneOffset(m_storedZone) ? m_storedZone : -1;
  m_storedZoneSeconds = GetBE32(b.data() + kZoneSecondsOffset);
  m_serverAddress = GetBE32(b.data() + kServerOffset);
  const std::uint32_t seconds = GetBE32(b.data() + kClockOffset);
  // Zero counts as a clock without a time, not as 1970/01/01 00:00:00, and all three texts of the
  // module row become the error.
  if (seconds == 0) {
    MessageText(m_ids.timeError, kClockTimeError);
    m_moduleRow.fill(kClockTimeError);
  } else {
    m_moduleRow = RowTexts(WallTimeFromSeconds(seconds));
  }
  for (int id : {IDC_ENABLE_SERVER, IDC_DAYLIGHT, IDC_SERVER_ADDRESS, IDC_TIME_ZONE}) {
    EnableControl(Id(id), true);
  }
  // Has to follow the loop above, which enables the server's fields whatever the tick box says;
  // this call disables them again when the server is off.
  UpdateClockSourceControls();
  m_customWeek = m_customDateIsDate ? m_weekdays[WeekdayOf(m_customDate)] : std::string();
}

// Just one group of fields is enabled at a time: the server's, the PC row or the custom row. With
// the server off and m_pcSource false, both radio buttons and the custom row are enabled and the
// rest is not.
void CRTCDlg::UpdateClockSourceControls() {
  const bool server = m_enableServer;
  for (int id : {IDC_DAYLIGHT, IDC_SERVER_ADDRESS, IDC_TIME_ZONE}) EnableControl(Id(id), server);
  EnableControl(Id(IDC_PC), !server);
  EnableControl(Id(IDC_CUSTOM), !server);
  for (int id : {IDC_PC_DATE, IDC_PC_TIME, IDC_PC_WEEK}) EnableControl(Id(id), !server && m_pcSource);
  for (int id : {IDC_CUSTOM_DATE, IDC_CUSTOM_TIME, IDC_CUSTOM_WEEK}) {
    EnableControl(Id(id), !server && !m_pcSource);
  }
}

// With a bit of 0 the page counts as modified but no mask bit is set, so OnApply writes to the
// device only if another change or StoreBlock sets one.
void CRTCDlg::ControlChanged(std::uint32_t bit) {
  if (bit) OnFieldChanged(0, bit);
  SetModified(true);
}

void CRTCDlg::OnEnableServerClicked(bool ticked) {
  m_enableServer = ticked;
  UpdateClockSourceControls();
  ControlChanged(kServerEnabled);
}

void CRTCDlg::OnDaylightClicked(bool ticked) {
  m_daylight = ticked;
  ControlChanged(kDaylightChanged);
}

void CRTCDlg::OnTimeZoneSelected(int index) {
  // An index the list does not know becomes -1, for which StoreBlock puts the stored zone back.
  m_zone = qrv::TimeZoneOffset(index) ? index : -1;
  ControlChanged(kZoneChosen);
}

void CRTCDlg::OnServerAddressChanged(std::uint32_t address) {
  m_serverAddress = address;
  ControlChanged(kServerAddressChanged);
}

void CRTCDlg::OnPcClicked() {
  m_pcSource = true;
  UpdateClockSourceControls();
  ControlChanged(0);
}

void CRTCDlg::OnCustomClicked() {
  m_pcSource = false;
  UpdateClockSourceControls();
  ControlChanged(0);
}

void CRTCDlg::OnDatePicked(const WallTime& date) {
  m_customDate = date;
  // An empty text together with m_customDateIsDate tells ValidateValues that the date was picked,
  // not typed.
  m_customDateText.clear();
  m_customDateIsDate = true;
  m_customWeek = m_weekdays[WeekdayOf(date)];
  ControlChanged(0);
}

void CRTCDlg::OnDateTyped(const std::string& text, const std::optional<WallTime>& date) {
  m_customDateText = text;
  m_customDateIsDate = date.has_value();
  // A text that is no date leaves the last good date in place; m_customDateIsDate is what keeps
  // ValidateValues from accepting that older date.
  if (date) m_customDate = *date;
  m_customWeek = date ? m_weekdays[WeekdayOf(*date)] : std::string();
  ControlChanged(0);
}

// Both pickers hand over a full WallTime, so the date picker's time of day is replaced by the time
// picker's.
WallTime CRTCDlg::CustomClock() const {
  WallTime t = m_customDate;
  t.hour = m_customTime.hour;
  t.minute = m_customTime.minute;
  t.second = m_customTime.second;
  return t;
}

bool CRTCDlg::ValidateValues() {
  // Only the custom source takes the typed date.
  if (m_enableServer || m_pcSource) return true;
  // A text that is no date is what the field holds (typed, perhaps emptied);
  // the last date it read as is no longer on the screen.
  if (!m_customDateIsDate) {
    MessageText(IDS_NONE, m_customDateText.empty()
                              ? std::string("Custom date is empty.")
                              : "Custom date \"" + m_customDateText + "\" is not a date.");
  } else if (!ClockCanHold(CustomClock())) {
    // The clock field is four unsigned bytes, so its last second is 4294967295, the end named in
    // the message. A picked date has no typed text and is written from its fields, 2110/01/01 for
    // example.
    const std::string shown = m_customDateText.empty() ? DateOnlyText(m_customDate) : m_customDateText;
    MessageText(IDS_NONE, "Custom date \"" + shown +
                              "\" is outside the module's clock, which counts from 1970/01/01 "
                              "00:00:00 to 2106/02/07 06:28:15.");
  } else {
    return true;
  }
  // Both failures end here; OnApply tells a refusal from other failed stores by the control marked
  // in this call.
  RefuseApply(Id(IDC_CUSTOM_DATE));
  return false;
}

void CRTCDlg::OnTimePicked(const WallTime& time) {
  m_customTime = time;
  ControlChanged(0);
}

void CRTCDlg::StoreBlock(std::uint16_t id, std::span<std::uint8_t> b) {
  // Keeps the fixed offsets below inside the span.
  if (id != kBlock || b.size() < kBlockSize) return;
  b[kEnableOffset] = m_enableServer ? 1 : 0;
  b[kDaylightOffset] = m_daylight ? 1 : 0;
  PutBE32(b.data() + kServerOffset, m_serverAddress);
  PutBE16(b.data() + kZoneOffset, m_zone >= 0 ? static_cast<std::uint16_t>(m_zone) : m_storedZone);
  if (!m_enableServer) {
    // The PC's clock is read anew here, since the row on the screen can be a second old. With the
    // server on, the block's clock bytes stay as they were.
    const WallTime t = m_pcSource ? m_clock.Now() : CustomClock();
    // The clock goes with the block; choosing its source or a custom date
    // sets no bit, so a visit alone never rewrites the device's clock.
    PutBE32(b.data() + kClockOffset, ToEpochSeconds(t));
    // OnApply looks at the mask after the store, so this bit alone is enough to have the block
    // written.
    if (m_ids.clockOnEveryApply) SetMask(0, Mask(0) | kModuleClockSet);
  }
  // No zone selected: the device's zone and offset go back as they were.
  const auto zoneSeconds = qrv::GatewayTimeZoneOffset(m_zone);
  // The cast keeps a negative offset as two's complement: -3600 is stored as 0xFFFFF1F0.
  PutBE32(b.data() + kZoneSecondsOffset,
              zoneSeconds ? static_cast<std::uint32_t>(*zoneSeconds) : m_storedZoneSeconds);
}

bool CRTCDlg::OnApply() {
  const bool stored = StoreToRecord();
  if (!stored && RefusedControl() != 0) return false;  // told, nothing written, edits kept
  // The template entry is changed in its record only, without a device write.
  if (stored && Mask(0) != 0 && Document() &&
      Document()->Nodes().CurrentIndex() != NodeTable::kTemplateIndex) {
    ModuleConfigProtocol& protocol = Document()->Protocol();
    // A link that does not open has told its own message; nothing is written.
    if (protocol.OpenDeviceLink()) {
      if (!protocol.WriteBlockVerified(kBlock))
        MessageText(m_ids.modifyFailed, LoadString(IDS_MODIFY_FAILED));
      // Reached after a failed write as well, so a link that was opened is closed again.
      protocol.CloseDeviceLink();
    }
  }
  // Also runs when the link or the write failed: the controls then show what the record holds, and
  // Apply still returns true.
  LoadFromRecord();
  return true;
}

}  // namespace fw
