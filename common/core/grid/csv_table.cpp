/*
 * Saves grid tables as comma-separated files and loads them back, opening and finishing the file
 * within each call. Loading takes a line from the file, cuts it at lone CRs, drops the very first
 * piece as the header and splits the others into fields. Failures come back as false or nullopt,
 * with the reason in error if the caller passed one.
 */
#include "common/core/grid/csv_table.h"

#include "common/core/text/stdio_file_ex.h"
#include "common/core/text/string_tokenizer.h"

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
    // Once a write has failed, the rest are skipped and the error is taken below.
    ok = ok && file.WriteString(line + "\r\n");
  }
  if (!ok) {
    if (error) *error = file.GetError();
    file.Abort();
    return false;
  }
  if (!file.Close()) {
    if (error) *error = file.GetError();
    return false;
  }
  return true;
}

namespace {

// The pieces of a read line split at lone CRs, so a file with CR-only line
// ends reads line by line; a CR that ended the line adds no empty piece.
std::vector<std::string> SplitAtCarriageReturns(const std::string& line) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (std::size_t cr; (cr = line.find('\r', start)) != std::string::npos; start = cr + 1) {
    pieces.push_back(line.substr(start, cr - start));
  }
  // "a\rb\r" gives "a" and "b", while "a\r\rb" keeps the blank piece in the middle. An empty line
  // still gives one empty piece, so a blank line is not lost and later lines keep their places.
  if (start < line.size() || pieces.empty()) pieces.push_back(line.substr(start));
  return pieces;
}

CsvLine SplitFields(const std::string& line) {
  if (line.empty()) return std::nullopt;
  CStringTokenizer tokens(",");
  tokens.Split(line);
  std::vector<std::string> fields;
  for (int i = 0; i < tokens.GetCount(); ++i) fields.push_back(tokens.GetField(i));
  return fields;
}

}  // namespace

std::optional<std::vector<CsvLine>> ReadCsvTable(const std::string& path, std::size_t maxLines,
                                                 std::string* error) {
  CStdioFileEx file;
  if (!file.Open(path, CStdioFileEx::modeRead | CStdioFileEx::typeText, error)) {
    return std::nullopt;
  }
  std::vector<CsvLine> lines;
  std::string line;
  bool header = true;
  // Set by any line read, even the header, so a file with only a header is a valid table of no
  // lines.
  bool any = false;
  while (lines.size() < maxLines && file.ReadString(line)) {
    any = true;
    for (const std::string& piece : SplitAtCarriageReturns(line)) {
      if (header) {
        header = false;
        continue;
      }
      // One line read can hold many pieces, so the limit is tested again here; the loop's own test
      // runs only between reads.
      if (lines.size() < maxLines) lines.push_back(SplitFields(piece));
    }
  }
  if (file.HasError()) {
    if (error) *error = file.GetError();
    return std::nullopt;
  }
  // An empty file is no table: importing it must not clear every entry.
  if (!any) {
    if (error) *error = "the file is empty";
    return std::nullopt;
  }
  return lines;
}

}  // namespace qrv
