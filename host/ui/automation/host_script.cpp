#include "host/ui/automation/host_script.h"

#include <wx/app.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "automation/ui/explorer.h"
#include "automation/ui/script_runner.h"
#include "common/ui/wx_host_services.h"
#include "host/core/project_flow.h"
#include "host/core/project_session.h"
#include "host/core/saved_project.h"
#include "host/ui/configure_dialog.h"
#include "host/ui/host_icons.h"
#include "host/ui/host_ids.h"
#include "host/ui/main_frame.h"
#include "host/ui/project_commands.h"
#include "host/ui/quorvin_app.h"
#include "platform/file_util.h"

namespace qrv::host {
namespace {

std::string GroupName(TreeGroup group) {
  switch (group) {
    case TreeGroup::Ethernet: return "Ethernet";
    case TreeGroup::CommunicationCard: return "Communication Card";
    case TreeGroup::Blx: return "BLX";
    case TreeGroup::Root: break;
  }
  return "";
}

// The pixels of a 16 x 16 icon as a short text, to tell icons apart.
std::string IconKey(const wxBitmapBundle& icon) {
  const wxImage image = icon.GetBitmap(wxSize(16, 16)).ConvertToImage();
  std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
  auto add = [&hash](const unsigned char* bytes, std::size_t count) {
    for (std::size_t i = 0; bytes && i < count; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  };
  const std::size_t pixels = static_cast<std::size_t>(image.GetWidth()) * image.GetHeight();
  add(image.GetData(), pixels * 3);
  if (image.HasAlpha()) add(image.GetAlpha(), pixels);
  std::ostringstream text;
  text << std::hex << hash;
  return text.str();
}

std::string DumpState(CMainFrame& frame) {
  std::ostringstream out;
  for (const OpenModule& m : wxGetApp().OpenModules().Modules()) {
    out << "open=" << m.library << "," << m.code << "\n";
  }
  // In display order: the three groups, then the root's own items.
  for (TreeGroup group : {TreeGroup::Ethernet, TreeGroup::CommunicationCard, TreeGroup::Blx,
                          TreeGroup::Root}) {
    for (const TreeModuleItem& item : frame.DeviceTree()->Model().ItemsIn(group)) {
      out << "tree=" << GroupName(group) << "/" << item.text << "\n";
      out << "treeicon=" << item.text << ":" << IconKey(frame.DeviceTree()->IconOf(item.text)) << "\n";
    }
  }
  out << "treeicon-plain=" << IconKey(HostIcon("405-module")) << "\n";
  for (wxAuiMDIChildFrame* child : frame.ModuleFrames()) {
    out << "tab=" << child->GetTitle().utf8_string() << "\n";
    out << "height=" << child->GetTitle().utf8_string() << ":" << child->GetSize().GetHeight() << "\n";
  }
  if (wxAuiMDIChildFrame* active = frame.GetActiveChild()) {
    out << "active=" << active->GetTitle().utf8_string() << "\n";
  }
  wxListCtrl* list = frame.Output()->List();
  for (int row = 0; row < list->GetItemCount(); ++row) {
    out << "output=" << list->GetItemText(row, 0).utf8_string() << "|"
        << list->GetItemText(row, 1).utf8_string() << "\n";
  }
  out << "status1=" << frame.GetStatusBar()->GetStatusText(1).utf8_string() << "\n";
  out << "status2=" << frame.GetStatusBar()->GetStatusText(2).utf8_string() << "\n";
  out << "toolstart=" << (frame.IsToolStart() ? 1 : 0) << "\n";
  out << "raised=" << frame.RaiseCount() << "\n";
  out << "documents=" << wxGetApp().CountOpenDocuments() << "\n";
  return out.str();
}

}  // namespace

void AddHostCommands(ScriptHook::Commands& commands) {
  auto add = [&commands](const std::string& name, TestControl::Command command) {
    AddFrameCommand(commands, name, std::move(command));
  };
  add("open", [](CMainFrame&, const std::string& rest) { wxGetApp().OpenModuleByCode(rest); });
  add("configure", [](CMainFrame& frame, const std::string& rest) {
    std::vector<std::string> names;
    std::istringstream words(rest);
    for (std::string name; words >> name;) names.push_back(name);
    CConfigureDlg::AnswerNextWith(names);
    wxCommandEvent configure(wxEVT_MENU, ID_TREE_CONFIGURE);
    frame.ProcessWindowEvent(configure);
  });
  for (const char* verb : {"activate", "close"}) {
    const std::string command = verb;
    add(command, [command](CMainFrame& frame, const std::string& rest) {
      for (wxAuiMDIChildFrame* child : frame.ModuleFrames()) {
        if (child->GetTitle().utf8_string() != rest) continue;
        if (command == "activate") frame.ActivateModuleWindow(child);
        else child->Close();
        break;
      }
    });
  }
  add("state-roundtrip", [](CMainFrame& frame, const std::string& rest) {
    for (wxDocument* doc : wxGetApp().GetOpenDocuments()) {
      if (doc->GetTitle().utf8_string() != rest) continue;
      if (auto bytes = frame.StoreModuleState(doc)) frame.LoadModuleState(doc, *bytes);
    }
  });
  add("new", [](CMainFrame& frame, const std::string&) { frame.NewProject(); });
  add("output", [](CMainFrame&, const std::string& rest) { qrv::WxHostServices().AppendOutput(rest); });
  add("dump", [](CMainFrame& frame, const std::string& rest) {
    std::string text = DumpState(frame);
    platform::WriteFileAtomic(rest, text.data(), text.size());
  });
  add("quit", [](CMainFrame& frame, const std::string&) { frame.Close(true); });
  add("logout", [](CMainFrame&, const std::string&) {
    wxCloseEvent end(wxEVT_END_SESSION);
    end.SetCanVeto(false);
    end.SetLoggingOff(true);
    wxTheApp->ProcessEvent(end);
  });
}

namespace {

// The module windows' own steps for the explorer: a window brought to the
// front or closed, a node of any window double-clicked (every node of every
// window: their sheets hold most of what a user types, and a node of the
// window in front alone left the sheets of windows seldom in front unseen).
std::vector<std::string> ModuleWindowSteps() {
  std::vector<std::string> steps;
  auto* frame = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  if (!frame) return steps;
  std::vector<std::string> nodes;
  for (wxAuiMDIChildFrame* child : frame->ModuleFrames()) {
    const std::string title = child->GetTitle().utf8_string();
    steps.push_back("activate " + title);
    for (int i = 0, count = NodeCount(child); i < count; ++i)
      nodes.push_back("node-dclick " + std::to_string(i) + " " + title);
  }
  if (wxAuiMDIChildFrame* active = frame->GetActiveChild()) steps.push_back("close " + active->GetTitle().utf8_string());
  // The nodes together twice as often as the windows together, whatever their number.
  const std::size_t windows = steps.size();
  for (std::size_t i = 0; !nodes.empty() && i < std::max(2 * windows, nodes.size()); ++i)
    steps.push_back(nodes[i % nodes.size()]);
  // A project opened (Ctrl+O), which saves the one open first if the user
  // says so (the program's only way to save: Save and Save As are not
  // offered): one step in eight of the others, at least three, however
  // many nodes the windows hold (a save takes a Yes, the chooser's OK and
  // the next chooser's OK besides; three among the demo's many nodes left
  // most walks without a save).
  steps.insert(steps.end(), std::max<std::size_t>(3, steps.size() / 8), "open-project");
  return steps;
}

// The project file as Quorvin reads it, against items: after a save, what
// the program held as its chooser was answered; after an open, what it
// holds now.
std::optional<explore::SavedDifference> ProjectDifference(const std::string& path,
                                                          const std::vector<ProjectItem>& held, bool save) {
  const ProjectReadResult file = ReadProjectFile(ProjectDocuments(), path);
  if (!file.Ok()) return explore::SavedDifference{"the project", "its file", "a project", "none Quorvin reads"};
  const auto difference = save ? FirstProjectDifference(held, file.items) : FirstNodeNotOpened(held, file.items);
  if (!difference) return std::nullopt;
  return explore::SavedDifference{difference->record, difference->field, difference->held, difference->saved};
}

// A project file chosen by the walk (a module's own files are not judged
// here). Ctrl+O chooses the project to open first, then saves what is open
// if the user says so, then opens: the save writes what the modules hold as
// its chooser is answered, and the open is judged once it is done.
explore::FileCheck ProjectFileChosen(const std::string& path, bool save) {
  const std::string extension = kProjectExtension;
  if (!path.ends_with(extension)) return {};
  if (save) {
    // A module's store marks its nodes present, where its state keeps that
    // flag: the save's own store, the next, finds them so.
    CollectProjectItems(ProjectDocuments());
    std::vector<ProjectItem> held = CollectProjectItems(ProjectDocuments()).items;
    return {{}, [path, held] { return ProjectDifference(path, held, true); }};
  }
  const std::size_t opened = Projects().ProjectsOpened();
  return {[opened] { return Projects().ProjectsOpened() != opened; },
          [path] { return ProjectDifference(path, CollectProjectItems(ProjectDocuments()).items, false); }};
}

void AddQuorvinCommands(ScriptHook::Commands& commands) {
  // Ctrl+O, wherever the focus is in the main window: the project to open
  // is chosen first, then the modules open are saved if the user says so.
  AddFrameCommand(commands, "open-project", [](CMainFrame& frame, const std::string&) {
    wxCommandEvent open(wxEVT_MENU, wxID_OPEN);
    open.SetEventObject(&frame);
    frame.ProcessWindowEvent(open);
  });
  ExploreProgram program{ModuleWindowSteps, {}, {}, ProjectFileChosen};
  commands["explore"] = ExploreCommand(commands, program);
  AddHostCommands(commands);
  AddLinkCommands(commands);
  AddFrameCommands(commands);
  AddViewCommands(commands);
  AddDialogCommands(commands);
  AddContractWalk(commands);
}

}  // namespace
}  // namespace qrv::host

QRV_AUTOMATION_ENTRY(qrv::host::AddQuorvinCommands)
