// "Edit" (140) and "BLX Edit" (142) on the screen over their presenters;
// the list views preset a presenter and run it with the Show functions.
#pragma once

#include <wx/dialog.h>

#include <functional>
#include <map>

#include "brellix/core/editors/mod_param_dlg.h"
#include "common/ui/control_binder.h"

class wxChoice;
class wxTextCtrl;

namespace blxui {

// The lists of a presenter as wx drop-downs, kept in step both ways.
class ParamLists {
 public:
  void Add(int id, wxChoice* choice) { m_choices[id] = choice; }
  template <typename Presenter>
  void Take(Presenter& p) const;
  template <typename Presenter>
  void Show(const Presenter& p) const;

 private:
  std::map<int, wxChoice*> m_choices;
};

class ModParamWindow : public wxDialog {
 public:
  // The presenter is opened here.
  ModParamWindow(wxWindow* parent, blx::CModParamDlg& presenter);
  bool PressOk();
  // A list's selection changed (as the user's choice does).
  void Changed(int id);

 private:
  // False when the name could not be taken (the code page of the program's
  // language cannot hold it, or it is too long): it stays as typed.
  bool Take();
  void ShowPresenter();

  blx::CModParamDlg& m_presenter;
  ParamLists m_lists;
  wxTextCtrl* m_name = nullptr;
  qrv::ControlBinder m_texts{*this};
  bool m_nameRefused = false;
};

class BlxParamWindow : public wxDialog {
 public:
  BlxParamWindow(wxWindow* parent, blx::CBLXParamDlg& presenter);
  bool PressOk();
  void Changed(int id);
  // The BACnet object list of the module (the Edit button).
  std::function<void(int moduleIndex)> editObjects;

 private:
  bool Take();  // as ModParamWindow's
  void ShowPresenter();

  blx::CBLXParamDlg& m_presenter;
  ParamLists m_lists;
  wxTextCtrl* m_name = nullptr;
  std::array<wxTextCtrl*, 4> m_address{}, m_quantity{};
  wxTextCtrl* m_network = nullptr;
  qrv::ControlBinder m_texts{*this};
};

// Modal; true after OK with the presenter's members as OK left them.
bool ShowModParam(wxWindow* parent, blx::CModParamDlg& presenter);
// editObjects opens the module's BACnet object list above the window (Edit).
bool ShowBlxParam(wxWindow* parent, blx::CBLXParamDlg& presenter,
                  std::function<void(wxWindow* owner, int moduleIndex)> editObjects);

}  // namespace blxui
