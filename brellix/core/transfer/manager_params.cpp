// Module parameters and the BACnet object map over the manager route.
#include <algorithm>
#include <string>

#include "brellix/core/transfer/manager_progress.h"
#include "brellix/core/transfer/manager_route.h"
#include "brellix/core/transfer/section_images.h"
#include "brellix/core/transfer_project.h"
#include "common/core/ini/ini.h"

namespace blx {

namespace {

// Register addresses count words, so the rows begin right behind the head: 0x9800 + 17 = 0x9811. A
// change to kBacnetHeadWords moves kBacnetRows with it.
constexpr std::uint32_t kBacnetImage = 0x9800;
constexpr std::uint32_t kBacnetRows = 0x9811;
constexpr std::uint32_t kBacnetDescriptions = 0x1A000;
constexpr std::size_t kBacnetHeadWords = 17;  // name and object count
constexpr int kBacnetSettingWord = 107;
// Register 107 carries the block's bytes 216-217, as the module has always
// been sent them (not bytes 214-215 of register 107).
constexpr std::size_t kBacnetSettingBytes = 216;
constexpr int kProtocolBacnet = 2;

ManagerTarget Target(int link, int station, int rack, int slot) { return {link, station, rack, slot}; }

}  // namespace

// Built anew for each routine from the comm record, so no exchange or setting carries over from
// one transfer to the next.
ManagerExchange ManagerRoute::MakeExchange() {
  const CommParam& c = m_project.records.comm;
  ManagerRouteSettings s;
  s.driverId = c[kDriverID];
  s.ipAddr = static_cast<std::uint32_t>(c[kIPAddr]);
  s.ipPort = c[kIPPort];
  s.autoRetry = c[kAutoRetry];
  s.timeoutMs = c[kTimeout];
  return ManagerExchange(m_link, s, &m_project.progress, &m_project.clock);
}

// Sends selected words of the block, not the whole of it, and stops at the first write that fails.
// Nothing is rolled back: the writes before the failing one have already gone out.
int ManagerRoute::DownloadModuleParamsByManager(int link, int station, int rack, int slot, int module) {
  ManagerProgress progress(m_project.progress, m_project.notifier, 1, 15);
  BLXCOM* m = m_project.records.Modules().Get(module);
  if (!m) {
    progress.Finish(1);
    return 1;
  }
  ManagerExchange ex = MakeExchange();
  const ManagerTarget to = Target(link, station, rack, slot);
  const auto& block = m->params.bytes;
  // The block is a byte array with register n at byte 2 * n, and Write takes its length in bytes,
  // so 2 is a single register.
  if (!ex.Write(to, kAreaRegisters, kCom1Protocol, block.data() + 2 * kCom1Protocol, 2)) return -1;
  if (!ex.Write(to, kAreaRegisters, kCom2Protocol, block.data() + 2 * kCom2Protocol, 2)) return -1;
  // One port on BACnet is enough. With neither on it, register 107 is not written at all.
  if (m->params.Word(kCom1Protocol) == kProtocolBacnet || m->params.Word(kCom2Protocol) == kProtocolBacnet) {
    if (!ex.Write(to, kAreaRegisters, kBacnetSettingWord, block.data() + kBacnetSettingBytes, 2)) return -1;
  }
  // The name copy stays in the block, as the module keeps it there too.
  std::copy(m->Name.begin(), m->Name.end(), m->params.bytes.begin() + 2 * kModuleNameWord);
  // block refers to the record's own bytes, so this sends the name copied in just above; the copy
  // has to come first.
  if (!ex.Write(to, kAreaRegisters, kModuleNameWord, block.data() + 2 * kModuleNameWord, 32)) return -2;
  if (!ex.Write(to, kAreaRegisters, kMapI1Start, block.data() + 2 * kMapI1Start, 24)) return -3;
  progress.Finish(1);
  return 1;
}

// Reads all 128 registers before it looks at the project, so a failed read changes nothing there.
bool ManagerRoute::UploadModuleParamsByManager(int link, int station, int rack, int slot) {
  ManagerProgress progress(m_project.progress, m_project.notifier, 1, 12);
  ManagerExchange ex = MakeExchange();
  std::uint8_t block[256];
  // Read counts in words where Write counts in bytes: 128 words fill the 256 bytes of block.
  if (!ex.Read(Target(link, station, rack, slot), kAreaRegisters, 0, 128, block, ManagerExchange::Reply::kSingle))
    return false;
  int index = m_project.records.Modules().FindByPosition(rack, slot, 0);
  if (index < 0) {
    // A full project refuses the module without refilling another one.
    if (m_project.records.Modules().Count() >= m_project.edits.ModuleLimit() ||
        m_project.records.BACnets().Count() >= m_project.edits.SequenceLimit())
      return false;
    if (!m_project.edits.AddModule()) return false;
    // The added module is taken to be the last one in the list.
    index = m_project.records.Modules().Count() - 1;
  }
  BLXCOM* m = m_project.records.Modules().Get(index);
  // This also overwrites the block's copy of the name, even with a blank one. m->Name changes only
  // below, and the next download copies it back into the block.
  std::copy(block, block + 256, m->params.bytes.begin());
  // A module that holds no name keeps the one it has.
  const bool named = HoldsName(TextUpToZero(block + 2 * kModuleNameWord, 32));
  if (named) std::copy(block + 2 * kModuleNameWord, block + 2 * kModuleNameWord + 32, m->Name.begin());
  // The ini sections count slots one lower than the project does: rack 0, slot 3 reads section
  // SLOT02.
  const std::string section = "SLOT" + std::to_string(rack) + std::to_string(slot - 1);
  m->SyncId = static_cast<std::uint16_t>(m_project.side.HardwareIni().GetInt(section, "SYNCH_ID", 0));
  // An added module gets its place here; one found by position already has it.
  m->Rack = rack;
  m->Slot = slot;
  if (named) m_project.records.Modules().Rename(index, TextUpToZero(m->Name.data(), m->Name.size()));
  m_project.side.SetModifiedFlag();
  progress.Finish(1);
  return true;
}

// Objects go first, descriptions second. A -2 therefore means the object image has already been
// sent, while the descriptions were not replaced completely.
int ManagerRoute::DownloadBacnetByManager(int link, int station, int rack, int slot, int bacnet) {
  ManagerProgress progress(m_project.progress, m_project.notifier, 2, 16);
  if (!m_project.records.BACnets().Get(bacnet)) {
    progress.Finish(2);
    return 1;
  }
  ManagerExchange ex = MakeExchange();
  const ManagerTarget to = Target(link, station, rack, slot);
  if (!ex.WriteImage(to, kAreaRegisters, kBacnetImage, m_project.images.BuildBACnetObjectImage(bacnet))) return -1;
  progress.Step();
  // Descriptions that would spill past the module's area are not sent at all.
  const auto descriptions = BuildBacnetDescriptionImage(m_project.images, bacnet);
  if (!descriptions || !ex.WriteImage(to, kAreaRegisters, kBacnetDescriptions, *descriptions)) return -2;
  progress.Step();
  progress.Finish(2);
  return 1;
}

// Takes the map over in stages: head, rows, descriptions. A failure in a later stage returns false
// with the earlier stages already stored in the project.
bool ManagerRoute::UploadBacnetByManager(int link, int station, int rack, int slot) {
  ManagerProgress progress(m_project.progress, m_project.notifier, 3, 13);
  ManagerExchange ex = MakeExchange();
  const ManagerTarget to = Target(link, station, rack, slot);
  std::uint8_t head[2 * kBacnetHeadWords];
  if (!ex.Read(to, kAreaRegisters, kBacnetImage, kBacnetHeadWords, head)) return false;
  progress.Step();
  const int map = m_project.records.BACnets().FindByPosition(rack, slot);
  if (map < 0) {
    progress.Finish(3);
    return true;
  }
  // The count follows the 32 name bytes, high byte first: 0x00 0x03 is 3 objects. It is checked
  // before the record is touched, which also keeps the row loop below inside the table.
  const std::uint16_t count = static_cast<std::uint16_t>(head[32] << 8 | head[33]);
  if (count > kTableRows) return false;
  BACnet* b = m_project.records.BACnets().Get(map);
  m_project.records.BACnets().Rename(map, UploadedName(TextUpToZero(head, 32), m_project.records.BACnets().Name(map)));
  b->Rack = rack;
  b->Slot = slot;
  m_project.side.SetModifiedFlag();
  // With a count of 0 no rows are read, and the objects and count in the project stay as they
  // were.
  if (count != 0) {
    // A row takes 16 bytes, so 3 objects are read as 48.
    std::vector<std::uint8_t> rows(16u * count);
    if (!ex.ReadImage(to, kAreaRegisters, kBacnetRows, rows.data(), rows.size())) return false;
    b->ObjectCount = count;
    for (int r = 0; r < count; ++r) b->rows[static_cast<std::size_t>(r)] = ReadBacnetObjectRow(rows.data() + 16 * r);
  }
  progress.Step();
  std::uint8_t word[2];
  // The length word is read alone first, because it decides how much to fetch. The second read
  // starts at the same register and brings the word again, hence the + 2 when the texts are
  // unpacked.
  if (!ex.Read(to, kAreaRegisters, kBacnetDescriptions, 1, word)) return false;
  const std::uint16_t length = static_cast<std::uint16_t>(word[0] << 8 | word[1]);
  const std::size_t total = DescriptionImageBytes(length);
  if (total > kDescriptionArea) return false;
  std::vector<std::uint8_t> image(total);
  if (!ex.ReadImage(to, kAreaRegisters, kBacnetDescriptions, image.data(), image.size())) return false;
  // UsedRows is asked after ObjectCount was updated, so the texts are spread over the uploaded
  // rows. A length of 0 leaves the descriptions alone.
  if (length > 0) ReadDescriptionTexts(image.data() + 2, length, b->UsedRows(), b->desc.data());
  progress.Step();
  progress.Finish(3);
  return true;
}

}  // namespace blx
