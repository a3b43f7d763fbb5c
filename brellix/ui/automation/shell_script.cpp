// Brellix's commands of the test script (see brellix_script.h):
//   new                       File New
//   open <path>               File Open of a project file
//   postopen <path>           the same from the event loop, so the box of a file
//                             that fails does not hold the script's turn
//   select <tree path>        select a workspace node by its texts, "/"-joined
//   clicknode <tree path>     a real mouse click (through the display server) on
//                             the node's text, handled and painted before the next line
//   clickbutton <tree path>   the same on the node's expand/collapse button
//   menu <tree path> <file>   write the node's context menu ("none" without one)
//   clip <format>             put an empty record list of a format on the clipboard
//   command <id>              run a menu command of the main frame
//   port <file>               write the manager port query's answer
//   about <file>              open the About box, write its texts, screenshot <file>.png
//   dump <file>               write the frame's state
//   cputime <file>            write the CPU seconds the process has used so far
//                             (lines run once the events queued before them are
//                             handled, so two of them around a command measure it)
//   settle                    let the event loop turn a moment, so that the windows
//                             are laid out and painted before the next line
//   treepaints <file>         write how often the workspace tree was painted since
//                             the script started or the last treepaints
//   list <file>               write the active list view's columns (title, the view's
//                             width, header colour), rows and selection
//   listselect <rows>         select list rows ("1,3"; empty: none)
//   listcommand <id>          send a command to the active view as the menus do
//   listdblclick <row> <col> [<table>]  double click a cell (of an item set's Read or
//                             Write view: of its bit table 0, unless word table 1 is named)
//   listkey <code>            a key in the list (46 Delete)
//   listcell <row> <col> <t>  open the cell's drop-down or edit box and choose or type t
//   history <port> <file>     put a history area (head and records) into the active project
//   picture <file>            a picture of the main window
//   clicktab <n>              a real mouse click (through the display server) on
//                             the tab of the n-th project window, counted from 0
//   hexdump <file>            write the open hex viewer's bytes, screenshot <file>.png, close it
//   answer <dialog> <values>  answer a dialog ahead of time (wx_dialogs.h)
//   answer <dialog> window    let the dialog's window open in this unattended run,
//                             for the dialog steps
//   answer ask <id> <button>  answer the next question with UI text id (ok, cancel, yes, no)
//   answer save <button>      answer the next save question of a closing project (yes, no, cancel)
//   answer windows            from now on the transfer dialogs open as windows for the
//                             script to fill in (editors/transfer_script.cpp)
//   post <id>                 run a menu command from the event loop, so a modal
//                             dialog it opens does not hold the script's turn
//   job | postjob [<file>]    run the tool-mode job of the command line here
//                             (brellix_app.cpp): at once, or from the event loop
//                             (then <file> is written when the job has returned)
//   pending                   mark the active project's exchange file as not yet written
//   quit                      close the main window
//   close                     ask the main window to close, as the window manager does
//   closeproject              ask the active project window to close, as its close button does
#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/combobox.h>
#include <wx/filefn.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <cctype>
#include <ctime>
#include <memory>
#include <sstream>
#include <utility>

#include "brellix/core/shell/menus.h"
#include "automation/ui/real_keys.h"
#include "brellix/ui/editors/modadv_item_view.h"
#include "brellix/ui/shell/about_dialog.h"
#include "brellix/ui/shell/brellix_app.h"
#include "brellix/ui/shell/context_menu.h"
#include "brellix/ui/shell/main_frame.h"
#include "brellix/ui/shell/shell_ids.h"
#include "brellix/ui/views/list_view_window.h"
#include "common/ui/byte_view_ctrl.h"
#include "common/ui/byte_view_dlg.h"
#include "brellix/ui/automation/brellix_script.h"
#include "automation/ui/window_picture.h"
#include "platform/file_util.h"

namespace blxui {
namespace {

using qrv::HandleSimulatedInput;

void Write(const std::string& path, const std::string& text) {
  platform::WriteFileAtomic(path, text.data(), text.size());
}

bool Enabled(CMainFrame& frame, int id) {
  wxUpdateUIEvent update(id);
  update.SetEventObject(&frame);
  frame.ProcessWindowEvent(update);
  return !update.GetSetEnabled() || update.GetEnabled();
}

std::string DumpState(CMainFrame& frame) {
  std::ostringstream out;
  // How the program was started: its arguments ("|" between them) and working folder.
  out << "args=";
  for (int i = 1; i < wxTheApp->argc; ++i) out << (i > 1 ? "|" : "") << wxTheApp->argv[i].utf8_string();
  out << "\n";
  out << "cwd=" << wxGetCwd().utf8_string() << "\n";
  out << "title=" << frame.GetTitle().utf8_string() << "\n";
  out << "projects=" << frame.Projects().size() << "\n";
  if (CChildFrame* active = frame.ActiveProject()) {
    out << "active=" << active->GetTitle().utf8_string() << "\n";
    out << "view=" << active->ViewClass() << "\n";
    out << "maximized=" << (active->IsMaximized() ? 1 : 0) << "\n";
  }
  // The active project's state, from its parts.
  if (const blx::OpenProject* project = frame.ActiveOpenProject()) {
    out << "selected=" << project->Parts().selection.list << "," << project->Parts().selection.item << "\n";
    out << "toolmode=" << (project->ToolMode() ? 1 : 0) << "\n";
    out << "modified=" << (project->IsModified() ? 1 : 0) << "\n";
  }
  // The project windows' tabs in order.
  for (std::size_t i = 0; i < frame.GetNotebook()->GetPageCount(); ++i)
    out << "tabtext=" << frame.GetNotebook()->GetPageText(i).utf8_string() << "\n";
  const wxTreeItemId selected = frame.WorkspaceBar()->Tree()->GetSelection();
  // The selected node's path and the title of the project window it belongs to.
  std::string selectedIn;
  for (CChildFrame* project : frame.Projects()) {
    if (selected.IsOk() && frame.WorkspaceBar()->FrameOf(selected) == project->Handle())
      selectedIn = project->GetTitle().utf8_string();
  }
  out << "tree-selected=" << (selected.IsOk() ? frame.WorkspaceBar()->PathOf(selected) : std::string()) << "|"
      << selectedIn << "\n";
  out << "busy=" << (frame.Busy() ? 1 : 0) << "\n";
  out << "progress=" << (frame.ProgressRunning() ? 1 : 0) << "\n";
  out << "lock=" << (frame.toolModeLock ? 1 : 0) << "\n";
  out << "new-enabled=" << (Enabled(frame, ID_FILE_NEW) ? 1 : 0) << "\n";
  out << "open-enabled=" << (Enabled(frame, ID_FILE_OPEN) ? 1 : 0) << "\n";
  out << "close-enabled=" << (Enabled(frame, ID_FILE_CLOSE) ? 1 : 0) << "\n";
  wxMenuBar* menus = frame.ActiveProject() ? frame.ActiveProject()->GetMenuBar() : frame.GetMenuBar();
  for (std::size_t i = 0; menus && i < menus->GetMenuCount(); ++i) {
    out << "menu=" << menus->GetMenuLabelText(i).utf8_string() << "\n";
  }
  // The File menu's items: "<id> <label>", a separator as "-".
  if (wxMenu* file = menus && menus->GetMenuCount() ? menus->GetMenu(0) : nullptr) {
    for (wxMenuItem* item : file->GetMenuItems()) {
      out << "file=" << (item->IsSeparator() ? std::string("-") : std::to_string(CommandOfMenuItem(item->GetId())) + " " + item->GetItemLabel().utf8_string())
          << "\n";
    }
  }
  wxStatusBar* status = frame.GetStatusBar();
  out << "panes=" << status->GetFieldsCount() << "\n";
  for (int i = 0; i < status->GetFieldsCount(); ++i) {
    out << "pane" << i << "=" << status->GetStatusText(i).utf8_string() << "|" << status->GetStatusWidth(i) << "\n";
    // Whether the pane shows its whole text (a cut one ends in "...").
    wxRect field;
    const bool fits =
        status->GetFieldRect(i, field) && field.width >= status->GetTextExtent(status->GetStatusText(i)).x + 4;
    out << "pane" << i << "-fits=" << (fits ? 1 : 0) << "\n";
  }
  auto* toolbar = dynamic_cast<wxAuiToolBar*>(frame.FindWindow(MenuItemId(ID_TOOLBAR)));
  for (std::size_t i = 0; toolbar && i < toolbar->GetToolCount(); ++i) {
    wxAuiToolBarItem* tool = toolbar->FindToolByIndex(static_cast<int>(i));
    out << "tool=" << (tool->GetKind() == wxITEM_SEPARATOR ? 0 : tool->GetId())
        << (tool->GetBitmapBundle().IsOk() ? " icon" : "") << "\n";
  }
  // Each button's state as the toolbar draws it (a disabled one greyed).
  for (std::size_t i = 0; toolbar && i < toolbar->GetToolCount(); ++i) {
    wxAuiToolBarItem* tool = toolbar->FindToolByIndex(static_cast<int>(i));
    if (tool->GetKind() != wxITEM_SEPARATOR)
      out << "tool-enabled=" << tool->GetId() << " " << (toolbar->GetToolEnabled(tool->GetId()) ? 1 : 0) << "\n";
  }
  wxAuiPaneInfo& bar = frame.Aui().GetPane(frame.WorkspaceBar());
  out << "workspace=" << (bar.IsShown() ? 1 : 0) << "\n";
  out << "workspace-left=" << (bar.dock_direction == wxAUI_DOCK_LEFT ? 1 : 0) << "\n";
  out << "workspace-width=" << frame.WorkspaceBar()->GetSize().x << "\n";
  out << "client-width=" << frame.GetClientSize().x << "\n";
  out << "tab=" << frame.WorkspaceBar()->Tabs()->GetPageText(0).utf8_string() << "\n";
  out << "tree-id=" << frame.WorkspaceBar()->Tree()->GetId() << "\n";
  out << "raised=" << frame.RaiseCount() << "\n";
  for (const std::string& shown : frame.Notifier().Shown()) out << "shown=" << shown << "\n";
  std::istringstream tree(frame.WorkspaceBar()->Dump());
  for (std::string line; std::getline(tree, line);) out << "tree=" << line << "\n";
  return out.str();
}

CListViewWindow* ActiveListView(CMainFrame& frame) {
  CChildFrame* active = frame.ActiveProject();
  return active ? dynamic_cast<CListViewWindow*>(active->ActiveView()) : nullptr;
}

}  // namespace

XList* ActiveList(CMainFrame& frame, int which) {
  if (CListViewWindow* view = ActiveListView(frame)) return which == 0 ? view->List() : nullptr;
  CChildFrame* active = frame.ActiveProject();
  auto* items = active ? dynamic_cast<CFormCOMView*>(active->ActiveView()) : nullptr;
  return items && (which == 0 || which == 1) ? items->ListWindow(which) : nullptr;
}

namespace {

std::string Hex6(unsigned colour) {
  char text[16];
  std::snprintf(text, sizeof text, "%06X", colour);
  return text;
}

std::string DumpList(CListViewWindow& window) {
  using namespace blx::views;
  const ListModel& list = window.View().List();
  XList& control = *window.List();
  std::ostringstream out;
  out << "id=" << control.GetId() << "\n";
  // The width the view gives a column (the list widens it to its title).
  for (int c = 0; c < control.GetNumberCols(); ++c) {
    out << "column=" << control.GetColLabelValue(c).utf8_string() << "|" << list.Column(c).width << "|"
        << Hex6(list.Column(c).headerColour) << "\n";
  }
  out << "rows=" << control.GetNumberRows() << "\n";
  for (int r = 0; r < control.GetNumberRows(); ++r) {
    out << "row=";
    for (int c = 1; c < control.GetNumberCols(); ++c) out << (c > 1 ? "|" : "") << control.GetCellValue(r, c).utf8_string();
    out << "\n";
    for (int c = 1; c < control.GetNumberCols(); ++c) {
      // The colours the grid draws the cell with.
      wxGridCellAttr* attr = control.GetOrCreateCellAttr(r, c);
      const wxColour text = attr->GetTextColour(), back = attr->GetBackgroundColour();
      attr->DecRef();
      const unsigned t = text.Red() | text.Green() << 8 | text.Blue() << 16;
      const unsigned b = back.Red() | back.Green() << 8 | back.Blue() << 16;
      if (t != 0 || b != 0xFFFFFF) out << "colour=" << r << "," << c << "," << Hex6(t) << "," << Hex6(b) << "\n";
    }
  }
  out << "selected=";
  for (int r : control.ShownSelection()) out << r << " ";
  out << "\n";
  // Cells whose text is wider than the column draws them: "<row>,<column>".
  const wxFont font = control.GetDefaultCellFont();
  for (int r = 0; r < control.GetNumberRows(); ++r) {
    for (int c = 1; c < control.GetNumberCols(); ++c) {
      int width = 0;
      control.GetTextExtent(control.GetCellValue(r, c), &width, nullptr, nullptr, nullptr, &font);
      if (width + 4 > control.GetColSize(c)) out << "cut=" << r << "," << c << "\n";
    }
  }
  return out.str();
}

// The tab of a project window in the main window's notebook; null when the
// page has none shown.
wxAuiTabCtrl* TabOf(wxAuiNotebook& notebook, wxWindow* page, wxRect& rect) {
  for (wxWindow* child : notebook.GetChildren()) {
    auto* tabs = dynamic_cast<wxAuiTabCtrl*>(child);
    if (!tabs || !tabs->IsShown()) continue;
    for (std::size_t i = 0; i < tabs->GetPageCount(); ++i) {
      const wxAuiNotebookPage& tab = tabs->GetPage(i);
      if (tab.window != page) continue;
      rect = tab.rect;
      return tabs;
    }
  }
  return nullptr;
}

// A real click at a point of the workspace tree, handled and painted
// before the script's next line.
void ClickTree(wxTreeCtrl& tree, const wxPoint& point) {
  wxUIActionSimulator input;
  input.MouseMove(tree.ClientToScreen(point));
  HandleSimulatedInput();
  input.MouseClick();
  HandleSimulatedInput();
  tree.Update();
}

// Where a click on the node lands: the middle of its text, or of its
// expand/collapse button (found by hit tests left of the node); false when
// the node is not on screen.
bool NodePoint(wxTreeCtrl& tree, const wxTreeItemId& item, bool button, wxPoint& point) {
  wxRect text;
  if (!item.IsOk() || !tree.GetBoundingRect(item, text, true)) return false;
  point = wxPoint(text.x + text.width / 2, text.y + text.height / 2);
  if (!button) return true;
  for (int x = text.x; x >= 0; --x) {
    int flags = 0;
    if (tree.HitTest(wxPoint(x, point.y), flags) == item && (flags & wxTREE_HITTEST_ONITEMBUTTON)) {
      point.x = x;
      return true;
    }
  }
  return false;
}

std::pair<std::string, std::string> SplitLast(const std::string& rest) {
  std::size_t blank = rest.rfind(' ');
  if (blank == std::string::npos) return {rest, ""};
  return {rest.substr(0, blank), rest.substr(blank + 1)};
}

}  // namespace

std::vector<ListSize> ActiveListSizes(CMainFrame& frame) {
  std::vector<ListSize> sizes;
  for (int which = 0; XList* list = ActiveList(frame, which); ++which)
    sizes.push_back({list->GetNumberRows(), list->GetNumberCols()});
  return sizes;
}

void AddShellCommands(qrv::ScriptHook::Commands& commands, CMainFrame& frame) {
  CMainFrame* f = &frame;
  commands["new"] = [f](const std::string&) { f->NewProject(); };
  commands["open"] = [f](const std::string& path) { f->OpenProject(path); };
  commands["postopen"] = [f](const std::string& path) { f->CallAfter([f, path] { f->OpenProject(path); }); };
  commands["select"] = [f](const std::string& path) {
    wxTreeItemId item = f->WorkspaceBar()->FindByPath(path);
    if (!item.IsOk()) {
      std::fprintf(stderr, "test script: no node %s\n", path.c_str());
      return;
    }
    f->WorkspaceBar()->Tree()->SelectItem(item);
  };
  const auto click = [f](const std::string& path, bool button) {
    wxTreeCtrl& tree = *f->WorkspaceBar()->Tree();
    wxPoint point;
    if (!NodePoint(tree, f->WorkspaceBar()->FindByPath(path), button, point)) {
      std::fprintf(stderr, "test script: no node on screen %s\n", path.c_str());
      return;
    }
    ClickTree(tree, point);
  };
  commands["clicknode"] = [click](const std::string& path) { click(path, false); };
  commands["clickbutton"] = [click](const std::string& path) { click(path, true); };
  commands["menu"] = [f](const std::string& rest) {
    auto [path, file] = SplitLast(rest);
    std::string text = "none\n";
    ContextMenuInterceptor() = [&text](const blx::shell::MenuEntries& entries, const std::vector<std::string>& texts) {
      text.clear();
      for (std::size_t i = 0; i < entries.size(); ++i) text += std::to_string(entries[i].command) + " " + texts[i] + "\n";
    };
    wxTreeItemId item = f->WorkspaceBar()->FindByPath(path);
    f->WorkspaceBar()->ShowNodeMenu(item, f->WorkspaceBar()->ClientToScreen(wxPoint(5, 5)));
    ContextMenuInterceptor() = nullptr;
    Write(file, text);
  };
  commands["clip"] = [f](const std::string& format) {
    WxClipboard clipboard;
    clipboard.SetData(format, {0, 0});
  };
  commands["command"] = [f](const std::string& id) {
    wxCommandEvent event(wxEVT_MENU, std::atoi(id.c_str()));
    event.SetEventObject(f);
    f->ProcessWindowEvent(event);
  };
  commands["port"] = [f](const std::string& file) { Write(file, std::to_string(f->QueryTalvexPort()) + "\n"); };
  commands["about"] = [f](const std::string& file) {
    auto* dialog = new CAboutDlg(f, f->ConfigFolder());
    dialog->Show();
    dialog->Update();
    std::string text;
    for (int id : {2500, 2501, 2502, 2503}) {
      wxWindow* control = dialog->FindWindow(id);
      text += std::to_string(id) + "=" + (control ? control->GetLabel().utf8_string() : "?") + "\n";
    }
    Write(file, text);
    qrv::SaveWindowPicture(*dialog, file + ".png");
    dialog->Destroy();
  };
  commands["dump"] = [f](const std::string& file) { Write(file, DumpState(*f)); };
  commands["cputime"] = [](const std::string& file) {
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    Write(file, std::to_string(static_cast<double>(used.tv_sec) + used.tv_nsec / 1e9) + "\n");
  };
  commands["list"] = [f](const std::string& file) {
    CListViewWindow* view = ActiveListView(*f);
    Write(file, view ? DumpList(*view) : "none\n");
  };
  commands["listselect"] = [f](const std::string& rows) {
    CListViewWindow* view = ActiveListView(*f);
    if (!view) return;
    std::vector<int> selected;
    std::istringstream in(rows);
    for (std::string row; std::getline(in, row, ',');)
      if (!row.empty()) selected.push_back(std::atoi(row.c_str()));
    view->List()->SelectShownRows(selected);
  };
  commands["listcommand"] = [f](const std::string& id) {
    // As the menu sends it: to the main frame, which routes it to the project's view.
    wxCommandEvent event(wxEVT_MENU, std::atoi(id.c_str()));
    event.SetEventObject(f);
    f->ProcessWindowEvent(event);
  };
  commands["listdblclick"] = [f](const std::string& rest) {
    int row = -1, column = -1, which = 0;
    std::istringstream(rest) >> row >> column >> which;
    XList* list = ActiveList(*f, which);
    // After this line: a modal editor must not hold the script's turn.
    if (list && list->onDoubleClick) list->CallAfter([list, row, column] { list->onDoubleClick(row, column); });
  };
  commands["listkey"] = [f](const std::string& code) {
    CListViewWindow* view = ActiveListView(*f);
    if (!view) return;
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = std::atoi(code.c_str()) == 46 ? WXK_DELETE : std::atoi(code.c_str());
    key.SetEventObject(view->List());
    view->List()->GetEventHandler()->ProcessEvent(key);
  };
  commands["listcell"] = [f](const std::string& rest) {
    CListViewWindow* view = ActiveListView(*f);
    std::istringstream in(rest);
    int row = -1, column = -1;
    in >> row >> column;
    std::string text;
    std::getline(in >> std::ws, text);
    if (!view || !view->List()->OpenCellEditor(row, column)) {
      std::fprintf(stderr, "test script: no cell editor at %d,%d\n", row, column);
      return;
    }
    // Typed or chosen in the open editor, then ended as leaving the cell does.
    wxControl* editor = view->List()->CellEditor();
    if (auto* combo = dynamic_cast<wxComboBox*>(editor)) combo->SetValue(wxString::FromUTF8(text));
    else if (auto* edit = dynamic_cast<wxTextCtrl*>(editor)) edit->ChangeValue(wxString::FromUTF8(text));
    view->List()->DisableCellEditControl();
  };
  commands["picture"] = [f](const std::string& file) { qrv::SaveWindowPicture(*f, file); };
  commands["clicktab"] = [f](const std::string& index) {
    const std::vector<CChildFrame*> projects = f->Projects();
    const auto n = static_cast<std::size_t>(std::atoi(index.c_str()));
    wxRect rect;
    wxAuiTabCtrl* tabs = n < projects.size() ? TabOf(*f->GetNotebook(), projects[n], rect) : nullptr;
    if (!tabs) {
      std::fprintf(stderr, "test script: no tab %s\n", index.c_str());
      return;
    }
    wxUIActionSimulator input;
    input.MouseMove(tabs->ClientToScreen(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2)));
    HandleSimulatedInput();
    input.MouseClick();
    HandleSimulatedInput();
  };
  commands["history"] = [f](const std::string& rest) {
    std::istringstream in(rest);
    int port = 1;
    std::string file;
    in >> port >> file;
    const auto read = platform::ReadFileBytes(file);
    blx::OpenProject* project = f->ActiveOpenProject();
    if (!read || !project) return;
    const std::vector<std::uint8_t>& bytes = *read;
    blx::HistoryArea& area = project->Parts().areas.History(port);
    area = {};
    for (std::size_t i = 0; i < bytes.size() && i < area.head.size() + area.data.size(); ++i)
      (i < area.head.size() ? area.head[i] : area.data[i - area.head.size()]) = bytes[i];
  };
  commands["hexdump"] = [](const std::string& file) {
    for (wxWindow* top : wxTopLevelWindows) {
      auto* dialog = dynamic_cast<qrv::CHexEditDlg*>(top);
      if (!dialog || !dialog->IsModal()) continue;
      std::vector<std::uint8_t> bytes(4096);
      bytes.resize(static_cast<std::size_t>(std::max(0, dialog->View()->GetData(bytes.data(), 4096))));
      std::string text;
      for (std::uint8_t b : bytes) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X ", b);
        text += hex;
      }
      Write(file, text + "\n");
      qrv::SaveWindowPicture(*dialog, file + ".png");
      dialog->EndModal(wxID_OK);
      return;
    }
    Write(file, "none\n");
  };
  commands["answer"] = [f](const std::string& rest) {
    using SaveAnswer = blx::Notifier::Answer;
    const std::pair<const char*, SaveAnswer> saveAnswers[] = {
        {"save yes", SaveAnswer::kYes}, {"save no", SaveAnswer::kNo}, {"save cancel", SaveAnswer::kCancel}};
    for (const auto& [line, answer] : saveAnswers) {
      if (rest == line) return f->Notifier().QueueTextAnswer(answer);
    }
    if (rest.rfind("ask ", 0) == 0) {
      std::istringstream in(rest.substr(4));
      int id = 0;
      std::string button;
      in >> id >> button;
      using A = blx::Notifier::Answer;
      const std::pair<const char*, A> buttons[] = {{"ok", A::kOk}, {"cancel", A::kCancel}, {"yes", A::kYes}, {"no", A::kNo}};
      for (const auto& [name, answer] : buttons) {
        if (button == name) return f->Notifier().QueueAnswer(id, answer);
      }
    } else if (f->Dialogs().QueueAnswer(rest)) {
      return;
    }
    std::fprintf(stderr, "test script: bad answer %s\n", rest.c_str());
  };
  commands["post"] = [f](const std::string& id) {
    const int command = std::atoi(id.c_str());
    f->CallAfter([f, command] {
      wxCommandEvent event(wxEVT_MENU, command);
      event.SetEventObject(f);
      f->ProcessWindowEvent(event);
    });
  };
  auto treePaints = std::make_shared<int>(0);
  f->WorkspaceBar()->Tree()->Bind(wxEVT_PAINT, [treePaints](wxPaintEvent& event) {
    ++*treePaints;
    event.Skip();
  });
  commands["treepaints"] = [treePaints](const std::string& file) {
    Write(file, std::to_string(std::exchange(*treePaints, 0)) + "\n");
  };
  commands["settle"] = [f](const std::string&) {
    HandleSimulatedInput();
    f->Update();
  };
  commands["pending"] = [f](const std::string&) {
    if (blx::OpenProject* project = f->ActiveOpenProject()) project->SetExchangePending(true);
  };
  commands["quit"] = [f](const std::string&) { f->Close(true); };
  commands["close"] = [f](const std::string&) { f->Close(false); };
  commands["closeproject"] = [f](const std::string&) {
    if (CChildFrame* project = f->ActiveProject()) project->Close(false);
  };
}

}  // namespace blxui
