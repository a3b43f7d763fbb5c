// "Communication Setting" (110) on the screen over its presenter; the
// control ids are the window ids. ShowCommSetting is what the document's
// dialogs call.
#pragma once

#include <wx/dialog.h>

#include <cstdint>
#include <functional>
#include <map>

#include "brellix/core/editors/comm_set_dlg.h"
#include "brellix/core/services.h"

class wxChoice;
class wxTextCtrl;
namespace qrv {
class IPAddressCtrl;
}
namespace blx {
struct ProjectParts;
}

namespace blxui {

class CommSetWindow : public wxDialog {
 public:
  // The presenter is opened here. doc: the active project, for speed setup
  // and detection on its stored link (may be null).
  CommSetWindow(wxWindow* parent, blx::CCommSetDlg& presenter, blx::ProjectParts* project);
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
  blx::ProjectParts* m_project;
  std::map<int, wxChoice*> m_lists;
  qrv::IPAddressCtrl* m_ip = nullptr;
  wxTextCtrl* m_port = nullptr;
};

// Presets the dialog from words, runs it modally and on OK copies the eleven
// members back; false on Cancel with words unchanged.
bool ShowCommSetting(wxWindow* parent, blx::ProjectParts* activeDoc, blx::CommSettingWords& words);

}  // namespace blxui
