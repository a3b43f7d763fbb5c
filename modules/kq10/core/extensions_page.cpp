/*
 * Joins three sources into one page state: the modules described by the EDS file, the mapping
 * lists in the node's extension block, and register values read over Modbus. Opening the page
 * matches the EDS contents against the node's slots, then fills the lists and shows the first
 * module. Showing a module reads its registers and fills the grid. Edits set m_mask, and Apply
 * writes the lists to the device only while that mask is nonzero. A reload takes the lists from
 * the node's record again and clears the mask.
 */
#include "modules/kq10/core/extensions_page.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "comm/wire/byte_order.h"
#include "common/core/text/parse_hex.h"
#include "modules/framework/core/document/module_document_core.h"
#include "modules/framework/core/document/string_table.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/kq10/core/extension_strings.h"
#include "modules/kq10/core/kq10_profile.h"
#include "modules/kq10/core/module_status.h"
#include "platform/paths.h"

namespace kq10 {

namespace {

constexpr std::size_t kExtensionStationOffset = 4;  // block 0x22, u16
constexpr int kDescriptorField = 3, kNameField = 6, kLabelField = 21,
              kRegisterField = 22;

}  // namespace

CExtensionsDlg::CExtensionsDlg()
    : fw::SettingsPage(IDD, "Analog Input/Output Module"), m_programFolder(platform::ProgramFolder()) {
  // The grid gets the address of m_lists and a callback that captures this, so a page must stay at
  // one address once constructed.
  m_grid.SetLists(&m_lists);
  m_grid.SetNotify(WM_EXTENSION_GRID_CHANGED,
                   [this](int, int column, int row) { OnGridChanged(column, row); });
  // Clean stays disabled until OnInitDialog finds extension modules and an EDS file that can be
  // read.
  EnableControl(IDC_CLEAN, false);
}

// Only stores the source; the tree changes at the next ReadEdsFile.
void CExtensionsDlg::SetEdsSource(std::string programFolder, int languageId) {
  m_programFolder = std::move(programFolder);
  m_languageId = languageId;
}

std::uint16_t CExtensionsDlg::ExtensionModuleCount() const {
  const fw::NodeRecord* node = CurrentNode();
  return node ? ReadModuleStatus(*node).extensionCount : 0;
}

bool CExtensionsDlg::OnInitDialog() {
  m_productName = "N/A";
  m_title.clear();
  ++m_treeGeneration;
  m_grid.SetColumnStyle(true);
  LoadMappingLists();
  // With no extension module fitted the EDS file is not even opened, so such a node gets no
  // message about a missing file.
  if (ExtensionModuleCount() != 0 && ReadEdsFile() == 1) {
    EnableControl(IDC_CLEAN, true);
    if (m_modules.Count() > 0) m_selected = m_shown = 0;
    FillMappingLists();
  }
  // This also runs after a failed EDS read, so the mapping rows still show what the record holds
  // although the tree has no modules.
  if (ExtensionModuleCount() != 0) {
    LoadMappingLists();
    FillMappingLists();
  }
  // One read of the module shown.
  if (m_shown >= 0) ShowModule(m_shown);
  UpdateData(false);
  SetModified(false);
  // With a mask of 0, Apply returns before touching the device, so a page that was only opened
  // writes nothing.
  m_mask = 0;
  return true;
}

// Returns 1 when the file was read and 0 when it was not; either way the tree is rebuilt.
int CExtensionsDlg::ReadEdsFile() {
  // The kq10:: qualifier is needed: without it the name finds this member function instead of the
  // free function.
  const EdsReadResult read = kq10::ReadEdsFile(EdsPath(m_programFolder, m_languageId), m_languageId);
  // Cleared before the result is checked, so neither a failed read nor a missing node leaves the
  // modules of an earlier file behind.
  m_modules = {};
  if (!read.contents) {
    // One message; the tree keeps its root "N/A".
    m_productName = "N/A";
    BuildModuleTree();
    MessageText(read.message.stringId, read.message.text);
    return 0;
  }
  m_productName = read.contents->productName;
  const fw::NodeRecord* node = CurrentNode();
  if (node) m_modules = MatchModules(*read.contents, ReadModuleStatus(*node).slots);
  BuildModuleTree();
  return 1;
}

// No items are stored here: TreeItems derives them from m_modules, so m_modules must be set before
// this call. The new generation number tells the window to fetch them, and -1 puts the selection
// on the root.
void CExtensionsDlg::BuildModuleTree() {
  m_selected = -1;
  ++m_treeGeneration;
}

std::vector<std::string> CExtensionsDlg::TreeItems() const {
  std::vector<std::string> items;
  for (int g = 0; g < m_modules.Count(); ++g)
    items.push_back(std::to_string(g + 1) + ": " + m_modules.ModelName(g));
  return items;
}

// Selecting the root (-1) moves only the selection; m_shown and the grid keep the last module.
void CExtensionsDlg::OnTreeSelChanged(int module) {
  m_selected = module;
  if (module < 0 || module >= m_modules.Count()) return;
  m_shown = module;
  ShowModule(module);
  m_grid.ScrollToRow(0);
}

void CExtensionsDlg::LoadMappingLists() {
  const fw::NodeRecord* node = CurrentNode();
  const auto block = node ? node->Block(kExtensionBlock) : std::span<const std::uint8_t>();
  LoadMappingList(block, kReadRunsOffset, m_lists.read);
  LoadMappingList(block, kWriteRunsOffset, m_lists.write);
}

void CExtensionsDlg::FillMappingLists() {
  const auto rows = [](const MappingList& list) {
    std::vector<ListRow> out;
    for (const MappingEntry& e : list.Entries()) {
      // Stops at the first unused entry, so used entries are expected to stand together at the
      // front of the list.
      if (!e.used) break;
      out.push_back({std::to_string(out.size() + 1), std::to_string(ModuleOfRegister(e.reg)),
                     ControlRegisterLabel(e.reg)});
    }
    return out;
  };
  m_readRows = rows(m_lists.read);
  m_writeRows = rows(m_lists.write);
}

// Works back from the row's texts. Module "2" becomes tree index 1, and label "#07" is parsed
// after its "#" and scrolls to row 7. Text that is not a number parses as 0, which the module
// check turns away.
void CExtensionsDlg::OnListClick(const std::vector<ListRow>& rows, int row) {
  if (row < 0 || row >= static_cast<int>(rows.size())) return;
  const int module = std::atoi(rows[row].module.c_str());
  const int controlRegister = std::atoi(rows[row].label.c_str() + 1);
  if (module < 1 || module > m_modules.Count()) return;
  // Selecting the module's item shows it (one read); then the row comes to the top.
  OnTreeSelChanged(module - 1);
  m_grid.ScrollToRow(controlRegister);
}

void CExtensionsDlg::ShowModule(int module) {
  // Values of all modules are dropped first, so after a failed read the cells show "X" and not
  // values from an earlier read.
  std::fill(m_modules.presentValues.begin(), m_modules.presentValues.end(), std::string());
  ReadModuleValues(module);
  if (module < 0 || module >= m_modules.Count()) return;
  m_title = ExtensionString(IDS_EXT_PAGE_TITLE) + " " + std::to_string(module + 1) + ": " +
            m_modules.ModelName(module);
  m_grid.PrepareRows(kMaxModuleRegisters);
  const int n = m_modules.RegisterCount(module);
  const int first = m_modules.FirstParam(module);
  for (int k = 0; k < n; ++k) {
    // A module's parameters lie one after another in moduleParams, and presentValues uses the same
    // index. A negative first is caught by the next line before the index is used.
    const std::size_t index = static_cast<std::size_t>(first) + k;
    if (first < 0 || index >= m_modules.moduleParams.size()) break;
    const std::string& param = m_modules.moduleParams[index];
    const std::string registerText = EdsField(param, kRegisterField);
    const auto reg = static_cast<std::uint16_t>(ParseHexText(registerText));
    // The two tests are independent, so a register in both lists gets both ticks: 1 is the read
    // tick, 2 the write tick.
    if (m_grid.IsInMappingList(MyCug10::kReadList, reg)) m_grid.SetReadWriteTicks(k, 1);
    if (m_grid.IsInMappingList(MyCug10::kWriteList, reg)) m_grid.SetReadWriteTicks(k, 2);
    m_grid.SetCellText(MyCug10::kCrNo, k, EdsField(param, kLabelField));
    m_grid.SetCellText(MyCug10::kAccess, k, AccessOf(EdsField(param, kDescriptorField)));
    m_grid.SetCellText(MyCug10::kName, k, EdsField(param, kNameField));
    const std::string& value = m_modules.presentValues[index];
    // A value read as "001A" shows as "H001A".
    m_grid.SetCellText(MyCug10::kValue, k, value.empty() ? "X" : "H" + value);
    m_grid.SetCellText(MyCug10::kModbus, k, registerText);
    m_grid.SetCellText(MyCug10::kSource, k, value);
  }
  m_grid.Redraw();
}

// Fetches all the module's registers in one request that starts at the first parameter's address.
// Value i is stored under parameter first + i, so the file must list the registers in address
// order without gaps. On any early return the values stay as they were.
void CExtensionsDlg::ReadModuleValues(int module) {
  if (module < 0 || module >= m_modules.Count()) return;
  const int n = m_modules.RegisterCount(module);
  const int first = m_modules.FirstParam(module);
  if (n <= 0 || first < 0 || static_cast<std::size_t>(first) + n > m_modules.moduleParams.size()) return;
  const auto start =
      static_cast<std::uint16_t>(ParseHexText(EdsField(m_modules.moduleParams[first], kRegisterField)));
  fw::ModuleDocumentCore* doc = Document();
  const fw::NodeRecord* node = CurrentNode();
  if (!doc || !node || !doc->Modbus()) return;
  const auto com = node->Block(kComBlock);
  // The station is two bytes at offset 4, so a block under 6 bytes has none and station 0 is used.
  const int station = com.size() >= kExtensionStationOffset + 2 ? fw::GetBE16(&com[kExtensionStationOffset]) : 0;
  if (!doc->OpenModbusLink()) return;  // the link has told why
  std::array<std::uint8_t, 2 * kMaxModuleRegisters> words{};
  const fw::ModbusRead read = doc->Modbus()->ReadRegisters(station, start, static_cast<std::uint16_t>(n),
                                                           words.data(), kReplyWaitMs);
  // Closed before the result is looked at, so a failed read does not leave the link open.
  doc->CloseModbusLink();
  if (read != fw::ModbusRead::Ok) return;
  for (int i = 0; i < n; ++i) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(fw::GetBE16(&words[2 * i])));
    m_modules.presentValues[first + i] = text;
  }
}

void CExtensionsDlg::OnCleanMappingList() {
  if (MessageText(IDS_EXT_CLEAN_ASK, ExtensionString(IDS_EXT_CLEAN_ASK),
                  fw::BoxStyle::OkCancelQuestion) != fw::BoxAnswer::Ok) {
    return;
  }
  // Both lists are emptied in memory first, then Apply writes them at once. The mask has to be set
  // before OnApply, which does nothing while it is 0.
  m_lists.read.Clear();
  m_lists.write.Clear();
  FillMappingLists();
  // The table follows at once, so a write that fails leaves no stale tick.
  m_grid.ClearTicks();
  m_mask |= kExtensionChanged;
  OnApply();
}

int CExtensionsDlg::OnGridChanged(int, int) {
  MarkChanged();
  return 1;
}

void CExtensionsDlg::MarkChanged() {
  m_mask |= kExtensionChanged;
  SetModified(true);
}

// Returns false only when the page write is refused. Link and write failures show a message and
// return true, with the mask kept so the edits remain pending.
bool CExtensionsDlg::OnApply() {
  fw::ModuleDocumentCore* doc = Document();
  const fw::NodeRecord* node = CurrentNode();
  if (!doc || !node || m_mask == 0) return true;
  std::span<std::uint8_t> work = doc->Protocol().WorkRecord().Block(kExtensionBlock);
  const auto held = node->Block(kExtensionBlock);
  // Both records must have the same size and reach past the last write run, at four bytes per
  // entry; otherwise the copy or the runs would not fit.
  if (work.size() != held.size() || work.size() < kWriteRunsOffset + 4 * kMappingEntries) return true;
  // The held block is copied first so that bytes outside the two runs keep their values. The mask
  // goes in after it, because the copy covers the first four bytes too.
  std::copy(held.begin(), held.end(), work.begin());
  StoreMappingRuns(work, kReadRunsOffset, BuildMappingBlock(m_lists.read));
  StoreMappingRuns(work, kWriteRunsOffset, BuildMappingBlock(m_lists.write));
  fw::PutBE32(work.data(), m_mask);
  switch (doc->DecidePageWrite(*this)) {
    case fw::PageWrite::Write:
      break;
    case fw::PageWrite::Skip:
      return true;
    case fw::PageWrite::Refuse:
      return false;  // the edits stay for the next Apply
  }
  fw::ModuleConfigProtocol& protocol = doc->Protocol();
  // A link that does not open or a write that fails keeps the edits, so
  // the next Apply tries again.
  if (!protocol.OpenDeviceLink()) {
    Message(fw::IDS_COMM_ERROR);
    SetModified(true);
    return true;
  }
  const bool written = protocol.WriteBlockVerified(kExtensionBlock);
  protocol.CloseDeviceLink();
  if (!written) {
    Message(fw::IDS_MODIFY_FAILED);
    SetModified(true);
    return true;
  }
  ReloadAfterApply();
  return true;
}

// Only the lists are taken from the changed record; the tree keeps the modules of the last EDS
// read. Marking comes last and gives Apply a nonzero mask, without which it would skip the
// reloaded lists.
int CExtensionsDlg::OnQuerySiblings() {
  LoadMappingLists();
  FillMappingLists();
  if (m_shown >= 0) ShowModule(m_shown);
  UpdateData(false);
  MarkChanged();
  return 0;
}

// Leaves the tree, the selection and the EDS contents alone, but reads the shown module's
// registers once more.
void CExtensionsDlg::ReloadAfterApply() {
  if (ExtensionModuleCount() != 0) {
    LoadMappingLists();
    FillMappingLists();
  }
  if (m_shown >= 0) ShowModule(m_shown);
  UpdateData(false);
  SetModified(false);
  m_mask = 0;
}

}  // namespace kq10
