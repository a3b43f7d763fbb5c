/*
 * Loads a link record into list selections, applies the rules that tie the lists together, and
 * writes the selections back on OK. OnInitDialog must run first, since it fills the lists and the
 * adapter table that the handlers and OnOK index into. User changes go through OnSelect and stay
 * in the model; the exception is an address picked from the IP list, which reaches the record at
 * once. List reads without creating an entry, while Mutable creates one on first use.
 */
#include "host/core/comm_setting_model.h"

#include <algorithm>
#include <cstdlib>

namespace qrv::host {
namespace {

constexpr int kSerialControls[] = {IDC_COM_PORT,  IDC_BAUD_RATE,    IDC_DATA_LEN,
                                   IDC_PARITY,    IDC_STOP_BITS,    IDC_STATION_ADDR,
                                   IDC_TRANSFER_MODE};
constexpr int kEthernetControls[] = {IDC_IP_ADDRESS, IDC_IP_LIST, IDC_NET_INTERFACE};

// Sorts as text, not by number: "COM10" comes before "COM2". Selections in sorted lists must
// therefore be found by text, not by a stored index.
std::vector<std::string> Sorted(std::vector<std::string> items) {
  std::stable_sort(items.begin(), items.end());
  return items;
}

// Leading-digit number of a list text, as the dialog reads its lists back.
int NumberIn(const std::string& text, std::size_t from = 0) {
  // atoi stops at the first character that is not a digit, so "COM4 (usb-...)" read from position
  // 3 gives 4. Text that is too short or has no digits there gives 0.
  return from < text.size() ? std::atoi(text.c_str() + from) : 0;
}

}  // namespace

std::string ChoiceList::SelectedText() const {
  return selection >= 0 && selection < static_cast<int>(items.size()) ? items[selection] : "";
}

bool ChoiceList::SelectText(const std::string& text) {
  auto it = std::find(items.begin(), items.end(), text);
  if (it == items.end()) return false;
  selection = static_cast<int>(it - items.begin());
  return true;
}

CCommSetDlg::CCommSetDlg(LinkSettings& settings, CommSetEnvironment environment)
    : m_settings(settings), m_before(settings), m_env(std::move(environment)) {}

void CCommSetDlg::OnInitDialog() {
  const LinkSettings& s = m_settings;
  m_before = s;
  Mutable(IDC_COMM_TYPE).items = {"RS232", "Ethernet"};
  Mutable(IDC_COM_PORT).items = Sorted(m_env.comPorts);
  Mutable(IDC_BAUD_RATE).items = {"9600", "19200", "38400", "57600", "115200"};
  Mutable(IDC_DATA_LEN).items = {"7", "8"};
  Mutable(IDC_PARITY).items = {"None", "Odd", "Even"};
  Mutable(IDC_STOP_BITS).items = {"1", "2"};
  Mutable(IDC_TRANSFER_MODE).items = {"ASCII", "RTU"};
  auto& station = Mutable(IDC_STATION_ADDR).items;
  station.clear();
  // Entry i is the text of i, so the selection index is itself the station address, 0 to 247, both
  // here and in OnOK.
  for (int i = 0; i <= 247; ++i) station.push_back(std::to_string(i));

  m_adapters = m_env.refreshAdapters ? m_env.refreshAdapters() : std::vector<NetworkAdapter>{};
  auto& adapters = Mutable(IDC_NET_INTERFACE);
  adapters.items.clear();
  // The entries keep the order of m_adapters, unsorted, because the selection index is used
  // directly in that table.
  for (const auto& a : m_adapters) adapters.items.push_back(a.description);

  auto& drivers = Mutable(IDC_DRIVER);
  drivers.items.clear();
  for (int i = 0; i < m_env.drivers.GetDriverCount(); ++i) {
    drivers.items.push_back(m_env.drivers.GetDriverName(i));
  }
  drivers.items = Sorted(drivers.items);
  drivers.visible = false;

  auto selectOrFirst = [](ChoiceList& list, const std::string& text) {
    if (!list.SelectText(text)) list.selection = list.items.empty() ? -1 : 0;
  };
  // For fields stored as a list index. An index outside the list selects nothing, and OnOK then
  // leaves that field of the record alone.
  auto selectIndex = [](ChoiceList& list, int index) {
    list.selection = index >= 0 && index < static_cast<int>(list.items.size()) ? index : -1;
  };
  selectOrFirst(drivers, "Driver" + std::to_string(s.TalvexDrv));
  selectIndex(Mutable(IDC_COMM_TYPE), s.CommType);
  // Port entries may carry the device's stable name after the COM name.
  auto& ports = Mutable(IDC_COM_PORT);
  const std::string com = "COM" + std::to_string(s.ComPortNum);
  ports.selection = ports.items.empty() ? -1 : 0;
  for (std::size_t i = 0; i < ports.items.size(); ++i) {
    const auto& item = ports.items[i];
    // The added space keeps COM1 from matching "COM10". With several matches the last one wins;
    // with none the first port stays selected.
    if (item == com || item.rfind(com + " ", 0) == 0) ports.selection = static_cast<int>(i);
  }
  Mutable(IDC_DATA_LEN).SelectText(s.DataLen == 8 ? "8" : "7");
  selectIndex(Mutable(IDC_PARITY), s.Parity);
  Mutable(IDC_STOP_BITS).SelectText(s.StopBits == 2 ? "2" : "1");
  // A rate that is not offered shows as the first entry, 9600, and OK then stores that.
  selectOrFirst(Mutable(IDC_BAUD_RATE), std::to_string(s.BaudRate));
  selectIndex(Mutable(IDC_STATION_ADDR), s.StationAddr);
  selectIndex(Mutable(IDC_TRANSFER_MODE), s.ModbusMode);
  // After a tool start the field shows the tool's remote address; the record takes it only on OK.
  m_ip = m_env.toolStart ? m_env.toolStartRemoteIp : s.IPAddress;
  selectIndex(adapters, s.NetInterface);
  if (adapters.selection < 0 && !adapters.items.empty()) adapters.selection = 0;

  // An Ethernet link opens with "RTU", its type's mode. A serial link opens
  // with the stored mode (moving it to "ASCII" would lose an RTU setting on
  // the next OK); a change of type by the user moves it to the type's mode.
  ApplyCommTypeRule(List(IDC_COMM_TYPE).selection == kLinkEthernet);
  ShowSelectedAdapter();
}

void CCommSetDlg::ApplyCommTypeRule(bool setTransferMode) {
  const int type = List(IDC_COMM_TYPE).selection;
  // With no type selected, the enabled states and the mode stay as they are.
  if (type != kLinkSerial && type != kLinkEthernet) return;
  const bool serial = type == kLinkSerial;
  for (int id : kSerialControls) Mutable(id).enabled = serial;
  // IsEnabled looks at the lists before m_enabled, so the adapter list needs its own flag set on
  // the next line; the IP field and the IP list button have only this entry.
  for (int id : kEthernetControls) m_enabled[id] = !serial;
  Mutable(IDC_NET_INTERFACE).enabled = !serial;
  Mutable(IDC_DRIVER).enabled = false;
  if (setTransferMode) Mutable(IDC_TRANSFER_MODE).selection = serial ? 0 : 1;
}

void CCommSetDlg::ShowSelectedAdapter() {
  const int i = List(IDC_NET_INTERFACE).selection;
  // Without a valid adapter the label keeps its previous text.
  if (!m_adapters.empty() && i >= 0 && i < static_cast<int>(m_adapters.size())) {
    m_interfaceLabel = "IP : " + m_adapters[i].address;
  }
}

// The rule runs on whatever is selected afterwards, so choosing the same type again also resets
// the transfer mode: entry 0, ASCII, for serial and entry 1, RTU, for Ethernet.
void CCommSetDlg::OnSelchangeCommType(int index) {
  OnSelect(IDC_COMM_TYPE, index);
  ApplyCommTypeRule(true);
}

void CCommSetDlg::OnSelchangeTransferMode(int index) {
  OnSelect(IDC_TRANSFER_MODE, index);
  const int mode = List(IDC_TRANSFER_MODE).selection;
  if (mode < 0) return;
  // ASCII gives 7 data bits and RTU gives 8, both with even parity and 1 stop bit; this replaces
  // any frame settings the user chose before.
  Mutable(IDC_DATA_LEN).SelectText(mode == 0 ? "7" : "8");
  Mutable(IDC_PARITY).SelectText("Even");
  Mutable(IDC_STOP_BITS).SelectText("1");
}

void CCommSetDlg::OnSelchangeNetInterface(int index) {
  OnSelect(IDC_NET_INTERFACE, index);
  ShowSelectedAdapter();
}

void CCommSetDlg::OnSelect(int controlId, int index) {
  auto& list = Mutable(controlId);
  if (index >= 0 && index < static_cast<int>(list.items.size())) list.selection = index;
}

// Resets only the serial line format and the mode; link type, port, station and addresses stay as
// chosen.
void CCommSetDlg::OnDefault() {
  Mutable(IDC_BAUD_RATE).SelectText("9600");
  Mutable(IDC_DATA_LEN).SelectText("7");
  Mutable(IDC_PARITY).SelectText("Even");
  Mutable(IDC_STOP_BITS).SelectText("1");
  Mutable(IDC_TRANSFER_MODE).SelectText("ASCII");
}

void CCommSetDlg::OnIPListChosen(std::uint32_t hostOrder) {
  // Written before OK, so OnCancel has to restore it from m_before. Refreshing m_ip keeps OnOK
  // from writing the older address over it.
  m_settings.IPAddress = hostOrder;
  RefreshIPFromLinkSettings();
}

void CCommSetDlg::RefreshIPFromLinkSettings() { m_ip = m_settings.IPAddress; }

bool CCommSetDlg::OnOK() {
  const int type = List(IDC_COMM_TYPE).selection;
  // Only an Ethernet link needs a local adapter to talk through.
  if (type == kLinkEthernet && m_adapters.empty()) return false;

  LinkSettings& s = m_settings;
  // A list without a selection leaves its field as it was.
  auto take = [](const ChoiceList& list, auto&& assign) {
    if (list.selection >= 0 && list.selection < static_cast<int>(list.items.size())) assign(list);
  };
  take(List(IDC_COMM_TYPE), [&](const ChoiceList& l) { s.CommType = l.selection; });
  take(List(IDC_DRIVER), [&](const ChoiceList& l) {
    const std::string name = l.SelectedText();
    // "Driver12" is read from position 6 and gives 12; another name counts only if it starts with
    // a number, otherwise the result is 0.
    s.TalvexDrv = name.rfind("Driver", 0) == 0 ? NumberIn(name, 6) : NumberIn(name);
    s.TalvexInter = m_env.drivers.GetCommInterface(name);
    s.TalvexDrvID = m_env.drivers.GetDriverID(name);
    s.TalvexCOM = m_env.drivers.GetPortNumber(name);
  });
  take(List(IDC_COM_PORT), [&](const ChoiceList& l) { s.ComPortNum = NumberIn(l.SelectedText(), 3); });
  take(List(IDC_DATA_LEN), [&](const ChoiceList& l) { s.DataLen = NumberIn(l.SelectedText()); });
  take(List(IDC_STOP_BITS), [&](const ChoiceList& l) { s.StopBits = NumberIn(l.SelectedText()); });
  take(List(IDC_BAUD_RATE), [&](const ChoiceList& l) { s.BaudRate = NumberIn(l.SelectedText()); });
  take(List(IDC_PARITY), [&](const ChoiceList& l) { s.Parity = l.selection; });
  take(List(IDC_STATION_ADDR), [&](const ChoiceList& l) { s.StationAddr = l.selection; });
  take(List(IDC_TRANSFER_MODE), [&](const ChoiceList& l) { s.ModbusMode = l.selection; });
  s.IPAddress = m_ip;
  take(List(IDC_NET_INTERFACE), [&](const ChoiceList& l) {
    s.NetInterface = l.selection;
    // The index is valid here because the list and m_adapters were filled together in
    // OnInitDialog.
    s.HostIPAddr = ParseIPv4OrZero(m_adapters[l.selection].address);
  });
  return true;
}

void CCommSetDlg::OnCancel() { m_settings = m_before; }

const ChoiceList& CCommSetDlg::List(int controlId) const {
  // An unknown id yields this shared empty list, with selection -1, instead of adding an entry to
  // the map.
  static const ChoiceList kNone;
  auto it = m_lists.find(controlId);
  return it == m_lists.end() ? kNone : it->second;
}

bool CCommSetDlg::IsEnabled(int controlId) const {
  if (auto it = m_lists.find(controlId); it != m_lists.end()) return it->second.enabled;
  auto it = m_enabled.find(controlId);
  // A control with no recorded state counts as enabled.
  return it == m_enabled.end() || it->second;
}

}  // namespace qrv::host
