/*
 * Translates between the byte layout of block 45 and the table's rows, two rows per entry, and
 * checks what the cells hold. LoadTransfer and StoreTransfer handle one transfer each and find its
 * fields through kTransfers. CheckIn applies the area limits to single cells, and StoreTransfer
 * runs it again on both addresses before writing. Type cells exist twice, as text and as the byte
 * read, so SetType has to be the way to change them.
 */
#include "modules/kq40/core/melsec_grid.h"

#include "comm/wire/byte_order.h"
#include "common/core/grid/cell_text_checks.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/document/module_document_core.h"
#include "modules/framework/core/document/node_record.h"
#include "modules/framework/core/document/string_table.h"
#include "modules/kq40/core/melsec_strings.h"

namespace kq40 {

namespace {

constexpr int kWidths[MyCug4::kColumns] = {55, 60, 105, 60, 50, 20, 80, 70, 65};

// Text that is no number counts as 0 here, so a bad neighbouring cell does not fail the cell being
// checked; its own check reports it.
std::uint32_t Number(const std::string& text) { return fw::DecimalCellValue(text).value_or(0); }

}  // namespace

// Index 0 is the read and 1 the write transfer, the same number that is added to 2k to get the
// row.
const MyCug4::Transfer MyCug4::kTransfers[2] = {
    {kReadLocalOffset, kReadLocalTypeOffset, kReadRemoteOffset, kReadRemoteTypeOffset,
     kReadQuantityOffset},
    {kWriteLocalOffset, kWriteLocalTypeOffset, kWriteRemoteOffset, kWriteRemoteTypeOffset,
     kWriteQuantityOffset},
};

void MyCug4::OnSetup() {
  SetupTable(kWidths, MelsecString(IDS_HEADING_VARNEX_DEVICE),
             MelsecString(IDS_HEADING_MITSUBISHI_DEVICE));
  for (int row = 0; row < Rows(); ++row) {
    for (int column : {kColLocalType, kColRemoteType}) {
      Cell(column, row).kind = fw::CellKind::DropList;
      Cell(column, row).options = {"D", "M"};
      // SetType rather than SetText, so that the stored byte and the shown text start out equal.
      SetType(column, row, 0);
    }
    for (int column : {kColLocal, kColRemote}) {
      Cell(column, row).kind = fw::CellKind::Edit;
      Cell(column, row).mask = "99999";
    }
  }
  ApplyEnabledLook();
}

// Byte 5, for example, shows as "X" while m_typeBytes keeps the 5 for TypeByte to return.
void MyCug4::SetType(int column, int row, std::uint8_t type) {
  m_typeBytes.at(row)[column == kColLocalType ? 0 : 1] = type;
  SetText(column, row, type == 0 ? "D" : type == 1 ? "M" : "X");
}

// The text decides first; the stored byte counts only when the cell shows neither "D" nor "M".
std::uint8_t MyCug4::TypeByte(int column, int row) const {
  const std::string& text = Text(column, row);
  if (text == "D") return 0;
  if (text == "M") return 1;
  return m_typeBytes.at(row)[column == kColLocalType ? 0 : 1];
}

// Types take one byte per entry, numbers two. Entry 3's write transfer (k = 3, t = 1) fills row 7,
// with its local type from offset 352 + 3 = 355 and its local address from 240 + 6 = 246.
void MyCug4::LoadTransfer(const std::uint8_t* b, int k, int t) {
  const Transfer& f = kTransfers[t];
  const int row = 2 * k + t;
  SetType(kColLocalType, row, b[f.localType + k]);
  SetText(kColLocal, row, std::to_string(fw::GetBE16(b + f.local + 2 * k)));
  SetType(kColRemoteType, row, b[f.remoteType + k]);
  SetText(kColRemote, row, std::to_string(fw::GetBE16(b + f.remote + 2 * k)));
  SetText(kColQuantity, row, std::to_string(fw::GetBE16(b + f.quantity + 2 * k)));
}

MyCug4::CheckResult MyCug4::Fail(int stringId) const {
  if (stringId == IDS_MITSUBISHI_AREA_RANGE) return {stringId, MelsecString(stringId)};
  return ModuleCheck(stringId);
}

MyCug4::CheckResult MyCug4::CheckLocalArea(const std::string& type, std::uint32_t address,
                                           std::uint32_t quantity) {
  // An unknown type ("X") has no area of its own; the field still holds
  // 16 bits, so it gets that bound instead of being cut.
  const std::uint32_t limit =
      type == "D" ? kVarnexDLimit : type == "M" ? kVarnexMLimit : kMitsubishiLimit;
  // Added in 64 bits, because 0xFFFFFFFF plus 1 would wrap to 0 in 32 bits and pass. For "D",
  // 11990 with quantity 10 just reaches 12000 and passes; 11991 fails.
  if (std::uint64_t{address} + quantity <= limit) return {};
  return {IDS_VARNEX_AREA_RANGE,
          FillIn(MelsecString(IDS_VARNEX_AREA_RANGE), {type, std::to_string(limit)})};
}

// Judges one column, but with the row's other cells, since an address is valid only together with
// its type and quantity. Columns without a rule pass.
MyCug4::CheckResult MyCug4::CheckIn(int column, const RowTexts& row) const {
  auto fail = [this](int id) { return Fail(id); };
  const auto number = fw::DecimalCellValue(row[column]);
  const std::string& type = row[kColLocalType];
  const std::uint32_t q = Number(row[kColQuantity]);
  switch (column) {
    case kColSlaveId:
      if (!number || *number > 255) return fail(fw::IDS_STATION_RANGE);
      break;
    case kColIp:
      if (!fw::IsDottedIpText(row[column])) return fail(fw::IDS_IP_FORMAT);
      break;
    case kColLocal:
      // Text that is no number fits no area.
      return CheckLocalArea(type, number.value_or(0xFFFFFFFFu), q);
    case kColRemote:
      // 65526 with quantity 10 reaches 65536 and passes; 65527 does not.
      if (!number || std::uint64_t{*number} + q > kMitsubishiLimit) {
        return fail(IDS_MITSUBISHI_AREA_RANGE);
      }
      break;
    case kColQuantity: {
      if (!number) return fail(fw::IDS_QUANTITY_RANGE);
      // The areas come before the limit of 100, so quantity 200 at "D" 11900 is reported as an
      // area error, not as a quantity error.
      const CheckResult local = CheckLocalArea(type, Number(row[kColLocal]), *number);
      if (!local.ok()) return local;
      if (std::uint64_t{Number(row[kColRemote])} + *number > kMitsubishiLimit) {
        return fail(IDS_MITSUBISHI_AREA_RANGE);
      }
      if (*number > 100) return fail(fw::IDS_QUANTITY_RANGE);
      break;
    }
    default:
      break;
  }
  return {};
}

bool MyCug4::StoreTransfer(std::uint8_t* b, int k, int t) {
  const int row = 2 * k + t;
  const RowTexts texts = RowOf(row);
  const std::string& local = texts[kColLocalType];
  const std::string& remote = texts[kColRemoteType];
  // "M" pairs only with "M", so "M" with an unknown "X" is refused as well. The message counts
  // entries from 1.
  if ((local == "M" || remote == "M") && local != remote) {
    const std::string text = FillIn(MelsecString(IDS_M_TO_M_ONLY), {std::to_string(k + 1)});
    ShowMessage(IDS_M_TO_M_ONLY, text);
    return false;
  }
  // All checks come before the first write, so a refused transfer leaves its own fields in the
  // block untouched.
  for (int column : {kColLocal, kColRemote}) {
    const CheckResult result = CheckIn(column, texts);
    if (!result.ok()) {
      ShowMessage(result.stringId, result.text);
      return false;
    }
  }
  const Transfer& f = kTransfers[t];
  b[f.localType + k] = TypeByte(kColLocalType, row);
  fw::PutBE16(b + f.local + 2 * k, static_cast<std::uint16_t>(Number(texts[kColLocal])));
  b[f.remoteType + k] = TypeByte(kColRemoteType, row);
  fw::PutBE16(b + f.remote + 2 * k, static_cast<std::uint16_t>(Number(texts[kColRemote])));
  fw::PutBE16(b + f.quantity + 2 * k, static_cast<std::uint16_t>(Number(texts[kColQuantity])));
  return true;
}

// Only "D" and "M" can be chosen. Choosing one replaces the stored byte, so an unknown type is
// gone from then on. Notify comes last, when the cell already has its new value.
bool MyCug4::OnDropListChanged(int column, int row, const std::string& text) {
  if (!IsEnabled() || (column != kColLocalType && column != kColRemoteType)) return false;
  if (text != "D" && text != "M") return false;
  SetType(column, row, text == "D" ? 0 : 1);
  Notify(column, row);
  return true;
}

}  // namespace kq40
