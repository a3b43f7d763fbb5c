// Modbus-advanced item sets over the controller route: the set's name in
// the text area, then per table its header, rows, data type codes, device
// types (data area) and descriptions (text area).
#include <algorithm>

#include "brellix/core/transfer/controller_route.h"
#include "brellix/core/transfer/section_images.h"
#include "brellix/core/transfer_project.h"

namespace blx {

namespace {

constexpr int kTables = 4;
// Offsets from a table's start, in registers. The data types end where the device types begin:
// 1427 - 1299 is 128 registers, room for 256 one-byte codes.
constexpr int kDataTypeOffset = 1299;
constexpr int kDeviceTypeOffset = 1427;
constexpr int kRowsOffset = 19;
// The name takes the first bar positions; then four tables times five parts (header, rows, two
// code arrays, descriptions) advance from 2 to 21.
constexpr int kLastBar = 21;

struct ItemSetAddresses {
  std::uint16_t name;
  std::uint16_t table[kTables];
  std::uint16_t desc[kTables];
};

// Any port other than 2 gets the first port's addresses. Names and descriptions lie in the text
// area and tables in the data area, so equal numbers, such as 0x1000 for both the name and the
// first table, do not collide.
ItemSetAddresses AddressesOf(int port) {
  if (port == 2) return {0x5800, {0x5000, 0x6000, 0x7000, 0x8000}, {0x6000, 0x7000, 0x8000, 0x9000}};
  return {0x1000, {0x1000, 0x2000, 0x3000, 0x4000}, {0x1800, 0x2800, 0x3800, 0x4800}};
}

constexpr int kNameBytes = 32;

}  // namespace

// Sends the set part by part and stops at the first step that fails. Returns 1 when done, and also
// when there is no such set, since nothing is to be sent then; the wizard takes a negative result
// as failure.
int ControllerRoute::DownloadModAdvByPlc(int handle, int station, int position, int port, int set) {
  ProgressScope progress(m_project, 16, kLastBar);
  const ItemSetAddresses at = AddressesOf(port);
  ModAdv* items = m_project.records.ModbusAdvances().Get(set);
  if (!items) {
    progress->SetPos(kLastBar);
    return 1;
  }
  std::array<std::uint8_t, kWindowBufferSize> answer{};
  Pump();
  Step s = Exchange(handle, station, position, BuildWriteFrame(WIN_WRITE_TEXT, at.name, items->Name.data(), kNameBytes),
                    true, answer);
  if (s != Step::kDone) return Code(s, 1);
  progress->SetPos(0);
  int bar = 2;
  const auto advance = [&] { progress->SetPos(bar++); };

  for (int t = 0; t < kTables; ++t) {
    // The header goes out as a single frame, so it must stay within kWriteChunk: BuildWriteFrame
    // cuts off anything longer.
    const std::vector<std::uint8_t> head = BuildModAdvTableHeader(items->tables[t]);
    Pump();
    s = Exchange(handle, station, position,
                 BuildWriteFrame(WIN_WRITE_DATA, at.table[t], head.data(), static_cast<int>(head.size())), true, answer);
    if (s != Step::kDone) return Code(s, 1);
    advance();
  }
  // Rows, then the two per-row byte arrays, each phase over all four tables;
  // an empty image sends nothing.
  const auto phase = [&](int offset, auto image) {
    for (int t = 0; t < kTables; ++t) {
      const std::vector<std::uint8_t> bytes = image(items->tables[t]);
      const Step r = WriteChunked(handle, station, position, WIN_WRITE_DATA,
                                  static_cast<std::uint16_t>(at.table[t] + offset), bytes, true);
      if (r != Step::kDone) return r;
      advance();
    }
    return Step::kDone;
  };
  if ((s = phase(kRowsOffset, [](const ModAdvTable& t) { return BuildModAdvItemsImage(t); })) != Step::kDone)
    return Code(s, 1);
  if ((s = phase(kDataTypeOffset, [](const ModAdvTable& t) { return BuildModAdvCodesImage(t.SlaveKind, t.UsedRows()); })) !=
      Step::kDone)
    return Code(s, 1);
  if ((s = phase(kDeviceTypeOffset,
                 [](const ModAdvTable& t) { return BuildModAdvCodesImage(t.SlaveSubKind, t.UsedRows()); })) != Step::kDone)
    return Code(s, 1);

  for (int t = 0; t < kTables; ++t) {
    // An image the module's text area cannot hold is refused before any of it goes.
    const auto image = BuildModAdvDescriptionImage(m_project.images, set, t);
    // The refusal covers this table's descriptions only; the name, the headers, the rows and the
    // codes have already been written by now.
    if (!image) return -5;
    s = WriteChunked(handle, station, position, WIN_WRITE_TEXT, at.desc[t], *image, true);
    // Gives the same -5 as an image that does not fit, so the caller cannot tell the two apart.
    if (s == Step::kEcho) return -5;
    if (s != Step::kDone) return Code(s, 1);
    advance();
  }
  progress->SetPos(kLastBar);
  return 1;
}

// Reads a description image whose size is known only from its own first two bytes, a big-endian
// length L. The first chunk brings L, and a second read fetches what is left. The image is made of
// whole chunks, so it can hold bytes beyond L.
ControllerRoute::Step ControllerRoute::ReadDescriptionImage(int handle, int station, int position,
                                                           std::uint16_t address, std::vector<std::uint8_t>& image) {
  // Bounds the read whatever the length word says: L = 65535 would otherwise ask for 863 chunks.
  constexpr int kMostBytes = 7682;
  Step s = ReadChunked(handle, station, position, WIN_READ_TEXT, address, kReadChunk, image);
  if (s != Step::kDone) return s;
  // Whole chunks until the length word and all L bytes are in.
  const int wanted = 2 + BigEndian16(image.data());
  // With L = 200, 202 bytes are wanted, which makes 3 chunks or 228 bytes; 152 of them are still
  // to be read.
  const int chunks = (wanted + kReadChunk - 1) / kReadChunk;
  const int total = std::min(chunks * kReadChunk, kMostBytes);
  if (total <= kReadChunk) return Step::kDone;
  std::vector<std::uint8_t> rest;
  // Addresses count 2-byte words, so the 76 bytes already read move the address on by 38.
  s = ReadChunked(handle, station, position, WIN_READ_TEXT, address + kReadChunk / 2, total - kReadChunk, rest);
  if (s != Step::kDone) return s;
  image.insert(image.end(), rest.begin(), rest.end());
  return Step::kDone;
}

// Reads the name before adding a record, so a link that fails at once leaves the project as it
// was. A failure after that returns without removing the new set, which keeps what was read so
// far. Each stage hands its own number to Code: 1 for the name, 4 headers, 7 rows, 10 codes, 13
// descriptions.
int ControllerRoute::UploadModAdvByPlc(int handle, int station, int position, int port) {
  ProgressScope progress(m_project, 13, kLastBar);
  const ItemSetAddresses at = AddressesOf(port);
  std::vector<std::uint8_t> bytes;
  Step s = ReadChunked(handle, station, position, WIN_READ_TEXT, at.name, kNameBytes, bytes);
  if (s != Step::kDone) return Code(s, 1);
  progress->SetPos(1);
  Name32 name{};
  std::copy_n(bytes.begin(), kNameBytes, name.begin());

  if (!m_project.edits.AddModbusAdvance()) {
    progress->SetPos(kLastBar);
    return kItemSetNotAdded;
  }
  // The added set is taken to be the last record.
  const int set = m_project.records.ModbusAdvances().Count() - 1;
  ModAdv& items = *m_project.records.ModbusAdvances().Get(set);
  // A used name is refused, and no name taken: the set keeps the name it was added with.
  m_project.records.ModbusAdvances().Rename(
      set, UploadedName(FieldText(name), m_project.records.ModbusAdvances().Name(set)));
  // Position 100 is slot 1; the wizard's download does the reverse with extension + 99.
  items.Slot = position - 99;
  items.Port = port;
  m_project.side.SetModifiedFlag();
  int bar = 2;
  const auto advance = [&] { progress->SetPos(bar++); };

  // All headers come first because UsedRows() sizes every later read. The row count is checked
  // before the header is stored, which keeps the row loop inside table.rows.
  for (int t = 0; t < kTables; ++t) {
    s = ReadChunked(handle, station, position, WIN_READ_DATA, at.table[t], kModAdvHeaderBytes, bytes);
    if (s != Step::kDone) return Code(s, 4);
    // A table never holds more rows than this; a larger count is no table of ours.
    if (BigEndian16(bytes.data()) > kTableRows) return kItemRowsTooMany;
    ReadModAdvTableHeader(bytes.data(), items.tables[t]);
    advance();
  }
  for (int t = 0; t < kTables; ++t) {
    ModAdvTable& table = items.tables[t];
    const int rows = table.UsedRows();
    s = ReadChunked(handle, station, position, WIN_READ_DATA, static_cast<std::uint16_t>(at.table[t] + kRowsOffset),
                    rows * static_cast<int>(kModAdvItemBytes), bytes);
    if (s != Step::kDone) return Code(s, 7);
    for (int r = 0; r < rows; ++r) table.rows[r] = ReadModAdvItem(bytes.data() + kModAdvItemBytes * r);
    advance();
  }
  // The two code arrays differ only in offset and target, so a member pointer lets one loop fill
  // both.
  for (const auto& [offset, member] : {std::pair{kDataTypeOffset, &ModAdvTable::SlaveKind},
                                       std::pair{kDeviceTypeOffset, &ModAdvTable::SlaveSubKind}}) {
    for (int t = 0; t < kTables; ++t) {
      ModAdvTable& table = items.tables[t];
      const int rows = table.UsedRows();
      // Codes are one byte per row but registers hold two, so an odd count is read one byte
      // longer: 7 rows read 8 bytes and copy 7.
      s = ReadChunked(handle, station, position, WIN_READ_DATA, static_cast<std::uint16_t>(at.table[t] + offset),
                      rows + (rows & 1), bytes);
      if (s != Step::kDone) return Code(s, 10);
      std::copy_n(bytes.begin(), rows, (table.*member).begin());
      advance();
    }
  }
  for (int t = 0; t < kTables; ++t) {
    s = ReadDescriptionImage(handle, station, position, at.desc[t], bytes);
    if (s != Step::kDone) return Code(s, 13);
    LoadDescriptionImage(bytes, items.tables[t].UsedRows(), items.tables[t].desc.data());
    advance();
  }
  progress->SetPos(kLastBar);
  return 1;
}

}  // namespace blx
