// Test-script commands of the link (listed in test_control.h): the adapter
// list the program sees, the enabling of the link commands, and scripted
// steps that drive the Communication Setting and IP Setup dialogs through
// their controls while they run modally.
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/dialog.h>
#include <wx/bookctrl.h>
// The generic message box stands on wx/msgdlg.h, which it does not include.
#include <wx/msgdlg.h>
#include <wx/generic/msgdlgg.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/treectrl.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/time.h>
#include <wx/timectrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/ui/control_binder.h"
#include "automation/ui/explore_input_taken.h"
#include "automation/ui/label_fit.h"
#include "automation/ui/real_keys.h"
#include "common/ui/grid_adapter.h"
#include "automation/ui/window_picture.h"
#include "host/core/adapter_list.h"
#include "host/ui/host_ids.h"
#include "host/ui/ip_address_ctrl.h"
#include "host/ui/main_frame.h"
#include "host/ui/automation/host_script.h"
#include "platform/file_util.h"

namespace qrv::host {
namespace {

// The shown modal dialog with this window id, nullptr when there is none.
// A message box has no id of its own: scripts name it by this one.
constexpr int kMessageBoxId = 12322;

wxDialog* FindModalDialog(int id) {
  for (wxWindow* window : wxTopLevelWindows) {
    auto* dialog = dynamic_cast<wxDialog*>(window);
    if (!dialog || !dialog->IsShown() || !dialog->IsModal()) continue;
    const bool box = dynamic_cast<wxGenericMessageDialog*>(dialog) != nullptr;
    if (box ? id == kMessageBoxId : dialog->GetId() == id) return dialog;
  }
  return nullptr;
}

void CollectControls(wxWindow* parent, std::vector<wxWindow*>& out) {
  for (wxWindow* child : parent->GetChildren()) {
    out.push_back(child);
    // The IP control's octet boxes are its own business.
    if (!dynamic_cast<IPAddressCtrl*>(child)) CollectControls(child, out);
  }
}

std::string Joined(const wxArrayString& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) text += ',';
    text += items[i].utf8_string();
  }
  return text;
}

// The edit a user types into: the control itself, or the one inside a
// composite control (a date picker's field).
wxTextCtrl* EditFieldOf(wxWindow* control) {
  if (!control) return nullptr;
  if (auto* field = dynamic_cast<wxTextCtrl*>(control)) return field;
  for (wxWindow* child : control->GetChildren())
    if (wxTextCtrl* field = EditFieldOf(child)) return field;
  return nullptr;
}

// The control's edit number part, left to right: an IP control's octet
// boxes; the control itself (part 0) for an edit.
wxTextCtrl* EditFieldOf(wxWindow* control, int part) {
  if (!control || part < 0) return nullptr;
  if (auto* field = dynamic_cast<wxTextCtrl*>(control)) return part == 0 ? field : nullptr;
  for (wxWindow* child : control->GetChildren())
    if (auto* field = dynamic_cast<wxTextCtrl*>(child); field && part-- == 0) return field;
  return nullptr;
}

// A key a script names; 0: none it knows.
int KeyCodeOf(const std::string& name) {
  if (name == "down") return WXK_DOWN;
  if (name == "up") return WXK_UP;
  if (name == "return") return WXK_RETURN;
  if (name == "escape") return WXK_ESCAPE;
  if (name == "tab") return WXK_TAB;
  return 0;
}

// "<id>.<field>=<value>" lines of every control with an id of its own.
std::string DumpDialog(wxDialog& dialog) {
  std::ostringstream out;
  out << "caption=" << dialog.GetTitle().utf8_string() << "\n";
  out << "font=" << dialog.GetFont().GetFaceName().utf8_string() << " "
      << dialog.GetFont().GetPointSize() << "\n";
  // Its height, and the height its contents ask for.
  out << "height=" << dialog.GetSize().y << "\n";
  out << "fitheight=" << dialog.GetBestSize().y << "\n";
  if (auto* box = dynamic_cast<wxGenericMessageDialog*>(&dialog))
    out << "message=" << box->GetMessage().utf8_string() << "\n";
  std::vector<wxWindow*> controls;
  CollectControls(&dialog, controls);
  for (wxWindow* w : controls) {
    const int id = w->GetId();
    if (id < 0) continue;
    const std::string key = std::to_string(id) + ".";
    if (auto* check = dynamic_cast<wxCheckBox*>(w)) {
      out << key << "value=" << (check->GetValue() ? 1 : 0) << "\n";
    } else if (auto* choice = dynamic_cast<wxChoice*>(w)) {
      out << key << "value=" << choice->GetStringSelection().utf8_string() << "\n";
      out << key << "items=" << Joined(choice->GetStrings()) << "\n";
      // As wide as its widest item asks: no item shows cut.
      out << key << "whole=" << (choice->GetSize().x >= choice->GetBestSize().x ? 1 : 0) << "\n";
    } else if (auto* list = dynamic_cast<wxListBox*>(w)) {
      out << key << "value=" << list->GetStringSelection().utf8_string() << "\n";
      out << key << "items=" << Joined(list->GetStrings()) << "\n";
    } else if (auto* picker = dynamic_cast<wxDatePickerCtrl*>(w)) {
      // The date as its field shows it (typed or picked).
      const wxTextCtrl* field = EditFieldOf(picker);
      out << key << "value=" << (field ? field->GetValue().utf8_string() : "") << "\n";
    } else if (auto* ip = dynamic_cast<IPAddressCtrl*>(w)) {
      out << key << "value=" << ip->GetText().utf8_string() << "\n";
    } else if (auto* text = dynamic_cast<wxTextCtrl*>(w)) {
      out << key << "value=" << text->GetValue().utf8_string() << "\n";
    } else if (auto* tree = dynamic_cast<wxTreeCtrl*>(w)) {
      // Items depth first, the selected one as the value.
      wxArrayString items;
      std::vector<wxTreeItemId> stack;
      if (tree->GetRootItem().IsOk()) stack.push_back(tree->GetRootItem());
      while (!stack.empty()) {
        const wxTreeItemId item = stack.back();
        stack.pop_back();
        items.Add(tree->GetItemText(item));
        std::vector<wxTreeItemId> children;
        wxTreeItemIdValue cookie;
        for (auto c = tree->GetFirstChild(item, cookie); c.IsOk(); c = tree->GetNextChild(item, cookie))
          children.push_back(c);
        stack.insert(stack.end(), children.rbegin(), children.rend());
      }
      const wxTreeItemId selected = tree->GetSelection();
      out << key << "value=" << (selected.IsOk() ? tree->GetItemText(selected).utf8_string() : "") << "\n";
      out << key << "items=" << Joined(items) << "\n";
    } else if (auto* list = dynamic_cast<wxListCtrl*>(w)) {
      // Rows of "|"-joined columns.
      wxArrayString rows;
      for (long row = 0; row < list->GetItemCount(); ++row) {
        wxString text;
        for (int c = 0; c < list->GetColumnCount(); ++c) text += (c ? "|" : "") + list->GetItemText(row, c);
        rows.Add(text);
      }
      out << key << "items=" << Joined(rows) << "\n";
      out << key << "rows=" << list->GetCountPerPage() << "\n";  // rows that show at once
    } else if (auto* grid = dynamic_cast<wxGrid*>(w)) {
      // The first row that shows (0 until the grid is scrolled down), each
      // row as "|"-joined columns, and the cells that hold text as
      // "<id>.cell.<row>.<column>".
      out << key << "toprow=" << grid->YToRow(grid->CalcUnscrolledPosition(wxPoint(0, 0)).y) << "\n";
      for (int row = 0; row < grid->GetNumberRows(); ++row) {
        out << key << "row" << row << "=";
        for (int c = 0; c < grid->GetNumberCols(); ++c) out << (c ? "|" : "") << grid->GetCellValue(row, c).utf8_string();
        out << "\n";
        for (int c = 0; c < grid->GetNumberCols(); ++c)
          if (!grid->GetCellValue(row, c).empty())
            out << key << "cell." << row << "." << c << "=" << grid->GetCellValue(row, c).utf8_string() << "\n"
                << key << c << "." << row << "=" << grid->GetCellValue(row, c).utf8_string() << "\n";
      }
    } else if (auto* book = dynamic_cast<wxBookCtrlBase*>(w)) {
      wxArrayString tabs;
      for (std::size_t page = 0; page < book->GetPageCount(); ++page) tabs.Add(book->GetPageText(page));
      out << key << "tabs=" << Joined(tabs) << "\n";
      out << key << "selection=" << book->GetSelection() << "\n";
    } else if (auto* toggle = dynamic_cast<wxToggleButton*>(w)) {
      out << key << "value=" << toggle->GetLabel().utf8_string() << "\n";
      out << key << "pressed=" << (toggle->GetValue() ? 1 : 0) << "\n";
      out << key << "down=" << (toggle->GetValue() ? 1 : 0) << "\n";
    } else if (dynamic_cast<wxButton*>(w) || dynamic_cast<wxStaticText*>(w)) {
      out << key << "value=" << w->GetLabel().utf8_string() << "\n";
    } else {
      continue;
    }
    out << key << "enabled=" << (w->IsThisEnabled() ? 1 : 0) << "\n";
    out << key << "shown=" << (w->IsShown() ? 1 : 0) << "\n";
    // Where it stands in the dialog: columns of a form line up.
    out << key << "left=" << dialog.ScreenToClient(w->GetScreenPosition()).x << "\n";
    out << key << "width=" << w->GetSize().x << "\n";
  }
  // Fixed texts of what is shown that do not show whole.
  for (const std::string& line : qrv::UnfitLabels(dialog)) out << "unfit=" << line << "\n";
  return out.str();
}

// Steps "<dialog id> <action> <arguments>", run in order, each once the
// dialog it names is up. A click that opens a nested dialog returns only
// when that dialog closes; the timer keeps ticking inside its loop, so the
// following steps reach the nested dialog.
class DialogDriver : public wxTimer {
 public:
  void Add(const std::string& step) {
    m_steps.push_back(step);
    if (!IsRunning()) Start(kTickMs);
  }

  // Writes the file once every queued step has run and no modal dialog is
  // up any more (a script then "waitfor"s it before going on).
  void WhenDone(const std::string& path) {
    m_donePath = path;
    if (!IsRunning()) Start(kTickMs);
  }

  void Notify() override {
    if (m_busy || m_clicking) return;
    // The timer ticks while a device's wait holds keys and clicks aside: a
    // step taken now would act in the middle of the work its click began.
    if (explore::YieldHoldsInput()) return;
    if (m_resumeAt > 0) {
      if (wxGetLocalTimeMillis() < m_resumeAt) return;
      m_resumeAt = 0;
    }
    if (m_steps.empty()) {
      if (!m_donePath.empty()) {
        if (AnyModalDialog()) return;
        WriteText(m_donePath, "done\n");
        m_donePath.clear();
      }
      Stop();
      return;
    }
    std::istringstream words(m_steps.front());
    int dialogId = 0;
    std::string action;
    words >> dialogId >> action;
    wxDialog* dialog = FindModalDialog(dialogId);
    if (!dialog) {
      if (++m_waited * kTickMs < kGiveUpMs) return;
      Fail("no dialog " + std::to_string(dialogId));
      m_steps.clear();
      return;
    }
    // "until <id>.<field>=<value>": the following steps wait until the
    // dialog's dump holds that line (a poll's values shown, say), at most
    // as long as for a dialog to come up.
    // "changes <id>.<field>": they wait until that line of the dump differs
    // from what it held when the step came up (a counter that went on).
    if (action == "until" || action == "changes") {
      std::string line;
      words >> line;
      m_busy = true;
      const std::string dump = "\n" + DumpDialog(*dialog);
      m_busy = false;
      bool shown = false;
      if (action == "until") {
        shown = dump.find("\n" + line + "\n") != std::string::npos;
      } else {
        const std::string now = DumpLine(dump, line);
        if (!m_changeFrom) m_changeFrom = now;
        shown = now != *m_changeFrom;
      }
      if (!shown && ++m_waited * kTickMs < kGiveUpMs) return;
      if (!shown) Fail(m_steps.front());
      m_waited = 0;
      m_changeFrom.reset();
      m_steps.pop_front();
      return;
    }
    m_waited = 0;
    const std::string step = m_steps.front();
    m_steps.pop_front();
    std::vector<std::string> args;
    for (std::string word; words >> word;) args.push_back(word);
    if (!Perform(*dialog, action, args)) Fail(step);
  }

 private:
  static constexpr int kTickMs = 20;
  static constexpr int kGiveUpMs = 10000;

  // The value of "<key>=" in a dump that starts with a newline ("" without
  // that line).
  static std::string DumpLine(const std::string& dump, const std::string& key) {
    const std::string start = "\n" + key + "=";
    const std::size_t at = dump.find(start);
    if (at == std::string::npos) return {};
    const std::size_t from = at + start.size();
    return dump.substr(from, dump.find('\n', from) - from);
  }

  static void Fail(const std::string& what) {
    std::fprintf(stderr, "dialog step failed: %s\n", what.c_str());
  }

  // A user can only act on a shown, enabled control.
  template <typename Control>
  static Control* Usable(wxDialog& dialog, const std::string& id) {
    auto* control = qrv::ControlBinder(dialog).Find<Control>(std::atoi(id.c_str()));
    return control && control->IsShown() && control->IsEnabled() ? control : nullptr;
  }

  static void Send(wxWindow* control, wxEventType type, int selection = 0) {
    wxCommandEvent event(type, control->GetId());
    event.SetEventObject(control);
    event.SetInt(selection);
    control->ProcessWindowEvent(event);
  }

  bool Perform(wxDialog& dialog, const std::string& action, const std::vector<std::string>& args) {
    const std::string first = args.empty() ? "" : args[0];
    const int index = args.size() > 1 ? std::atoi(args[1].c_str()) : -1;
    if (action == "choose" || action == "select") {
      auto* choice = Usable<wxChoice>(dialog, first);
      if (!choice) return false;
      const int at = action == "choose" ? index
                     : args.size() > 1 ? choice->FindString(wxString::FromUTF8(args[1]), true)
                                       : -1;
      if (at < 0 || at >= static_cast<int>(choice->GetCount())) return false;
      choice->SetSelection(at);
      Send(choice, wxEVT_CHOICE, at);
    } else if (action == "pick") {
      auto* list = Usable<wxListBox>(dialog, first);
      if (!list || index < 0 || index >= static_cast<int>(list->GetCount())) return false;
      list->SetSelection(index);
      Send(list, wxEVT_LISTBOX, index);
    } else if (action == "type") {
      // Octet by octet, as typed: each box sends its change.
      auto* ip = Usable<IPAddressCtrl>(dialog, first);
      if (!ip) return false;
      wxArrayString parts = wxSplit(args.size() > 1 ? wxString(args[1]) : wxString(), '.');
      int box = 0;
      for (wxWindow* child : ip->GetChildren()) {
        if (auto* text = dynamic_cast<wxTextCtrl*>(child)) {
          text->SetValue(box < static_cast<int>(parts.size()) ? parts[box] : wxString());
          ++box;
        }
      }
    } else if (action == "enter") {
      // A whole text into an edit, which sends its change.
      auto* edit = Usable<wxTextCtrl>(dialog, first);
      if (!edit) return false;
      edit->SetValue(args.size() > 1 ? wxString::FromUTF8(args[1]) : wxString());
    } else if (action == "keys") {
      // "keys <id> <text> [<closing key>|none]": as a user types over a
      // field: the control's edit takes the focus, then Ctrl+A, the text key
      // by key and Tab (or the key named; none: the field keeps the focus)
      // go through the display server, each handled before the next.
      wxTextCtrl* field = EditFieldOf(Usable<wxWindow>(dialog, first));
      if (!field || args.size() < 2) return false;
      const bool kept = args.size() > 2 && args[2] == "none";
      const int closing = args.size() < 3 ? WXK_TAB : kept ? 0 : KeyCodeOf(args[2]);
      if (closing == 0 && !kept) return false;
      m_busy = true;
      field->SetFocus();
      wxUIActionSimulator keys;
      HandleInput();
      keys.Char('a', wxMOD_CONTROL);
      HandleInput();
      TypeKeys(keys, args[1], closing);
      m_busy = false;
    } else if (action == "click-keys") {
      // "click-keys <id> <part> <keys> [<closing key>|none]": as a user
      // clicks into a field and types: a real click in the middle of the
      // control's edit number part (an IP control's octet box; 0 for an
      // edit), then the keys ({tab}, {backtab}, {bs} and {space} name those keys) and
      // Tab (or the key named; none: no closing key), each handled before
      // the next.
      wxTextCtrl* field = args.size() > 1 ? EditFieldOf(Usable<wxWindow>(dialog, first), index) : nullptr;
      if (!field || args.size() < 3) return false;
      const bool kept = args.size() > 3 && args[3] == "none";
      const int closing = args.size() < 4 ? WXK_TAB : kept ? 0 : KeyCodeOf(args[3]);
      if (closing == 0 && !kept) return false;
      m_busy = true;
      wxUIActionSimulator input;
      input.MouseMove(qrv::SettledScreenPoint(*field, wxPoint(field->GetSize().x / 2, field->GetSize().y / 2)));
      HandleInput();
      input.MouseClick();
      HandleInput();
      // A click that missed the field would send the keys elsewhere.
      if (wxWindow::FindFocus() != field) {
        Fail("click-keys: the click did not give the field the focus");
        m_busy = false;
        return false;
      }
      const bool typed = TypeNamedKeys(input, args[2]);
      if (typed && closing != 0) {
        input.Char(closing);
        HandleInput();
      }
      m_busy = false;
      return typed;
    } else if (action == "time") {
      // "time <id> <h> <m> <s>": the time picker set as its spin buttons
      // would, which sends its change.
      auto* picker = Usable<wxTimePickerCtrl>(dialog, first);
      if (!picker || args.size() < 4) return false;
      picker->SetTime(std::atoi(args[1].c_str()), std::atoi(args[2].c_str()), std::atoi(args[3].c_str()));
      wxDateEvent event(picker, picker->GetValue(), wxEVT_TIME_CHANGED);
      picker->ProcessWindowEvent(event);
    } else if (action == "tick") {
      auto* box = Usable<wxCheckBox>(dialog, first);
      if (auto* option = box ? nullptr : Usable<wxRadioButton>(dialog, first)) {
        // An option button: ticking it picks it.
        if (index != 1) return false;
        option->SetValue(true);
        Send(option, wxEVT_RADIOBUTTON, 1);
        return true;
      }
      if (!box) return false;
      box->SetValue(index == 1);
      Send(box, wxEVT_CHECKBOX, index == 1);
    } else if (action == "toggle") {
      // A push-like toggle button pressed (1) or released (0).
      auto* toggle = Usable<wxToggleButton>(dialog, first);
      if (!toggle) return false;
      toggle->SetValue(index == 1);
      Send(toggle, wxEVT_TOGGLEBUTTON, index == 1);
    } else if (action == "click") {
      const std::string id = first == "ok" ? std::to_string(wxID_OK)
                             : first == "cancel" ? std::to_string(wxID_CANCEL)
                                                 : first;
      if (!Usable<wxButton>(dialog, id)) return false;
      // A message box opens nothing further: its answer ends it at once
      // (a click queued from inside the click that opened it would wait).
      if (dynamic_cast<wxGenericMessageDialog*>(&dialog)) {
        dialog.EndModal(std::atoi(id.c_str()));
        return true;
      }
      Defer(dialog, [id](wxDialog& target) {
        if (auto* button = Usable<wxButton>(target, id)) Send(button, wxEVT_BUTTON);
      });
    } else if (action == "tree") {
      // The index-th item, depth first from the root (0).
      auto* tree = Usable<wxTreeCtrl>(dialog, first);
      if (!tree || index < 0 || !tree->GetRootItem().IsOk()) return false;
      wxTreeItemId item = tree->GetRootItem();
      for (int i = 0; i < index && item.IsOk(); ++i) item = tree->GetNextVisible(item);
      if (!item.IsOk()) return false;
      tree->SelectItem(item);
    } else if (action == "row") {
      auto* list = Usable<wxListCtrl>(dialog, first);
      if (!list || index < 0 || index >= list->GetItemCount()) return false;
      list->SetItemState(index, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    } else if (action == "check") {
      // "check <list> <row> <0|1>": the row's check box set as a click sets
      // it, which tells the list's owner.
      auto* list = Usable<wxListCtrl>(dialog, first);
      const int state = args.size() > 2 ? std::atoi(args[2].c_str()) : -1;
      if (!list || !list->HasCheckBoxes() || index < 0 || index >= list->GetItemCount() || state < 0)
        return false;
      list->CheckItem(index, state == 1);
    } else if (action == "cell") {
      // "cell <grid> <column> <row>": a left click on the cell.
      auto* grid = Usable<wxGrid>(dialog, first);
      const int row = args.size() > 2 ? std::atoi(args[2].c_str()) : -1;
      if (!grid || index < 0 || index >= grid->GetNumberCols() || row < 0 || row >= grid->GetNumberRows())
        return false;
      wxGridEvent event(grid->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, grid, row, index);
      grid->ProcessWindowEvent(event);
    } else if (action == "cell-choose") {
      // "cell-choose <grid> <column> <row> <item>": the item picked from the
      // cell's drop-down list (the list's popup itself is left out).
      auto* grid = dynamic_cast<qrv::grid::GridAdapter*>(Usable<wxGrid>(dialog, first));
      const int row = args.size() > 2 ? std::atoi(args[2].c_str()) : -1;
      std::string item;
      for (std::size_t i = 3; i < args.size(); ++i) item += (i > 3 ? " " : "") + args[i];
      if (!grid || !grid->ChooseItem(index, row, item)) return false;
    } else if (action == "cell-keys") {
      // "cell-keys <grid> <column> <row> <text> <return|escape|tab>": as a
      // user types into a cell: a click on it (scrolled into view), the text
      // key by key and the closing key, all through the display server.
      auto* grid = Usable<wxGrid>(dialog, first);
      const int row = args.size() > 2 ? std::atoi(args[2].c_str()) : -1;
      const int key = args.size() > 4 ? KeyCodeOf(args[4]) : 0;
      if (!grid || index < 0 || index >= grid->GetNumberCols() || row < 0 || row >= grid->GetNumberRows() ||
          key == 0)
        return false;
      m_busy = true;
      grid->MakeCellVisible(row, index);
      const wxRect cell = grid->CellToRect(row, index);
      wxUIActionSimulator input;
      input.MouseMove(grid->GetGridWindow()->ClientToScreen(grid->CalcScrolledPosition(cell.GetPosition()) +
                                                            wxPoint(cell.width / 2, cell.height / 2)));
      HandleInput();
      input.MouseClick();
      HandleInput();
      TypeKeys(input, args[3], key);
      m_busy = false;
    } else if (action == "press") {
      // "press <key> <count>": a key through the display server, to the
      // control with the focus, count times (down, up, return, escape, tab).
      const int key = KeyCodeOf(first);
      if (key == 0 || index < 1) return false;
      m_busy = true;
      wxUIActionSimulator input;
      for (int i = 0; i < index; ++i) {
        input.Char(key);
        HandleInput();
      }
      m_busy = false;
    } else if (action == "tab") {
      // As a click on the tab: the book asks first, and the page may refuse.
      auto* book = Usable<wxBookCtrlBase>(dialog, first);
      if (!book || index < 0 || index >= static_cast<int>(book->GetPageCount())) return false;
      Defer(dialog, [first, index](wxDialog& target) {
        if (auto* shown = Usable<wxBookCtrlBase>(target, first)) shown->SetSelection(index);
      });
    } else if (action == "toggle") {
      // A push-like box pressed or released, which sends its click.
      auto* toggle = Usable<wxToggleButton>(dialog, first);
      if (!toggle) return false;
      toggle->SetValue(index == 1);
      Send(toggle, wxEVT_TOGGLEBUTTON, index == 1);
    } else if (action == "wait") {
      // The following steps wait this many milliseconds; the dialog's
      // timers and threads go on meanwhile.
      m_resumeAt = wxGetLocalTimeMillis() + std::atoi(first.c_str());
    } else if (action == "dump") {
      m_busy = true;
      WriteText(first, DumpDialog(dialog));
      m_busy = false;
    } else if (action == "screenshot") {
      m_busy = true;
      qrv::SaveWindowPicture(dialog, first);
      m_busy = false;
    } else if (action == "pages") {
      // "pages <book> <dump prefix> <picture prefix>": every tab clicked in
      // turn (a page may refuse and keep the one before), each page given
      // time to settle, pictured as "<picture prefix>-<n>.png" and dumped as
      // "<dump prefix>-<n>".
      auto* book = Usable<wxBookCtrlBase>(dialog, first);
      if (!book || args.size() < 3) return false;
      const std::string id = std::to_string(dialog.GetId()) + " ";
      std::vector<std::string> steps;
      for (std::size_t page = 0; page < book->GetPageCount(); ++page) {
        const std::string n = std::to_string(page);
        steps.push_back(id + "tab " + first + " " + n);
        steps.push_back(id + "wait 150");
        steps.push_back(id + "screenshot " + args[2] + "-" + n + ".png");
        steps.push_back(id + "dump " + args[1] + "-" + n);
      }
      m_steps.insert(m_steps.begin(), steps.begin(), steps.end());
    } else {
      return false;
    }
    return true;
  }

  // Lets the display server's answer to simulated input arrive and be
  // handled before the next key.
  static void HandleInput() { qrv::HandleSimulatedInput(); }

  // The text key by key, then the closing key (0: none), each handled
  // before the next.
  static void TypeKeys(wxUIActionSimulator& input, const std::string& text, int closingKey) {
    for (const char c : text) {
      input.Char(static_cast<unsigned char>(c));
      HandleInput();
    }
    if (closingKey == 0) return;
    input.Char(closingKey);
    HandleInput();
  }

  // Keys key by key, each handled before the next: characters, and {tab},
  // {backtab} (Shift+Tab), {bs} (Backspace) and {space} (a blank). False for a name it does
  // not know.
  static bool TypeNamedKeys(wxUIActionSimulator& input, const std::string& keys) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (keys[i] == '{') {
        const std::size_t end = keys.find('}', i);
        if (end == std::string::npos) return false;
        const std::string name = keys.substr(i + 1, end - i - 1);
        if (name == "tab")
          input.Char(WXK_TAB);
        else if (name == "backtab")
          input.Char(WXK_TAB, wxMOD_SHIFT);
        else if (name == "bs")
          input.Char(WXK_BACK);
        else if (name == "space")
          input.Char(' ');
        else
          return false;
        i = end;
      } else {
        input.Char(static_cast<unsigned char>(keys[i]));
      }
      HandleInput();
    }
    return true;
  }

  // A timer does not fire again inside its own handler, so an action that
  // may open a nested dialog runs from the event queue instead.
  template <typename Action>
  void Defer(wxDialog& dialog, Action action) {
    m_clicking = true;
    const int dialogId = dialog.GetId();
    wxTheApp->CallAfter([this, dialogId, action] {
      m_clicking = false;
      if (wxDialog* target = FindModalDialog(dialogId)) action(*target);
    });
  }

  static bool AnyModalDialog() {
    for (wxWindow* window : wxTopLevelWindows) {
      auto* dialog = dynamic_cast<wxDialog*>(window);
      if (dialog && dialog->IsShown() && dialog->IsModal()) return true;
    }
    return false;
  }

  std::deque<std::string> m_steps;
  wxLongLong m_resumeAt = 0;
  std::string m_donePath;
  int m_waited = 0;
  std::optional<std::string> m_changeFrom;  // a "changes" step's line when it came up
  bool m_busy = false;  // a dump or picture runs; its event loop must not run steps
  bool m_clicking = false;  // a click or a tab change waits in the event queue
};

DialogDriver& Driver() {
  static auto* driver = new DialogDriver;  // lives as long as the event loop
  return *driver;
}

// "<name>=<a.b.c.d>" words; none: a machine without adapters.
void SetScriptedAdapters(const std::string& rest) {
  std::vector<NetworkAdapter> adapters;
  std::istringstream words(rest);
  for (std::string word; words >> word;) {
    const auto eq = word.find('=');
    if (eq != std::string::npos) adapters.push_back({word.substr(0, eq), word.substr(eq + 1)});
  }
  SetAdapterSourceForTesting([adapters] { return adapters; });
}

// "<id>=<0|1>" for the three link commands, as their update rules answer.
std::string LinkCommandStates(CMainFrame& frame) {
  std::string text;
  for (int id : {ID_TOOLS_COMM_SETTING, ID_COMM_SEARCH, ID_COMM_IP_SEARCH}) {
    wxUpdateUIEvent update(id);
    update.SetEventObject(&frame);
    frame.ProcessWindowEvent(update);
    text += std::to_string(id) + "=" + (update.GetEnabled() ? "1" : "0") + "\n";
  }
  return text;
}

}  // namespace

void AddLinkCommands(ScriptHook::Commands& commands) {
  AddFrameCommand(commands, "adapters", [](CMainFrame&, const std::string& rest) {
    SetScriptedAdapters(rest);
  });
  AddFrameCommand(commands, "dialog", [](CMainFrame&, const std::string& rest) { Driver().Add(rest); });
  AddFrameCommand(commands, "dialogs-done", [](CMainFrame&, const std::string& rest) {
    Driver().WhenDone(rest);
  });
  AddFrameCommand(commands, "link-commands", [](CMainFrame& frame, const std::string& rest) {
    WriteText(rest, LinkCommandStates(frame));
  });
}

}  // namespace qrv::host
