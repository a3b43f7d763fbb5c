// A KQ-40 document core wired to the fakes.
#pragma once

#include <memory>

#include "modules/kq40/core/kq40_profile.h"
#include "modules/framework/core/document/module_document_core.h"
#include "support/fakes.h"

namespace fwtest {

struct Harness {
  FakeLink link;
  FakePacer pacer;
  FakeProgress progress;
  FakeUi ui;
  FakeHost host;
  MemoryStateBuffer state;
  TempDir dir;
  std::unique_ptr<fw::ModuleDocumentCore> doc;

  explicit Harness(const fw::ModuleProfile& profile = kq40::Profile()) {
    doc = std::make_unique<fw::ModuleDocumentCore>(
        profile, fw::DocumentServices{link, pacer, progress, ui, host, state, dir.path() + "/Config"});
    doc->OnNewDocument();
  }
  fw::ModuleConfigProtocol& protocol() { return doc->Protocol(); }
  fw::NodeTable& nodes() { return doc->Nodes(); }
  // Searches and makes node index current, as opening it does (without reading).
  void FindAndChoose(int index) {
    doc->SearchModules();
    nodes().SetCurrentIndex(index);
  }
};

}  // namespace fwtest
