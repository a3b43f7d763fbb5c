// Modbus-advanced item sets over the manager route, and the MODBUS Advance
// wizard that sets up a new module port with its item set.
#include <memory>
#include <string>
#include <vector>

#include "brellix/core/transfer/manager_progress.h"
#include "brellix/core/transfer/manager_route.h"
#include "brellix/core/transfer/section_images.h"
#include "brellix/core/transfer/wizard_start.h"
#include "brellix/core/transfer_project.h"
#include "common/core/ini/ini.h"

namespace blx {

namespace {

constexpr int kTables = 4;
constexpr std::size_t kSetHeaderWords = 16;
// Word offsets from a table's own address. For port 1's first table at 0x1000 the items start at
// 0x1013, the SlaveKind codes at 0x1513 and the SlaveSubKind codes at 0x1593. The two code areas
// lie 0x80 words apart, room for 256 one-byte codes.
constexpr std::uint32_t kItemsOffset = 19;
constexpr std::uint32_t kDataTypesOffset = 0x513;
constexpr std::uint32_t kDeviceTypesOffset = 0x593;
// One step for the set header and five passes over the four tables: 1 + 5 × 4 = 21. Download and
// upload both step this often, so a changed pass must change this number too.
constexpr int kModAdvSteps = 21;
// Port words the wizard sets besides those the document names.
constexpr int kCom1Physical = 6, kCom1TransferMode = 50;
constexpr int kCom2Format = 13, kCom2Physical = 16, kCom2TransferMode = 70;

// Module addresses of one port's item set.
struct ModAdvAddresses {
  std::uint32_t header;
  std::uint32_t tables[kTables];
  std::uint32_t descriptions[kTables];
};

// Row 0 is port 1, row 1 port 2. Description areas start 0x1000 words apart; port 1's last one, at
// 0x14800, reaches up to port 2's set header at 0x15800.
constexpr ModAdvAddresses kPortAddresses[2] = {
    {0x11000, {0x1000, 0x2000, 0x3000, 0x4000}, {0x11800, 0x12800, 0x13800, 0x14800}},
    {0x15800, {0x5000, 0x6000, 0x7000, 0x8000}, {0x16000, 0x17000, 0x18000, 0x19000}},
};

// Any port other than 2 gets port 1's addresses.
const ModAdvAddresses& Addresses(int port) { return kPortAddresses[port == 2 ? 1 : 0]; }


}  // namespace

// Sends the set header, then one kind of data at a time for all four tables. A negative result
// names the pass that failed: -1 set header, -2 table headers, -3 items, -4 either code area, -5
// descriptions. What was written before the failure stays in the module.
int ManagerRoute::DownloadModAdvByManager(int link, int station, int rack, int slot, int port, int set) {
  ManagerProgress progress(m_project.progress, m_project.notifier, kModAdvSteps, 16);
  const ModAdvAddresses& at = Addresses(port);
  ModAdv* m = m_project.records.ModbusAdvances().Get(set);
  // An index without a set counts as done, so callers that test for a negative result go on.
  if (!m) {
    progress.Finish(kModAdvSteps);
    return 1;
  }
  ManagerExchange ex = MakeExchange();
  const ManagerTarget to{link, station, rack, slot};
  if (!ex.Write(to, kAreaRegisters, at.header, m->Name.data(), 2 * kSetHeaderWords)) return -1;
  progress.Step();
  for (int t = 0; t < kTables; ++t) {
    const auto header = BuildModAdvTableHeader(m->tables[static_cast<std::size_t>(t)]);
    if (!ex.Write(to, kAreaRegisters, at.tables[t], header.data(), header.size())) return -2;
    progress.Step();
  }
  for (int t = 0; t < kTables; ++t) {
    if (!ex.WriteImage(to, kAreaRegisters, at.tables[t] + kItemsOffset,
                       BuildModAdvItemsImage(m->tables[static_cast<std::size_t>(t)])))
      return -3;
    progress.Step();
  }
  for (int t = 0; t < kTables; ++t) {
    const ModAdvTable& table = m->tables[static_cast<std::size_t>(t)];
    if (!ex.WriteImage(to, kAreaRegisters, at.tables[t] + kDataTypesOffset,
                       BuildModAdvCodesImage(table.SlaveKind, table.UsedRows())))
      return -4;
    progress.Step();
  }
  for (int t = 0; t < kTables; ++t) {
    const ModAdvTable& table = m->tables[static_cast<std::size_t>(t)];
    if (!ex.WriteImage(to, kAreaRegisters, at.tables[t] + kDeviceTypesOffset,
                       BuildModAdvCodesImage(table.SlaveSubKind, table.UsedRows())))
      return -4;
    progress.Step();
  }
  for (int t = 0; t < kTables; ++t) {
    // Descriptions that would spill into the next table's area are not sent at all.
    const auto image = BuildModAdvDescriptionImage(m_project.images, set, t);
    // The test for a missing image comes first because the write dereferences it. By then the
    // headers, items and codes of all tables have been sent.
    if (!image || !ex.WriteImage(to, kAreaRegisters, at.descriptions[t], *image)) return -5;
    progress.Step();
  }
  progress.Finish(kModAdvSteps);
  return 1;
}

// Reads in the same order as the download writes, into scratch tables. The project's records
// change only after the last read.
bool ManagerRoute::UploadModAdvByManager(int link, int station, int rack, int slot, int port) {
  ManagerProgress progress(m_project.progress, m_project.notifier, kModAdvSteps, 13);
  const ModAdvAddresses& at = Addresses(port);
  ManagerExchange ex = MakeExchange();
  const ManagerTarget to{link, station, rack, slot};
  std::uint8_t name[2 * kSetHeaderWords];
  // The name is read first but used only if a new set is added; a set already at this position
  // keeps its own.
  if (!ex.Read(to, kAreaRegisters, at.header, kSetHeaderWords, name)) return false;
  progress.Step();
  int index = m_project.records.ModbusAdvances().FindByPosition(rack, slot, port, 0);
  // A full project refuses the set without refilling another one.
  if (index < 0 && m_project.records.ModbusAdvances().Count() >= m_project.edits.SequenceLimit()) return false;

  // The tables are read into a scratch copy and replace the project's only
  // when every read worked: a link lost half-way leaves the user's items as
  // they were, and adds no set.
  auto scratch = std::make_unique<std::array<ModAdvTable, kTables>>();
  // Cleared as a new table is, so rows past the count look as the editors left them.
  for (auto& t : *scratch) ResetModbusAdvanceTable(t);
  for (int t = 0; t < kTables; ++t) {
    std::uint8_t header[kModAdvHeaderBytes];
    if (!ex.Read(to, kAreaRegisters, at.tables[t], kModAdvHeaderBytes / 2, header)) return false;
    // The row count is checked before the header is taken over, because the passes below size
    // their buffers and index the rows by UsedRows().
    if (BigEndian16(header) > kTableRows) return false;
    ReadModAdvTableHeader(header, (*scratch)[static_cast<std::size_t>(t)]);
    progress.Step();
  }
  for (int t = 0; t < kTables; ++t) {
    ModAdvTable& table = (*scratch)[static_cast<std::size_t>(t)];
    std::vector<std::uint8_t> items(kModAdvItemBytes * static_cast<std::size_t>(table.UsedRows()));
    // A table without rows gives an empty buffer, which ReadImage accepts without an exchange.
    if (!ex.ReadImage(to, kAreaRegisters, at.tables[t] + kItemsOffset, items.data(), items.size())) return false;
    for (int r = 0; r < table.UsedRows(); ++r)
      table.rows[static_cast<std::size_t>(r)] = ReadModAdvItem(items.data() + kModAdvItemBytes * r);
    progress.Step();
  }
  // Both code areas have the same layout, so the offset alone decides whether the codes go to
  // SlaveKind or SlaveSubKind.
  for (std::uint32_t offset : {kDataTypesOffset, kDeviceTypesOffset}) {
    for (int t = 0; t < kTables; ++t) {
      ModAdvTable& table = (*scratch)[static_cast<std::size_t>(t)];
      std::vector<std::uint8_t> codes(ModAdvCodesBytes(table.UsedRows()));
      if (!ex.ReadImage(to, kAreaRegisters, at.tables[t] + offset, codes.data(), codes.size())) return false;
      auto& target = offset == kDataTypesOffset ? table.SlaveKind : table.SlaveSubKind;
      // One byte per row: only the first UsedRows() bytes are copied, and whatever else
      // ModAdvCodesBytes counts is dropped.
      std::copy(codes.begin(), codes.begin() + table.UsedRows(), target.begin());
      progress.Step();
    }
  }
  for (int t = 0; t < kTables; ++t) {
    ModAdvTable& table = (*scratch)[static_cast<std::size_t>(t)];
    std::uint8_t word[2];
    // The length word is read alone first, since the size of the image follows from it. The second
    // read starts at the same address and brings that word again, which is why the texts begin at
    // byte 2.
    if (!ex.Read(to, kAreaRegisters, at.descriptions[t], 1, word)) return false;
    const std::uint16_t length = BigEndian16(word);
    const std::size_t total = DescriptionImageBytes(length);
    // Checked before the buffer is allocated, so a length word too large for the area ends the
    // upload here.
    if (total > kDescriptionArea) return false;
    std::vector<std::uint8_t> image(total);
    if (!ex.ReadImage(to, kAreaRegisters, at.descriptions[t], image.data(), image.size())) return false;
    if (length > 0) ReadDescriptionTexts(image.data() + 2, length, table.UsedRows(), table.desc.data());
    progress.Step();
  }

  const bool added = index < 0;
  if (added) {
    if (!m_project.edits.AddModbusAdvance()) return false;
    index = m_project.records.ModbusAdvances().Count() - 1;
  }
  ModAdv& set = *m_project.records.ModbusAdvances().Get(index);
  set.Rack = rack;
  set.Slot = slot;
  set.Port = port;
  // Rack and slot count from 1 but Hardware from 0: rack 2, slot 5 looks up Hardware(1, 4). A
  // position outside 8 racks of 32 slots gets 0 instead of an index out of range.
  set.SyncId =
      rack >= 1 && rack <= 8 && slot >= 1 && slot <= 32 ? m_project.side.Hardware(rack - 1, slot - 1).syncId : 0;
  set.tables = *scratch;
  m_project.side.SetModifiedFlag();
  if (added)
    m_project.records.ModbusAdvances().Rename(
        index, UploadedName(TextUpToZero(name, sizeof name), m_project.records.ModbusAdvances().Name(index)));
  progress.Finish(kModAdvSteps);
  return true;
}

// Adds a module and an item set first, so the dialog can start from the new module's own
// parameters, then fills both from the answers. Every way out after the dialog that does not keep
// them goes through Cancelled.
WindowChange ManagerRoute::DownloadModAdvWizardByManager() {
  const TransferProject& project = m_project;
  WizardStart start(project);
  if (!project.edits.AddModule()) return {};
  const int module = project.records.Modules().Count() - 1;
  if (!project.edits.AddModbusAdvance()) return {};
  const int set = project.records.ModbusAdvances().Count() - 1;

  const PortParams& params = project.records.Modules().Get(module)->params;
  FastModAdvData data;
  data.module = module;
  data.itemSet = set;
  // The dialog works with indexes from 0: station 1 is shown as index 0, and the 1 is added back
  // when the word is stored. The start values come from the COM1 words because portIndex starts at
  // 0.
  data.slaveIdIndex = params.Word(kCom1Station) - 1;
  data.baudIndex = params.Word(kCom1Baud);
  data.formatIndex = params.Word(kCom1Format);
  data.physicalIndex = params.Word(kCom1Physical);
  data.portIndex = 0;
  data.positionIndex = 0;
  data.slotIndex = 0;
  data.transferModeIndex = 0;
  const int result = project.dialogs.FastModAdvWizard(project.records.Family(), data);
  if (result != kWizardDownload && result != kWizardSave) {
    start.Cancelled(module, set);
    return {};
  }

  const int port = data.portIndex + 1;
  const int rack = data.rackNumber;
  // The slot number from the dialog counts from 0 and the records from 1, while the rack is taken
  // as it is. A slotNumber of 4 is stored as slot 5.
  const int slot = data.slotNumber + 1;
  BLXCOM& m = *project.records.Modules().Get(module);
  m.Rack = rack;
  m.Slot = slot;
  // The section name takes the slot from 0 again: rack 2, slot 5 reads SYNCH_ID from SLOT24.
  m.SyncId = static_cast<std::uint16_t>(
      project.side.HardwareIni().GetInt("SLOT" + std::to_string(rack) + std::to_string(slot - 1), "SYNCH_ID", 0));
  ModAdv& items = *project.records.ModbusAdvances().Get(set);
  items.Rack = rack;
  items.Slot = slot;
  items.Port = port;
  // The chosen port decides which five words are set; the other port's words keep the values the
  // new module came with.
  const bool com2 = port == 2;
  m.params.SetWord(com2 ? kCom2Station : kCom1Station, static_cast<std::uint16_t>(data.slaveIdIndex + 1));
  m.params.SetWord(com2 ? kCom2Baud : kCom1Baud, static_cast<std::uint16_t>(data.baudIndex));
  m.params.SetWord(com2 ? kCom2Format : kCom1Format, static_cast<std::uint16_t>(data.formatIndex));
  m.params.SetWord(com2 ? kCom2Physical : kCom1Physical, static_cast<std::uint16_t>(data.physicalIndex));
  m.params.SetWord(com2 ? kCom2TransferMode : kCom1TransferMode, static_cast<std::uint16_t>(data.transferModeIndex));
  project.side.SetModifiedFlag();

  int done = 0;
  if (result == kWizardDownload) {
    // The wizard's records go into the project only with a download that
    // went through; otherwise the project is as it was before the wizard. A
    // failed opening told the user already.
    const int handle = project.side.OpenLink();
    if (handle == -1) {
      start.Cancelled(module, set);
      return {};
    }
    // Only a negative result is a failure. The link is closed on both paths, and here before the
    // message is shown.
    if (DownloadModAdvByManager(handle, 0, rack, slot, port, set) < 0) {
      project.side.CloseLink(handle);
      start.Cancelled(module, set);
      project.notifier.Message(31);
      return {};
    }
    project.side.CloseLink(handle);
    // Stays 0 when the user only saves, so the returned message number tells the two endings
    // apart.
    done = 17;
  }

  // Older records of the same position give way to the new ones.
  const BLXCOM* newModule = project.records.Modules().Get(module);
  // Runs from the end so that a deletion does not shift records still to be visited. The new
  // module is recognised by its pointer, because deleting an earlier record moves its index.
  for (int i = project.records.Modules().Count() - 1; i >= 0; --i) {
    const BLXCOM* other = project.records.Modules().Get(i);
    if (other != newModule && other->Rack == rack && other->Slot == slot) project.records.Modules().Delete(i);
  }
  const ModAdv* newSet = project.records.ModbusAdvances().Get(set);
  for (int i = project.records.ModbusAdvances().Count() - 1; i >= 0; --i) {
    const ModAdv* other = project.records.ModbusAdvances().Get(i);
    // The port is compared as well, unlike for modules, so the set of the module's other port is
    // kept.
    if (other != newSet && other->Rack == rack && other->Slot == slot && other->Port == port)
      project.records.ModbusAdvances().Delete(i);
  }
  // The project's window leaves the removed records: no selection, the
  // project's view, and only then the box that says the download is done.
  return {.clearSelection = true, .showView = 0, .message = done};
}

}  // namespace blx
