// CChildFrame: the window of one project, maximised. It owns the project
// document with its transfer routes (the manager route over the
// document's link, the controller route attached) and shows the view of the
// selected tree node; a node without a view shows a panel naming its class.
#pragma once

// wx/aui/tabmdi.h tests wxUSE_AUI before it includes anything.
#include <wx/defs.h>
#include <wx/aui/tabmdi.h>
#include <wx/panel.h>

#include <functional>
#include <memory>
#include <string>

#include "brellix/core/brellix_doc.h"
#include "brellix/core/document_name.h"
#include "brellix/core/transfer/project_routes.h"
#include "brellix/core/transfer_routes.h"
#include "common/ui/tab_child_frame.h"

namespace blxui {

class CChildFrame : public qrv::TabChildFrame<wxAuiMDIChildFrame> {
 public:
  CChildFrame(wxAuiMDIParentFrame* parent, const blx::DocServices& services);
  ~CChildFrame() override;

  blx::CBrellixDoc& Doc() { return *m_doc; }
  bool HasDocument() const { return m_doc != nullptr; }
  // Ends the document while the workspace tree still exists (the main
  // window is closing; the frame itself goes later).
  void ReleaseDocument();
  blx::FrameHandle Handle() const { return reinterpret_cast<blx::FrameHandle>(this); }
  // Replaces the content panel by the view of the node type.
  void ReplaceActiveView(int nodeType);
  const std::string& ViewClass() const { return m_viewClass; }
  wxWindow* ActiveView() const { return m_view; }
  // The file the project was opened from or saved to, and its title.
  blx::DocumentName name;
  // Called when the frame closes after its document agreed.
  std::function<void(CChildFrame*)> onClosed;
  // Called when the frame comes to the front of the project windows.
  std::function<void(CChildFrame*)> onActivated;

 private:
  void OnClose(wxCloseEvent& event);
  // The view refers to the document: it goes before the document does.
  void DestroyView();

  // Destroyed in reverse: the routes on the document, the document, then
  // the holder its services name.
  blx::TransferRoutes m_routes;
  std::unique_ptr<blx::CBrellixDoc> m_doc;
  std::unique_ptr<blx::ProjectRoutes> m_projectRoutes;
  wxWindow* m_view = nullptr;
  std::string m_viewClass;
};

}  // namespace blxui
