/*
 * Writes and reads comma-separated tables through CStdioFileEx, one file per call with no state
 * kept between calls. A write puts out the header and the joined rows, then has to get through
 * Close as well before it counts as done. A read drops the first line and splits the others at
 * commas.
 */
#include "common/core/csv_table.h"

#include "common/core/stdio_file_ex.h"
#include "common/core/string_tokenizer.h"

namespace qrv {

bool WriteCsvTable(const std::string& path, const std::string& header,
                   const std::vector<std::vector<std::string>>& rows, std::string* error) {
  CStdioFileEx file;
  if (!file.Open(path, CStdioFileEx::modeCreate | CStdioFileEx::modeWrite | CStdioFileEx::typeText,
                 error)) {
    return false;
  }
  bool ok = file.WriteString(header + "\r\n");
  for (const auto& row : rows) {
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i) line += (i ? "," : "") + row[i];
    // After one failed write ok stays false, and the short circuit skips the writes of the
    // remaining rows.
    ok = ok && file.WriteString(line + "\r\n");
  }
  if (!ok) {
    if (error) *error = file.GetError();
    file.Abort();
    return false;
  }
  // Close can fail too, so its result decides success.
  if (!file.Close()) {
    if (error) *error = file.GetError();
    return false;
  }
  return true;
}

std::optional<std::vector<CsvLine>> ReadCsvTable(const std::string& path, std::size_t maxLines,
                                                 std::string* error) {
  CStdioFileEx file;
  if (!file.Open(path, CStdioFileEx::modeRead | CStdioFileEx::typeText, error)) {
    return std::nullopt;
  }
  std::vector<CsvLine> lines;
  std::string line;
  bool header = true;
  // The limit is tested first, so no line is read beyond it.
  while (lines.size() < maxLines && file.ReadString(line)) {
    if (header) {
      header = false;
      continue;
    }
    if (line.empty()) {
      lines.emplace_back(std::nullopt);
      continue;
    }
    CStringTokenizer tokens(",");
    tokens.Split(line);
    std::vector<std::string> fields;
    for (int i = 0; i < tokens.GetCount(); ++i) fields.push_back(tokens.GetField(i));
    lines.emplace_back(std::move(fields));
  }
  if (file.HasError()) {
    if (error) *error = file.GetError();
    return std::nullopt;
  }
  return lines;
}

}  // namespace qrv
