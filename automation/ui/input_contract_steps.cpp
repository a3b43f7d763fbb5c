/*
 * Builds each step as a closure that captures its arguments by value, so no input is sent until
 * the step runs. Windows are held by weak reference and looked up only then, and a click whose
 * window has gone does nothing. Click positions are also worked out at that moment, from the
 * window's size or the grid's scroll.
 */
#include "automation/ui/input_contract_steps.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/grid.h>
#include <wx/uiaction.h>

#include <algorithm>

#include "automation/ui/explore_input_taken.h"
#include "automation/ui/explore_x_input.h"

namespace qrv::contract {

Step Key(unsigned long keysym, bool shift) {
  return {[keysym, shift] { explore::PressKey(keysym, shift); }, {}, false};
}

Step ModifiedKey(int keyCode, int modifiers) {
  return {[keyCode, modifiers] {
            wxUIActionSimulator keys;
            keys.Char(keyCode, modifiers);
            // This key goes out through the toolkit's simulator, not an explore call, so the mark
            // is sent here, after the key it follows.
            explore::SendInputMark();
          },
          {},
          false};
}

Step Ctrl(char letter) { return ModifiedKey(letter, wxMOD_CONTROL); }

Step Click(wxWeakRef<wxWindow> window, std::function<wxPoint(wxWindow&)> at, int count) {
  return {[window, at, count] {
            if (wxWindow* target = window.get()) {
              explore::FocusForKeys(*target);
              explore::ClickAt(*target, at(*target), 1, count);
            }
          },
          {},
          false};
}

wxPoint RightEnd(wxWindow& window) {
  const wxSize size = window.GetClientSize();
  // Four pixels in from the right edge, but at least 1: a client area of 120 by 24 gives (116,
  // 12), one 3 wide gives x 1.
  return {std::max(1, size.x - 4), size.y / 2};
}

wxPoint Middle(wxWindow& window) {
  const wxSize size = window.GetClientSize();
  return {size.x / 2, size.y / 2};
}

void AddChars(std::deque<Step>& steps, const std::string& text) {
  // One key at a time, each taken before the next, as a user's pace leaves
  // the program time between keys.
  const wxString wide = wxString::FromUTF8(text);
  // Goes by character, not by byte: "é" is two bytes of UTF-8 but one step. Text that is not valid
  // UTF-8 converts to an empty string and adds no step.
  for (wxUniChar c : wide) {
    const std::string one = wxString(c).utf8_string();
    steps.push_back({[one] { explore::TypeText(one); }, {}, false});
  }
}

Step Clipboard(const std::string& text) {
  return {[text] {
            if (wxTheClipboard->Open()) {
              // The clipboard owns the data object from here on, so it must not be deleted.
              wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(text)));
              wxTheClipboard->Close();
            }
          },
          {},
          false};
}

Step ClickCell(wxWeakRef<wxWindow> gridWindow, int row, int column, int count) {
  return {[gridWindow, row, column, count] {
            auto* grid = dynamic_cast<wxGrid*>(gridWindow.get());
            if (!grid) return;
            grid->MakeCellVisible(row, column);
            const wxRect cell = grid->CellToRect(row, column);
            // CellToRect ignores scrolling, so the position is converted after MakeCellVisible has
            // moved the view: a cell at y 500, 20 high, in a grid scrolled by 400 is clicked at y
            // 110.
            const wxPoint at = grid->CalcScrolledPosition(cell.GetPosition()) + wxPoint(cell.width / 2, cell.height / 2);
            explore::FocusForKeys(*grid->GetGridWindow());
            explore::ClickAt(*grid->GetGridWindow(), at, 1, count);
          },
          {},
          false};
}

}  // namespace qrv::contract
