// A grid model in a window of its own, driven as a user does (clicks and
// keys through the display's input), whose messages are modal boxes that
// the user ends with Return: for the tests of refused grid values.
#pragma once

#include <wx/frame.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "common/ui/grid_adapter.h"

namespace qrv::test {

class GridRefusalWindow {
 public:
  explicit GridRefusalWindow(grid::GridModel& model, wxSize size = wxSize(520, 260));
  ~GridRefusalWindow();
  GridRefusalWindow(const GridRefusalWindow&) = delete;
  GridRefusalWindow& operator=(const GridRefusalWindow&) = delete;
  // Destroys the window now (as a sheet shut from elsewhere).
  void Close();

  void Click(int column, int row);
  // Typed into whatever has the focus, then Return.
  static void TypeAndReturn(const std::string& text);
  // The open editor's text field, or null.
  wxTextCtrl* Editor() const;
  // Clicks the cell, which opens its editor, and types the text over the
  // cell's own; then Return.
  void EditByClick(int column, int row, const std::string& text);

  grid::GridAdapter* grid = nullptr;
  std::vector<std::string> messages;
  int editorsShown = 0;
  std::function<void()> afterMessage;  // once the box is gone

 private:
  wxFrame* m_frame = nullptr;
};

}  // namespace qrv::test
