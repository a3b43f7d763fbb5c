// The language of a device module: the LanguageId the host stored in the
// user's settings, and the bundle of translated texts found beside the
// module library itself (Language/<module>CHT.lang or CHS.lang), never
// relative to the current folder. Without a bundle the English texts stay.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace fw::ui {

inline constexpr const char* kModuleProfileKey = "Software\\Varnex\\Quorvin";
inline constexpr int kEnglishLanguageId = 1033;

// LanguageId under the host's key; 1033 when the key or value is missing.
int ReadModuleLanguageId();
// The folder of the shared library that holds address, or empty.
std::string LibraryFolderOf(const void* address);
// <folder>/Language/<module>CHT.lang for 1028, CHS for 2052; empty otherwise.
std::string BundlePathFor(const std::string& libraryFolder, const std::string& moduleName,
                          int languageId);

class ModuleLanguage {
 public:
  ModuleLanguage();
  ~ModuleLanguage();
  // Reads the setting and loads the bundle; false when English stays.
  bool Load(const std::string& libraryFolder, const std::string& moduleName);
  bool LoadFile(const std::string& bundlePath);
  bool HasBundle() const;

  std::optional<std::string> String(int id) const;
  std::optional<std::string> DialogText(int dialogId, const std::string& key) const;
  // The translation of a string or its English text.
  std::string StringOr(int id, const std::string& english) const;
  std::string CaptionOr(int dialogId, const std::string& english) const;

 private:
  struct Bundle;
  std::unique_ptr<Bundle> m_bundle;
};

// The language of the module this library is (one per module library).
ModuleLanguage& CurrentModuleLanguage();

}  // namespace fw::ui
