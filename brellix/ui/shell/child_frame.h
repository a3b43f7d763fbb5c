// CChildFrame: the window of one project, maximised. It owns the project
// document and shows the view of the selected tree node; until the views
// exist, a view is a panel naming its view class.
#pragma once

#include <wx/aui/tabmdi.h>
#include <wx/panel.h>

#include <functional>
#include <memory>
#include <string>

#include "brellix/core/brellix_doc.h"

namespace blxui {

class CChildFrame : public wxAuiMDIChildFrame {
 public:
  CChildFrame(wxAuiMDIParentFrame* parent, const blx::DocServices& services);
  ~CChildFrame() override;

  blx::CBrellixDoc& Doc() { return *m_doc; }
  // Ends the document while the workspace tree still exists (the main
  // window is closing; the frame itself goes later).
  void ReleaseDocument();
  blx::FrameHandle Handle() const { return reinterpret_cast<blx::FrameHandle>(this); }
  // Replaces the content panel by the view of the node type.
  void ReplaceActiveView(int nodeType);
  const std::string& ViewClass() const { return m_viewClass; }
  wxWindow* ActiveView() const { return m_view; }
  std::string path;  // where the project was opened from or saved to
  // Called when the frame closes after its document agreed.
  std::function<void(CChildFrame*)> onClosed;

 private:
  void OnClose(wxCloseEvent& event);

  std::unique_ptr<blx::CBrellixDoc> m_doc;
  wxWindow* m_view = nullptr;
  std::string m_viewClass;
};

}  // namespace blxui
