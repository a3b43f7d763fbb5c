#include "modules/framework/ui/module_entry.h"

#include "common/core/text/device_text.h"
#include "modules/framework/ui/module_language.h"

namespace fw::ui {
namespace {

inline constexpr int kTemplateResourceId = 130;

// Once per module library: this code is linked into each module, so the
// address below lies in the calling module's library.
void InitModuleLanguage(const std::string& moduleName) {
  static const bool loaded = [&moduleName] {
    // Device texts are bytes in the ANSI code page of the program's language.
    qrv::SetDeviceCodePage(qrv::AnsiCodePageOf(static_cast<unsigned>(ReadModuleLanguageId())));
    const std::string folder = LibraryFolderOf(reinterpret_cast<const void*>(&InitModuleLanguage));
    return CurrentModuleLanguage().Load(folder, moduleName);
  }();
  (void)loaded;
}

}  // namespace

wxDocTemplate* MakeModuleTemplate(const std::string& moduleName,
                                  CMyMultiDocTemplate::DocumentFactory makeDocument,
                                  CMyMultiDocTemplate::ViewFactory makeView) {
  InitModuleLanguage(moduleName);
  return new CMyMultiDocTemplate(wxDocManager::GetDocumentManager(), moduleName,
                                 kTemplateResourceId, std::move(makeDocument), std::move(makeView));
}

}  // namespace fw::ui
