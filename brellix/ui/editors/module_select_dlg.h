// The "Select Module" dialogs (128-133) and "BLX Download List" (151) on
// the screen: thin windows over the presenters of core/editors, with the
// control ids as window ids. The Show functions are what the document's
// ModuleDialogs answer with, one call each.
#pragma once

#include <wx/dialog.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "brellix/core/editors/module_select_dlg.h"

class wxBitmapToggleButton;
class wxChoice;
class wxStaticBitmap;
class wxStaticText;
namespace qrv {
class CColorStatic;
}

namespace blxui {

// The artwork of the pictures 172-179; an empty picture of a module's size
// for any other number.
wxBitmap ModuleSelectArt(int resource);

class ModuleSelectWindow : public wxDialog {
 public:
  // The presenter has been opened (OnInitDialog returned true).
  ModuleSelectWindow(wxWindow* parent, blx::ModuleSelectDlg& presenter);
  // OK as the button does it: true when the presenter lets the dialog close.
  bool PressOk();
  // The controls again from the presenter's state.
  void ShowState();

 private:
  void OnSlot(int index);
  void OnOkButton();

  blx::ModuleSelectDlg& m_presenter;
  wxChoice* m_rackList = nullptr;
  std::vector<wxBitmapToggleButton*> m_buttons;
  std::vector<qrv::CColorStatic*> m_labels;
  std::vector<wxStaticText*> m_models;
  std::vector<wxStaticBitmap*> m_pictures;
  wxStaticText* m_plcText = nullptr;
};

class CDownListWindow : public wxDialog {
 public:
  CDownListWindow(wxWindow* parent, const blx::CDownListDlg& presenter);
};

// Runs the presenter's dialog modally; a presenter that declines to open
// (its message shown) is Cancel without a window.
bool RunModuleSelect(wxWindow* parent, blx::ModuleSelectDlg& presenter);

// 128: extension 1-8, 0 when cancelled.
int ShowSelectKestoModule(wxWindow* parent, const blx::ModuleSelectDlg::Parts& project);
// 129: the chosen flags and the module words, Ext. 1 first.
bool ShowSelectKestoModules(wxWindow* parent, const blx::ModuleSelectDlg::Parts& project, std::array<int, 8>& selected,
                            std::array<std::uint16_t, 8>& types);
// 130 (Orunel) and 132 (Ilkara).
bool ShowSelectRackSlot(wxWindow* parent, const blx::ModuleSelectDlg::Parts& project, int family, int& rack, int& slot);
// 131 (Orunel) and 133 (Ilkara): the rack and its download selection.
bool ShowSelectRackSlots(wxWindow* parent, const blx::ModuleSelectDlg::Parts& project, int family, int& rack,
                         std::array<int, 32>& selected);
// 151.
void ShowDownloadList(wxWindow* parent, const std::vector<std::string>& lines);

}  // namespace blxui
