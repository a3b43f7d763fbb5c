// The one entry point of the module library: DLLDocTemplate. The first call
// also picks the module's language (the host's LanguageId setting, with the
// bundle beside this library).
#include <wx/docview.h>

#include "modules/framework/ui/module_language.h"
#include "modules/framework/ui/module_template.h"
#include "modules/kq30/core/kq30_profile.h"
#include "modules/kq30/ui/kq30_doc.h"
#include "modules/kq30/ui/kq30_view.h"

namespace kq30 {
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
}  // namespace kq30

extern "C" __attribute__((visibility("default"))) wxDocTemplate* DLLDocTemplate() {
  kq30::InitModuleLanguage();
  return new fw::ui::CMyMultiDocTemplate(
      wxDocManager::GetDocumentManager(), kq30::kModuleName, kq30::kTemplateResourceId,
      [] { return new kq30::CKQ30Doc; }, [] { return new kq30::CKQ30View; });
}
