// "Communication Setting" (110) on the screen over its presenter; the
// control ids are the window ids. ShowCommSetting is what the document's
// dialogs call.
#pragma once

#include <wx/dialog.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "brellix/core/editors/comm_set_dlg.h"
#include "brellix/core/services.h"

class wxChoice;
class wxTextCtrl;
namespace qrv {
class IPAddressCtrl;
}

namespace blxui {

class CommSetWindow : public wxDialog {
 public:
  // The presenter is opened here. link: the active project's stored link,
  // for speed setup and detection (null without a project).
  CommSetWindow(wxWindow* parent, blx::CCommSetDlg& presenter, blx::CommSpeedLink* link);
  // The buttons' handlers, also for scripts and tests: OK true when it closes.
  bool PressOk();
  void PressDefault();
  void PressIpList();
  void PressSpeedSetup();
  void PressDetect();
  // Picks an address for "IP List"; true with the address after its OK.
  std::function<bool(std::uint32_t&)> chooseIp;

 private:
  void TakeControls();
  void ShowPresenter();

  blx::CCommSetDlg& m_presenter;
  blx::CommSpeedLink* m_link;
  std::map<int, wxChoice*> m_lists;
  qrv::IPAddressCtrl* m_ip = nullptr;
  wxTextCtrl* m_port = nullptr;
};

// What the dialog uses of the active project: its family, the folder of
// IPList.ini (empty: Config/ beside the program) and its stored link.
struct CommSettingProject {
  int family;
  std::string configFolder;
  blx::CommSpeedLink& link;
};

// Presets the dialog from words, runs it modally and on OK copies the eleven
// members back; false on Cancel with words unchanged. project may be null.
bool ShowCommSetting(wxWindow* parent, const CommSettingProject* project, blx::CommSettingWords& words);

}  // namespace blxui
