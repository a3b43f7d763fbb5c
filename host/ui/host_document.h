// The host's own document, view and template. They hold and draw nothing;
// the template is the document manager's first one.
#pragma once

#include <wx/docview.h>

namespace qrv::host {

class CQuorvinDoc : public wxDocument {
 public:
  CQuorvinDoc();
  CQuorvinDoc(const CQuorvinDoc&) = delete;
  CQuorvinDoc& operator=(const CQuorvinDoc&) = delete;

  // An untitled document is named "System" and its number: System1, System2...
  bool OnNewDocument() override;
  // It stores nothing, so Ctrl+S and Save As have nothing to write (wx's
  // own save would open a chooser without a filter): both are shown
  // disabled and do nothing.
  bool Save() override { return true; }
  bool SaveAs() override { return true; }
};

class CQuorvinView : public wxView {
 public:
  bool OnCreate(wxDocument* doc, long flags) override;
  void OnDraw(wxDC*) override {}
};

// Creates documents and views through its own factories, so neither class
// needs an entry in wx's class registry.
class CQuorvinDocTemplate : public wxDocTemplate {
 public:
  explicit CQuorvinDocTemplate(wxDocManager* manager);

  // The framework's New on this template: a new untitled document with its
  // window; nullptr when it could not be made.
  wxDocument* NewDocument();

 protected:
  wxDocument* DoCreateDocument() override { return new CQuorvinDoc; }
  wxView* DoCreateView() override { return new CQuorvinView; }
};

}  // namespace qrv::host
