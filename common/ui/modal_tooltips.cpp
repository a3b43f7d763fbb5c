#include "common/ui/modal_tooltips.h"

#include <wx/tooltip.h>

#include <algorithm>

namespace qrv::ui {

ModalTooltipHider::ModalTooltipHider()
    : m_watch([this](wxDialog& dialog) { Begun(dialog); }, [this](wxDialog&) { Ended(); }) {}

void ModalTooltipHider::Begun(wxDialog& dialog) {
  // Taken by the first dialog only: a nested one finds them gone. (The
  // generic box begins before it is made, so it may not be listed yet.)
  const std::vector<wxDialog*> loops = ModalLoopOrder::Instance().Loops();
  if (std::any_of(loops.begin(), loops.end(), [&dialog](const wxDialog* up) { return up != &dialog; })) return;
  for (wxWindow* top : wxTopLevelWindows) {
    if (top != &dialog) TakeTooltips(*top, &dialog);
  }
}

void ModalTooltipHider::Ended() {
  if (!ModalLoopOrder::Instance().Loops().empty()) return;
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
