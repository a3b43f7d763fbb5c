/*
 * Creates the host's untitled documents with their windows. NewDocument has wx build the document
 * and its view, whose OnCreate makes the child frame, and only then calls OnNewDocument, so the
 * frame already exists when the title is passed to it.
 */
#include "host/ui/host_document.h"

#include <wx/app.h>

#include "host/ui/child_frame.h"

namespace qrv::host {
namespace {

constexpr const char* kDocumentName = "System";

}  // namespace

CQuorvinDoc::CQuorvinDoc() {
  for (int id : {wxID_SAVE, wxID_SAVEAS}) {
    Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(false); }, id);
  }
}

bool CQuorvinDoc::OnNewDocument() {
  // The base class sets a default title of its own, so it has to run before SetTitle.
  if (!wxDocument::OnNewDocument()) return false;
  // Numbered per run and never reused, as untitled documents are.
  static int untitledCount = 0;
  SetTitle(wxString::Format("%s%d", kDocumentName, ++untitledCount));
  OnChangeFilename(true);  // the frame takes the title too
  return true;
}

bool CQuorvinView::OnCreate(wxDocument* doc, long) {
  auto* parent = dynamic_cast<wxAuiMDIParentFrame*>(wxTheApp->GetTopWindow());
  if (!parent) return false;
  auto* frame = new CChildFrame(doc, this, parent);
  SetFrame(frame);
  frame->Show(true);
  return true;
}

CQuorvinDocTemplate::CQuorvinDocTemplate(wxDocManager* manager)
    : wxDocTemplate(manager, "Kesto-PLC Document", "", "", "", "Quorvin.Document", kDocumentName,
                    nullptr, nullptr, wxTEMPLATE_INVISIBLE) {}

wxDocument* CQuorvinDocTemplate::NewDocument() {
  wxDocument* doc = CreateDocument(wxString(), wxDOC_NEW);
  if (!doc) return nullptr;
  doc->SetDocumentName(GetDocumentName());
  // Deleting the last view also deletes the document, so doc must not be deleted or used after
  // this.
  if (!doc->OnNewDocument()) {
    doc->DeleteAllViews();
    return nullptr;
  }
  return doc;
}

}  // namespace qrv::host
