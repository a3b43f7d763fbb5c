#include "modules/framework/ui/module_language.h"

#include <dlfcn.h>

#include "common/core/ini/registry_key.h"
#include "platform/file_util.h"

#include "common/core/text/language_bundle.h"

namespace fw::ui {

int ReadModuleLanguageId() {
  CRegistryKey key;
  key.SetRootKey(HKEY_CURRENT_USER);
  if (!key.SetKey(kModuleProfileKey, false)) return kEnglishLanguageId;
  return key.ReadInt("LanguageId", kEnglishLanguageId);
}

std::string LibraryFolderOf(const void* address) {
  Dl_info info{};
  if (!dladdr(address, &info) || !info.dli_fname) return {};
  std::string path = info.dli_fname;
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string BundlePathFor(const std::string& libraryFolder, const std::string& moduleName,
                          int languageId) {
  const char* suffix = languageId == 1028 ? "CHT" : languageId == 2052 ? "CHS" : nullptr;
  if (!suffix || libraryFolder.empty()) return {};
  return libraryFolder + "/Language/" + moduleName + suffix + ".lang";
}

struct ModuleLanguage::Bundle {
  qrv::LanguageBundle texts;
};

ModuleLanguage::ModuleLanguage() = default;
ModuleLanguage::~ModuleLanguage() = default;

bool ModuleLanguage::Load(const std::string& libraryFolder, const std::string& moduleName) {
  const std::string path = BundlePathFor(libraryFolder, moduleName, ReadModuleLanguageId());
  return !path.empty() && LoadFile(path);
}

bool ModuleLanguage::LoadFile(const std::string& bundlePath) {
  m_bundle.reset();
  if (auto loaded = qrv::LanguageBundle::Load(bundlePath)) {
    m_bundle = std::make_unique<Bundle>(Bundle{std::move(*loaded)});
  }
  return m_bundle != nullptr;
}

bool ModuleLanguage::HasBundle() const { return m_bundle != nullptr; }

std::optional<std::string> ModuleLanguage::String(int id) const {
  if (m_bundle) return m_bundle->texts.String(id);
  return std::nullopt;
}

std::optional<std::string> ModuleLanguage::DialogText(int dialogId, const std::string& key) const {
  if (m_bundle) return m_bundle->texts.DialogText(dialogId, key);
  return std::nullopt;
}

std::string ModuleLanguage::StringOr(int id, const std::string& english) const {
  return String(id).value_or(english);
}

std::string ModuleLanguage::CaptionOr(int dialogId, const std::string& english) const {
  return DialogText(dialogId, "Caption").value_or(english);
}

ModuleLanguage& CurrentModuleLanguage() {
  static ModuleLanguage language;
  return language;
}

}  // namespace fw::ui
