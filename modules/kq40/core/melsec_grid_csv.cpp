// MyCug4's CSV files: one line per entry, thirteen fields (enable, station,
// IP address, then Varnex type and address, Mitsubishi type and address and
// quantity of the read and of the write transfer).

#include "common/core/text/parse_hex.h"
#include "common/core/grid/cell_text_checks.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "common/core/grid/csv_table.h"
#include "modules/framework/core/document/string_table.h"
#include "modules/kq40/core/melsec_grid.h"
#include "modules/kq40/core/melsec_strings.h"

namespace kq40 {

namespace {

// A transfer's columns in the order of its five fields.
constexpr int kTransferColumns[5] = {MyCug4::kColLocalType, MyCug4::kColLocal,
                                     MyCug4::kColRemoteType, MyCug4::kColRemote,
                                     MyCug4::kColQuantity};

}  // namespace

std::string MyCug4::CsvHeader() const {
  return CsvHeaderOf(
      MelsecString(IDS_CSV_VARNEX_TYPE) + "," + MelsecString(IDS_CSV_VARNEX_ADDRESS),
      MelsecString(IDS_CSV_MITSUBISHI_TYPE) + "," + MelsecString(IDS_CSV_MITSUBISHI_ADDRESS));
}

void MyCug4::AddTransferFields(int row, std::vector<std::string>& fields) const {
  for (int column : kTransferColumns) fields.push_back(Text(column, row));
}

MyCug4::CheckResult MyCug4::ParseTransfer(const std::string* field, RowTexts& row,
                                          bool cleared) const {
  for (int i = 0; i < 5; ++i) {
    const int column = kTransferColumns[i];
    if (column == kColLocalType || column == kColRemoteType) {
      const std::string type = LowerText(field[i]);
      if (type != "d" && type != "m") {
        const CheckResult range = Fail(fw::IDS_DEVICE_TYPE_RANGE);
        return {range.stringId, FillIn(range.text, {"M"})};
      }
      row[column] = type == "d" ? "D" : "M";
    } else if (cleared) {
      row[column].clear();
    } else {
      if (column != kColQuantity && static_cast<std::uint32_t>(ParseHexText(field[i])) > 0xFFFF) {
        return Fail(fw::IDS_ADDRESS_RANGE_HEX);
      }
      row[column] = field[i];
    }
  }
  return {};
}

void MyCug4::PutTransfer(int row, const RowTexts& texts) {
  SetType(kColLocalType, row, texts[kColLocalType] == "D" ? 0 : 1);
  SetType(kColRemoteType, row, texts[kColRemoteType] == "D" ? 0 : 1);
  for (int column : {kColLocal, kColRemote, kColQuantity}) SetText(column, row, texts[column]);
}

}  // namespace kq40
