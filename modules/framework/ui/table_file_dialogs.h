// The file choosers and questions of a table page's Import and Export as
// wx dialogs over the page's window.
#pragma once

#include "modules/framework/core/pages/table_file_commands.h"

class wxWindow;

namespace fw::ui {

class TableFileDialogs : public fw::TableFileSite {
 public:
  explicit TableFileDialogs(wxWindow* parent) : m_parent(parent) {}
  std::optional<std::string> AskSavePath(const std::string& filter,
                                         const std::string& extension) override;
  std::optional<std::string> AskOpenPath(const std::string& filter,
                                         const std::string& extension) override;
  bool AskOverwrite(const std::string& text) override;
  void ShowFileError(const std::string& path, const std::string& reason) override;

 private:
  wxWindow* m_parent;
};

}  // namespace fw::ui
