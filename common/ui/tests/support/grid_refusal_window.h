// A grid model in a window of its own, driven as a user does (clicks and
// keys through the display's input), whose messages are modal boxes that
// the user ends with Return (or Escape, or a click on OK, as chosen): for
// the tests of refused grid values and of keys in a grid. In a sheet the grid sits in a dialog with OK and Cancel,
// as a property sheet's page does, and Escape reaches the dialog too.
#pragma once

#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <functional>
#include <string>
#include <vector>

#include "common/ui/grid_adapter.h"

namespace qrv::test {

class GridRefusalWindow {
 public:
  enum class Holder { Frame, Sheet };
  // How the user ends a message box: the toolkit's box with Return, or the
  // programs' own box with Return, Escape or a click on its OK button.
  enum class BoxEnd { Return, OwnBoxReturn, OwnBoxEscape, OwnBoxClick };
  explicit GridRefusalWindow(grid::GridModel& model, wxSize size = wxSize(520, 260),
                             Holder holder = Holder::Frame);
  ~GridRefusalWindow();
  GridRefusalWindow(const GridRefusalWindow&) = delete;
  GridRefusalWindow& operator=(const GridRefusalWindow&) = delete;
  // Destroys the window now (as a sheet shut from elsewhere).
  void Close();

  void Click(int column, int row);
  // Typed into whatever has the focus, then Return.
  static void TypeAndReturn(const std::string& text);
  // Typed into whatever has the focus, nothing after it.
  static void Type(const std::string& text);
  // One key (WXK_ESCAPE, WXK_RETURN ...) to whatever has the focus.
  static void Press(int key);
  // The window is still on the screen (a sheet's Cancel hides it).
  bool Shown() const;
  // The sheet's button last pressed (OK, or Cancel as Escape presses it); 0
  // before any.
  int Answer() const;
  wxTopLevelWindow* Window() const { return m_window; }
  // The open editor's text field, or null.
  wxTextCtrl* Editor() const;
  // Clicks the cell, which opens its editor, and types the text over the
  // cell's own; then Return.
  void EditByClick(int column, int row, const std::string& text);
  // The model's current cell moved to the one named, the grid given the
  // keyboard: where a user's typing goes next.
  void FocusCell(int column, int row);

  grid::GridAdapter* grid = nullptr;
  std::vector<std::string> messages;
  int editorsShown = 0;
  std::function<void()> afterMessage;  // once the box is gone
  BoxEnd boxEnd = BoxEnd::Return;

 private:
  void ShowBox(const std::string& text);

  grid::GridModel& m_model;
  wxTopLevelWindow* m_window = nullptr;
  int m_answer = 0;
};

}  // namespace qrv::test
