/*
 * Turns the document's drive parameter table into a tree of groups and a list of rows, and keeps
 * each row's check mark in step with the document's monitor selection. The tree is built once in
 * OnInitDialog; choosing an item goes through GroupOfItem to FillParameterList, which rebuilds the
 * rows from the table. Check marks are derived from the selection during that fill, so the
 * selection has to be loaded first, as OnSetActive does. A click edits the document's selection
 * and the one row, without refilling the list.
 */
#include "modules/kq20/core/parameter_list_page.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "modules/kq20/core/device_xml.h"
#include "modules/kq20/core/kq20_profile.h"
#include "modules/kq20/core/kq20_strings.h"
#include "modules/kq20/core/monitor_selection.h"

namespace kq20 {
namespace {

// The result is cut to 47 characters, so only short number formats belong here.
std::string Printed(const char* format, auto... values) {
  char text[48];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

// A word divided in single precision, as the drive's decimals say.
float Scaled(int raw, int decimals) {
  return static_cast<float>(raw) / static_cast<float>(std::pow(10.0f, decimals));
}

}  // namespace

// Only the first text, Data, carries the K or H prefix; the other three are bare decimals even for
// a hexadecimal parameter.
std::array<std::string, 4> ParameterValueTexts(const DriveParameterEntry& e) {
  const int d = e.Decimals();
  const bool isSigned = (e.attributes & DriveParameterEntry::kSigned) != 0;
  const bool hex = (e.attributes & DriveParameterEntry::kHex) != 0;
  auto number = [isSigned](std::uint16_t w) {
    // Bit 15 becomes the sign: 0xFF38 gives -200 when signed and 65336 when not.
    return isSigned ? static_cast<int>(static_cast<std::int16_t>(w)) : static_cast<int>(w);
  };
  std::array<std::string, 4> out;
  const std::uint16_t words[4] = {e.value, e.defaultValue, e.minimum, e.maximum};
  if (d > 0) {
    // Hexadecimal wins over decimals: 2001 with two decimals reads "K20.01", but "H07D1" once the
    // hex attribute is set.
    out[0] = hex ? Printed("H%04X", e.value) : Printed("K%.*f", d, Scaled(number(e.value), d));
    for (int i = 1; i < 4; ++i) out[i] = Printed("%.*f", d, Scaled(number(words[i]), d));
  } else {
    out[0] = hex ? Printed("H%04X", e.value)
                 : isSigned ? Printed("K%d", number(e.value)) : Printed("K%u", unsigned{e.value});
    for (int i = 1; i < 4; ++i)
      out[i] = isSigned ? Printed("%d", number(words[i])) : Printed("%u", unsigned{words[i]});
  }
  return out;
}

CParamListDlg::CParamListDlg() : fw::SettingsPage(kDialogId, "Parameter List") {}

DriveAccess& CParamListDlg::Access() {
  // Created on first use and then kept, so a document must be set before the first drive
  // operation.
  if (!m_access) m_access = std::make_unique<DriveAccess>(*Doc(), Doc()->DeviceXmlPath());
  return *m_access;
}

bool CParamListDlg::OnInitDialog() {
  CKQ20DocCore* doc = Doc();
  const std::string model = doc ? doc->DriveModelName : std::string(kNotAvailable);
  m_caption = model + " Parameters";
  m_rootText = kNotAvailable;
  m_tree = {m_rootText};
  m_selectedItem = 0;
  m_rows.clear();
  // Groups appear only if the drive was read before the dialog opens; otherwise the tree is a lone
  // "N/A" root and the list stays empty.
  if (m_filled && doc) {
    m_rootText = model;
    m_tree = {m_rootText};
    const auto& table = doc->DriveParameterTable;
    // The number before " : " is what GroupOfItem reads back, so this format and that parser must
    // change together.
    for (int g = 0; g < std::min(table.groupCount, DriveParameterTable::kGroups); ++g)
      m_tree.push_back(Printed("%d : ", g) + table.groupNames[g]);
    FillParameterList(0);
  }
  refresh();
  return true;
}

bool CParamListDlg::OnSetActive() {
  if (Document() && Document()->LoginRequired()) return false;
  // Must precede the fill below, which takes its check marks from the selection.
  LoadMonitorSelectionFromRecord();
  if (const int group = GroupOfItem(m_selectedItem); group >= 0) FillParameterList(group);
  refresh();
  return fw::SettingsPage::OnSetActive();
}

int CParamListDlg::GroupOfItem(int item) const {
  if (item < 0 || item >= static_cast<int>(m_tree.size())) return -1;
  const std::string& text = m_tree[item];
  // The first separator counts, so a group name may contain " : " itself: "2 : Group 2" gives 2.
  // The root has no number and stands for group 0.
  if (const auto at = text.find(" : "); at != std::string::npos)
    return std::atoi(text.substr(0, at).c_str());
  if (text.find(m_rootText) != std::string::npos) return 0;
  return -1;
}

void CParamListDlg::OnSelChangedTree(int item) {
  m_selectedItem = item;
  if (const int group = GroupOfItem(item); group >= 0) FillParameterList(group);
  refresh();
}

void CParamListDlg::FillParameterList(int group) {
  // Cleared before the checks, so a missing document or a group out of range leaves an empty list,
  // not the former group's rows.
  m_rows.clear();
  m_selectedRow = -1;
  CKQ20DocCore* doc = Doc();
  if (!doc || group < 0 || group >= DriveParameterTable::kGroups) return;
  const auto& table = doc->DriveParameterTable;
  for (int p = 0; p < DriveParameterTable::kPerGroup; ++p) {
    const DriveParameterEntry& e = table.entries[group * DriveParameterTable::kPerGroup + p];
    // Skipped positions leave no gap, so a row index is not a table position; OnClickList
    // therefore identifies the parameter by the row's address.
    if (e.missing || e.number.empty() || (e.attributes & DriveParameterEntry::kHidden)) continue;
    ParameterRow row;
    row.columns[kNumber] = e.number;
    row.columns[kModbus] = e.address;
    row.columns[kDescription] = e.description;
    row.columns[kUnit] = e.unit;
    const auto values = ParameterValueTexts(e);
    // Relies on kData, kDefault, kMin and kMax being consecutive and in the order
    // ParameterValueTexts returns.
    for (int i = 0; i < 4; ++i) row.columns[kData + i] = values[i];
    row.columns[kAttribute] =
        (e.attributes & DriveParameterEntry::kReadOnly) ? "Read-Only" : "Writable";
    const std::uint16_t address = ParameterAddressValue(e.address);
    for (const MonitorSlot& s : doc->MonitorSelection)
      if (s.HoldsAddress() && s.address == address) row.checked = true;
    m_rows.push_back(std::move(row));
  }
}

void CParamListDlg::OnClickList(int row) {
  CKQ20DocCore* doc = Doc();
  if (!doc || row < 0 || row >= static_cast<int>(m_rows.size())) return;
  std::string text = m_rows[row].columns[kModbus];
  std::erase(text, 'H');
  const std::uint16_t address = ParameterAddressValue(text);
  MonitorSelection& selection = doc->MonitorSelection;
  // HoldsAddress is asked first so that the address field of an unused slot cannot match by
  // chance.
  auto held = std::find_if(selection.begin(), selection.end(), [address](const MonitorSlot& s) {
    return s.HoldsAddress() && s.address == address;
  });
  if (held != selection.end()) {
    *held = {};
    SortSelection(selection);
    m_rows[row].checked = false;
  } else {
    auto free = std::find_if(selection.begin(), selection.end(),
                             [](const MonitorSlot& s) { return s.Free(); });
    if (free == selection.end()) {
      MessageText(IDS_SELECTION_FULL, Kq20String(IDS_SELECTION_FULL));
      m_rows[row].checked = false;
    } else {
      const auto station = static_cast<std::uint8_t>(DriveStation(*doc) & 0xFF);
      *free = {1, station, address, kHoldingRegisterClass, 1};
      if (free != selection.begin()) SortSelection(selection);
      m_rows[row].checked = true;
    }
  }
  doc->MonitorSelectionChanged = true;
  m_selectedRow = row;
  refresh();
}

void CParamListDlg::LoadMonitorSelectionFromRecord() {
  CKQ20DocCore* doc = Doc();
  if (!doc) return;
  const fw::NodeRecord* node = doc->Nodes().Current();
  if (!node) {
    // With no current node the selection is emptied, so no marks from another card remain.
    doc->MonitorSelection = {};
    return;
  }
  SelectionFromBlock(node->Block(kMonitorBlock), doc->DriveParameterTable, doc->MonitorSelection);
}

}  // namespace kq20
