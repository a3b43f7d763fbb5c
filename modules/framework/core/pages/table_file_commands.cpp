#include "modules/framework/core/pages/table_file_commands.h"

#include <filesystem>

#include "modules/framework/core/document/string_table.h"  // the result messages' ids

namespace fw {

void ExportTableFile(TableFileSite* site, const TableFileAction& write,
                     const TableMessage& message, const std::string& overwriteQuestion) {
  if (!site) return;
  const auto path = site->AskSavePath(kTableFileFilter, ".csv");
  if (!path) return;
  std::error_code ec;
  // The new file replaces the old one only once it is complete, so the old
  // one is not deleted first.
  if (std::filesystem::exists(*path, ec) && !site->AskOverwrite(overwriteQuestion)) {
    return;
  }
  std::string error;
  if (write(*path, &error)) {
    message(IDS_FILE_EXPORT_OK);
  } else {
    site->ShowFileError(*path, error);
    message(IDS_FILE_EXPORT_FAILED);
  }
}

void ImportTableFile(TableFileSite* site, const TableFileAction& read,
                     const TableMessage& message) {
  if (!site) return;
  const auto path = site->AskOpenPath(kTableFileFilter, ".csv");
  if (!path) return;
  std::string error;
  if (read(*path, &error)) {
    message(IDS_FILE_IMPORT_OK);
    return;
  }
  if (!error.empty()) site->ShowFileError(*path, error);
  message(IDS_FILE_IMPORT_FAILED);
}

}  // namespace fw
