// The KQ-40 document: the framework's module document with KQ-40's profile.
#pragma once

#include "modules/framework/ui/module_document.h"

namespace kq40 {

class CKQ40Doc : public fw::ui::ModuleDocument {
 public:
  CKQ40Doc();
};

}  // namespace kq40
