// Message boxes, file choosers and the wait cursor of a module on wx. Texts
// with a string id come from the module's language bundle when it has them.
// The boxes are wx's own dialogs (not the desktop's), so they are windows of
// the program like any other.
#pragma once

#include <wx/window.h>

#include <string>

#include "modules/framework/core/document/module_ui.h"

namespace fw::ui {

class WxModuleUi : public fw::ModuleUi {
 public:
  // caption: the title of every box (the module's name).
  explicit WxModuleUi(std::string caption) : m_caption(std::move(caption)) {}

  fw::BoxAnswer MessageBox(int stringId, const std::string& text,
                           fw::BoxStyle style = fw::BoxStyle::Ok) override;
  void ShowFileError(const std::string& path, const std::string& reason) override;
  std::optional<std::string> AskSavePath(const std::string& filter,
                                         const std::string& extension) override;
  std::optional<std::string> AskOpenPath(const std::string& filter,
                                         const std::string& extension) override;
  std::optional<std::string> AskSaveAsPath(const std::string& filter,
                                           const std::string& fileName) override;
  void SetWaitCursor(bool busy) override;

 private:
  std::string m_caption;
  int m_busy = 0;
};

// A chooser filter "Name (*.x)|*.x||" in wx's form "Name (*.x)|*.x".
std::string WxFileFilter(const std::string& filter);
// The window a modal box belongs to: the active one, else the top window.
wxWindow* ModalParent();

}  // namespace fw::ui
