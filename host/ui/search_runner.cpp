/*
 * Carries out the main frame's link settings and controller searches. AddLinkHooks hands these
 * functions to the frame, and all of them work on the one link record from MainFrameLink. Changed
 * settings are applied to the two link libraries, and the status panes are then redrawn from the
 * record. A search gets a fresh transport over both libraries and a FrameSearchHost, through which
 * the search code opens modules, prints output and drives the progress window.
 */
#include "host/ui/search_runner.h"

#include <wx/app.h>
#include <wx/msgdlg.h>

#include <arpa/inet.h>

#include <cstdio>
#include <cstdlib>

#include "comm/manager_query.h"
#include "common/core/app/host_services.h"
#include "common/core/app/unattended_run.h"
#include "common/ui/box_owner.h"
#include "common/ui/progress_wnd.h"
#include "host/core/host_paths.h"
#include "host/core/link_settings_apply.h"
#include "host/core/link_status.h"
#include "host/core/search_commands.h"
#include "host/core/search_library_transport.h"
#include "host/ui/comm_setting_dialog.h"
#include "host/ui/host_ids.h"
#include "host/ui/main_frame.h"
#include "host/ui/main_frame_hooks.h"
#include "host/ui/quorvin_app.h"

namespace qrv::host {
namespace {

// The frame's side of a search: modules through the application, texts
// into the frame's output window.
class FrameSearchHost : public SearchCommandHost {
 public:
  explicit FrameSearchHost(CMainFrame& frame) : m_frame(frame) {}
  bool OpenModule(const std::string& code) override { return wxGetApp().OpenModuleByCode(code); }
  // An unattended run has nobody to close a box, so the text goes to stderr and the search
  // continues.
  void ShowMessage(const std::string& text) override {
    if (UnattendedRun()) {
      std::fprintf(stderr, "%s\n", text.c_str());
      return;
    }
    // The active window owns it: the progress window when the search's is up.
    qrv::ShowMessageBox(text, "Quorvin", wxOK | wxICON_WARNING);
  }
  void AppendOutput(const std::string& text) override {
    m_frame.HandleHostMessage(qrv::WM_OUTPUT_TEXT, wxString::FromUTF8(text));
  }
  // Starts with a placeholder range of 0 to 1; the first ShowProgress call with another total sets
  // the real one.
  void BeginProgress(const std::string& title, const std::string& text) override {
    m_progress = std::make_unique<CProgressWnd>(&m_frame, title);
    m_progress->GoModal("Progress");
    m_total = 1;
    m_progress->SetRange(0, m_total, 1);
    m_progress->SetText(text);
    m_progress->ShowCancelButton();
    m_progress->PeekAndPump(false);  // painted before the wait for replies
  }
  void ShowProgress(int done, int total) override {
    if (!m_progress) return;
    // The range is set again when the total changes, not at each step: calls with (1, 20) and (2,
    // 20) set it once and then just move the bar.
    if (total != m_total) m_progress->SetRange(0, total, 1);
    m_total = total;
    m_progress->SetPos(done);
  }
  void PumpProgress() override {
    // The window stays painted and movable while controllers are asked;
    // the progress window keeps every other window disabled.
    if (m_progress) m_progress->PeekAndPump(false);
  }
  // Often enough for a window that repaints and answers its Cancel at once.
  int PumpIntervalMs() const override { return m_progress ? 50 : 0; }
  bool Cancelled() override { return m_progress && m_progress->Cancelled(); }
  // Fills the bar, then destroys the window. Without a window it does nothing, so a second call is
  // harmless, and Cancelled returns false from then on.
  void EndProgress() override {
    if (!m_progress) return;
    m_progress->SetPos(m_total);
    m_progress.reset();
  }
  void PrepareSearch() override {
    RefreshStatusPanes(m_frame);
    // Paints the refreshed panes now, before NewProject starts its work, instead of at the next
    // idle moment.
    m_frame.Update();
    m_frame.NewProject();
  }
  void NotifyModulesAfterSearch() override { m_frame.NotifyModulesAfterSearch(); }
  void SetRemoteAddress(std::uint32_t hostOrder) override {
    m_frame.Ravlink().SetRemoteIPAddr(htonl(hostOrder));
    // This entry may be unset in the binding, so it is tested before the call; the other library
    // is called without a test.
    if (m_frame.Zentlink().SetRemoteIPAddr) m_frame.Zentlink().SetRemoteIPAddr(htonl(hostOrder));
  }
  std::uint32_t ZentlinkRemoteAddress() override {
    // If the binding lacks this entry, the broadcast address is returned in its place.
    return m_frame.Zentlink().GetRemoteIPAddr ? m_frame.Zentlink().GetRemoteIPAddr() : kBroadcastAddress;
  }

 private:
  CMainFrame& m_frame;
  std::unique_ptr<CProgressWnd> m_progress;
  int m_total = 1;  // the bar's upper bound
};

// The transport and the host live on this stack frame, so nothing may hold on to them after the
// search returns.
void RunSearch(CMainFrame& frame, bool oneAddress) {
  // A search begins with New, which must wait for a sheet's loop or a
  // module's work to return.
  if (frame.ModuleWorkOnStack()) return;
  FrameLink& link = MainFrameLink();
  LibrarySearchTransport transport(frame.Zentlink(), frame.Ravlink());
  FrameSearchHost host(frame);
  if (oneAddress) {
    OnIPSearch(link.settings, QrvIniPath(), frame.IsToolStart(), transport, host);
  } else {
    OnSearch(link.settings, QrvIniPath(), transport, host);
  }
  // The search was given the settings record itself, so the panes are written again from whatever
  // it holds now.
  RefreshStatusPanes(frame);
}

void OnCommSetting(CMainFrame& frame) {
  FrameLink& link = MainFrameLink();
  if (!RunCommSettingDialog(frame, link)) return;  // Cancel: the record is as before, nothing stored
  // The accepted settings reach the libraries and the panes before they are saved, so they are in
  // use even if the save then reports a problem through the host.
  ApplyLinkSettings(link.settings, frame.Zentlink(), frame.Ravlink(), TalvexPortUpdate::Keep);
  RefreshStatusPanes(frame);
  FrameSearchHost host(frame);
  SaveCommConfReporting(QrvIniPath(), link.settings, host);
}

void OnFrameCreated(CMainFrame& frame) {
  FrameLink& link = MainFrameLink();
  LoadCommConf(QrvIniPath(), link.settings);
  // Set after the load, so the port the manager reports replaces any value read from the file, and
  // before ApplyCommSettings, which passes the record on.
  link.settings.TalvexPort = comm::QueryManagerPort();
  ApplyCommSettings(frame);
}

// Fields missing from the start data keep their values: with just ipAddress given, CommType and
// ComPortNum stay as they were. Nothing is saved here.
void OnToolStartLink(CMainFrame& frame, const ToolStartLink& start) {
  LinkSettings& s = MainFrameLink().settings;
  if (start.commType) s.CommType = *start.commType;
  if (start.comPortNum) s.ComPortNum = *start.comPortNum;
  if (start.ipAddress) s.IPAddress = *start.ipAddress;
  ApplyCommSettings(frame);
}

// Serves both search commands; an id other than ID_COMM_IP_SEARCH gets the state of the plain
// search.
void UpdateSearchCommands(CMainFrame&, wxUpdateUIEvent& e) {
  const auto state = LinkCommandsEnabled(MainFrameLink().settings, wxGetApp().CountOpenDocuments() > 0);
  e.Enable(e.GetId() == ID_COMM_IP_SEARCH ? state.ipSearch : state.search);
}

}  // namespace

// The link's part of the main frame.
void AddLinkHooks(MainFrameHooks& hooks) {
  hooks.onCreated = OnFrameCreated;
  hooks.applyToolStartLink = OnToolStartLink;
  hooks.linkType = [](CMainFrame&) { return MainFrameLink().settings.CommType; };
  hooks.commSetting = OnCommSetting;
  hooks.search = [](CMainFrame& f) { RunSearch(f, false); };
  hooks.ipSearch = [](CMainFrame& f) { RunSearch(f, true); };
  hooks.updateSearch = UpdateSearchCommands;
  hooks.statusRefresh = RefreshStatusPanes;
}

// One record for the process, built at the first call. The functions here share it by reference,
// so a change made through one is seen by the others.
FrameLink& MainFrameLink() {
  static FrameLink link;
  return link;
}

// The order matters: the adapters are listed afresh, the host adapter is selected from that list,
// and then the settings are applied. Call it after changing the record in code; the settings
// dialog applies its result itself.
void ApplyCommSettings(CMainFrame& frame) {
  FrameLink& link = MainFrameLink();
  link.adapters = ListNetworkAdapters();
  SelectHostAdapter(link.settings, link.adapters);
  ApplyLinkSettings(link.settings, frame.Zentlink(), frame.Ravlink());
  RefreshStatusPanes(frame);
}

// Reads the record and changes nothing in it, so it has to be called after each change that the
// panes should show.
void RefreshStatusPanes(CMainFrame& frame) {
  const auto texts = MakeLinkStatusTexts(MainFrameLink().settings, frame.IsToolStart());
  frame.SetStatusPane(ID_PANE_LINK_TYPE, wxString::FromUTF8(texts.linkType));
  frame.SetStatusPane(ID_PANE_LINK_TARGET, wxString::FromUTF8(texts.linkTarget));
}

}  // namespace qrv::host
