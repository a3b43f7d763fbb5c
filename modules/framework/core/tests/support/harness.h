// A KQ-40 document core wired to the fakes.
#pragma once

#include "modules/kq40/core/kq40_profile.h"
#include "modules/framework/core/document/module_document_core.h"
#include "support/document_harness.h"

namespace fwtest {

struct Harness : DocumentHarness<fw::ModuleDocumentCore> {
  explicit Harness(const fw::ModuleProfile& profile = kq40::Profile()) { Make(profile); }
  // Searches and makes node index current, as opening it does (without reading).
  void FindAndChoose(int index) {
    doc->SearchModules();
    nodes().SetCurrentIndex(index);
  }
};

}  // namespace fwtest
