// The input contract's view of a window: every control a user types into,
// ticks or picks in, found by kind among the window's controls (a grid by
// its columns' kinds), and what each shows now. A page added to a program
// is walked with the rest: nothing here lists pages or controls by name.
#pragma once

#include <wx/window.h>
#include <wx/weakref.h>

#include <string>
#include <vector>

class wxTextCtrl;

namespace qrv::contract {

// The kinds, as the contract's report names them.
enum class Kind {
  Ip,          // the IPv4 address field
  Digits,      // an edit that takes digits only
  Hex,         // a hex bytes edit behind a mask
  Mac,         // a MAC address edit
  Text,        // any other edit
  DigitsCell,  // grid cells by their column's input mask
  HexCell,
  TextCell,
  IpCell,      // a typed cell that holds a dotted address
  ComboCell,   // a drop-down cell
  TickCell,    // a check box cell
  Spin,
  Date,
  Time,
  Combo,       // a combo box or choice
  Check,       // a check box
  Radio,       // a radio button: what it shows is its group's choice
};
const char* KindName(Kind kind);
std::vector<Kind> EveryKind();

// One editable instance: the control, and for a grid the cell.
struct Instance {
  Kind kind;
  wxWeakRef<wxWindow> control;
  int row = -1, column = -1;
  // "<page path>/<place>", the place counted over the page's controls of
  // these kinds greyed ones too: the same as a choice greys others, and on
  // the window opened again.
  std::string where;
};

// The instances among the shown, enabled controls inside window (the page
// in front of each book only). A grid gives one cell a column kind, or
// every editable cell when all is set.
// With greyedToo, the greyed ones too, greyed grid cells included (what a
// page holds for OK, and what the window opened again shows in them).
std::vector<Instance> FindInstances(wxWindow& window, const std::string& pagePath, bool all, bool greyedToo = false);

// Every page of every book in window as a path of book page indexes, the
// books in the order found ("0", "0.1" for the second page of a book on
// the first page, ...).
std::vector<std::vector<int>> PagePaths(wxWindow& window);
// The path of the pages in front (a program may bring a page to the front
// itself, to show a field it refused).
std::vector<int> FrontPath(wxWindow& window);
// Brings the pages of the path to the front; false when a page refused.
bool ShowPages(wxWindow& window, const std::vector<int>& path);
std::string PathText(const std::vector<int>& path);

// An edit's kind by what it does: one that refuses letters as they are
// typed is a digits field, one that takes hex letters only a hex field;
// any other is a text field.
Kind EditKindOf(wxTextCtrl& edit);

// The field an up-down button steps: the edit just before it among its
// parent's children, as a buddy is paired with the button beside it.
wxTextCtrl* Buddy(wxWindow& spin);

// What the instance shows now, as a user reads it (an up-down button's
// field's number).
std::string Shown(const Instance& instance);
// Whether a user sees the instance greyed: a greyed control, or a grid cell
// drawn in the greyed look of a locked grid.
bool Greyed(const Instance& instance);
// The editing part of the instance: the edit itself, the IP field's first
// octet box, a grid's cell window.
wxWindow* KeyTarget(const Instance& instance);

}  // namespace qrv::contract
