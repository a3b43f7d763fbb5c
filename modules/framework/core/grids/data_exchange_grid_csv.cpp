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

constexpr int kFields = 11;

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

std::string Formatted(int id, const char* argument) {
  const std::string format = LoadString(id);
  const auto at = format.find("%s");
  return at == std::string::npos ? format : format.substr(0, at) + argument + format.substr(at + 2);
}

}  // namespace

std::string MyCug2::CsvHeader() const {
  const std::string master = LoadString(IDS_CSV_MASTER_DEVICE);
  const std::string tail = LoadString(IDS_CSV_SLAVE_TYPE) + "," +
                           LoadString(IDS_CSV_SLAVE_ADDRESS) + "," +
                           LoadString(IDS_HEADING_QUANTITY);
  return LoadString(IDS_HEADING_ENABLE) + "," + LoadString(IDS_HEADING_SLAVE_ID) + "," +
         LoadString(IDS_HEADING_IP_ADDRESS) + "," + master + " <=," + tail + "," + master +
         " =>," + tail;
}

bool MyCug2::ExportCsv(const std::string& path, std::string* error) const {
  std::vector<std::vector<std::string>> rows;
  for (int k = 0; k < Entries(); ++k) {
    const int r = 2 * k;
    std::vector<std::string> fields = {Cell(kColEnable, r).checked ? "true" : "false",
                                       Text(kColSlaveId, r), Text(kColIp, r)};
    for (int row : {r, r + 1}) {
      const bool hex = Text(kColSlaveType, row) != "D";
      fields.push_back(Text(kColMaster, row));
      fields.push_back(Text(kColSlaveType, row));
      fields.push_back(hex ? Upper(Text(kColSlave, row)) : Text(kColSlave, row));
      fields.push_back(Text(kColQuantity, row));
    }
    rows.push_back(std::move(fields));
  }
  return qrv::WriteCsvTable(path, CsvHeader(), rows, error);
}

MyCug2::CheckResult MyCug2::ParseImportLine(const std::vector<std::string>& f,
                                            ImportedEntry& entry) const {
  auto fail = [](int id) { return CheckResult{id, LoadString(id)}; };
  if (f.size() < kFields) return fail(IDS_FILE_FORMAT_ERROR);
  const std::string enable = Lower(f[0]);
  if (enable != "true" && enable != "false") return fail(IDS_ENABLE_VALUE_RANGE);
  entry.enabled = enable == "true";
  // An entry exported cleared has no IP address: it imports cleared again,
  // keeping only its slave types.
  const bool cleared = f[2].empty();
  RowTexts& first = entry.rows[0];
  first[kColSlaveId] = cleared ? std::string() : f[1];
  first[kColIp] = f[2];
  if (!cleared && !IsDottedIpText(f[2])) return fail(IDS_IP_FORMAT);
  for (int t = 0; t < 2; ++t) {
    RowTexts& row = entry.rows[t];
    const std::string* field = &f[3 + 4 * t];  // master, type, slave, quantity
    const std::string type = Lower(field[1]);
    if (cleared && (type == "d" || type == "hex")) {
      row[kColSlaveType] = type == "d" ? "D" : "Hex";
      continue;
    }
    if (static_cast<std::uint32_t>(ParseHexText(field[0])) > 0xFFFF) {
      return fail(IDS_ADDRESS_RANGE_HEX);
    }
    if (type != "d" && type != "hex") {
      return CheckResult{IDS_DEVICE_TYPE_RANGE, Formatted(IDS_DEVICE_TYPE_RANGE, "Hex")};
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
  }
  if (cleared) {
    entry.enabled = false;
    return {};
  }
  // What the file holds must also pass the checks of a typed cell, so the
  // grid never holds values the device would be sent unchecked.
  for (int t = 0; t < 2; ++t) {
    RowTexts& row = entry.rows[t];
    if (t == 1) row[kColSlaveId] = first[kColSlaveId];
    for (int column : {kColSlaveId, kColMaster, kColSlave, kColQuantity}) {
      const CheckResult result = CheckIn(column, row);
      if (!result.ok()) return result;
    }
  }
  entry.rows[1][kColSlaveId].clear();
  return {};
}

void MyCug2::PutEntry(int entry, const ImportedEntry& imported) {
  const int r = 2 * entry;
  SetCheck(r, imported.enabled);
  SetText(kColSlaveId, r, imported.rows[0][kColSlaveId]);
  SetText(kColIp, r, imported.rows[0][kColIp]);
  for (int t = 0; t < 2; ++t) {
    const RowTexts& texts = imported.rows[t];
    SetType(r + t, texts[kColSlaveType] == "D" ? 0 : 1);
    SetText(kColMaster, r + t, texts[kColMaster]);
    SetText(kColSlave, r + t, texts[kColSlave]);
    SetText(kColQuantity, r + t, texts[kColQuantity]);
  }
}

}  // namespace fw
