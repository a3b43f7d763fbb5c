// The one entry point of a device module library, DLLDocTemplate, defined
// once for every module: a module's entry file names its module, document
// and view:
//   QRV_DEVICE_MODULE_ENTRY(kq30::kModuleName, kq30::CKQ30Doc, kq30::CKQ30View)
// The first call also picks the module's language (the host's LanguageId
// setting, with the bundle beside this library).
#pragma once

#include <wx/docview.h>

#include <string>

#include "modules/framework/ui/module_template.h"

namespace fw::ui {

// The template of resource id 130 for the module, after its language is loaded.
wxDocTemplate* MakeModuleTemplate(const std::string& moduleName,
                                  CMyMultiDocTemplate::DocumentFactory makeDocument,
                                  CMyMultiDocTemplate::ViewFactory makeView);

}  // namespace fw::ui

#define QRV_DEVICE_MODULE_ENTRY(moduleName, DocumentClass, ViewClass)                       \
  extern "C" __attribute__((visibility("default"))) wxDocTemplate* DLLDocTemplate() {       \
    return fw::ui::MakeModuleTemplate(                                                      \
        moduleName, [] { return new DocumentClass; }, [] { return new ViewClass; });       \
  }
