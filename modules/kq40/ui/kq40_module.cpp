// The one entry point of the module library: DLLDocTemplate. The first call
// also picks the module's language (the host's LanguageId setting, with the
// bundle beside this library).
#include <wx/docview.h>

#include "modules/framework/core/kq40_profile.h"
#include "modules/framework/ui/module_language.h"
#include "modules/framework/ui/module_template.h"
#include "modules/kq40/ui/kq40_doc.h"
#include "modules/kq40/ui/kq40_view.h"

namespace kq40 {
namespace {

inline constexpr int kTemplateResourceId = 130;

void InitModuleLanguage() {
  static const bool loaded = [] {
    const std::string folder = fw::ui::LibraryFolderOf(reinterpret_cast<const void*>(&InitModuleLanguage));
    return fw::ui::CurrentModuleLanguage().Load(folder, kModuleName);
  }();
  (void)loaded;
}

}  // namespace
}  // namespace kq40

extern "C" __attribute__((visibility("default"))) wxDocTemplate* DLLDocTemplate() {
  kq40::InitModuleLanguage();
  return new fw::ui::CMyMultiDocTemplate(
      wxDocManager::GetDocumentManager(), kq40::kModuleName, kq40::kTemplateResourceId,
      [] { return new kq40::CKQ40Doc; }, [] { return new kq40::CKQ40View; });
}
