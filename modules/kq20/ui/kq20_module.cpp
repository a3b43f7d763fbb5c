// The one entry point of the module library: DLLDocTemplate. The first call
// also picks the module's language (the host's LanguageId setting, with the
// bundle beside this library).
#include <wx/docview.h>

#include "modules/framework/ui/module_language.h"
#include "modules/framework/ui/module_template.h"
#include "modules/kq20/core/kq20_profile.h"
#include "modules/kq20/ui/kq20_doc.h"
#include "modules/kq20/ui/kq20_view.h"

namespace kq20 {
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
}  // namespace kq20

extern "C" __attribute__((visibility("default"))) wxDocTemplate* DLLDocTemplate() {
  kq20::InitModuleLanguage();
  return new fw::ui::CMyMultiDocTemplate(
      wxDocManager::GetDocumentManager(), kq20::kModuleName, kq20::kTemplateResourceId,
      [] { return new kq20::CKQ20Doc; }, [] { return new kq20::CKQ20View; });
}
