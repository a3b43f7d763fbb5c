/*
 * Converts between project records and the byte images exchanged with a module, with 16-bit values
 * high byte first. Builders append to a vector and pad odd lengths with a zero, so that an image
 * fills whole registers. The row and header readers undo the same layouts from a bare pointer
 * without checking a size, so the caller must supply enough bytes. Description texts are
 * serialized through an archive first and then wrapped with a length word.
 */
#include "brellix/core/transfer/section_images.h"

#include <algorithm>

#include "brellix/core/blx_archive.h"
#include "brellix/core/record_serializers.h"
#include "brellix/core/transfer_project.h"

namespace blx {

namespace {

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v));
}

}  // namespace

// Five text bytes give 00 05, the five bytes and a 00 pad: 8 bytes in all. The length word counts
// the texts without the pad.
std::optional<std::vector<std::uint8_t>> BuildDescriptionImage(const std::vector<std::uint8_t>& texts) {
  // The size is tested before the cast, which would otherwise wrap: 65537 would become 1 and pass
  // the area check.
  if (texts.size() > 0xFFFF || DescriptionImageBytes(static_cast<std::uint16_t>(texts.size())) > kDescriptionArea)
    return std::nullopt;
  std::vector<std::uint8_t> image;
  image.reserve(texts.size() + 3);
  PutU16(image, static_cast<std::uint16_t>(texts.size()));
  image.insert(image.end(), texts.begin(), texts.end());
  if (texts.size() & 1u) image.push_back(0);
  return image;
}

std::optional<std::vector<std::uint8_t>> BuildModAdvDescriptionImage(RecordImages& images, int set, int table) {
  platform::ArchiveWriter writer;
  BlxArchive ar(writer);
  // The serializer takes table before set, the reverse of this function's own order.
  images.SerializeModbusAdvanceTable(ar, table, set);
  return BuildDescriptionImage(writer.Bytes());
}

std::string TextUpToZero(const std::uint8_t* bytes, std::size_t size) {
  std::size_t n = 0;
  while (n < size && bytes[n] != 0) ++n;
  return std::string(reinterpret_cast<const char*>(bytes), n);
}

// An empty text and one of spaces only both count as no name.
bool HoldsName(const std::string& received) { return received.find_first_not_of(' ') != std::string::npos; }

std::string UploadedName(const std::string& received, const std::string& kept) {
  return HoldsName(received) ? received : kept;
}

std::vector<std::uint8_t> BuildModAdvTableHeader(const ModAdvTable& t) {
  std::vector<std::uint8_t> image;
  image.reserve(kModAdvHeaderBytes);
  PutU16(image, t.ItemCount);
  PutU16(image, t.StateRegister);
  PutU16(image, t.spareWord);
  // Row 16 * k + b is bit b of word k, so row 35 is bit 3 of word 2. Only the value 1 counts as
  // enabled.
  for (int k = 0; k < 16; ++k) {
    std::uint16_t bits = 0;
    for (int b = 0; b < 16; ++b)
      if (t.Enabled[static_cast<std::size_t>(16 * k + b)] == 1) bits = static_cast<std::uint16_t>(bits | 1u << b);
    PutU16(image, bits);
  }
  return image;
}

void ReadModAdvTableHeader(const std::uint8_t* p, ModAdvTable& t) {
  t.ItemCount = BigEndian16(p);
  t.StateRegister = BigEndian16(p + 2);
  t.spareWord = BigEndian16(p + 4);
  // Row 35 is found in the word at p + 10, bit 3, matching the builder above.
  for (int row = 0; row < kTableRows; ++row)
    t.Enabled[static_cast<std::size_t>(row)] = (BigEndian16(p + 6 + 2 * (row / 16)) >> (row % 16)) & 1u;
}

// An item takes ten bytes, four single ones and three words; ReadModAdvItem relies on the same
// offsets.
std::vector<std::uint8_t> BuildModAdvItemsImage(const ModAdvTable& t) {
  std::vector<std::uint8_t> image;
  image.reserve(kModAdvItemBytes * static_cast<std::size_t>(t.UsedRows()));
  for (int r = 0; r < t.UsedRows(); ++r) {
    const ModAdvItem& item = t.rows[static_cast<std::size_t>(r)];
    image.push_back(item.conversion);
    image.push_back(item.length);
    image.push_back(item.slaveId);
    image.push_back(item.slaveArea);
    PutU16(image, item.slaveAddress);
    PutU16(image, item.masterAddress);
    PutU16(image, item.spare);
  }
  return image;
}

ModAdvItem ReadModAdvItem(const std::uint8_t* p) {
  ModAdvItem item;
  item.conversion = p[0];
  item.length = p[1];
  item.slaveId = p[2];
  item.slaveArea = p[3];
  item.slaveAddress = BigEndian16(p + 4);
  item.masterAddress = BigEndian16(p + 6);
  item.spare = BigEndian16(p + 8);
  return item;
}

std::vector<std::uint8_t> BuildModAdvCodesImage(const std::array<std::uint8_t, kTableRows>& codes, int rows) {
  // Keeps the end iterator inside the array; a negative count gives an empty image.
  rows = std::clamp(rows, 0, kTableRows);
  std::vector<std::uint8_t> image(codes.begin(), codes.begin() + rows);
  if (rows & 1) image.push_back(0);
  return image;
}

std::optional<std::vector<std::uint8_t>> BuildBacnetDescriptionImage(RecordImages& images, int map) {
  platform::ArchiveWriter writer;
  BlxArchive ar(writer);
  images.SerializeBACnetDescriptions(ar, map);
  return BuildDescriptionImage(writer.Bytes());
}

BACnetObject ReadBacnetObjectRow(const std::uint8_t* p) {
  BACnetObject row;
  row.BlxType = p[0];
  row.PlcType = p[1];
  row.BlxStart = BigEndian16(p + 2);
  row.PlcStart = BigEndian16(p + 4);
  row.ObjLength = BigEndian16(p + 6);
  for (std::size_t i = 0; i < row.spare.size(); ++i) row.spare[i] = BigEndian16(p + 8 + 2 * i);
  return row;
}

// Each text is a length byte followed by its characters. The bytes 02 41 42 00 01 43 with a count
// of 4 give "AB", "", "C" and "".
void ReadDescriptionTexts(const std::uint8_t* bytes, std::size_t length, int count, DescText* out) {
  std::size_t at = 0;
  for (int r = 0; r < count; ++r) {
    DescText& d = out[r];
    d.Clear();
    // Goes on instead of stopping, so that the rows beyond the data are cleared too.
    if (at >= length) continue;
    const std::uint8_t n = bytes[at++];
    if (n > 32) continue;
    if (at + n > length) {
      // A text cut off by the end of the data stays empty, and moving to the end leaves the rows
      // after it empty as well.
      at = length;
      continue;
    }
    std::copy(bytes + at, bytes + at + n, d.chars.begin());
    d.length = n;
    at += n;
  }
}

// An image rejected here leaves out untouched, not cleared. The length is capped to the bytes
// really present, in case the length word claims more.
void LoadDescriptionImage(const std::vector<std::uint8_t>& image, int count, DescText* out) {
  if (image.size() < 2) return;
  const std::size_t length = BigEndian16(image.data());
  if (length == 0 || length >= kDescriptionArea) return;
  ReadDescriptionTexts(image.data() + 2, std::min(length, image.size() - 2), count, out);
}

}  // namespace blx
