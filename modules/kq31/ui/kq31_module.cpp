// The one entry point of the module library: DLLDocTemplate. The first call
// also picks the module's language (the host's LanguageId setting, with the
// bundle beside this library).
#include <wx/docview.h>

#include "modules/framework/ui/module_language.h"
#include "modules/framework/ui/module_template.h"
#include "modules/kq31/core/kq31_profile.h"
#include "modules/kq31/ui/kq31_doc.h"
#include "modules/kq31/ui/kq31_view.h"

namespace kq31 {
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
}  // namespace kq31

extern "C" __attribute__((visibility("default"))) wxDocTemplate* DLLDocTemplate() {
  kq31::InitModuleLanguage();
  return new fw::ui::CMyMultiDocTemplate(
      wxDocManager::GetDocumentManager(), kq31::kModuleName, kq31::kTemplateResourceId,
      [] { return new kq31::CKQ30Doc; }, [] { return new kq31::CKQ30View; });
}
