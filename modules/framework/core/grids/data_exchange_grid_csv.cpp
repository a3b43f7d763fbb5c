// MyCug2's CSV files: one line per entry, eleven fields (enable, slave id,
// IP address, then master, type, slave address and quantity of the read and
// of the write transfer).
#include <algorithm>
#include <cctype>

#include "common/core/parse_hex.h"
#include "common/core/cell_text_checks.h"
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

}  // namespace

std::string MyCug2::CsvHeader() const {
  return CsvHeaderOf(ModuleText(IDS_CSV_MASTER_DEVICE),
                     ModuleText(IDS_CSV_SLAVE_TYPE) + "," + ModuleText(IDS_CSV_SLAVE_ADDRESS));
}

void MyCug2::AddTransferFields(int row, std::vector<std::string>& fields) const {
  const bool hex = Text(kColSlaveType, row) != "D";
  fields.push_back(Text(kColMaster, row));
  fields.push_back(Text(kColSlaveType, row));
  fields.push_back(hex ? Upper(Text(kColSlave, row)) : Text(kColSlave, row));
  fields.push_back(Text(kColQuantity, row));
}

MyCug2::CheckResult MyCug2::ParseTransfer(const std::string* field, RowTexts& row,
                                          bool cleared) const {
  // master, type, slave, quantity
  auto fail = [this](int id) { return ModuleCheck(id); };
  const std::string type = LowerText(field[1]);
  if (cleared && (type == "d" || type == "hex")) {
    row[kColSlaveType] = type == "d" ? "D" : "Hex";
    return {};
  }
  if (static_cast<std::uint32_t>(ParseHexText(field[0])) > 0xFFFF) {
    return fail(IDS_ADDRESS_RANGE_HEX);
  }
  if (type != "d" && type != "hex") {
    const CheckResult range = fail(IDS_DEVICE_TYPE_RANGE);
    return {range.stringId, FillIn(range.text, {"Hex"})};
  }
  const bool isD = type == "d";
  if (isD) {
    const auto value = DecimalCellValue(field[2]);
    if (!value || *value > 9999) return fail(IDS_D_RANGE);
  } else {
    const auto value = HexCellValue(field[2]);
    if (!value || *value > 0xFFFF) return fail(IDS_ADDRESS_RANGE_HEX);
  }
  row[kColMaster] = field[0];
  row[kColSlaveType] = isD ? "D" : "Hex";
  row[kColSlave] = field[2];
  row[kColQuantity] = field[3];
  return {};
}

void MyCug2::PutTransfer(int row, const RowTexts& texts) {
  SetType(row, texts[kColSlaveType] == "D" ? 0 : 1);
  SetText(kColMaster, row, texts[kColMaster]);
  SetText(kColSlave, row, texts[kColSlave]);
  SetText(kColQuantity, row, texts[kColQuantity]);
}

}  // namespace fw
