// Import and Export of a table page: the file choosers, the overwrite
// question, the file error and the result messages around a grid's own
// CSV reader and writer.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace fw {

// The file choosers and file questions of Import and Export; the window
// side implements them, tests fake them.
class TableFileSite {
 public:
  virtual ~TableFileSite() = default;
  virtual std::optional<std::string> AskSavePath(const std::string& filter,
                                                 const std::string& extension) = 0;
  virtual std::optional<std::string> AskOpenPath(const std::string& filter,
                                                 const std::string& extension) = 0;
  // 883, OK/Cancel: true for OK.
  virtual bool AskOverwrite(const std::string& text) = 0;
  virtual void ShowFileError(const std::string& path, const std::string& reason) = 0;
};

inline constexpr const char* kTableFileFilter = "Text Files (*.csv)|*.csv||";

// Reads or writes the file at a path; false with the reason of a file
// failure (empty when the table told the user itself).
using TableFileAction = std::function<bool(const std::string& path, std::string* error)>;
// Shows a result message by string id.
using TableMessage = std::function<void(int stringId)>;

// Chooses a file, asks before replacing one (the question in the module's
// words: 883 of its string table), exports: 887 or 888.
void ExportTableFile(TableFileSite* site, const TableFileAction& write, const TableMessage& message,
                     const std::string& overwriteQuestion);
// Chooses a file and imports it: 885 or 886.
void ImportTableFile(TableFileSite* site, const TableFileAction& read, const TableMessage& message);

}  // namespace fw
