// MyCug2's CSV files: one line per entry, eleven fields (enable, slave id,
// IP address, then master, type, slave address and quantity of the read and
// of the write transfer). A type byte other than 0 ("D") or 1 ("Hex") is
// written as "X" and the byte in two hex digits ("X05"), so the program's
// own file brings back every type the device may hold.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>

#include "common/core/text/parse_hex.h"
#include "common/core/grid/cell_text_checks.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/grids/data_exchange_grid.h"
#include "modules/framework/core/document/string_table.h"

namespace fw {

namespace {

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// The type byte a file's type field names (lower-cased): "d", "hex", or
// "x" with one or two hex digits.
std::optional<std::uint8_t> TypeOfField(const std::string& type) {
  if (type == "d") return 0;
  if (type == "hex") return 1;
  if (type.size() < 2 || type.size() > 3 || type[0] != 'x') return std::nullopt;
  const std::string digits = type.substr(1);
  if (!std::all_of(digits.begin(), digits.end(),
                   [](unsigned char c) { return std::isxdigit(c) != 0; })) {
    return std::nullopt;
  }
  return static_cast<std::uint8_t>(std::stoul(digits, nullptr, 16));
}

// The cell text of a type byte, as the file stores it.
std::string TypeText(std::uint8_t type) {
  if (type == 0) return "D";
  if (type == 1) return "Hex";
  char text[4];
  std::snprintf(text, sizeof text, "X%02X", type);
  return text;
}

}  // namespace

std::string MyCug2::CsvHeader() const {
  return CsvHeaderOf(ModuleText(IDS_CSV_MASTER_DEVICE),
                     ModuleText(IDS_CSV_SLAVE_TYPE) + "," + ModuleText(IDS_CSV_SLAVE_ADDRESS));
}

void MyCug2::AddTransferFields(int row, std::vector<std::string>& fields) const {
  const bool hex = Text(kColSlaveType, row) != "D";
  fields.push_back(Text(kColMaster, row));
  fields.push_back(Text(kColSlaveType, row) == "X" ? TypeText(m_typeBytes.at(row))
                                                   : Text(kColSlaveType, row));
  fields.push_back(hex ? Upper(Text(kColSlave, row)) : Text(kColSlave, row));
  fields.push_back(Text(kColQuantity, row));
}

MyCug2::CheckResult MyCug2::ParseTransfer(const std::string* field, RowTexts& row,
                                          bool cleared) const {
  // master, type, slave, quantity
  auto fail = [this](int id) { return ModuleCheck(id); };
  const auto type = TypeOfField(LowerText(field[1]));
  if (cleared && type) {
    row[kColSlaveType] = TypeText(*type);
    return {};
  }
  if (static_cast<std::uint32_t>(ParseHexText(field[0])) > 0xFFFF) {
    return fail(IDS_ADDRESS_RANGE_HEX);
  }
  if (!type) {
    const CheckResult range = fail(IDS_DEVICE_TYPE_RANGE);
    return {range.stringId, FillIn(range.text, {"Hex"})};
  }
  // Every type but D gives its address in hex.
  const bool isD = *type == 0;
  if (isD) {
    const auto value = DecimalCellValue(field[2]);
    if (!value || *value > 9999) return fail(IDS_D_RANGE);
  } else {
    const auto value = HexCellValue(field[2]);
    if (!value || *value > 0xFFFF) return fail(IDS_ADDRESS_RANGE_HEX);
  }
  row[kColMaster] = field[0];
  row[kColSlaveType] = TypeText(*type);
  row[kColSlave] = field[2];
  row[kColQuantity] = field[3];
  return {};
}

void MyCug2::PutTransfer(int row, const RowTexts& texts) {
  SetType(row, TypeOfField(LowerText(texts[kColSlaveType])).value_or(0));
  SetText(kColMaster, row, texts[kColMaster]);
  SetText(kColSlave, row, texts[kColSlave]);
  SetText(kColQuantity, row, texts[kColQuantity]);
}

}  // namespace fw
