// Brellix's commands of the test script (see common/ui/script_hook.h):
//   new                       File New
//   open <path>               File Open of a project file
//   select <tree path>        select a workspace node by its texts, "/"-joined
//   menu <tree path> <file>   write the node's context menu ("none" without one)
//   clip <format>             put an empty record list of a format on the clipboard
//   command <id>              run a menu command of the main frame
//   port <file>               write the manager port query's answer
//   about <file>              open the About box, write its texts, screenshot <file>.png
//   dump <file>               write the frame's state
//   quit                      close the main window
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>

#include <sstream>

#include "brellix/core/shell/menus.h"
#include "brellix/ui/shell/about_dialog.h"
#include "brellix/ui/shell/brellix_app.h"
#include "brellix/ui/shell/context_menu.h"
#include "brellix/ui/shell/main_frame.h"
#include "brellix/ui/shell/shell_ids.h"
#include "common/ui/script_hook.h"
#include "common/ui/window_picture.h"
#include "platform/file_util.h"

namespace blxui {
namespace {

void Write(const std::string& path, const std::string& text) {
  platform::WriteFileAtomic(path, text.data(), text.size());
}

// Asks the frame's own update handlers at once, instead of reading a menu item that may not have
// been refreshed yet. When no handler sets a state, the command counts as enabled, as wxWidgets
// itself treats it.
bool Enabled(CMainFrame& frame, int id) {
  wxUpdateUIEvent update(id);
  update.SetEventObject(&frame);
  frame.ProcessWindowEvent(update);
  return !update.GetSetEnabled() || update.GetEnabled();
}

// Builds key=value lines from the live widgets. The keys from "active" to "toolmode" appear only
// with an active project, while "menu", "tool", "shown" and "tree" can repeat, one line per entry.
std::string DumpState(CMainFrame& frame) {
  std::ostringstream out;
  out << "title=" << frame.GetTitle().utf8_string() << "\n";
  out << "projects=" << frame.Projects().size() << "\n";
  if (CChildFrame* active = frame.ActiveProject()) {
    out << "active=" << active->GetTitle().utf8_string() << "\n";
    out << "view=" << active->ViewClass() << "\n";
    out << "maximized=" << (active->IsMaximized() ? 1 : 0) << "\n";
    out << "selected=" << active->Doc().GetSelectedListIndex() << "," << active->Doc().GetSelectedItemIndex() << "\n";
    out << "toolmode=" << (active->Doc().ToolMode() ? 1 : 0) << "\n";
  }
  out << "lock=" << (frame.toolModeLock ? 1 : 0) << "\n";
  out << "new-enabled=" << (Enabled(frame, ID_FILE_NEW) ? 1 : 0) << "\n";
  out << "open-enabled=" << (Enabled(frame, ID_FILE_OPEN) ? 1 : 0) << "\n";
  out << "close-enabled=" << (Enabled(frame, ID_FILE_CLOSE) ? 1 : 0) << "\n";
  // A project brings its own menu bar, which stands in for the frame's while it is shown, so the
  // bar is taken from the active project first.
  wxMenuBar* menus = frame.ActiveProject() ? frame.ActiveProject()->GetMenuBar() : frame.GetMenuBar();
  for (std::size_t i = 0; menus && i < menus->GetMenuCount(); ++i) {
    out << "menu=" << menus->GetMenuLabelText(i).utf8_string() << "\n";
  }
  wxStatusBar* status = frame.GetStatusBar();
  out << "panes=" << status->GetFieldsCount() << "\n";
  for (int i = 0; i < status->GetFieldsCount(); ++i) {
    // Text and width are joined by "|". In wxWidgets a negative width is a proportional share, not
    // pixels.
    out << "pane" << i << "=" << status->GetStatusText(i).utf8_string() << "|" << status->GetStatusWidth(i) << "\n";
  }
  auto* toolbar = dynamic_cast<wxAuiToolBar*>(frame.FindWindow(ID_TOOLBAR));
  for (std::size_t i = 0; toolbar && i < toolbar->GetToolCount(); ++i) {
    wxAuiToolBarItem* tool = toolbar->FindToolByIndex(static_cast<int>(i));
    // A separator is written as 0, so the tool order and its gaps can both be read from the dump.
    out << "tool=" << (tool->GetKind() == wxITEM_SEPARATOR ? 0 : tool->GetId())
        << (tool->GetBitmap().IsOk() ? " icon" : "") << "\n";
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

// Cuts at the last blank, so a tree path may contain blanks but the file name may not: "Project
// 1/Setup out.txt" gives "Project 1/Setup" and "out.txt". Without a blank the whole text is the
// first part and the second is empty.
std::pair<std::string, std::string> SplitLast(const std::string& rest) {
  std::size_t blank = rest.rfind(' ');
  if (blank == std::string::npos) return {rest, ""};
  return {rest.substr(0, blank), rest.substr(blank + 1)};
}

}  // namespace

void RegisterShellScript(CMainFrame& frame) {
  using qrv::ScriptHook;
  // The handlers copy this pointer, so the frame must outlive any script command that runs.
  CMainFrame* f = &frame;
  ScriptHook::Add("new", [f](const std::string&) { f->NewProject(); });
  ScriptHook::Add("open", [f](const std::string& path) { f->OpenProject(path); });
  ScriptHook::Add("select", [f](const std::string& path) {
    wxTreeItemId item = f->WorkspaceBar()->FindByPath(path);
    if (!item.IsOk()) {
      std::fprintf(stderr, "test script: no node %s\n", path.c_str());
      return;
    }
    // SelectItem sends the tree's selection events, so the handlers bound to them run as they do
    // for a user's click.
    f->WorkspaceBar()->Tree()->SelectItem(item);
  });
  ScriptHook::Add("menu", [f](const std::string& rest) {
    auto [path, file] = SplitLast(rest);
    // This text stays in place when the interceptor is never called, which is how a node without a
    // menu gets its answer.
    std::string text = "none\n";
    // The interceptor holds a reference to the local text, so it must be cleared before this
    // handler returns. The file is written after ShowNodeMenu, once the entries have been
    // collected as lines of command number and label.
    ContextMenuInterceptor() = [&text](const blx::shell::MenuEntries& entries, const std::vector<std::string>& texts) {
      text.clear();
      for (std::size_t i = 0; i < entries.size(); ++i) text += std::to_string(entries[i].command) + " " + texts[i] + "\n";
    };
    wxTreeItemId item = f->WorkspaceBar()->FindByPath(path);
    f->WorkspaceBar()->ShowNodeMenu(item, f->WorkspaceBar()->ClientToScreen(wxPoint(5, 5)));
    ContextMenuInterceptor() = nullptr;
    Write(file, text);
  });
  ScriptHook::Add("clip", [f](const std::string& format) {
    WxClipboard clipboard;
    clipboard.SetData(format, {0, 0});
  });
  ScriptHook::Add("command", [f](const std::string& id) {
    // The event is processed before this handler returns, so a command that opens a modal box
    // holds the script until the box closes. The enabled state is not consulted, and atoi turns
    // text that is not a number into 0.
    wxCommandEvent event(wxEVT_MENU, std::atoi(id.c_str()));
    event.SetEventObject(f);
    f->ProcessWindowEvent(event);
  });
  ScriptHook::Add("port", [f](const std::string& file) { Write(file, std::to_string(f->QueryTalvexPort()) + "\n"); });
  ScriptHook::Add("about", [f](const std::string& file) {
    // Shown modeless so that the handler can go on to read and picture it. Update paints what is
    // pending before the picture is taken, and Destroy is used because wxWidgets windows are not
    // deleted directly.
    auto* dialog = new CAboutDlg(f, f->ConfigFolder());
    dialog->Show();
    dialog->Update();
    std::string text;
    for (int id : {2500, 2501, 2502, 2503}) {
      wxWindow* control = dialog->FindWindow(id);
      // A control that is not found gives "?", so the file keeps four entries.
      text += std::to_string(id) + "=" + (control ? control->GetLabel().utf8_string() : "?") + "\n";
    }
    Write(file, text);
    // The suffix is appended, not swapped: "about.txt" gives "about.txt.png".
    qrv::SaveWindowPicture(*dialog, file + ".png");
    dialog->Destroy();
  });
  ScriptHook::Add("dump", [f](const std::string& file) { Write(file, DumpState(*f)); });
  // The forced close cannot be vetoed by the close handler; while work runs, the frame puts it off
  // until the work has ended.
  ScriptHook::Add("quit", [f](const std::string&) { f->Close(true); });
}

}  // namespace blxui
