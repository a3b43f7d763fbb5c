#include "automation/ui/input_contract_controls.h"

#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/grid.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/timectrl.h>
#include <wx/valtext.h>

#include <algorithm>
#include <map>

#include "common/core/grid/grid_model.h"
#include "common/ui/grid_adapter.h"
#include "common/ui/hex_edit.h"
#include "common/ui/ip_address_ctrl.h"
#include "common/ui/mac_addr_edit_ctrl.h"

namespace qrv::contract {
namespace {

// Whether the field lets a typed character in: the character's event, sent
// through the field's own handlers as a key's is, comes back unhandled.
// Asked of what the field does, not of how it was made (a validator, a
// form's limits, a refusal of its own).
bool TakesTyped(wxTextCtrl& edit, wxUniChar c) {
  wxKeyEvent key(wxEVT_CHAR);
  key.m_keyCode = static_cast<int>(c.GetValue());
  key.m_uniChar = c;
  key.SetEventObject(&edit);
  key.SetId(edit.GetId());
  wxValidator::SuppressBellOnError(true);
  const bool refused = edit.ProcessWindowEventLocally(key);
  wxValidator::SuppressBellOnError(false);
  return !refused;
}

// A typed cell's kind by its mask and its text: a dotted address, digits
// only, hex digits, or any text.
Kind CellKindOf(const grid::GridCell& cell) {
  if (cell.kind == grid::CellKind::Check) return Kind::TickCell;
  if (cell.kind == grid::CellKind::DropList) return Kind::ComboCell;
  const std::string& t = cell.text;
  if (!cell.mask.empty() && std::all_of(cell.mask.begin(), cell.mask.end(), [](char c) { return c == '9'; }))
    return Kind::DigitsCell;
  if (std::count(t.begin(), t.end(), '.') == 3 &&
      std::all_of(t.begin(), t.end(), [](char c) { return c == '.' || (c >= '0' && c <= '9'); }))
    return Kind::IpCell;
  const bool hex = !t.empty() && t.size() <= 8 &&
                   std::all_of(t.begin(), t.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }) &&
                   std::any_of(t.begin(), t.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
  return hex ? Kind::HexCell : Kind::TextCell;
}

// A cell a user sees greyed, which takes no input: grey text, or a check
// box drawn with the modules' greyed pictures (704, 705) while its grid is off.
bool Greyed(const grid::GridCell& cell) {
  if (cell.kind == grid::CellKind::Check) return cell.picture == 704 || cell.picture == 705;
  return cell.textColour == grid::kRgbGreyText;
}

// Greyed cells only with greyedToo, each then an instance (the window
// opened again finds a cell where it was typed into, though a setting sent
// with it locked the grid since).
void AddGrid(grid::GridAdapter& grid, const std::string& where, bool all, bool greyedToo, std::vector<Instance>& out) {
  const grid::GridModel& model = grid.Model();
  std::map<std::pair<int, Kind>, bool> columnKinds;  // one cell of a column's kind unless all
  for (int row = 0; row < grid.GetNumberRows() && row < model.Rows(); ++row) {
    for (int column = 0; column < grid.GetNumberCols() && column < model.Columns(); ++column) {
      const grid::GridCell& cell = model.Cell(column, row);
      if (cell.kind != grid::CellKind::Edit && cell.kind != grid::CellKind::DropList &&
          cell.kind != grid::CellKind::Check)
        continue;
      if (grid.GetRowSize(row) <= 0 || grid.GetColSize(column) <= 0) continue;
      const bool greyed = Greyed(cell);
      if (greyed && !greyedToo) continue;
      const Kind kind = CellKindOf(cell);
      if (!all && !greyed && !columnKinds.emplace(std::make_pair(column, kind), true).second) continue;
      out.push_back({kind, &grid, row, column,
                     where + "/grid" + std::to_string(grid.GetId()) + "." + std::to_string(column) + "." +
                         std::to_string(row)});
    }
  }
}

// Greyed controls have their places too (and are instances only with
// greyedToo): a choice that greys a control leaves the places of those
// after it as they were, so that each is found again where it was (as OK
// takes the page, and on the window opened again).
void Collect(wxWindow& parent, const std::string& where, bool all, bool greyedToo, std::vector<Instance>& out,
             int& place) {
  for (wxWindow* child : parent.GetChildren()) {
    if (child->IsTopLevel() || !child->IsShownOnScreen() || child->IsBeingDeleted()) continue;
    const bool enabled = greyedToo || child->IsEnabled();
    const std::string at = where + "/" + std::to_string(place);
    auto add = [&](Kind kind) {
      ++place;
      if (enabled) out.push_back({kind, child, -1, -1, at});
    };
    if (dynamic_cast<IPAddressCtrl*>(child)) { add(Kind::Ip); continue; }
    if (auto* grid = dynamic_cast<grid::GridAdapter*>(child)) {
      ++place;
      if (enabled) AddGrid(*grid, at, all, greyedToo, out);
      continue;
    }
    if (dynamic_cast<wxDatePickerCtrl*>(child)) { add(Kind::Date); continue; }
    if (dynamic_cast<wxTimePickerCtrl*>(child)) { add(Kind::Time); continue; }
    if (dynamic_cast<wxSpinCtrl*>(child) || dynamic_cast<wxSpinCtrlDouble*>(child) ||
        dynamic_cast<wxSpinButton*>(child)) {
      add(Kind::Spin);
      continue;
    }
    if (dynamic_cast<wxGrid*>(child)) continue;  // a grid of no model: a list, not typed into
    if (auto* combo = dynamic_cast<wxComboBox*>(child)) {
      if (combo->GetCount() > 0) add(Kind::Combo);
      continue;
    }
    if (dynamic_cast<CMACAddrEdit*>(child)) { add(Kind::Mac); continue; }
    if (dynamic_cast<CHexEdit*>(child)) { add(Kind::Hex); continue; }
    if (auto* edit = dynamic_cast<wxTextCtrl*>(child)) {
      // Its kind is asked of it only where it takes keys.
      if (edit->IsEditable()) add(child->IsEnabled() ? EditKindOf(*edit) : Kind::Text);
      continue;
    }
    if (auto* choice = dynamic_cast<wxChoice*>(child)) {
      if (choice->GetCount() > 1) add(Kind::Combo);
      continue;
    }
    if (dynamic_cast<wxCheckBox*>(child)) { add(Kind::Check); continue; }
    if (dynamic_cast<wxRadioButton*>(child)) { add(Kind::Radio); continue; }
    // A book's pages other than the one in front are walked by their paths.
    Collect(*child, where, all, greyedToo, out, place);
  }
}

wxBookCtrlBase* FirstBook(wxWindow& window) {
  for (wxWindow* child : window.GetChildren()) {
    if (child->IsTopLevel()) continue;
    if (auto* book = dynamic_cast<wxBookCtrlBase*>(child)) return book;
    if (wxBookCtrlBase* inner = FirstBook(*child)) return inner;
  }
  return nullptr;
}

}  // namespace

Kind EditKindOf(wxTextCtrl& edit) {
  const auto* validator = dynamic_cast<const wxTextValidator*>(edit.GetValidator());
  if (validator && (validator->GetStyle() & (wxFILTER_DIGITS | wxFILTER_NUMERIC)) != 0) return Kind::Digits;
  if (edit.IsMultiLine() || !TakesTyped(edit, '5')) return Kind::Text;
  if (!TakesTyped(edit, 'a')) return Kind::Digits;
  if (!TakesTyped(edit, 'g') && !TakesTyped(edit, 'Q')) return Kind::Hex;
  return Kind::Text;
}

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::Ip: return "ip-field";
    case Kind::Digits: return "digits-field";
    case Kind::Hex: return "hex-field";
    case Kind::Mac: return "mac-field";
    case Kind::Text: return "text-field";
    case Kind::DigitsCell: return "digits-cell";
    case Kind::HexCell: return "hex-cell";
    case Kind::TextCell: return "text-cell";
    case Kind::IpCell: return "ip-cell";
    case Kind::ComboCell: return "combo-cell";
    case Kind::TickCell: return "tick-cell";
    case Kind::Spin: return "spin";
    case Kind::Date: return "date-picker";
    case Kind::Time: return "time-picker";
    case Kind::Combo: return "combo";
    case Kind::Check: return "check-box";
    case Kind::Radio: return "radio-button";
  }
  return "?";
}

std::vector<Kind> EveryKind() {
  return {Kind::Ip,     Kind::Digits,    Kind::Hex,      Kind::Mac,  Kind::Text, Kind::DigitsCell,
          Kind::HexCell, Kind::TextCell, Kind::IpCell,   Kind::ComboCell, Kind::TickCell, Kind::Spin,
          Kind::Date,   Kind::Time,      Kind::Combo,    Kind::Check,     Kind::Radio};
}

// The field an up-down button steps: the edit just before it among its
// parent's children, as a buddy is paired with the button beside it.
wxTextCtrl* Buddy(wxWindow& spin) {
  wxTextCtrl* last = nullptr;
  for (wxWindow* child : spin.GetParent()->GetChildren()) {
    if (child == &spin) return last;
    if (auto* edit = dynamic_cast<wxTextCtrl*>(child)) last = edit;
    else if (!child->IsShown() || dynamic_cast<wxStaticText*>(child)) continue;
    else last = nullptr;
  }
  return nullptr;
}

std::vector<Instance> FindInstances(wxWindow& window, const std::string& pagePath, bool all, bool greyedToo) {
  std::vector<Instance> out;
  int place = 0;
  Collect(window, pagePath, all, greyedToo, out, place);
  return out;
}

std::vector<std::vector<int>> PagePaths(wxWindow& window) {
  wxBookCtrlBase* top = FirstBook(window);
  if (!top) return {{}};
  std::vector<std::vector<int>> paths;
  for (int page = 0; page < static_cast<int>(top->GetPageCount()); ++page) {
    wxBookCtrlBase* inner = FirstBook(*top->GetPage(page));
    const int innerPages = inner ? static_cast<int>(inner->GetPageCount()) : 0;
    if (innerPages < 2) paths.push_back({page});
    for (int sub = 0; innerPages >= 2 && sub < innerPages; ++sub) paths.push_back({page, sub});
  }
  return paths;
}

std::vector<int> FrontPath(wxWindow& window) {
  wxBookCtrlBase* top = FirstBook(window);
  if (!top || top->GetSelection() == wxNOT_FOUND) return {};
  const int page = top->GetSelection();
  wxBookCtrlBase* inner = FirstBook(*top->GetPage(static_cast<size_t>(page)));
  if (inner && inner->GetPageCount() >= 2 && inner->GetSelection() != wxNOT_FOUND)
    return {page, inner->GetSelection()};
  return {page};
}

bool ShowPages(wxWindow& window, const std::vector<int>& path) {
  wxWindow* within = &window;
  for (int page : path) {
    wxBookCtrlBase* book = FirstBook(*within);
    if (!book || page >= static_cast<int>(book->GetPageCount())) return false;
    // As a click on the tab: the page in front may refuse to be left.
    if (book->GetSelection() != page) book->SetSelection(static_cast<size_t>(page));
    if (book->GetSelection() != page) return false;
    within = book->GetPage(page);
  }
  return true;
}

std::string PathText(const std::vector<int>& path) {
  std::string text;
  for (int page : path) text += (text.empty() ? "" : ".") + std::to_string(page);
  return text.empty() ? "-" : text;
}

std::string Shown(const Instance& instance) {
  wxWindow* control = instance.control.get();
  if (!control) return "<gone>";
  if (auto* ip = dynamic_cast<IPAddressCtrl*>(control)) {
    // As the boxes read, blank ones too.
    std::string text;
    for (wxWindow* child : ip->GetChildren())
      if (auto* box = dynamic_cast<wxTextCtrl*>(child))
        text += (text.empty() ? "" : ".") + box->GetValue().utf8_string();
    return text;
  }
  if (auto* grid = dynamic_cast<grid::GridAdapter*>(control)) {
    const grid::GridCell& cell = grid->Model().Cell(instance.column, instance.row);
    if (cell.kind == grid::CellKind::Check) return cell.checked ? "1" : "0";
    return grid->Model().ShownText(instance.column, instance.row);
  }
  if (auto* edit = dynamic_cast<wxTextCtrl*>(control)) return edit->GetValue().utf8_string();
  if (auto* combo = dynamic_cast<wxComboBox*>(control)) return combo->GetValue().utf8_string();
  if (auto* choice = dynamic_cast<wxChoice*>(control)) return choice->GetStringSelection().utf8_string();
  if (auto* check = dynamic_cast<wxCheckBox*>(control)) return check->GetValue() ? "1" : "0";
  // A radio button shows its group's choice: the label of the one chosen.
  if (auto* radio = dynamic_cast<wxRadioButton*>(control)) {
    for (wxRadioButton* member = radio->GetFirstInGroup(); member; member = member->GetNextInGroup())
      if (member->GetValue()) return member->GetLabel().utf8_string();
    return "";
  }
  if (auto* spin = dynamic_cast<wxSpinCtrl*>(control)) return std::to_string(spin->GetValue());
  // An up-down button beside a field: the number a user reads is the field's
  // (a button that only reports steps keeps a position of its own).
  if (auto* button = dynamic_cast<wxSpinButton*>(control)) {
    if (wxTextCtrl* field = Buddy(*button)) return field->GetValue().utf8_string();
    return std::to_string(button->GetValue());
  }
  if (auto* date = dynamic_cast<wxDatePickerCtrl*>(control)) return date->GetValue().FormatISODate().utf8_string();
  if (auto* time = dynamic_cast<wxTimePickerCtrl*>(control)) return time->GetValue().FormatISOTime().utf8_string();
  return "";
}

bool Greyed(const Instance& instance) {
  wxWindow* control = instance.control.get();
  if (!control) return false;
  if (!control->IsEnabled()) return true;
  auto* grid = dynamic_cast<grid::GridAdapter*>(control);
  return grid && instance.row >= 0 && Greyed(grid->Model().Cell(instance.column, instance.row));
}

wxWindow* KeyTarget(const Instance& instance) {
  wxWindow* control = instance.control.get();
  if (!control) return nullptr;
  if (dynamic_cast<IPAddressCtrl*>(control)) {
    for (wxWindow* child : control->GetChildren())
      if (dynamic_cast<wxTextCtrl*>(child)) return child;
  }
  if (auto* grid = dynamic_cast<wxGrid*>(control)) return grid->GetGridWindow();
  return control;
}

}  // namespace qrv::contract
