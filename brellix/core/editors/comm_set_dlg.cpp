/*
 * Keeps the state of the communication settings dialog as plain lists, enable flags and member
 * values. Callers preset the members; OnInitDialog turns them into list selections, and OnOK turns
 * the selections back into values. In between, handlers copy controls to members, change some and
 * copy them back, so whatever is missing from the members is lost at the next MembersToControls.
 * The COM port list and the IP control stay outside that exchange and are handled on their own.
 */
#include "brellix/core/editors/comm_set_dlg.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace blx {

namespace {

constexpr int kCommSetOrunel = 1;
const char* const kCommSetRangeText = "Please enter an integer between 0 and 65535.";

bool CommSetStartsWith(const std::string& text, const std::string& prefix) {
  if (prefix.size() > text.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    // The casts matter because tolower is undefined for negative char values.
    if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i]))) {
      return false;
    }
  }
  return true;
}

// A port field holds digits only; anything else or a value above 65535 is refused.
bool CommSetParsePort(const std::string& text, int& port) {
  // Five digits at most keep strtol far from overflow; 65536 to 99999 are caught further down. The
  // port argument is left untouched on every refusal.
  if (text.empty() || text.size() > 5) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  const long value = std::strtol(text.c_str(), nullptr, 10);
  if (value > 65535) return false;
  port = static_cast<int>(value);
  return true;
}

}  // namespace

std::string CommSetList::Text() const {
  if (selection < 0 || selection >= static_cast<int>(entries.size())) return {};
  return entries[static_cast<std::size_t>(selection)];
}

// The first match wins, so entry order matters: "100" finds "100" before "1000", and "10" among
// the timeouts also selects "100".
void CommSetList::SelectPrefix(const std::string& text) {
  selection = entries.empty() ? -1 : 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (CommSetStartsWith(entries[i], text)) {
      selection = static_cast<int>(i);
      return;
    }
  }
}

CCommSetDlg::CCommSetDlg(int series, std::vector<std::string> comPorts) : m_series(series) {
  m_lists[kCommType].entries = {"RS232", "Ethernet"};
  // Naming the id creates an empty list. OnInitDialog fills it later, and at() would throw if the
  // id were missing.
  m_lists[kStation];
  m_lists[kRetry];
  m_lists[kTimeout].entries = {"100", "250", "500", "1000", "1500", "3000", "5000"};
  // The list sorts its entries.
  std::sort(comPorts.begin(), comPorts.end());
  // As text, "COM10" sorts before "COM2", but "COM1" still comes before "COM10", so SelectPrefix
  // finds the exact port first.
  m_lists[kComPort].entries = std::move(comPorts);
  m_lists[kBaudRate].entries = {"9600", "19200", "38400", "57600", "115200"};
  // The index doubles as the format code exchanged with the link, so the order must stay: code 10
  // is "8, None, 1".
  m_lists[kFormat].entries = {"7, Even, 1", "7, Even, 2", "7, Odd, 1",  "7, Odd, 2",  "7, None, 1", "7, None, 2",
                              "8, Even, 1", "8, Even, 2", "8, Odd, 1",  "8, Odd, 2",  "8, None, 1", "8, None, 2"};
  m_lists[kMode].entries = {"ASCII", "RTU"};
  m_lists[kSpeedSource].entries = {"PLC", "Brellix"};
  for (int id : {kIpAddress, kIpList, kPort, kDefault, kSpeedGroup, kSpeedSetup, kOk, kCancel}) m_enabled[id] = true;
}

CommSetList& CCommSetDlg::List(int id) { return m_lists.at(id); }
const CommSetList& CCommSetDlg::List(int id) const { return m_lists.at(id); }

// Skips the three letters of "COM": "COM12" followed by a name gives 12, and a text of three
// characters or fewer gives 0.
int CCommSetDlg::NumberAfterPrefix(const std::string& text) {
  return text.size() > 3 ? std::atoi(text.c_str() + 3) : 0;
}

void CCommSetDlg::MembersToControls() {
  const auto put = [this](int id, int index) {
    CommSetList& list = m_lists.at(id);
    // An index outside the list becomes -1, so a bad preset shows as no selection.
    list.selection = index >= 0 && index < static_cast<int>(list.entries.size()) ? index : -1;
  };
  put(kFormat, m_nFormatIndex);
  put(kMode, m_nModeIndex);
  put(kCommType, m_nCommTypeIndex);
  put(kStation, m_nStationIndex);
  put(kTimeout, m_nTimeoutIndex);
  put(kRetry, m_nRetryIndex);
  put(kBaudRate, m_nBaudIndex);
  put(kSpeedSource, m_nSpeedSourceIndex);
  m_portText = std::to_string(m_nPort);
}

bool CCommSetDlg::ControlsToMembers() {
  m_nFormatIndex = m_lists.at(kFormat).selection;
  m_nModeIndex = m_lists.at(kMode).selection;
  m_nCommTypeIndex = m_lists.at(kCommType).selection;
  m_nStationIndex = m_lists.at(kStation).selection;
  m_nTimeoutIndex = m_lists.at(kTimeout).selection;
  m_nRetryIndex = m_lists.at(kRetry).selection;
  m_nBaudIndex = m_lists.at(kBaudRate).selection;
  m_nSpeedSourceIndex = m_lists.at(kSpeedSource).selection;
  int port = 0;
  // The list indexes have been taken over by now even if the port is refused; m_nPort then keeps
  // its last good value.
  if (!CommSetParsePort(m_portText, port)) {
    if (showText) showText(kCommSetRangeText);
    return false;
  }
  m_nPort = port;
  return true;
}

bool CCommSetDlg::OnInitDialog() {
  // The template's lists show the preset indexes first.
  MembersToControls();
  CommSetList& ports = m_lists.at(kComPort);
  ports.SelectPrefix("COM" + std::to_string(m_nComPort));
  // Read back because the preset port may not exist: with just COM3 present, a preset of 7 selects
  // COM3 and the member becomes 3.
  m_nComPort = NumberAfterPrefix(ports.Text());
  CommSetList& stations = m_lists.at(kStation);
  stations.entries.clear();
  // Entries run from 0, so index and station number are the same.
  for (int i = 0; i <= 255; ++i) stations.entries.push_back(std::to_string(i));
  stations.selection = m_nStationIndex >= 0 && m_nStationIndex <= 255 ? m_nStationIndex : -1;
  CommSetList& retries = m_lists.at(kRetry);
  retries.entries.clear();
  // Entries start at 3, so the index is the retry count minus 3.
  for (int i = 3; i <= 20; ++i) retries.entries.push_back(std::to_string(i));
  m_lists.at(kBaudRate).SelectPrefix(std::to_string(m_nBaudRate));
  retries.SelectPrefix(std::to_string(m_nRetry));
  m_lists.at(kTimeout).SelectPrefix(std::to_string(m_nTimeout));
  m_ipControl = m_dwIPAddress;
  // Besides setting the enable states, this copies the selections just made by value into the
  // index members. Without it the next call would put the old indexes back.
  OnSelchangeCommType();
  // EnableSerial has forced a mode selection; this restores the preset mode, which was read before
  // that happened.
  MembersToControls();
  return true;
}

void CCommSetDlg::EnableSerial(bool serial) {
  m_enabled[kIpAddress] = !serial;
  m_enabled[kIpList] = !serial;
  m_enabled[kPort] = !serial;
  for (int id : {kComPort, kBaudRate, kFormat, kMode}) m_lists.at(id).enabled = serial;
  // Serial selects ASCII and Ethernet RTU. The mode member follows at the next ControlsToMembers.
  m_lists.at(kMode).selection = serial ? 0 : 1;
  m_lists.at(kSpeedSource).enabled = serial;
  m_enabled[kSpeedGroup] = serial;
  m_enabled[kSpeedSetup] = serial;
}

void CCommSetDlg::OnSelchangeCommType() {
  ControlsToMembers();
  if (m_nCommTypeIndex == 1) EnableSerial(false);
  if (m_nCommTypeIndex == 0) EnableSerial(true);
  // Has to come after EnableSerial, which would otherwise open the serial or Ethernet controls
  // again.
  if (m_series == kCommSetOrunel) {
    // That series' link is set elsewhere: only the two time lists stay open.
    for (int id : {kCommType, kStation, kComPort, kBaudRate, kFormat, kMode, kSpeedSource}) {
      m_lists.at(id).enabled = false;
    }
    for (int id : {kIpAddress, kPort, kIpList, kDefault, kSpeedSetup}) m_enabled[id] = false;
  }
}

void CCommSetDlg::OnSelchangeComPort() { m_nComPort = NumberAfterPrefix(m_lists.at(kComPort).Text()); }

void CCommSetDlg::OnDefault() {
  // The indexes stand for RS232, station 0, 10 retries, timeout 250, 9600 baud, "7, Even, 1",
  // ASCII and PLC.
  m_nCommTypeIndex = 0;
  m_nStationIndex = 0;
  m_nRetryIndex = 7;
  m_nTimeoutIndex = 1;
  m_nBaudIndex = 0;
  m_nFormatIndex = 0;
  m_nModeIndex = 0;
  m_nSpeedSourceIndex = 0;
  CommSetList& ports = m_lists.at(kComPort);
  ports.selection = ports.entries.empty() ? -1 : 0;
  m_nComPort = NumberAfterPrefix(ports.Text());
  m_lists.at(kSpeedSource).enabled = true;
  m_enabled[kSpeedGroup] = true;
  m_enabled[kSpeedSetup] = true;
  // The port edit keeps what it shows.
  const std::string portText = m_portText;
  MembersToControls();
  m_portText = portText;
  OnSelchangeCommType();
}

void CCommSetDlg::OnIPList(std::uint32_t chosen) { m_ipControl = chosen; }

bool CCommSetDlg::OnOK() {
  const bool valid = ControlsToMembers();
  // Values come from the entry texts, not the indexes; a list without a selection gives 0. The
  // members are written even when the port is refused and the dialog stays open.
  m_nBaudRate = std::atoi(m_lists.at(kBaudRate).Text().c_str());
  m_nRetry = std::atoi(m_lists.at(kRetry).Text().c_str());
  m_nTimeout = std::atoi(m_lists.at(kTimeout).Text().c_str());
  m_dwIPAddress = m_ipControl;
  // The range message has been shown once already.
  return valid;
}

void CCommSetDlg::OnSpeedSetup(CommSpeedLink& link) {
  // Brings the speed source up to date and saves the other selections from being undone by
  // MembersToControls at the end.
  ControlsToMembers();
  const int handle = link.OpenLink();
  if (handle == -1) return;
  int baud = 0, format = 0;
  if (link.ScanSerialPorts(handle, baud, format)) {
    // Source "Brellix" replaces the scanned values with 115200 and "8, None, 1"; otherwise the
    // scanned ones are sent.
    if (m_nSpeedSourceIndex == 1) {
      baud = 115200;
      format = 10;
    }
    if (link.SendCommSpeedSetup(handle, baud, format)) {
      CommSetList& bauds = m_lists.at(kBaudRate);
      bauds.SelectPrefix(std::to_string(baud));
      m_nBaudIndex = bauds.selection;
      m_nFormatIndex = format;
    }
  }
  MembersToControls();
  link.CloseLink(handle);
}

void CCommSetDlg::OnDetect(CommSpeedLink& link) {
  const int handle = link.OpenLink();
  if (handle == -1) return;
  int baud = 0, format = 0;
  if (link.ScanSerialPorts(handle, baud, format)) {
    CommSetList& bauds = m_lists.at(kBaudRate);
    bauds.SelectPrefix(std::to_string(baud));
    // The member must take the new selection, or MembersToControls would put the old one back.
    m_nBaudIndex = bauds.selection;
    m_nFormatIndex = format;
    MembersToControls();
  }
  link.CloseLink(handle);
}

bool CCommSetDlg::IsShown(int id) const { return id != kSpeedGroup && id != kSpeedSource && id != kSpeedSetup; }

// List ids are looked up first, then the other controls; an id in neither map counts as enabled.
bool CCommSetDlg::IsEnabled(int id) const {
  if (auto list = m_lists.find(id); list != m_lists.end()) return list->second.enabled;
  if (auto control = m_enabled.find(id); control != m_enabled.end()) return control->second;
  return true;
}

}  // namespace blx
