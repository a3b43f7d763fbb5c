#include "brellix/ui/shell/child_frame.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "brellix/app/active_project.h"
#include "brellix/core/editors/editor_picks.h"
#include "brellix/core/shell/save_question.h"
#include "brellix/core/shell/workspace.h"
#include "brellix/ui/editors/modadv_item_view.h"
#include "brellix/ui/shell/main_frame.h"
#include "brellix/ui/views/list_view_window.h"

namespace blxui {

CChildFrame::CChildFrame(wxAuiMDIParentFrame* parent, const blx::DocServices& services) {
  // Made here, not by the base's constructor: the tab realizes the window
  // at once, and only from this body on does its realize handler stay the
  // plain window's (tab_child_frame.h).
  Create(parent, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE | wxMAXIMIZE);
  SetSizer(new wxBoxSizer(wxVERTICAL));
  blx::DocServices withRoutes = services;
  withRoutes.routes = &m_routes;
  m_doc = std::make_unique<blx::CBrellixDoc>(withRoutes);
  blx::JoinActiveProject(*m_doc);
  m_projectRoutes = std::make_unique<blx::ProjectRoutes>(m_doc->TransferSide(), m_routes);
  ReplaceActiveView(blx::shell::kNodeProject);
  Bind(wxEVT_CLOSE_WINDOW, &CChildFrame::OnClose, this);
  Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
    if (event.GetActive() && onActivated) onActivated(this);
    event.Skip();
  });
  // The menus' and toolbar's commands reach the project window: its view
  // takes those it has.
  Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
    if (!(m_view && m_view->ProcessWindowEventLocally(event))) event.Skip();
  });
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) {
    if (!(m_view && m_view->ProcessWindowEventLocally(event))) event.Skip();
  });
}

CChildFrame::~CChildFrame() {
  // The base window would destroy the view only after the document.
  DestroyView();
}

void CChildFrame::DestroyView() {
  if (!m_view) return;
  GetSizer()->Detach(m_view);
  m_view->Destroy();
  m_view = nullptr;
}

void CChildFrame::ReleaseDocument() {
  m_projectRoutes.reset();
  DestroyView();
  m_doc.reset();
}

void CChildFrame::ReplaceActiveView(int nodeType) {
  const char* viewClass = blx::shell::ViewClassName(nodeType);
  if (!viewClass) return;
  m_viewClass = viewClass;
  wxWindow* view = nullptr;
  if (CMainFrame* main = GetMainFrame()) {
    const unsigned codePage = main->WorkspaceBar()->CodePage();
    // The item sets' Read and Write nodes show their two item lists.
    if (nodeType == blx::shell::kNodeModAdvRead || nodeType == blx::shell::kNodeModAdvWrite)
      view = new CFormCOMView(this, nodeType, blx::PartsFor<blx::editors::ModAdvItemList>(m_doc->Parts()),
                              m_doc->Parts().selection.item,
                              m_doc->Services().clipboard, codePage);
    else {
      // The view's presenter and editors each take the parts they name.
      blx::ProjectParts& parts = m_doc->Parts();
      view = CListViewWindow::Create(
          this, blx::views::MakePresenter(nodeType, parts), blx::views::MakeViewDialogs(&parts, codePage),
          {parts.services.clipboard, parts.records, *parts.services.notifier},
          [doc = m_doc.get()](const blx::WindowChange& change) { doc->ShowWindowChange(change); }, main->Catalogue(),
          codePage);
    }
  }
  if (!view) {
    // Views still to come: a panel naming the view class.
    view = new wxPanel(this, wxID_ANY);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(view, wxID_ANY, wxString::FromUTF8(viewClass)), 0, wxALL, 12);
    view->SetSizer(sizer);
  }
  view->SetName(wxString::FromUTF8(viewClass));
  DestroyView();
  m_view = view;
  GetSizer()->Add(m_view, 1, wxEXPAND);
  Layout();
}

void CChildFrame::OnClose(wxCloseEvent& event) {
  // The project stays while an editor, a transfer dialog or a transfer
  // works on it (the main window's close waits for them likewise).
  if (CMainFrame* main = GetMainFrame(); main && main->Busy()) {
    if (event.CanVeto()) event.Veto();
    return;
  }
  // A modified project asks to be saved first; the exchange file's question follows.
  if (event.CanVeto() && m_doc) {
    CMainFrame* main = GetMainFrame();
    const bool ask = blx::shell::NeedsSaveQuestion(m_doc->IsModified(), m_doc->MadeForJob(),
                                                   main && main->ClosingAfterJob());
    if (ask && !blx::shell::SaveModified(*m_doc->Services().notifier, true, name.Title(),
                                         [this, main] { return main && main->SaveProject(this, false); })) {
      event.Veto();
      return;
    }
  }
  if (event.CanVeto() && m_doc && !m_doc->OnCloseDocument()) {
    event.Veto();
    return;
  }
  if (onClosed) onClosed(this);
  event.Skip();
}

}  // namespace blxui
