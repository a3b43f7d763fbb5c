// The language of a module library: the LanguageId the host stored, the
// bundle looked up beside the library (never in the current folder), and
// English wherever no bundle or no translation answers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "modules/framework/ui/module_language.h"
#include "platform/settings_store.h"
#include "support/wx_test_app.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kKey = "Software\\Varnex\\Quorvin";

// The host writes the value as a DWORD named LanguageID.
void StoreHostLanguage(std::uint32_t id) {
  ASSERT_TRUE(platform::SettingsStore::SetDword(platform::SettingsRoot::CurrentUser, kKey,
                                                "LanguageID", id));
}

void WriteBundle(const fs::path& path) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << "[Strings]\n905=TRANSLATED 905\n[Dialog 600]\nCaption=TRANSLATED 600\n";
}

TEST(ModuleLanguage, BundleNameByLanguage) {
  struct Case {
    std::string folder;
    int id;
    std::string path;
  };
  const Case cases[] = {
      {"/opt/q", 1028, "/opt/q/Language/KQ-40CHT.lang"},
      {"/opt/q", 2052, "/opt/q/Language/KQ-40CHS.lang"},
      {"/opt/q", 1033, ""},
      {"/opt/q", 1041, ""},
      {"/opt/q", 0, ""},
      {"", 1028, ""},  // the library's folder is unknown: English
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fw::ui::BundlePathFor(c.folder, "KQ-40", c.id), c.path) << c.folder << " " << c.id;
  }
}

TEST(ModuleLanguage, ReadsTheHostsSettingWithEnglishAsDefault) {
  qrv::test::TempHome home;
  EXPECT_EQ(fw::ui::ReadModuleLanguageId(), 1033);  // no key at all
  ASSERT_TRUE(platform::SettingsStore::CreateKey(platform::SettingsRoot::CurrentUser, kKey));
  EXPECT_EQ(fw::ui::ReadModuleLanguageId(), 1033);  // key without the value
  StoreHostLanguage(2052);
  EXPECT_EQ(fw::ui::ReadModuleLanguageId(), 2052);
}

TEST(ModuleLanguage, BundleBesideTheLibraryOnlyForTheChosenLanguage) {
  qrv::test::TempHome home;
  const fs::path library = fs::path(home.Path()) / "lib";
  WriteBundle(library / "Language" / "KQ-40CHT.lang");
  // A bundle in the current folder's Language/ must not be the one taken.
  const fs::path elsewhere = fs::path(home.Path()) / "cwd";
  WriteBundle(elsewhere / "Language" / "KQ-40CHS.lang");
  const fs::path before = fs::current_path();
  fs::current_path(elsewhere);

  struct Case {
    std::uint32_t id;
    bool translated;
  };
  for (const Case& c : {Case{1028, true}, Case{2052, false}, Case{1041, false}}) {
    SCOPED_TRACE(c.id);
    StoreHostLanguage(c.id);
    fw::ui::ModuleLanguage language;
    EXPECT_EQ(language.Load(library.string(), "KQ-40"), c.translated);
    EXPECT_EQ(language.StringOr(905, "Communication error"),
              c.translated ? "TRANSLATED 905" : "Communication error");
    EXPECT_EQ(language.CaptionOr(600, "Overview"), c.translated ? "TRANSLATED 600" : "Overview");
    // A text the bundle lacks stays English.
    EXPECT_EQ(language.StringOr(908, "Modify failed"), "Modify failed");
    EXPECT_EQ(language.CaptionOr(601, "Basic"), "Basic");
  }
  fs::current_path(before);
}

TEST(ModuleLanguage, LibraryFolderIsWhereTheCodeWasLoadedFrom) {
  // Linked into this program here, so its folder is the program's (named
  // as the program was started; the host loads modules by absolute path).
  const std::string folder =
      fw::ui::LibraryFolderOf(reinterpret_cast<const void*>(&fw::ui::ReadModuleLanguageId));
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(fs::canonical(folder), fs::read_symlink("/proc/self/exe").parent_path());
}

}  // namespace
