// The one entry point of the module library: DLLDocTemplate. The first call
// also picks the module's language (the host's LanguageId setting, with the
// bundle beside this library).
#include <wx/docview.h>

#include "modules/framework/ui/module_language.h"
#include "modules/framework/ui/module_template.h"
#include "modules/kq32/core/kq32_profile.h"
#include "modules/kq32/ui/kq32_doc.h"
#include "modules/kq32/ui/kq32_view.h"

namespace kq32 {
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
}  // namespace kq32

extern "C" __attribute__((visibility("default"))) wxDocTemplate* DLLDocTemplate() {
  kq32::InitModuleLanguage();
  return new fw::ui::CMyMultiDocTemplate(
      wxDocManager::GetDocumentManager(), kq32::kModuleName, kq32::kTemplateResourceId,
      [] { return new kq32::CKQ32Doc; }, [] { return new kq32::CKQ32View; });
}
