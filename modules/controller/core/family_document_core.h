// The family's document core: the framework's, with the link type the
// document was created on (a controller's own search rule may follow it) and
// the family's protocol rules, and the controller's run state asked before
// every page writes.
#pragma once

#include "modules/framework/core/document/module_document_core.h"
#include "modules/controller/core/run_status.h"

namespace ctl {

class FamilyDocumentCore : public fw::ModuleDocumentCore {
 public:
  FamilyDocumentCore(const fw::ModuleProfile& profile, fw::DocumentServices services,
                     const fw::LinkFraming* serialFraming = nullptr,
                     RunStatusPort* runStatus = nullptr);

  // The run state of the current node's controller.
  RunStatus ReadPlcRunStatus();
  // Asked before a page writes: false, with the reason shown, while the
  // controller runs, or when its state cannot be read and the user does
  // not want to write anyway.
  bool MayWriteParameters();
  // Every page but the time server's asks before it writes; a refusal
  // fails the page's Apply, so the sheet stays open with the edits.
  fw::PageWrite DecidePageWrite(const fw::SettingsPage& page) override;

  // CRavlink::GetCommType as the document saw it when it was made.
  int LinkTypeAtConstruction() const { return m_linkTypeAtConstruction; }

 private:
  int m_linkTypeAtConstruction;
  RunStatusPort* m_runStatus;
};

}  // namespace ctl
