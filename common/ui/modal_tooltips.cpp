#include "common/ui/modal_tooltips.h"

#include <wx/dialog.h>
#include <wx/tooltip.h>

namespace qrv::ui {

int ModalTooltipHider::Enter(wxDialog* dialog) {
  if (m_modal++ == 0) {
    for (wxWindow* top : wxTopLevelWindows) {
      if (top != dialog) TakeTooltips(*top, dialog);
    }
  }
  return wxID_NONE;  // the dialog is shown as usual
}

void ModalTooltipHider::Exit(wxDialog*) {
  if (m_modal == 0 || --m_modal > 0) return;
  for (auto& [window, text] : m_taken) {
    // A window that set another tooltip meanwhile keeps it.
    if (window && !window->GetToolTip()) window->SetToolTip(text);
  }
  m_taken.clear();
}

void ModalTooltipHider::TakeTooltips(wxWindow& window, const wxWindow* dialog) {
  if (const wxToolTip* tip = window.GetToolTip()) {
    m_taken.emplace_back(&window, tip->GetTip());
    window.UnsetToolTip();
  }
  for (wxWindow* child : window.GetChildren()) {
    if (child != dialog) TakeTooltips(*child, dialog);
  }
}

}  // namespace qrv::ui
