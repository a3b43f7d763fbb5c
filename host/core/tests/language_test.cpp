/*
 * Follows the user's language from its sources (stored choice, locale variables, system locale
 * file) to the bundle that replaces the host's English strings. LoadBestLanguage picks an id and
 * loads the bundle beside the program, trying related ids when there is none; UpdateLanguageMenu
 * lists what can be chosen, and OnLanguageCommand stores a choice for the next start. The string
 * override and the settings store are shared by the whole process, so the fixture redirects or
 * resets them around every test that uses it.
 */
#include "host/core/language.h"

#include <filesystem>
#include <map>

#include <gtest/gtest.h>

#include "host/core/host_paths.h"
#include "host/core/host_strings.h"
#include "platform/settings_store.h"
#include "platform/tests/temp_dir.h"

using namespace qrv::host;
using namespace qrv;

namespace {

// The bundle comes from the source tree, so QRV_SOURCE_DIR must be set when these tests run.
std::string TestBundle() {
  return std::string(std::getenv("QRV_SOURCE_DIR")) + "/host/tests/lang/QuorvinCHT.lang";
}

// Gives a test two temporary folders, one for the settings and the locale file, one standing for
// the program's folder. googletest makes a new fixture object for every test, so no bundle or
// stored choice passes from one to the next.
class LanguageTest : public ::testing::Test {
 protected:
  // The settings store must point at the temporary folder before a test stores a language, or it
  // would touch the user's own settings. Overrides belong to the process and may be left from an
  // earlier test.
  void SetUp() override {
    ::setenv("QRV_CONFIG_HOME", m_config.Path().c_str(), 1);
    platform::SettingsStore::ClearProcessOverrides();
  }
  // A loaded bundle replaces strings for the whole process; the empty override brings English back
  // for the next test, even if this one ended early.
  void TearDown() override { SetHostStringOverride({}); }

  // A program folder with the program and the named bundles beside it.
  std::string Program() const { return m_bin.File("Quorvin"); }
  void InstallTestBundle(const std::string& as = "QuorvinCHT.lang") {
    std::filesystem::copy_file(TestBundle(), m_bin.File(as));
  }
  void WriteBundle(const std::string& name, const std::string& text) {
    WriteText(m_bin.File(name), text);
  }
  // Stands in for the real environment: a variable lookup that gives empty text for names not in
  // vars, and the list of locale files. With no systemLang the list is empty, so the machine's own
  // locale cannot decide the result.
  LanguageEnvironment Env(std::map<std::string, std::string> vars,
                          const std::string& systemLang = "") {
    std::vector<std::string> files;
    if (!systemLang.empty()) {
      WriteText(m_config.File("locale.conf"), "# system\nLANG=\"" + systemLang + "\"\n");
      files.push_back(m_config.File("locale.conf"));
    }
    // vars is captured by value because the lookup outlives this call.
    return {[vars](const std::string& n) {
              auto it = vars.find(n);
              return it == vars.end() ? std::string() : it->second;
            },
            files};
  }

  TempDir m_config;
  TempDir m_bin;
};

}  // namespace

TEST(LanguageIds, FallbacksTryPrimaryThenSublanguageOne) {
  EXPECT_EQ(LanguageFallbacks(1028), (std::vector<LangId>{1028, 4}));
  // A language id holds the primary language in its low ten bits and the sublanguage above them.
  // 2052 is 0x804: primary 4, then 4 with sublanguage one, 0x404 or 1028. For 1028 itself that
  // last step would repeat the start, so its list ends at 4.
  EXPECT_EQ(LanguageFallbacks(2052), (std::vector<LangId>{2052, 4, 1028}));
  EXPECT_EQ(LanguageFallbacks(4), (std::vector<LangId>{4, 1028}));
  EXPECT_TRUE(LanguageFallbacks(0).empty());
}

TEST(LanguageIds, LocaleNamesMapToLanguageIds) {
  // The part after a dot or @ does not matter. An unknown country falls to the language alone
  // (zh_XX as zh), while C, POSIX, empty text and an unknown language give 0, no language.
  const std::pair<const char*, LangId> cases[] = {
      {"zh_TW.UTF-8", 1028}, {"zh_CN.utf8", 2052}, {"zh", 2052},       {"zh_XX", 2052},
      {"en_US", 1033},       {"en_GB.UTF-8", 2057}, {"de_DE@euro", 1031}, {"ja_JP.eucJP", 1041},
      {"C", 0},              {"POSIX", 0},         {"C.UTF-8", 0},      {"", 0},
      {"xx_YY", 0},
  };
  for (const auto& [name, id] : cases) EXPECT_EQ(LanguageFromLocaleName(name), id) << name;
}

TEST(LanguageIds, DisplayNamesCarryTheAbbreviation) {
  EXPECT_EQ(LanguageSupport::GetLanguageDisplayName(1028), "Chinese (CHT)");
  EXPECT_EQ(LanguageSupport::GetLanguageDisplayName(1033), "English (ENU)");
  EXPECT_EQ(LanguageSupport::GetLanguageDisplayName(4), "4 - ???");
}

TEST_F(LanguageTest, BundleNameFollowsTheProgramName) {
  LanguageSupport support(m_bin.File("Quorvin.bin"), Env({}));
  EXPECT_EQ(support.BundlePath(1028), m_bin.File("QuorvinCHT.lang"));
  EXPECT_EQ(support.BundlePath(2052), m_bin.File("QuorvinCHS.lang"));
  EXPECT_EQ(support.BundlePath(4), "");
  // The dot in the folder name must not be taken for the start of the program's extension, as the
  // one in Quorvin.bin is.
  LanguageSupport dotted("/opt/v.1/Quorvin", Env({}));
  EXPECT_EQ(dotted.BundlePath(1041), "/opt/v.1/QuorvinJPN.lang");
}

TEST_F(LanguageTest, BundleReadsItsSections) {
  // C++ escaping comes first: the file holds a backslash and an n, then two backslashes, and the
  // loader turns these into a line break and a single backslash. %1 is left as it is. Menu and
  // caption keys are found in whatever case they are asked.
  WriteBundle("QuorvinDEU.lang",
              "[Language]\nLanguageId=1031\n[Strings]\n500=Zeile 1\\nZeile 2 \\\\ %1\n"
              "[Menu]\n&file=&Datei\n15300=&Verbindung\n[Dialog 100]\ncaption=Über\n11250=V\n");
  auto bundle = LanguageBundle::Load(m_bin.File("QuorvinDEU.lang"));
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->Language(), 1031);
  EXPECT_EQ(bundle->String(500), "Zeile 1\nZeile 2 \\ %1");
  EXPECT_EQ(bundle->String(501), std::nullopt);
  EXPECT_EQ(bundle->MenuText("&File"), "&Datei");
  EXPECT_EQ(bundle->MenuText("15300"), "&Verbindung");
  EXPECT_EQ(bundle->DialogText(100, "Caption"), "Über");
  EXPECT_EQ(bundle->DialogText(100, "11250"), "V");
  EXPECT_EQ(bundle->DialogText(101, "Caption"), std::nullopt);
  EXPECT_FALSE(LanguageBundle::Load(m_bin.File("QuorvinXXX.lang")));
  EXPECT_EQ(GetFileLanguage(m_bin.File("QuorvinXXX.lang")), 0);
}

TEST_F(LanguageTest, StoredLanguageLoadsItsBundleAndOverridesStrings) {
  InstallTestBundle();
  StoreLanguageId(1028);
  LanguageSupport support(Program(), Env({{"LANG", "de_DE.UTF-8"}}));
  support.LoadBestLanguage();
  EXPECT_EQ(support.CurrentLanguage(), 1028);
  ASSERT_NE(support.Satellite(), nullptr);
  EXPECT_EQ(HostString(IDS_ETHERNET), "乙太網路");
  EXPECT_EQ(HostString(IDS_APP_NAME), "Quorvin");  // not in the bundle: English
  support.UnloadSatellite();
  EXPECT_EQ(HostString(IDS_ETHERNET), "Ethernet");
}

// Each row sets the stored id, the variables, the locale file and the installed bundle, then
// starts a new LanguageSupport. The expected id is the one that ends up current, which for a
// stored 2052 is 1028, since only the CHT bundle is there.
TEST_F(LanguageTest, ChooserWalksTheSourcesAndFallsBackToEnglish) {
  struct Case {
    const char* name;
    // 0 means that no choice is stored.
    LangId stored;
    std::map<std::string, std::string> vars;
    std::string systemLang;
    bool installCht;
    LangId expected;
    bool satellite;
  };
  const Case cases[] = {
      {"stored, bundle absent, nothing else", 1028, {}, "", false, 1033, false},
      {"program language is never a bundle", 1033, {}, "", true, 1033, false},
      {"user locale", 0, {{"LC_MESSAGES", "zh_TW.UTF-8"}}, "", true, 1028, true},
      {"LC_ALL before LANG", 0, {{"LC_ALL", "zh_TW"}, {"LANG", "en_US"}}, "", true, 1028, true},
      {"system locale file", 0, {}, "zh_TW.UTF-8", true, 1028, true},
      {"simplified falls back to traditional", 2052, {}, "", true, 1028, true},
      {"stored wins over the locale", 1033, {{"LANG", "zh_TW"}}, "", true, 1033, false},
  };
  for (const auto& c : cases) {
    std::error_code ec;
    // The rows share one program folder, so the bundle a former row installed has to go first.
    std::filesystem::remove(m_bin.File("QuorvinCHT.lang"), ec);
    if (c.installCht) InstallTestBundle();
    if (c.stored) {
      StoreLanguageId(c.stored);
    } else {
      // Without this the id stored by an earlier row would still win over the locale under test.
      platform::SettingsStore::DeleteValue(platform::SettingsRoot::CurrentUser, kProfileKey,
                                           kLanguageValue);
    }
    LanguageSupport support(Program(), Env(c.vars, c.systemLang));
    support.LoadBestLanguage();
    EXPECT_EQ(support.CurrentLanguage(), c.expected) << c.name;
    EXPECT_EQ(support.Satellite() != nullptr, c.satellite) << c.name;
  }
}

TEST_F(LanguageTest, TraditionalChineseDoesNotFallToSimplified) {
  // A bundle lies under the simplified name, so a wrong step from 1028 to 2052 would find a file
  // and load it. The right steps are 1028, which has no bundle here, and 4, which has no bundle
  // name.
  std::filesystem::copy_file(TestBundle(), m_bin.File("QuorvinCHS.lang"));
  LanguageSupport support(Program(), Env({}));
  support.SetCurrentLanguage(1028);
  EXPECT_FALSE(support.TryLanguage());
  EXPECT_EQ(support.CurrentLanguage(), 4);  // the last id tried
  EXPECT_EQ(support.Satellite(), nullptr);
}

TEST_F(LanguageTest, MenuListsEnglishAndBundlesThatNameALanguage) {
  LanguageSupport alone(Program(), Env({}));
  alone.LoadBestLanguage();
  auto items = alone.UpdateLanguageMenu();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].label, "English (ENU)");
  EXPECT_EQ(items[0].commandId, ID_LANGUAGE_FIRST);
  EXPECT_TRUE(items[0].checked);

  InstallTestBundle();
  WriteBundle("QuorvinJPN.lang", "[Strings]\n500=x\n");  // names no language: loadable, not listed
  // This bundle and the next do name a language, 1041, but their file names are not the program
  // name, a three-letter abbreviation and .lang, so neither may be listed.
  WriteBundle("QuorvinCHT.lang.bak", "[Language]\nLanguageId=1041\n");
  WriteBundle("QuorvinTOOLONG.lang", "[Language]\nLanguageId=1041\n");
  items = alone.UpdateLanguageMenu();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[1].label, "Chinese (CHT)");
  EXPECT_EQ(items[1].commandId, ID_LANGUAGE_FIRST + 1);
  EXPECT_TRUE(items[0].checked);
  EXPECT_FALSE(items[1].checked);

  // Loading goes by the file name, so the Japanese bundle loads although it has no LanguageId and
  // is not in the menu.
  alone.SetCurrentLanguage(1041);
  EXPECT_TRUE(alone.LoadLanguage());
}

TEST_F(LanguageTest, ChoiceIsStoredAndTakesEffectAtTheNextStart) {
  InstallTestBundle();
  LanguageSupport run(Program(), Env({}));
  run.LoadBestLanguage();
  run.UpdateLanguageMenu();
  // The menu has two items, so the ids just past the last and just before the first belong to no
  // language and give no notice.
  EXPECT_EQ(run.OnLanguageCommand(ID_LANGUAGE_FIRST + 2), std::nullopt);
  EXPECT_EQ(run.OnLanguageCommand(ID_LANGUAGE_FIRST - 1), std::nullopt);

  // The notice comes in the chosen language; this run stays English.
  EXPECT_EQ(run.OnLanguageCommand(ID_LANGUAGE_FIRST + 1), "請重新啟動 Quorvin 以套用語言設定。");
  EXPECT_EQ(StoredLanguageId(), 1028);
  EXPECT_EQ(run.CurrentLanguage(), 1033);
  EXPECT_EQ(HostString(IDS_ETHERNET), "Ethernet");

  // A second object over the same folder and settings store plays the next start of the program.
  // Its load sets the string override, which is why the English check for the first run stands
  // above it.
  LanguageSupport nextRun(Program(), Env({}));
  nextRun.LoadBestLanguage();
  EXPECT_EQ(nextRun.CurrentLanguage(), 1028);
  EXPECT_EQ(HostString(IDS_ETHERNET), "乙太網路");
  const auto items = nextRun.UpdateLanguageMenu();
  EXPECT_FALSE(items[0].checked);
  EXPECT_TRUE(items[1].checked);

  // Back to English: the notice is the English one.
  EXPECT_EQ(nextRun.OnLanguageCommand(ID_LANGUAGE_FIRST),
            "Please restart Quorvin to enable the language setting.");
  // The store already says English while this run still shows Chinese: a choice never changes the
  // strings of the running program.
  EXPECT_EQ(StoredLanguageId(), 1033);
  EXPECT_EQ(HostString(IDS_ETHERNET), "乙太網路");
}

// A choice the settings store cannot take (a folder in its file's place,
// which stops root too) would not come with the next start: the user is
// told so, naming the file, instead of being asked to restart.
TEST_F(LanguageTest, AChoiceThatCannotBeStoredIsTold) {
  InstallTestBundle();
  LanguageSupport run(Program(), Env({}));
  run.LoadBestLanguage();
  run.UpdateLanguageMenu();
  // The path is asked for after SetUp redirected the store, so the file replaced by a folder is
  // the temporary one.
  const std::string settings = platform::SettingsStore::FilePath(platform::SettingsRoot::CurrentUser);
  std::filesystem::remove_all(settings);
  std::filesystem::create_directories(settings);
  EXPECT_EQ(run.OnLanguageCommand(ID_LANGUAGE_FIRST + 1), "Could not write \"" + settings + "\": Is a directory.");
  EXPECT_EQ(run.CurrentLanguage(), 1033);
}
