/*
 * Packs item tables into big-endian byte images and unpacks the header and the rows again. The
 * Build and Read functions for these two mirror each other field by field, so a change of layout
 * has to be made on both sides. The description image instead takes its bytes from the document's
 * own serializer.
 */
#include "brellix/core/transfer/item_set_images.h"

#include "brellix/core/blx_archive.h"
#include "brellix/core/brellix_doc.h"
#include "brellix/core/transfer/section_images.h"

namespace blx {

namespace {
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v));
}
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] << 8 | p[1]); }
}  // namespace

std::vector<std::uint8_t> BuildItemTableHeader(const ModAdvTable& table) {
  std::vector<std::uint8_t> out;
  out.reserve(kItemTableHeaderBytes);
  Put16(out, table.ItemCount);
  Put16(out, table.StateRegister);
  Put16(out, table.spareWord);
  // Row 16 * k + b is bit b of word k. Row 17 is therefore bit 1 of word 1, and if it alone is
  // enabled, header bytes 8 and 9 are 0 and 2. Only a flag of exactly 1 sets its bit.
  for (int k = 0; k < 16; ++k) {
    std::uint16_t word = 0;
    for (int b = 0; b < 16; ++b)
      if (table.Enabled[static_cast<std::size_t>(16 * k + b)] == 1) word = static_cast<std::uint16_t>(word | 1u << b);
    Put16(out, word);
  }
  return out;
}

std::vector<std::uint8_t> BuildItemRowsImage(const ModAdvTable& table) {
  std::vector<std::uint8_t> out;
  out.reserve(kItemRowBytes * static_cast<std::size_t>(table.UsedRows()));
  for (int r = 0; r < table.UsedRows(); ++r) {
    const ModAdvItem& item = table.rows[static_cast<std::size_t>(r)];
    // Four single bytes and three words make up the 10 bytes of a row; ReadItemRow relies on this
    // order.
    out.insert(out.end(), {item.conversion, item.length, item.slaveId, item.slaveArea});
    Put16(out, item.slaveAddress);
    Put16(out, item.masterAddress);
    Put16(out, item.spare);
  }
  return out;
}

// rows must lie between 0 and kTableRows, as it is used directly as an iterator offset. Three rows
// give four bytes, the last one 0.
std::vector<std::uint8_t> BuildPerRowBytes(const std::array<std::uint8_t, kTableRows>& bytes, int rows) {
  std::vector<std::uint8_t> out(bytes.begin(), bytes.begin() + rows);
  if (out.size() % 2) out.push_back(0);
  return out;
}

std::optional<std::vector<std::uint8_t>> BuildItemDescriptionImage(CBrellixDoc& doc, int set, int table) {
  platform::ArchiveWriter writer;
  BlxArchive ar(writer);
  // The serializer takes the table before the set, the reverse of this function's parameters.
  doc.SerializeModbusAdvanceTable(ar, table, set);
  return BuildDescriptionImage(writer.Bytes());
}

// Needs 38 readable bytes. ItemCount is stored as received, so compare it with the table's
// capacity before using it as a row count.
void ReadItemTableHeader(const std::uint8_t* p, ModAdvTable& table) {
  table.ItemCount = U16(p);
  table.StateRegister = U16(p + 2);
  table.spareWord = U16(p + 4);
  for (int k = 0; k < 16; ++k) {
    const std::uint16_t word = U16(p + 6 + 2 * k);
    for (int b = 0; b < 16; ++b) table.Enabled[static_cast<std::size_t>(16 * k + b)] = (word >> b) & 1u;
  }
}

ModAdvItem ReadItemRow(const std::uint8_t* p) {
  ModAdvItem item;
  item.conversion = p[0];
  item.length = p[1];
  item.slaveId = p[2];
  item.slaveArea = p[3];
  item.slaveAddress = U16(p + 4);
  item.masterAddress = U16(p + 6);
  item.spare = U16(p + 8);
  return item;
}

}  // namespace blx
