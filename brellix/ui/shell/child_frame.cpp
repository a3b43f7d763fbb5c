#include "brellix/ui/shell/child_frame.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "brellix/core/shell/workspace.h"

namespace blxui {

CChildFrame::CChildFrame(wxAuiMDIParentFrame* parent, const blx::DocServices& services)
    : wxAuiMDIChildFrame(parent, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                         wxDEFAULT_FRAME_STYLE | wxMAXIMIZE) {
  SetSizer(new wxBoxSizer(wxVERTICAL));
  m_doc = std::make_unique<blx::CBrellixDoc>(services);
  ReplaceActiveView(blx::shell::kNodeProject);
  Bind(wxEVT_CLOSE_WINDOW, &CChildFrame::OnClose, this);
}

CChildFrame::~CChildFrame() {
  if (blx::GetActiveProjectDoc() == m_doc.get()) blx::SetActiveProjectDoc(nullptr);
}

void CChildFrame::ReleaseDocument() {
  if (blx::GetActiveProjectDoc() == m_doc.get()) blx::SetActiveProjectDoc(nullptr);
  m_doc.reset();
}

void CChildFrame::ReplaceActiveView(int nodeType) {
  const char* viewClass = blx::shell::ViewClassName(nodeType);
  if (!viewClass) return;
  m_viewClass = viewClass;
  auto* view = new wxPanel(this, wxID_ANY);
  view->SetName(wxString::FromUTF8(viewClass));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new wxStaticText(view, wxID_ANY, wxString::FromUTF8(viewClass)), 0, wxALL, 12);
  view->SetSizer(sizer);
  if (m_view) {
    GetSizer()->Detach(m_view);
    m_view->Destroy();
  }
  m_view = view;
  GetSizer()->Add(m_view, 1, wxEXPAND);
  Layout();
}

void CChildFrame::OnClose(wxCloseEvent& event) {
  if (event.CanVeto() && m_doc && !m_doc->OnCloseDocument()) {
    event.Veto();
    return;
  }
  if (onClosed) onClosed(this);
  event.Skip();
}

}  // namespace blxui
