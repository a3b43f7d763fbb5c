// The one entry point of the module library: DLLDocTemplate. The first call
// also picks the module's language (the host's LanguageId setting, with the
// bundle beside this library).
#include <wx/docview.h>

#include "modules/framework/ui/module_language.h"
#include "modules/framework/ui/module_template.h"
#include "modules/kq10/core/kq10_profile.h"
#include "modules/kq10/ui/kq10_doc.h"
#include "modules/kq10/ui/kq10_view.h"

namespace kq10 {
namespace {

inline constexpr int kTemplateResourceId = 130;

void InitModuleLanguage() {
  static const bool loaded = [] {
    const std::string folder =
        fw::ui::LibraryFolderOf(reinterpret_cast<const void*>(&InitModuleLanguage));
    return fw::ui::CurrentModuleLanguage().Load(folder, kModuleName);
  }();
  (void)loaded;
}

}  // namespace
}  // namespace kq10

extern "C" __attribute__((visibility("default"))) wxDocTemplate* DLLDocTemplate() {
  kq10::InitModuleLanguage();
  return new fw::ui::CMyMultiDocTemplate(
      wxDocManager::GetDocumentManager(), kq10::kModuleName, kq10::kTemplateResourceId,
      [] { return new kq10::CKQ10Doc; }, [] { return new kq10::CKQ10View; });
}
