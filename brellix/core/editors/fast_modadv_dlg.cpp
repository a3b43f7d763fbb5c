/*
 * Runs the state behind the MODBUS Advance dialog, with the wizard data in m_data and the list
 * selections in the form as two copies that DataToControls() and ControlsToData() keep in step.
 * The constructor fills the fixed lists; OnInitDialog() adds those that depend on the series and
 * the hardware. For kOrunel a rack change rebuilds the slot list and goes on to the port change,
 * which reads the port's settings from the hardware parameters into m_data and then into the
 * lists. OnSave() and OnOK() copy the selections back and record in downloadRequested which of the
 * two ended the dialog.
 */
#include "brellix/core/editors/fast_modadv_dlg.h"

#include <cctype>
#include <climits>

#include "brellix/core/editors/command_editors.h"
#include "common/core/text/parse_hex.h"

namespace blx::editors {

namespace {

constexpr int kStations = 247;
constexpr int kRacks = 8;
// The port entries of a slot in the position table.
constexpr int kPortOneUse = 2, kPortTwoUse = 3;

std::vector<std::string> NumberTexts(int first, int last) {
  std::vector<std::string> texts;
  for (int n = first; n <= last; ++n) texts.push_back(std::to_string(n));
  return texts;
}

// Without a comma find() gives npos, and substr() then returns the whole text.
std::string UpToComma(const std::string& value) { return value.substr(0, value.find(',')); }

// The five keys of a port, in the order station, baud rate, format,
// physical type, transfer mode.
struct PortKeys {
  const char* keys[5];
};
// Row 0 is COM1 and row 1 is COM2, matching the indices of the port list.
constexpr PortKeys kPortKeys[2] = {
    {{"Param1", "Param3", "Param4", "Param7", "Param51"}},
    {{"Param11", "Param13", "Param14", "Param17", "Param71"}},
};

// Every list of the dialog and the wizard data's index it selects, moved
// both ways by the dialog data exchange.
struct ListIndex {
  int id;
  int FastModAdvData::*index;
};
constexpr ListIndex kListIndices[] = {
    {CFastModAdvDlg::kSlaveId, &FastModAdvData::slaveIdIndex},
    {CFastModAdvDlg::kBaudRate, &FastModAdvData::baudIndex},
    {CFastModAdvDlg::kFormat, &FastModAdvData::formatIndex},
    {CFastModAdvDlg::kPhysical, &FastModAdvData::physicalIndex},
    {CFastModAdvDlg::kPosition, &FastModAdvData::positionIndex},
    {CFastModAdvDlg::kPort, &FastModAdvData::portIndex},
    {CFastModAdvDlg::kSlot, &FastModAdvData::slotIndex},
    {CFastModAdvDlg::kTransferMode, &FastModAdvData::transferModeIndex},
};

}  // namespace

// Turns the one-based station into an index of the station list: "0A,1" is cut to "0A", read as 10
// and returned as 9, the entry "10".
int HardwareParamHex(const std::string& value) {
  const std::int32_t station = ParseHexText(UpToComma(value));
  return station <= 0 ? -1 : station - 1;
}

int HardwareParamDecimal(const std::string& value) {
  const std::string text = UpToComma(value);
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long number = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    number = number * 10 + (text[i] - '0');
    // Checked after every digit so that number cannot overflow. A negative value beyond the range
    // gives -1 as well.
    if (number > INT_MAX) return -1;
  }
  return static_cast<int>(negative ? -number : number);
}

CFastModAdvDlg::CFastModAdvDlg(const Parts& project)
    : m_project(project),
      m_series(project.records.Family()),
      m_readPage(project.Pages()),
      m_writePage(project.Pages()) {
  SetChoices(kSlaveId, {});
  SetChoices(kBaudRate, {"1200", "2400", "4800", "9600", "19200", "38400", "57600", "76800", "115200", "230400",
                         "460800"});
  SetChoices(kTransferMode, {"ASCII", "RTU"});
  SetChoices(kPhysical, {"RS-485", "RS-422"});
  SetChoices(kFormat, {"7, E, 1", "7, E, 2", "7, O, 1", "7, O, 2", "7, N, 1", "7, N, 2", "8, E, 1", "8, E, 2",
                       "8, O, 1", "8, O, 2 ", "8, N, 1", "8, N, 2"});
  SetChoices(kPort, {"COM1", "COM2"});
  SetChoices(kPosition, NumberTexts(1, 8));
  SetChoices(kSlot, {});
  SetText(kSlotLabel, "Slot");
  // The slot and its label belong to series 1 only.
  Show(kSlot, false);
  Show(kSlotLabel, false);
}

// An index outside a list's current entries clears that selection, so the lists have to be filled
// before this runs.
void CFastModAdvDlg::DataToControls() {
  for (const ListIndex& list : kListIndices) Select(list.id, m_data.*list.index);
  SetText(kPositionLabel, m_data.positionLabel);
}

void CFastModAdvDlg::ControlsToData() {
  for (const ListIndex& list : kListIndices) m_data.*list.index = Selection(list.id);
  // What the chosen entries show: the lists skip racks and slots, so the
  // caller cannot take the numbers from the indices.
  m_data.rackNumber = m_series == kOrunel ? SelectedNumber(kPosition) : 0;
  m_data.slotNumber = m_series == kOrunel ? SelectedNumber(kSlot) : 0;
}

// Reads the entry's text, not its index, since the lists can have gaps; negative numbers also
// become 0.
int CFastModAdvDlg::SelectedNumber(int id) const {
  const int number = HardwareParamDecimal(SelectedText(id));
  return number < 0 ? 0 : number;
}

bool CFastModAdvDlg::OnInitDialog() {
  // Puts the caller's preset port into its list before OnSelchangeRack() below reads the
  // selections back into m_data.
  DataToControls();
  if (m_data.module == -1 || m_data.itemSet == -1) {
    m_closeMessage = "BLX COM Port or Modbus Advance equence error";
    return false;
  }
  SetChoices(kSlaveId, NumberTexts(1, kStations));
  Select(kSlaveId, 0);

  m_pageTitles[0] = EditorUiText(m_project.notifier, 57, "Read");
  m_pageTitles[1] = EditorUiText(m_project.notifier, 58, "Write");
  m_readPage.OnInitialUpdate(m_data.itemSet);
  m_writePage.OnInitialUpdate(m_data.itemSet);

  if (m_series == kKesto) {
    // Kept in m_data as well, because DataToControls() at the end writes the label from there.
    m_data.positionLabel = EditorUiText(m_project.notifier, 19, "Extension");
    SetText(kPositionLabel, m_data.positionLabel);
    Select(kPosition, 0);
  } else if (m_series == kOrunel) {
    m_data.positionLabel = EditorUiText(m_project.notifier, 95, "Rack");
    SetText(kPositionLabel, m_data.positionLabel);
    Show(kSlot, true);
    Show(kSlotLabel, true);
    // For this series the port settings come from the hardware parameters, so they are shown but
    // cannot be changed here.
    for (int id : {kSetup, kSlaveId, kBaudRate, kTransferMode, kPhysical, kFormat}) Enable(id, false);
    std::vector<std::string> racks;
    for (int n = 1; n <= kRacks; ++n) {
      // Only configured racks are listed. With racks 1 and 3 configured, index 1 is rack 3, which
      // is why the rack is taken from the text.
      if (m_project.hw.rackTypes[static_cast<std::size_t>(n - 1)] != -1) racks.push_back(std::to_string(n));
    }
    SetChoices(kPosition, std::move(racks));
    Select(kPosition, 0);
    OnSelchangeRack();
  }
  // The station list was still empty at the first call, so a preset station can only be selected
  // now.
  DataToControls();
  return true;
}

void CFastModAdvDlg::OnSelchangeRack() {
  if (m_series == kOrunel) {
    const int rack = SelectedNumber(kPosition);
    // No rack chosen (none configured) offers no slot.
    const int slots =
        rack >= 1 && rack <= kRacks ? GetRackSlotCount(m_project.hw.rackTypes[static_cast<std::size_t>(rack - 1)]) : 0;
    // Collects the used slots that still have at least one port entry empty. Slot() counts rack
    // and slot from 0, RackSlotSummary() from 1, and the list shows the slot from 0: rack 2 with s
    // = 3 asks for Slot(1, 3) and RackSlotSummary(2, 4, ...) and offers "3".
    std::vector<std::string> free;
    for (int s = 0; s < slots; ++s) {
      if (m_project.hw.Slot(rack - 1, s).used != 1) continue;
      if (m_project.slots.RackSlotSummary(rack, s + 1, kPortOneUse).empty() ||
          m_project.slots.RackSlotSummary(rack, s + 1, kPortTwoUse).empty())
        free.push_back(std::to_string(s));
    }
    SetChoices(kSlot, std::move(free));
    Select(kSlot, 0);
  }
  // Needed after the slot list was rebuilt, as the settings shown still belong to the slot chosen
  // before.
  OnSelchangePort();
}

void CFastModAdvDlg::OnSelchangePort() {
  // The order matters: the port index must be in m_data before the hardware read picks its keys,
  // and the values read must be in m_data before they go to the lists.
  ControlsToData();
  if (m_series == kOrunel) ReadPortFromHardware();
  DataToControls();
}

void CFastModAdvDlg::ReadPortFromHardware() {
  // The section name is the rack followed by the slot counted from 1: rack 2 with slot "0" gives
  // "21". Racks stay at one digit, so two positions cannot share a name.
  const std::string section = std::to_string(SelectedNumber(kPosition)) + std::to_string(SelectedNumber(kSlot) + 1);
  const PortKeys& keys = kPortKeys[m_data.portIndex == 1 ? 1 : 0];
  const CIni& hw = m_project.hw.parameterIni;
  m_data.slaveIdIndex = HardwareParamHex(hw.GetString(section, keys.keys[0]));
  // These four values are already list indices, unlike the station: a baud rate value of "4"
  // selects "19200".
  m_data.baudIndex = HardwareParamDecimal(hw.GetString(section, keys.keys[1]));
  m_data.formatIndex = HardwareParamDecimal(hw.GetString(section, keys.keys[2]));
  m_data.physicalIndex = HardwareParamDecimal(hw.GetString(section, keys.keys[3]));
  m_data.transferModeIndex = HardwareParamDecimal(hw.GetString(section, keys.keys[4]));
}

WindowChange CFastModAdvDlg::OnSetup() {
  if (m_project.dialogs == nullptr) return {};
  // The project's own Communication Setting: preset, copied back, the
  // status panes refreshed and the settings stored, whatever the wizard's end.
  WindowChange change;
  // Only asks for the settings dialog through the returned change; the caller has to act on it.
  change.commSettings = true;
  return change;
}

// For kOrunel, asks before reusing a position that already has a module, then before reusing a
// port that already has a Modbus entry. Refusing either keeps the dialog open.
bool CFastModAdvDlg::OnSave() {
  ControlsToData();
  if (m_series == kOrunel) {
    const int rack = SelectedNumber(kPosition);
    // The records count slot and port from 1: slot "3" on COM2 is looked up as slot 4, port 2.
    const int slot = SelectedNumber(kSlot) + 1;
    const int port = m_data.portIndex + 1;
    Notifier* notifier = m_project.notifier;
    const auto confirmed = [notifier](int uiText) {
      // Without a notifier nobody can agree, so an occupied position counts as refused.
      return notifier != nullptr && notifier->Ask(uiText, Notifier::Buttons::kOkCancel) == Notifier::Answer::kOk;
    };
    if (m_project.records.Modules().FindByPosition(rack, slot, 0) >= 0 && !confirmed(85)) return false;
    if (m_project.records.ModbusAdvances().FindByPosition(rack, slot, port, 0) >= 0 && !confirmed(165)) return false;
  }
  m_data.downloadRequested = false;
  return true;
}

bool CFastModAdvDlg::OnOK() {
  ControlsToData();
  m_data.downloadRequested = true;
  return true;
}

}  // namespace blx::editors
