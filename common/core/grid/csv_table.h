// The comma-separated table files of the pages' grids: a header line, then
// one line per table entry; fields joined by commas without quoting, every
// line ending in CR LF, text in the program's code page. Reading skips the
// header unread and keeps blank lines apart, so the table can leave their
// entries as they are.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace qrv {

// One data line split at every comma (empty fields count, nothing
// trimmed); nullopt for an empty line.
using CsvLine = std::optional<std::vector<std::string>>;

// The header as given (its own separators), then the rows. The file is
// written beside its place and only then put there. False with the reason
// when it could not be written.
bool WriteCsvTable(const std::string& path, const std::string& header,
                   const std::vector<std::vector<std::string>>& rows, std::string* error);

// The data lines after the header, at most maxLines of them; CR LF, LF and
// CR-only line ends all end a line. nullopt with the reason when the file
// does not open, a line cannot be read or the file is empty.
std::optional<std::vector<CsvLine>> ReadCsvTable(const std::string& path, std::size_t maxLines,
                                                 std::string* error);

}  // namespace qrv
