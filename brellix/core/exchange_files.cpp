// The exchange file BLXProj.ini shared with the controller programming tool,
// and the port-mode keys written into the tool's hardware file. Every read of
// the files is bounded: a value longer than its buffer loses the excess, a
// record that cannot be right is skipped, nothing is written past a buffer.
#include <algorithm>
#include <cerrno>

#include "brellix/core/exchange_files.h"

#include "brellix/core/record_serializers.h"
#include "brellix/core/services.h"
#include "common/core/text/parse_hex.h"
#include "platform/archive.h"
#include "platform/file_util.h"
#include "platform/text_util.h"

namespace blx {

namespace {

constexpr const char* kProjectSection = "PRJ_DATA";
constexpr const char* kHardwareSection = "HW_CFG";
// Bytes per piece, so one key holds at most 2000 hex digits. Writer and reader must agree on it,
// since the reader places piece i at byte i * 1000.
constexpr std::size_t kChunkBytes = 1000;
constexpr std::size_t kImageBuffer = 51200;
constexpr std::size_t kModuleImage = 256;
constexpr std::size_t kDescStream = 2046;
// A 32-byte name followed by a two-byte row count.
constexpr std::size_t kBacnetHead = 34;
// Two type bytes, three 16-bit fields and four spare 16-bit words: 2 + 6 + 8 = 16.
constexpr std::size_t kBacnetRow = 16;
// A count read from the file only names keys to look up; beyond this no
// project can have written them.
constexpr int kMaxListedImages = 4096;

// The slot index counts from 0 and is not padded: rack 1, index 11 gives SLOT111. Racks are a
// single digit here, so the first digit is always the rack.
std::string SlotSection(int rack, int slotIndex) { return platform::FormatC("SLOT%d%d", rack, slotIndex); }

// Only the low 16 bits decide, so text that parses to 0x12345841 matches as well.
bool IsBlxModuleId(const std::string& text) {
  return (static_cast<std::uint32_t>(ParseHexText(text)) & 0xFFFF) == 0x5841;
}

std::uint16_t GetU16BE(const std::uint8_t* p) { return static_cast<std::uint16_t>((p[0] << 8) | p[1]); }

// Each word goes out low byte first, unlike the 16-bit values in the BACnet image: 502 (0x1F6)
// becomes "f6010000".
std::string LinkBlockHex(const CommParam& comm) {
  std::vector<std::uint8_t> bytes;
  for (std::int32_t w : comm) {
    const auto u = static_cast<std::uint32_t>(w);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
  }
  std::string text;
  ExchangeFiles::EncodeHex(bytes.data(), text, static_cast<unsigned>(bytes.size()));
  return text;
}

// Indexed by the module's protocol code, so the order is part of the meaning.
constexpr const char* kPortModeNames[3] = {"MODBUS", "UD Link", "BACnet MS/TP slave"};

}  // namespace

// --- Hex and chunked values

void ExchangeFiles::EncodeHex(const std::uint8_t* bytes, std::string& text, unsigned length) {
  static constexpr char kDigits[] = "0123456789abcdef";
  text.clear();
  text.reserve(2 * std::size_t{length});
  for (unsigned i = 0; i < length; ++i) {
    text.push_back(kDigits[bytes[i] >> 4]);
    text.push_back(kDigits[bytes[i] & 0x0F]);
  }
}

// Returns the number of bytes stored, or -1 for an odd length or a non-hex digit. Decoding goes
// through a local buffer, so dest is untouched on failure. Digits past the capacity are dropped
// without being checked, and empty text gives 0, which callers must tell apart from an error.
int ExchangeFiles::DecodeHex(const std::string& text, std::uint8_t* dest, std::size_t capacity) {
  if (text.size() % 2 != 0) return -1;
  const auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  const std::size_t n = std::min(text.size() / 2, capacity);
  std::vector<std::uint8_t> out(n);
  for (std::size_t i = 0; i < n; ++i) {
    const int hi = nibble(text[2 * i]);
    const int lo = nibble(text[2 * i + 1]);
    if (hi < 0 || lo < 0) return -1;
    out[i] = static_cast<std::uint8_t>((hi << 4) | lo);
  }
  std::copy(out.begin(), out.end(), dest);
  return static_cast<int>(n);
}

// Splits the bytes over name_0, name_1 and so on, with the number of pieces under nameCnt. For
// 2500 bytes that is pieces of 1000, 1000 and 500 and a count of 3. A zero or negative length
// writes only a count of 0. A shorter value does not remove higher pieces of a longer earlier one;
// the count is what stops the reader.
bool ExchangeFiles::WriteChunkedIniValue(const std::string& section, const std::string& name,
                                       const std::uint8_t* bytes, int length) {
  const WritePass pass(*this);
  const std::size_t total = length > 0 ? static_cast<std::size_t>(length) : 0;
  int pieces = 0;
  for (std::size_t at = 0; at < total; at += kChunkBytes, ++pieces) {
    std::string hex;
    EncodeHex(bytes + at, hex, static_cast<unsigned>(std::min(kChunkBytes, total - at)));
    Put(m_hw.exchangeIni, section, platform::FormatC("%s_%d", name.c_str(), pieces), hex);
  }
  Put(m_hw.exchangeIni, section, name + "Cnt", std::to_string(pieces));
  return pass.Done();
}

std::vector<std::uint8_t> ExchangeFiles::ReadChunkedIniValue(const std::string& section, const std::string& name) {
  const int count = m_hw.exchangeIni.GetInt(section, name + "Cnt", 0, 10);
  if (count <= 0) return {};  // most listed names have none: no 50 KB buffer for them
  std::vector<std::uint8_t> buffer(kImageBuffer);
  std::size_t total = 0;
  // The second condition bounds a large count from the file: piece 51 starts at byte 51000 and is
  // the last to fit, with 200 bytes of room, so at most 52 pieces are looked up.
  for (int i = 0; i < count && static_cast<std::size_t>(i) * kChunkBytes < kImageBuffer; ++i) {
    std::string piece = m_hw.exchangeIni.GetString(section, platform::FormatC("%s_%d", name.c_str(), i), "");
    // Cutting to 2000 digits keeps an overlong piece from running into the bytes of the next one.
    if (piece.size() > 2 * kChunkBytes) piece.resize(2 * kChunkBytes);
    const std::size_t at = static_cast<std::size_t>(i) * kChunkBytes;
    const int n = DecodeHex(piece, buffer.data() + at, kImageBuffer - at);
    if (n > 0) total += static_cast<std::size_t>(n);
  }
  buffer.resize(std::min(total, kImageBuffer));
  return buffer;
}

void ExchangeFiles::SetExchangeFiles(const std::string& hardwarePath, const std::string& exchangePath) {
  m_hw.hardwareIni.SetPathName(hardwarePath);
  m_hw.exchangeIni.SetPathName(exchangePath);
}

// --- Writing

ExchangeFiles::WritePass::WritePass(ExchangeFiles& files) : m_files(files) {
  if (m_files.m_passDepth++ != 0) return;
  m_files.m_writes = {};
  m_files.m_batch = std::make_unique<platform::IniWriteBatch>();
}

// Only the outermost pass acts here. It commits whatever an early return left in the batch, then
// reports a failure once for the whole pass, however many keys were skipped because of it.
ExchangeFiles::WritePass::~WritePass() {
  if (--m_files.m_passDepth != 0) return;
  m_files.CommitBatch();
  m_files.m_batch.reset();
  if (!m_files.m_writes.Any()) return;
  if (m_files.m_hooks.notifier) m_files.m_hooks.notifier->WriteFailed(m_files.m_writes.Path(), m_files.m_writes.Reason());
}

// Commits only at depth 1. In a nested pass the result says just that nothing has failed so far,
// because the keys are still waiting for the outer commit; a caller that needs the final outcome
// must take it from the outermost pass.
bool ExchangeFiles::WritePass::Done() const {
  if (m_files.m_passDepth == 1) m_files.CommitBatch();
  return Ok();
}

void ExchangeFiles::CommitBatch() {
  if (!m_batch) return;
  // Cleared first so that a refusal left by an earlier write is not given as the reason for this
  // one.
  platform::ClearWriteRefusal();
  std::string failed;
  if (!m_batch->Commit(&failed)) {
    // Saved at once, since the calls that follow may change errno.
    const int err = errno;
    m_writes.Note(failed, qrv::WriteFailureReason(failed, err, platform::LastWriteRefusal()));
  }
}

// After the first failure in a pass, later writes are refused without being tried, so the path and
// reason that get reported stay those of the first one. Callers can therefore ignore the result
// and ask the pass at the end.
bool ExchangeFiles::Put(const CIni& ini, const std::string& section, const std::string& key, const std::string& value) {
  if (m_writes.Any()) return false;
  return m_writes.Run(ini.GetPathName(), [&] { return ini.WriteString(section, key, value); });
}

bool ExchangeFiles::Remove(const CIni& ini, const std::string& section, const std::string& key) {
  if (m_writes.Any()) return false;
  return m_writes.Run(ini.GetPathName(), [&] { return ini.DeleteKey(section, key); });
}

// Replaces the whole exchange file with an empty project's skeleton instead of setting single
// keys. Slot sections are written without keys, 12 for rack 1 and 8 for each of racks 2 to 8, so
// 68 in all besides SLOT00. Returns false without opening a pass when no exchange path is set.
bool ExchangeFiles::WriteDefaultProjectIni() {
  const std::string& path = m_hw.exchangeIni.GetPathName();
  if (path.empty()) return false;
  const WritePass pass(*this);
  // Value-initialised, so the words after the 22 copied from head stay 0.
  CommParam defaults{};
  const std::int32_t head[22] = {1, 0, static_cast<std::int32_t>(0xC0A80105u), 502, 3, 100, 1, 9600, 0, 1, 25,
                                 0, 0, 0, 1, 0, 0, 0, 6, 0x5841, 0x1000, static_cast<std::int32_t>(0xE001)};
  std::copy(std::begin(head), std::end(head), defaults.begin());
  std::string text =
      "// Brellix\r\n// File Struct:\r\n// 1. Module ID\r\n// 2. Sync ID\r\n// 3. FW Version\r\n"
      "// 4. Parameters\r\n\r\n[PRJ_DATA]\r\nProjectName=Untitled\r\n"
      "ProjectDescr=BLX Project Description\r\nCommParam=";
  text += LinkBlockHex(defaults) + "\r\n[SLOT00]\r\nMODULE_ID=";
  // The module ID of SLOT00 is carried over from the hardware file; without one the key is written
  // with no value.
  if (!m_hw.hardwareIni.GetPathName().empty()) text += m_hw.hardwareIni.GetString("SLOT00", "MODULE_ID", "");
  text += "\r\n";
  for (int s = 0; s < 12; ++s) text += "[" + SlotSection(1, s) + "]\r\n";
  for (int r = 2; r <= 8; ++r) {
    for (int s = 0; s < 8; ++s) text += "[" + SlotSection(r, s) + "]\r\n";
  }
  text += "[UndefGrpList]\r\n[UndefSeqList]\r\n";
  // What the pass gathered lands first: the whole file is written after it.
  CommitBatch();
  // A failed commit ends it here, so the skeleton is not written over a file whose pending keys
  // could not be stored.
  if (m_writes.Any()) return false;
  return m_writes.Run(path, [&] { return platform::WriteFileAtomic(path, text.data(), text.size(), nullptr); });
}

// Writes the project keys, then a slot section for each BLX module the hardware file lists, then
// the port modes, all in one pass. Which slots are visited depends on the hardware file and not on
// the project's records, so a record at a position without a BLX module there is not exported by
// the slot loop.
bool ExchangeFiles::WriteProjectIni() {
  const WritePass pass(*this);
  const bool exchange = !m_hw.exchangeIni.GetPathName().empty();
  const bool hardware = !m_hw.hardwareIni.GetPathName().empty();
  if (exchange) {
    Put(m_hw.exchangeIni, kProjectSection, "ProjectName", FieldText(m_records.info.name));
    Put(m_hw.exchangeIni, kProjectSection, "ProjectDescr", FieldText(m_records.info.description));
    Put(m_hw.exchangeIni, kProjectSection, "CommParam", LinkBlockHex(m_records.comm));
    // Without a hardware file no racks are walked and just the three project keys are written. The
    // loop also ends at the first failed write.
    for (int r = 1; r <= 8 && hardware && pass.Ok(); ++r) {
      const std::string type = m_hw.hardwareIni.GetString(kHardwareSection, "RACK_ID" + std::to_string(r), "");
      if (type.empty()) continue;
      // The stored rack type is refreshed from the file before use, because the slot count is
      // derived from it.
      m_hw.rackTypes[static_cast<std::size_t>(r - 1)] = static_cast<std::int32_t>(CIni::ParseUInt32(type, 10));
      const int slots = GetRackSlotCount(m_hw.rackTypes[static_cast<std::size_t>(r - 1)]);
      for (int s = 0; s < slots; ++s) {
        if (IsBlxModuleId(m_hw.hardwareIni.GetString(SlotSection(r, s), "MODULE_ID", ""))) WriteSlotSection(1, r, s);
      }
      // Once per present rack, as the tool expects the sections refreshed.
      WriteUnassignedLists();
    }
  }
  // Outside the exchange block because it writes to the hardware file, which can be set when the
  // exchange file is not.
  WritePortModes();
  if (!pass.Done()) return false;
  // Reached only after a successful commit, so a failed write leaves the pending mark in place for
  // another try.
  m_hw.exchangePending = 0;
  return exchange || hardware;
}

// Reports the missing paths to the user before giving up; WriteProjectIni on its own returns false
// silently in that case.
bool ExchangeFiles::ExportProjectIni() {
  if (m_hw.exchangeIni.GetPathName().empty() && m_hw.hardwareIni.GetPathName().empty()) {
    FileError("BLXProj.ini",
                                   "no controller project was imported, so there is no exchange file to write");
    return false;
  }
  return WriteProjectIni();
}

// Mode 0 copies a module's identity from the hardware file into the exchange file. Mode 1 writes
// the project's records for that slot. Another mode, or mode 1 in a family other than the two
// named, writes nothing and still returns true, as does an empty exchange path.
bool ExchangeFiles::WriteSlotSection(int mode, int rack, int slotIndex) {
  if (m_hw.exchangeIni.GetPathName().empty()) return true;
  const WritePass pass(*this);
  const std::string section = SlotSection(rack, slotIndex);
  if (mode == 0) {
    const auto id = static_cast<std::uint32_t>(ParseHexText(m_hw.hardwareIni.GetString(section, "MODULE_ID", "")));
    // Kept to 16 bits, the width of the records' SyncId: 65537 is stored as 1.
    const unsigned sync = m_hw.hardwareIni.GetUInt(section, "SYNCH_ID", 0, 10) & 0xFFFF;
    const auto fw = static_cast<std::uint32_t>(ParseHexText(m_hw.hardwareIni.GetString(section, "FWVER", "")));
    Put(m_hw.exchangeIni, section, "MODULE_ID", platform::FormatC("0x%X", id));
    Put(m_hw.exchangeIni, section, "SYNCH_ID", platform::FormatC("%d", static_cast<int>(sync)));
    Put(m_hw.exchangeIni, section, "FWVER", platform::FormatC("%X", fw));
    return pass.Done();
  }
  if (mode != 1 || (m_records.Family() != kOrunel && m_records.Family() != kIlkara)) return true;
  // Records number slots from 1 while section names use the index from 0, so every lookup below
  // needs this shifted value.
  const int slot = slotIndex + 1;

  const int module = m_records.Modules().FindByPosition(rack, slot, 0);
  std::string hex;
  if (module >= 0) {
    const auto image = m_images.BuildModuleParamImage(module);
    EncodeHex(image.data(), hex, static_cast<unsigned>(image.size()));
  }
  // With no module at the position this stores an empty value, which overwrites an old image and
  // which ReadProjectIni takes as no image, not as a broken one.
  Put(m_hw.exchangeIni, section, "BLXCOM", hex);

  const int map = m_records.BACnets().FindByPosition(rack, slot);
  // A map without objects counts as no map, so the keys of an earlier export are removed instead
  // of being left to be read back.
  if (map >= 0 && m_records.BACnets().Get(map)->ObjectCount != 0) {
    const auto objects = m_images.BuildBACnetObjectImage(map);
    WriteChunkedIniValue(section, "BACnet", objects.data(), static_cast<int>(objects.size()));
    platform::ArchiveWriter writer;
    BlxArchive ar(writer);
    m_images.SerializeBACnetDescriptions(ar, map);
    const std::vector<std::uint8_t>& desc = writer.Bytes();
    // The description stream is prefixed with its length, high byte first: 300 bytes start with 01
    // 2C. ReadProjectIni uses this prefix to detect a stream that was cut short.
    std::vector<std::uint8_t> value{static_cast<std::uint8_t>(desc.size() >> 8), static_cast<std::uint8_t>(desc.size())};
    value.insert(value.end(), desc.begin(), desc.end());
    WriteChunkedIniValue(section, "BACnetDesc", value.data(), static_cast<int>(value.size()));
  } else {
    DeleteChunkedIniValue(section, "BACnet");
    DeleteChunkedIniValue(section, "BACnetDesc");
  }

  const int list = m_records.GroupLists().FindByPosition(rack, slot, 0);
  if (list >= 0) {
    const auto image = m_images.BuildGroupListImage(list);
    WriteChunkedIniValue(section, "GrpList", image.data(), static_cast<int>(image.size()));
  } else {
    DeleteChunkedIniValue(section, "GrpList");
  }

  // Each port has its own sequence value plus the name of its group list. Reading links the two by
  // that name, so both keys are written together and removed together.
  for (int port = 1; port <= 2; ++port) {
    const std::string value = platform::FormatC("%s%d", "SeqCOM", port);
    const std::string nameKey = platform::FormatC("%s%d%s", "SeqCOM", port, "GrplName");
    const int seq = m_records.Sequences().FindByPosition(rack, slot, port, 0);
    if (seq < 0) {
      DeleteChunkedIniValue(section, value);
      Remove(m_hw.exchangeIni, section, nameKey);
      continue;
    }
    const auto image = m_images.BuildSequenceImage(seq);
    WriteChunkedIniValue(section, value, image.data(), static_cast<int>(image.size()));
    Put(m_hw.exchangeIni, section, nameKey, m_records.GetSequenceGroupListName(seq));
  }
  return pass.Done();
}

// Lists and sequences that belong to no slot go into two sections of their own. Both sections are
// emptied first, because the number of entries can shrink between writes and old keys would
// otherwise remain.
bool ExchangeFiles::WriteUnassignedLists() {
  if (m_hw.exchangeIni.GetPathName().empty()) return true;
  const WritePass pass(*this);
  const auto clear = [this](const std::string& section) {
    // The names are collected before anything is removed, so the removals do not disturb the
    // listing.
    std::vector<std::string> keys;
    m_hw.exchangeIni.GetKeyNames(section, &keys);
    for (const std::string& key : keys) Remove(m_hw.exchangeIni, section, key);
  };
  clear("UndefGrpList");
  int k = 0;
  for (int gl = 0; gl < m_records.GroupLists().Count(); ++gl) {
    // Slot 0 marks an unassigned list. k counts only the lists written, so the names have no gaps:
    // if lists 0 and 2 are unassigned, they become GrpList0 and GrpList1.
    if (m_records.GroupLists().Get(gl)->Slot != 0) continue;
    const auto image = m_images.BuildGroupListImage(gl);
    WriteChunkedIniValue("UndefGrpList", platform::FormatC("%s%d", "GrpList", k), image.data(),
                         static_cast<int>(image.size()));
    ++k;
  }
  // Left out when there are no lists; the reader then takes the count as 0.
  if (k > 0) Put(m_hw.exchangeIni, "UndefGrpList", "GrpListCnt", std::to_string(k));

  clear("UndefSeqList");
  k = 0;
  for (int seq = 0; seq < m_records.Sequences().Count(); ++seq) {
    const Device* d = m_records.Sequences().Get(seq);
    // For sequences the port decides, not the slot. One with port 0 may still have a rack and
    // slot, which is why both are written below.
    if (d->Port != 0) continue;
    const auto image = m_images.BuildSequenceImage(seq);
    const std::string base = platform::FormatC("%s%d", "SeqList", k);
    WriteChunkedIniValue("UndefSeqList", base, image.data(), static_cast<int>(image.size()));
    Put(m_hw.exchangeIni, "UndefSeqList", base + "GrplName", m_records.GetSequenceGroupListName(seq));
    Put(m_hw.exchangeIni, "UndefSeqList", base + "Rack", std::to_string(d->Rack));
    Put(m_hw.exchangeIni, "UndefSeqList", base + "Slot", std::to_string(d->Slot));
    Put(m_hw.exchangeIni, "UndefSeqList", base + "SynchID", std::to_string(d->SyncId));
    ++k;
  }
  if (k > 0) Put(m_hw.exchangeIni, "UndefSeqList", "SeqListCnt", std::to_string(k));
  return pass.Done();
}

// Applies to one family only; for others, or without a hardware file, it succeeds with nothing to
// do. It rereads the rack types itself, so it does not depend on the exchange part of
// WriteProjectIni having run.
bool ExchangeFiles::WritePortModes() {
  if (m_records.Family() != kIlkara || m_hw.hardwareIni.GetPathName().empty()) return true;
  const WritePass pass(*this);
  for (int r = 1; r <= 8 && pass.Ok(); ++r) {
    const std::string type = m_hw.hardwareIni.GetString(kHardwareSection, "RACK_ID" + std::to_string(r), "");
    std::int32_t& stored = m_hw.rackTypes[static_cast<std::size_t>(r - 1)];
    // A rack missing from the file keeps its stored type, and its slots are still looked up with
    // that.
    if (!type.empty()) stored = static_cast<std::int32_t>(CIni::ParseUInt32(type, 10));
    const int slots = GetRackSlotCount(stored);
    for (int s = 0; s < slots; ++s) {
      const std::string section = SlotSection(r, s);
      if (!IsBlxModuleId(m_hw.hardwareIni.GetString(section, "MODULE_ID", ""))) continue;
      if (const BLXCOM* m = m_records.Modules().Get(m_records.Modules().FindByPosition(r, s + 1, 0))) {
        const int codes[2] = {m->params.Word(kCom1Protocol), m->params.Word(kCom2Protocol)};
        for (int p = 0; p < 2; ++p) {
          // Only the three protocols the tool names; a fourth gets no key.
          if (codes[p] < 3) Put(m_hw.hardwareIni, section, "PORT_MODE" + std::to_string(p + 1), kPortModeNames[codes[p]]);
        }
      }
      // Written for each BLX module in the hardware file, even when the project has no module
      // record at that position; the value is then decided by the item sets alone.
      for (int port = 1; port <= 2; ++port) {
        Put(m_hw.hardwareIni, section, "PORT_SLAVE" + std::to_string(port),
            m_records.HasModbusAdvanceItems(r, s + 1, port) ? "1" : "0");
      }
    }
  }
  return pass.Done();
}

// --- Reading

namespace {

// The BACnet object image into a map: refused whole when its count is above
// the table or its rows are not all there.
bool ReadBACnetObjectImage(const std::vector<std::uint8_t>& image, BACnet& map) {
  // The size is tested before the count is read, because the count is the last field of the head.
  // With 3 rows the image needs 34 + 48 = 82 bytes. The map is changed only after both tests pass.
  if (image.size() < kBacnetHead) return false;
  const std::uint16_t count = GetU16BE(image.data() + 32);
  if (count > kTableRows || image.size() < kBacnetHead + kBacnetRow * count) return false;
  std::copy(image.begin(), image.begin() + 32, map.Name.begin());
  map.ObjectCount = count;
  for (std::size_t r = 0; r < count; ++r) {
    const std::uint8_t* p = image.data() + kBacnetHead + kBacnetRow * r;
    BACnetObject& row = map.rows[r];
    row.BlxType = p[0];
    row.PlcType = p[1];
    row.BlxStart = GetU16BE(p + 2);
    row.PlcStart = GetU16BE(p + 4);
    row.ObjLength = GetU16BE(p + 6);
    for (std::size_t i = 0; i < 4; ++i) row.spare[i] = GetU16BE(p + 8 + 2 * i);
  }
  return true;
}

}  // namespace

// Appends the records of one slot to the project. Returns false when some stored image was broken,
// yet goes on with the rest, so the caller keeps what could be read. Absent values are not errors.
// Another family or no exchange path returns true with nothing added.
bool ExchangeFiles::ReadProjectIni(int rack, int slotIndex) {
  if (m_records.Family() != kOrunel || m_hw.exchangeIni.GetPathName().empty()) return true;
  bool whole = true;
  const std::string section = SlotSection(rack, slotIndex);
  const auto sync = static_cast<std::uint16_t>(m_hw.exchangeIni.GetUInt(section, "SYNCH_ID", 0, 10));
  const auto fw = static_cast<std::uint16_t>(m_hw.exchangeIni.GetUInt(section, "FWVER", 0, 16));
  const int slot = slotIndex + 1;

  if (m_edits.AddModule()) {
    BLXCOM& m = *m_records.Modules().Last();
    m.Rack = rack;
    m.Slot = slot;
    m.SyncId = sync;
    m.FwVersion = fw;
    const std::string hex = m_hw.exchangeIni.GetString(section, "BLXCOM", "");
    // A bad image leaves the new module in place with the parameters it was created with; it only
    // makes the result false.
    if (!hex.empty() && DecodeHex(hex, m.params.bytes.data(), kModuleImage) > 0) {
      // The name lives inside the parameter image, so the record's own copy and the tree text are
      // brought in line with it.
      std::copy_n(m.params.bytes.begin() + 2 * kModuleNameWord, m.Name.size(), m.Name.begin());
      SetNodeText(m.node, FieldText(m.Name));
    } else if (!hex.empty()) {
      whole = false;
    }
    // Relies on AddModule having appended a BACnet map along with the module, so that the last map
    // is this module's.
    BACnet& map = *m_records.BACnets().Last();
    map.Rack = rack;
    map.Slot = slot;
    map.SyncId = sync;
    const auto objects = ReadChunkedIniValue(section, "BACnet");
    if (ReadBACnetObjectImage(objects, map)) {
      const auto desc = ReadChunkedIniValue(section, "BACnetDesc");
      const std::size_t length = desc.size() >= 2 ? GetU16BE(desc.data()) : 0;
      // The prefix must fit both the limit and the bytes present. A missing description has length
      // 0 but no room for the prefix, so it fails here and is then passed over as absent; a lone
      // byte fails too and counts as broken.
      if (length <= kDescStream && length + 2 <= desc.size()) {
        platform::ArchiveReader reader(desc.data() + 2, length);
        BlxArchive ar(reader);
        m_images.SerializeBACnetDescriptions(ar, m_records.BACnets().Count() - 1);
      } else if (!desc.empty()) {
        whole = false;
      }
    } else if (!objects.empty()) {
      whole = false;
    }
  }

  const auto listImage = ReadChunkedIniValue(section, "GrpList");
  // Images of four bytes or fewer are taken as no list, without an error; ReadUnassignedLists uses
  // the same limit.
  if (listImage.size() > 4 && m_edits.AddGroupList()) {
    const int gl = m_records.GroupLists().Count() - 1;
    if (m_images.ReadGroupListImage(listImage, gl)) {
      GroupList& list = *m_records.GroupLists().Last();
      list.Rack = rack;
      list.Slot = slot;
      list.SyncId = sync;
    } else {
      m_records.GroupLists().Delete(gl);  // a broken image leaves no half-read list behind
      whole = false;
    }
  }

  // Sequences come after the group list because they find it by name, and the list may be the one
  // just added.
  for (int port = 1; port <= 2; ++port) {
    const auto image = ReadChunkedIniValue(section, platform::FormatC("%s%d", "SeqCOM", port));
    if (image.empty() || !m_edits.AddSequence()) continue;
    const int seq = m_records.Sequences().Count() - 1;
    if (!m_images.ReadSequenceImage(image, seq)) {
      m_records.Sequences().Delete(seq);
      whole = false;
      continue;
    }
    const int gl = m_records.GroupLists().FindByName(
        m_hw.exchangeIni.GetString(section, platform::FormatC("%s%d%s", "SeqCOM", port, "GrplName"), ""));
    // With no list of that name the sequence is kept but gets no rack, slot or port, and the
    // result is not turned false.
    if (gl < 0) continue;
    Device& d = *m_records.Sequences().Last();
    d.GroupListName = m_records.GroupLists().Get(gl)->Name;
    d.Rack = rack;
    d.Slot = slot;
    d.Port = port;
    d.SyncId = sync;
  }
  return whole;
}

// Counterpart of WriteUnassignedLists, with the same order of lists first and sequences second so
// that names can be found. A broken entry is deleted again and makes the result false, while the
// remaining entries are still read.
bool ExchangeFiles::ReadUnassignedLists() {
  if (m_hw.exchangeIni.GetPathName().empty()) return true;
  bool whole = true;
  // A negative count gives no iterations, so only the upper end needs a limit.
  const int lists = std::min(m_hw.exchangeIni.GetInt("UndefGrpList", "GrpListCnt", 0, 10), kMaxListedImages);
  for (int m = 0; m < lists; ++m) {
    const auto image = ReadChunkedIniValue("UndefGrpList", platform::FormatC("%s%d", "GrpList", m));
    if (image.size() < 5 || !m_edits.AddGroupList()) continue;
    const int gl = m_records.GroupLists().Count() - 1;
    if (!m_images.ReadGroupListImage(image, gl)) {
      m_records.GroupLists().Delete(gl);
      whole = false;
    }
  }
  const int seqs = std::min(m_hw.exchangeIni.GetInt("UndefSeqList", "SeqListCnt", 0, 10), kMaxListedImages);
  for (int o = 0; o < seqs; ++o) {
    const std::string base = platform::FormatC("%s%d", "SeqList", o);
    const auto image = ReadChunkedIniValue("UndefSeqList", base);
    if (image.empty() || !m_edits.AddSequence()) continue;
    const int seq = m_records.Sequences().Count() - 1;
    if (!m_images.ReadSequenceImage(image, seq)) {
      m_records.Sequences().Delete(seq);
      whole = false;
      continue;
    }
    Device& d = *m_records.Sequences().Last();
    const int gl = m_records.GroupLists().FindByName(m_hw.exchangeIni.GetString("UndefSeqList", base + "GrplName", ""));
    // Unlike in ReadProjectIni, an unknown list name does not stop the position from being set.
    if (gl >= 0) d.GroupListName = m_records.GroupLists().Get(gl)->Name;
    d.Rack = static_cast<std::int32_t>(m_hw.exchangeIni.GetUInt("UndefSeqList", base + "Rack", 0, 10));
    d.Slot = static_cast<std::int32_t>(m_hw.exchangeIni.GetUInt("UndefSeqList", base + "Slot", 0, 10));
    d.SyncId = static_cast<std::uint16_t>(m_hw.exchangeIni.GetUInt("UndefSeqList", base + "synchID", 0, 10));
  }
  return whole;
}

// The count is read before it is removed, since it tells how many pieces to delete. With no count
// only the count key itself is removed, so the call does no harm for a value that was never
// written.
bool ExchangeFiles::DeleteChunkedIniValue(const std::string& section, const std::string& name) {
  const WritePass pass(*this);
  const int n = m_hw.exchangeIni.GetInt(section, name + "Cnt", 0, 10);
  for (int i = 0; i < n && pass.Ok(); ++i) Remove(m_hw.exchangeIni, section, name + "_" + std::to_string(i));
  Remove(m_hw.exchangeIni, section, name + "Cnt");
  return pass.Done();
}

void ExchangeFiles::SetNodeText(TreeItem node, const std::string& text) {
  // Without a tree the text is dropped, so reading also works where no view is attached.
  if (m_hooks.tree) m_hooks.tree->SetNodeText(node, text);
}

void ExchangeFiles::FileError(const std::string& path, const std::string& reason) {
  if (m_hooks.notifier) m_hooks.notifier->FileError(path, reason);
}

}  // namespace blx
