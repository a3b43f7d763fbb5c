// The KQ-90 document (CQRVDllDoc): Zentlink bound with KQ-90's own 27 names
// for the link settings and the slot reads, the module's own communication
// object for the probe, and KQ-90's document core.
#pragma once

#include "modules/framework/ui/module_document.h"
#include "modules/kq90/core/kq90_document_core.h"
#include "modules/kq90/core/ravlink_probe.h"

namespace kq90 {

class ZentlinkHostLink;

class CQRVDllDoc : public fw::ui::ModuleDocument {
 public:
  CQRVDllDoc();
  ~CQRVDllDoc() override;

  CQRVDllDocCore* Kq90Core() { return static_cast<CQRVDllDocCore*>(Core()); }

 protected:
  std::unique_ptr<fw::DeviceLink> MakeLink() override;
  std::unique_ptr<fw::ModuleDocumentCore> MakeCore(fw::DocumentServices services) override;

 private:
  RavlinkProbe m_probe;
  ZentlinkHostLink* m_host = nullptr;  // owned by the base as the document's link
};

}  // namespace kq90
