// The wx document of a device module: it asks the module for its link (by
// default the Zentlink library that the host configured), owns the document
// core with that link, pacer, progress window and message boxes, takes the
// module's name as its title and hands the host's module commands to the
// core. A module derives from it only to name its profile, its link or its core.
#pragma once

#include <wx/docview.h>

#include <memory>

#include "modules/framework/core/document/module_document_core.h"
#include "modules/framework/core/links/zentlink_device_link.h"
#include "modules/framework/ui/progress_sink.h"
#include "modules/framework/ui/wx_module_ui.h"

namespace fw::ui {

class ModuleDocument : public wxDocument {
 public:
  explicit ModuleDocument(const fw::ModuleProfile& profile);
  ~ModuleDocument() override;

  bool OnCreate(const wxString& path, long flags) override;
  bool OnNewDocument() override;
  // Ctrl+S and the framework's Save As: the document's own state file
  // (never wx's document save, whose chooser this template gives no filter).
  bool Save() override;
  bool SaveAs() override;

  // Null before OnCreate.
  fw::ModuleDocumentCore* Core() { return m_core.get(); }
  fw::ModuleUi& Ui() { return m_ui; }
  const fw::ModuleProfile& Profile() const { return m_profile; }

 protected:
  virtual std::unique_ptr<fw::ModuleDocumentCore> MakeCore(fw::DocumentServices services);
  // The link of the module configuration protocol: by default Zentlink
  // bound with the framework's table of names (or the process exits).
  virtual std::unique_ptr<fw::DeviceLink> MakeLink();

 private:
  void OnModuleCommand(wxCommandEvent& event);
  void ReleaseLink();

  const fw::ModuleProfile& m_profile;
  WxModuleUi m_ui;
  fw::RealPacer m_pacer;
  ProgressWndSink m_progress;
  fw::RavlinkStateBuffer m_state;
  std::unique_ptr<fw::DeviceLink> m_link;
  std::unique_ptr<fw::ModuleDocumentCore> m_core;
};

}  // namespace fw::ui
