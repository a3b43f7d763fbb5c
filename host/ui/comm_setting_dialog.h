// The "Communication Setting" dialog: draws CCommSetDlg with the control
// ids as window ids and forwards the user's changes to it.
#pragma once

#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/stattext.h>

#include <map>

#include "host/core/comm_setting_model.h"
#include "host/ui/ip_address_ctrl.h"

namespace qrv::host {

struct FrameLink;
class CMainFrame;

class CommSettingDialog : public wxDialog {
 public:
  CommSettingDialog(wxWindow* parent, LinkSettings& settings, CommSetEnvironment environment,
                    std::string ipListPath);

  CCommSetDlg& Model() { return m_model; }
  // The IP list's OK hands its address here.
  void RefreshIPFromLinkSettings();

 private:
  void Push();
  void AddRow(wxSizer* grid, wxWindow* parent, const wxString& label, int id);
  void OnIPList(wxCommandEvent& event);

  CCommSetDlg m_model;
  std::string m_ipListPath;
  std::map<int, wxChoice*> m_choices;
  IPAddressCtrl* m_ip = nullptr;
  wxStaticText* m_interfaceIp = nullptr;
};

// Runs the dialog for the frame's link; true on OK (the record then holds
// the new values), false on Cancel (the record is as it was).
bool RunCommSettingDialog(CMainFrame& frame, FrameLink& link);

}  // namespace qrv::host
