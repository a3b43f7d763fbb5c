// MyCug4's CSV files: one line per entry, thirteen fields (enable, station,
// IP address, then Varnex type and address, Mitsubishi type and address and
// quantity of the read and of the write transfer).
#include <algorithm>
#include <cctype>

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

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

std::string MyCug4::CsvHeader() const {
  const std::string rest = MelsecString(IDS_CSV_MITSUBISHI_TYPE) + "," +
                           MelsecString(IDS_CSV_MITSUBISHI_ADDRESS) + "," +
                           fw::LoadString(fw::IDS_HEADING_QUANTITY);
  const std::string local = MelsecString(IDS_CSV_VARNEX_TYPE) + "," +
                            MelsecString(IDS_CSV_VARNEX_ADDRESS);
  return fw::LoadString(fw::IDS_HEADING_ENABLE) + "," + fw::LoadString(fw::IDS_HEADING_SLAVE_ID) +
         "," + fw::LoadString(fw::IDS_HEADING_IP_ADDRESS) + "," + local + " <=," + rest + "," +
         local + " =>," + rest;
}

bool MyCug4::ExportCsv(const std::string& path, std::string* error) const {
  std::vector<std::vector<std::string>> rows;
  for (int k = 0; k < Entries(); ++k) {
    const int r = 2 * k;
    std::vector<std::string> fields = {Cell(kColEnable, r).checked ? "true" : "false",
                                       Text(kColSlaveId, r), Text(kColIp, r)};
    for (int row : {r, r + 1}) {
      for (int column : kTransferColumns) fields.push_back(Text(column, row));
    }
    rows.push_back(std::move(fields));
  }
  return qrv::WriteCsvTable(path, CsvHeader(), rows, error);
}

MyCug4::CheckResult MyCug4::ParseImportLine(const std::vector<std::string>& f,
                                            ImportedEntry& entry) const {
  auto fail = [](int id) { return CheckResult{id, MelsecString(id)}; };
  if (f.size() < kFields) return fail(fw::IDS_FILE_FORMAT_ERROR);
  const std::string enable = Lower(f[0]);
  if (enable != "true" && enable != "false") return fail(fw::IDS_ENABLE_VALUE_RANGE);
  entry.enabled = enable == "true";
  // An entry exported cleared has no IP address: it imports cleared again,
  // keeping only its device types.
  const bool cleared = f[2].empty();
  if (cleared) entry.enabled = false;
  if (!cleared && !fw::IsDottedIpText(f[2])) return fail(fw::IDS_IP_FORMAT);
  for (int t = 0; t < 2; ++t) {
    RowTexts& row = entry.rows[t];
    row[kColSlaveId] = cleared ? std::string() : f[1];
    row[kColIp] = f[2];
    const std::string* field = &f[3 + 5 * t];
    for (int i = 0; i < 5; ++i) {
      const int column = kTransferColumns[i];
      if (column == kColLocalType || column == kColRemoteType) {
        const std::string type = Lower(field[i]);
        if (type != "d" && type != "m") {
          return {fw::IDS_DEVICE_TYPE_RANGE,
                  FillIn(fw::LoadString(fw::IDS_DEVICE_TYPE_RANGE), {"M"})};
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
  SetCheck(r, imported.enabled);
  SetText(kColSlaveId, r, imported.rows[0][kColSlaveId]);
  SetText(kColIp, r, imported.rows[0][kColIp]);
  for (int t = 0; t < 2; ++t) {
    const RowTexts& texts = imported.rows[t];
    SetType(kColLocalType, r + t, texts[kColLocalType] == "D" ? 0 : 1);
    SetType(kColRemoteType, r + t, texts[kColRemoteType] == "D" ? 0 : 1);
    for (int column : {kColLocal, kColRemote, kColQuantity}) SetText(column, r + t, texts[column]);
  }
}

}  // namespace kq40
