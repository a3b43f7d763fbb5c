// The host's main window: menus, five toolbars, the status bar, the device
// tree docked left, the output list docked bottom and the tabbed module
// windows in the centre. Modules reach it only through host messages.
#pragma once

#include <wx/aui/aui.h>
#include <wx/aui/tabmdi.h>
#include <wx/docmdi.h>

#include <memory>
#include <optional>
#include <vector>

#include "comm/zentlink_api.h"
#include "common/core/app/host_services.h"
#include "common/ui/close_when_free.h"
#include "common/ui/frame_menu.h"
#include "common/ui/lost_window_guard.h"
#include "host/ui/device_tree_window.h"
#include "host/ui/output_list_window.h"

#ifdef QRV_HAVE_RAVLINK
#include "comm/ravlink.h"
#endif

namespace qrv::host {

using MainFrameBase = wxDocParentFrameAny<wxAuiMDIParentFrame>;

class CMainFrame : public MainFrameBase {
 public:
  // zentlink: the bound library; the frame frees it when destroyed.
  CMainFrame(wxDocManager* manager, const ZentlinkApi& zentlink);
  ~CMainFrame() override;

  CDeviceTreeWnd* DeviceTree() const { return m_tree; }
  COutputListWnd* Output() const { return m_output; }
  wxAuiManager& Aui() { return m_aui; }
  const ZentlinkApi& Zentlink() const { return m_zentlink; }
#ifdef QRV_HAVE_RAVLINK
  CRavlink& Ravlink() { return m_ravlink; }
#endif

  bool IsToolStart() const { return m_toolStart; }
  void SetToolStart(bool toolStart) { m_toolStart = toolStart; }
  // paneId: 0 (message pane), ID_PANE_LINK_TYPE or ID_PANE_LINK_TARGET.
  void SetStatusPane(int paneId, const wxString& text);

  // One notice from a module or the host (a HostMessage number and its text).
  void HandleHostMessage(int message, const wxString& text);

  // File New: close every document without asking, empty the tree, the
  // output and the open-module list. The search runs it first as well.
  void NewProject();
  // Sends 10903 (after a tool start) and 10900 to every open document.
  void NotifyModulesAfterSearch();
  // Delivers a module command straight to a document, as a menu command.
  // The module's answer: the event's int once its handler ran.
  static int SendModuleCommand(wxDocument* doc, int commandId);
  // A module's state through the serialize buffer: 10902 then the bytes,
  // or the bytes then 10901. Bytes above the buffer's size are refused.
  std::optional<std::vector<unsigned char>> StoreModuleState(wxDocument* doc);
  bool LoadModuleState(wxDocument* doc, const std::vector<unsigned char>& bytes);

  // Adds the frame of a module document to the tree under its network type.
  void AddModuleToDeviceTree(wxWindow* frame, const wxString& moduleName,
                             const wxString& networkType);
  // The module frames shown as tabs, in tab order.
  std::vector<wxAuiMDIChildFrame*> ModuleFrames() const;
  void ActivateModuleWindow(wxWindow* frame);
  // Window > Tile: the active window's tab goes above the others, as far as
  // the windows still in the tabs keep room to be seen.
  void Tile(wxOrientation orient = wxHORIZONTAL) override;
  // Runs the Configure dialog and opens the ticked modules.
  void OnConfigure(wxCommandEvent& event);

  // Another X client destroyed the window: the program closes as soon as
  // the work on the stack allows, and starts no more of it.
  bool WindowLost() const { return qrv::WindowLost(*this); }
  // A modal dialog's loop (a device's property sheet) is on the stack: the
  // documents and module windows it was opened from must stay till it returns.
  bool ModalOpen() const { return m_closeGuard && m_closeGuard->ModalOpen(); }
  // A modal loop or a yield (a module's search or transfer pumping the
  // windows) is on the stack: the module windows it runs in must stay.
  bool ModuleWorkOnStack() const;

  // Number of times another start asked this window to the front.
  int RaiseCount() const { return m_raiseCount; }
  void BringToFront();

 private:
  void CreateMenus();
  void CreateToolBars();
  void CreateStatusPanes();
  void BindCommands();
  void BindFrameworkKeys();
  void RemoveClosedModule(const wxString& moduleName);
  // With no window of the frame holding the keyboard, the tree takes it.
  void KeepKeyboard();
  void ToggleBar(int barId);

  wxAuiManager m_aui;
  CDeviceTreeWnd* m_tree = nullptr;
  COutputListWnd* m_output = nullptr;
  ZentlinkApi m_zentlink;
#ifdef QRV_HAVE_RAVLINK
  CRavlink m_ravlink;
#endif
  bool m_toolStart = false;
  int m_raiseCount = 0;
  // Bound after the document frame's own close: a forced close while a
  // module's box is up ends the box first.
  std::unique_ptr<qrv::CloseWhenFree> m_closeGuard;
  // A window destroyed from outside closes as one the session ends: the
  // close guard above ends the boxes first.
  std::unique_ptr<qrv::OnWindowLost> m_whenLost;
};

CMainFrame* MainFrame();  // the application's main frame, nullptr before it exists

// The host's menus: while no document is open, or for the host's own
// document's window (with Save, printing, Communication and Window).
std::vector<qrv::MenuLayout> HostMenus(bool ownDocument);

}  // namespace qrv::host
