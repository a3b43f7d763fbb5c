// Tooltips go away while a modal dialog is up: the toolkit would otherwise
// leave a device's tooltip standing above "Save changes to file?" and the
// other boxes, over the very text the user has to read. Every window whose
// tooltip was taken gets it back when the last modal dialog closes. The
// dialogs up are those of the process's one order of modal loops.
#pragma once

#include <wx/dialog.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <utility>
#include <vector>

#include "common/ui/modal_loop_order.h"

namespace qrv::ui {

class ModalTooltipHider {
 public:
  ModalTooltipHider();
  ModalTooltipHider(const ModalTooltipHider&) = delete;
  ModalTooltipHider& operator=(const ModalTooltipHider&) = delete;

 private:
  void Begun(wxDialog& dialog);
  void Ended();
  void TakeTooltips(wxWindow& window, const wxWindow* dialog);

  std::vector<std::pair<wxWeakRef<wxWindow>, wxString>> m_taken;
  // Last: it tells of the loops only while the rest is there.
  ModalLoopOrder::Watch m_watch;
};

}  // namespace qrv::ui
