/*
 * Shows the read and write transfers of block 32 as table cells, checks what is typed into them
 * and writes them back as big-endian words. OnSetup has to run first: it sizes m_typeBytes and
 * takes the firmware number that decides whether the slave type can be chosen. LoadTransfer then
 * fills a row, CheckIn judges single cells against the rest of their row, and StoreTransfer
 * repeats the slave area check before it writes. SetType links these steps, since the slave type
 * decides whether the address beside it is decimal or hex.
 */
#include "modules/framework/core/grids/data_exchange_grid.h"

#include <cstdio>

#include "common/core/text/parse_hex.h"
#include "comm/wire/byte_order.h"
#include "common/core/grid/cell_text_checks.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/document/module_document_core.h"
#include "modules/framework/core/document/node_record.h"
#include "modules/framework/core/document/string_table.h"

namespace fw {

// Uses the firmware number OnSetup stored, so a change of the current node counts only after the
// next setup. Without a document the type stays fixed.
bool MyCug2::TypeChoosable() const {
  return Document() && m_firmware >= Document()->Profile().pageFirmware.slaveTypeChoiceFrom;
}

namespace {

constexpr int kWidths[MyCug2::kColumns] = {55, 60, 105, 65, 45, 20, 80, 70, 65};

std::string Decimal(unsigned value) { return std::to_string(value); }

std::string Hex(unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, "%X", value);
  return text;
}

// Text that is no decimal number counts as 0, so callers that must refuse such text have to test
// DecimalCellValue themselves, as CheckIn does for the cell being checked.
std::uint32_t Number(const std::string& text) { return DecimalCellValue(text).value_or(0); }

}  // namespace

// The order matters: m_typeBytes needs its size before SetType, whose at() throws on a missing
// row, and m_firmware must be known before the loop asks TypeChoosable. With no current node the
// firmware stays 0.
void MyCug2::OnSetup() {
  const int rows = Rows();
  m_typeBytes.assign(rows, 0);
  m_firmware = 0;
  ModuleDocumentCore* doc = Document();
  if (doc && doc->Nodes().CurrentIndex() >= 0) {
    m_firmware = doc->Nodes().FirmwareNumberOf(doc->Nodes().CurrentIndex());
  }
  SetupTable(kWidths, "Master Device\n(D Register)", "Slave Device\n(D Reg./Hex Addr.)");
  for (int row = 0; row < rows; ++row) {
    SetText(kColMasterType, row, "D");
    Cell(kColMaster, row).kind = CellKind::Edit;
    Cell(kColMaster, row).mask = "9999";
    GridCell& type = Cell(kColSlaveType, row);
    type.kind = TypeChoosable() ? CellKind::DropList : CellKind::Text;
    if (TypeChoosable()) type.options = {"D", "Hex"};
    Cell(kColSlave, row).kind = CellKind::Edit;
    SetType(row, 0);
  }
  ApplyEnabledLook();
}

// Keeps the raw byte, the shown type and the address mask in step. Byte 5, for example, shows as
// "X" with the hex mask, while the 5 itself stays in m_typeBytes for StoreTransfer to write back.
void MyCug2::SetType(int row, std::uint8_t type) {
  m_typeBytes.at(row) = type;
  SetText(kColSlaveType, row, type == 0 ? "D" : type == 1 ? "Hex" : "X");
  Cell(kColSlave, row).mask = type == 0 ? "9999" : "aaaa";
}

namespace {

// Where one transfer of an entry lives in block 32.
struct DataExchangeFields {
  std::size_t master, type, slave, quantity;
};
// Indexed by transfer: 0 reads, 1 writes, the same number that picks the row within an entry.
constexpr DataExchangeFields kDataExchangeTransfers[2] = {
    {MyCug2::kReadMasterOffset, MyCug2::kReadTypeOffset, MyCug2::kReadSlaveOffset,
     MyCug2::kReadQuantityOffset},
    {MyCug2::kWriteMasterOffset, MyCug2::kWriteTypeOffset, MyCug2::kWriteSlaveOffset,
     MyCug2::kWriteQuantityOffset}};

}  // namespace

// Words lie two bytes apart per entry, type bytes one apart. Entry 3's write transfer (k = 3, t =
// 1) fills row 7 from the master word at 348 + 6 = 354 and the type byte at 468 + 3 = 471.
void MyCug2::LoadTransfer(const std::uint8_t* b, int k, int t) {
  const DataExchangeFields& f = kDataExchangeTransfers[t];
  const int row = 2 * k + t;
  SetText(kColMaster, row, Decimal(GetBE16(b + f.master + 2 * k)));
  SetType(row, b[f.type + k]);
  const unsigned slave = GetBE16(b + f.slave + 2 * k);
  SetText(kColSlave, row, b[f.type + k] == 0 ? Decimal(slave) : Hex(slave));
  SetText(kColQuantity, row, Decimal(GetBE16(b + f.quantity + 2 * k)));
}

bool MyCug2::StoreTransfer(std::uint8_t* b, int k, int t) {
  const int row = 2 * k + t;
  const std::string& type = Text(kColSlaveType, row);
  // An unknown type byte goes back as the device gave it.
  const std::uint8_t typeByte = type == "D" ? 0 : type == "Hex" ? 1 : m_typeBytes.at(row);
  const std::uint32_t q = Number(Text(kColQuantity, row));
  std::uint32_t slave;
  if (type == "D") {
    slave = Number(Text(kColSlave, row));
  } else {
    // An "X" row takes this branch too, because LoadTransfer showed its address in hex.
    slave = static_cast<std::uint32_t>(ParseHexText(Text(kColSlave, row))) & 0xFFFF;
  }
  // Both transfers: the write row's area reaches the device as well.
  const int failed = type == "D" && !FitsDArea(slave, q)      ? IDS_SLAVE_D_AREA_RANGE
                     : type == "Hex" && slave + q > 0x10000   ? IDS_SLAVE_HEX_AREA_RANGE
                                                              : 0;
  if (failed != 0) {
    const CheckResult message = ModuleCheck(failed);
    ShowMessage(message.stringId, message.text);
    return false;
  }
  // The bytes of this transfer are touched only from here on, so a refused row leaves them as they
  // were.
  const DataExchangeFields& f = kDataExchangeTransfers[t];
  PutBE16(b + f.master + 2 * k, static_cast<std::uint16_t>(Number(Text(kColMaster, row))));
  PutBE16(b + f.slave + 2 * k, static_cast<std::uint16_t>(slave));
  PutBE16(b + f.quantity + 2 * k, static_cast<std::uint16_t>(q));
  b[f.type + k] = typeByte;
  return true;
}

bool MyCug2::ClickReaches(int column) const {
  return column != kColMasterType && (column != kColSlaveType || TypeChoosable());
}

// Remembered so that OnDropListChanged can tell a real change from picking the same type again.
void MyCug2::OnDropListStart(int column, int row) {
  if (column == kColSlaveType) m_typeBefore = Text(column, row);
}

bool MyCug2::OnDropListChanged(int column, int row, const std::string& text) {
  if (!IsEnabled() || column != kColSlaveType || !TypeChoosable()) return false;
  if (text != "D" && text != "Hex") return false;
  // A new type resets the address, as the old digits would mean another place: "100" is 100 as a D
  // register but 256 as hex. Picking the same type again keeps the address.
  if (text != m_typeBefore) {
    SetType(row, text == "D" ? 0 : 1);
    SetText(kColSlave, row, "0");
  }
  Notify(column, row);
  return true;
}

// The address of an "X" row takes no paste, since its type is unknown to this table.
bool MyCug2::CanPasteInto(int column, int row) const {
  if (!IsEnabled() || Cell(column, row).kind != CellKind::Edit) return false;
  return column != kColSlave || Text(kColSlaveType, row) != "X";
}

// Checks one column, but against its neighbours in the row: an address is judged with the row's
// quantity, and a quantity with both addresses. An empty result means the cell passes.
MyCug2::CheckResult MyCug2::CheckIn(int column, const RowTexts& row) const {
  auto fail = [this](int id) { return ModuleCheck(id); };
  const std::string& text = row[column];
  const auto number = DecimalCellValue(text);
  const std::string& type = row[kColSlaveType];
  switch (column) {
    case kColSlaveId:
      if (!number || *number > 255) return fail(IDS_STATION_RANGE);
      break;
    case kColIp:
      if (!IsDottedIpText(text)) return fail(IDS_IP_FORMAT);
      break;
    case kColMaster:
      if (!number || !FitsDArea(*number, Number(row[kColQuantity]))) {
        return fail(IDS_MASTER_AREA_RANGE);
      }
      break;
    case kColSlave: {
      const std::uint32_t q = Number(row[kColQuantity]);
      if (type == "D" && (!number || !FitsDArea(*number, q))) return fail(IDS_SLAVE_D_AREA_RANGE);
      if (type == "Hex") {
        const auto hex = HexCellValue(text);
        if (!hex || *hex > 0xFFFF) return fail(IDS_ADDRESS_RANGE_HEX);
        // The area may end exactly at the top of the 16-bit range: FFF0 with quantity 16 gives
        // 0x10000 and passes, with 17 it fails.
        if (*hex + q > 0x10000) return fail(IDS_SLAVE_HEX_AREA_RANGE);
      }
      break;
    }
    case kColQuantity: {
      if (!number) return fail(IDS_QUANTITY_RANGE);
      const std::uint32_t t = *number;
      if (!FitsDArea(Number(row[kColMaster]), t)) return fail(IDS_MASTER_AREA_RANGE);
      const std::string& slave = row[kColSlave];
      // The hex sum is taken in 64 bits because the quantity has not been limited yet; in 32 bits
      // a huge one could wrap round to a small, passing sum.
      if (type == "D") {
        if (!FitsDArea(Number(slave), t)) return fail(IDS_SLAVE_D_AREA_RANGE);
      } else if ((static_cast<std::uint32_t>(ParseHexText(slave)) & 0xFFFF) + std::uint64_t{t} >
                 0x10000) {
        return fail(IDS_SLAVE_HEX_AREA_RANGE);
      }
      // Comes last, so a quantity that also overruns an area is reported as an area error.
      if (t > 100) return fail(IDS_QUANTITY_RANGE);
      break;
    }
    default:
      break;
  }
  return {};
}

}  // namespace fw
