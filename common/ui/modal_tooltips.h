// Tooltips go away while a modal dialog is up: the toolkit would otherwise
// leave a device's tooltip standing above "Save changes to file?" and the
// other boxes, over the very text the user has to read. Every window whose
// tooltip was taken gets it back when the last modal dialog closes.
#pragma once

#include <wx/modalhook.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <utility>
#include <vector>

namespace qrv::ui {

class ModalTooltipHider : public wxModalDialogHook {
 public:
  ModalTooltipHider() { Register(); }
  ~ModalTooltipHider() override { Unregister(); }
  ModalTooltipHider(const ModalTooltipHider&) = delete;
  ModalTooltipHider& operator=(const ModalTooltipHider&) = delete;

 protected:
  int Enter(wxDialog* dialog) override;
  void Exit(wxDialog* dialog) override;

 private:
  void TakeTooltips(wxWindow& window, const wxWindow* dialog);
  int m_modal = 0;  // dialogs up now, nested ones counted
  std::vector<std::pair<wxWeakRef<wxWindow>, wxString>> m_taken;
};

}  // namespace qrv::ui
