// MyCug4's CSV files: one line per entry, thirteen fields (enable, station,
// IP address, then Varnex type and address, Mitsubishi type and address and
// quantity of the read and of the write transfer).

#include "common/core/parse_hex.h"
#include "common/core/cell_text_checks.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "common/core/csv_table.h"
#include "modules/framework/core/document/string_table.h"
#include "modules/kq40/core/melsec_grid.h"
#include "modules/kq40/core/melsec_strings.h"

namespace kq40 {

namespace {

constexpr std::size_t kFields = 13;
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

MyCug4::CheckResult MyCug4::ParseImportLine(const std::vector<std::string>& f,
                                            ImportedEntry& entry) const {
  auto fail = [this](int id) { return Fail(id); };
  // An entry exported cleared has no IP address: it imports cleared again,
  // keeping only its device types.
  bool cleared = false;
  const CheckResult head = ParseEntryFields(f, kFields, entry, cleared);
  if (!head.ok()) return head;
  for (int t = 0; t < 2; ++t) {
    RowTexts& row = entry.rows[t];
    const std::string* field = &f[3 + 5 * t];
    for (int i = 0; i < 5; ++i) {
      const int column = kTransferColumns[i];
      if (column == kColLocalType || column == kColRemoteType) {
        const std::string type = LowerText(field[i]);
        if (type != "d" && type != "m") {
          const CheckResult range = fail(fw::IDS_DEVICE_TYPE_RANGE);
          return {range.stringId, FillIn(range.text, {"M"})};
        }
        row[column] = type == "d" ? "D" : "M";
      } else if (cleared) {
        row[column].clear();
      } else {
        if (column != kColQuantity && static_cast<std::uint32_t>(ParseHexText(field[i])) > 0xFFFF) {
          return fail(fw::IDS_ADDRESS_RANGE_HEX);
        }
        row[column] = field[i];
      }
    }
  }
  if (cleared) return {};
  // The cells are stored as decimal numbers, so what the file holds must
  // also pass the checks of a typed cell: a hex-looking address, a station
  // above 255 or a quantity above 100 would otherwise reach the device
  // unchecked or changed.
  for (const RowTexts& row : entry.rows) {
    for (int column : {kColSlaveId, kColLocal, kColRemote, kColQuantity}) {
      const CheckResult result = CheckIn(column, row);
      if (!result.ok()) return result;
    }
  }
  return {};
}

void MyCug4::PutEntry(int entry, const ImportedEntry& imported) {
  const int r = 2 * entry;
  PutEntryFields(entry, imported);
  for (int t = 0; t < 2; ++t) {
    const RowTexts& texts = imported.rows[t];
    SetType(kColLocalType, r + t, texts[kColLocalType] == "D" ? 0 : 1);
    SetType(kColRemoteType, r + t, texts[kColRemoteType] == "D" ? 0 : 1);
    for (int column : {kColLocal, kColRemote, kColQuantity}) SetText(column, r + t, texts[column]);
  }
}

}  // namespace kq40
