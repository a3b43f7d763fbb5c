/*
 * Checks typed settings that are kept in INI files, one for the user and one for the machine, with
 * process overrides laid over them. The fixture points both roots at temporary folders through
 * environment variables, so these have to be set before a test touches the store. Most tests write
 * and read through the store; the machine and malformed cases put raw text into the file first,
 * because the store itself would refuse it or never produce it.
 */
#include "platform/settings_store.h"

#include <gtest/gtest.h>

#include "platform/ini_file.h"
#include "temp_dir.h"

using namespace platform;

namespace {
class SettingsStoreTest : public ::testing::Test {
 protected:
  // Overrides are static state shared by the whole process, so they are cleared before and after
  // each test to keep one test's values out of the next.
  void SetUp() override {
    ::setenv("QRV_CONFIG_HOME", m_user.Path().c_str(), 1);
    ::setenv("QRV_MACHINE_SETTINGS", m_machine.File("machine.ini").c_str(), 1);
    SettingsStore::ClearProcessOverrides();
  }
  void TearDown() override { SettingsStore::ClearProcessOverrides(); }
  TempDir m_user;
  TempDir m_machine;
};
const auto kUser = SettingsRoot::CurrentUser;
const auto kMachine = SettingsRoot::LocalMachine;
}  // namespace

TEST_F(SettingsStoreTest, ValuesRoundTripWithTypes) {
  const std::string key = "Software\\Maker\\Quorvin\\Settings";
  // Outer blanks, ";", "[", "=", "%" and a tab could be lost or misread in a plain INI line, so
  // the stored form has to protect them.
  ASSERT_TRUE(SettingsStore::SetString(kUser, key, "Path", " /opt/x y; [z]=%\ttab "));
  ASSERT_TRUE(SettingsStore::SetDword(kUser, key, "LanguageId", 1028));
  SettingsValue bin{SettingsType::Binary, {0x00, 0xFF, 0x10}};
  ASSERT_TRUE(SettingsStore::SetValue(kUser, key, "Blob", bin));
  // The NUL in the middle and the missing one at the end mean that these bytes survive only if
  // they are not treated as C text.
  SettingsValue odd{SettingsType::String, {'a', 0, 'b'}};  // not a plain C string
  ASSERT_TRUE(SettingsStore::SetValue(kUser, key, "Odd", odd));
  SettingsValue empty{SettingsType::Binary, {}};
  // Both the name and the data are empty; reading it back must give a value with no bytes, not a
  // missing value.
  ASSERT_TRUE(SettingsStore::SetValue(kUser, key, "", empty));

  EXPECT_EQ(SettingsStore::GetString(kUser, "software\\MAKER\\quorvin\\settings\\", "path"),
            " /opt/x y; [z]=%\ttab ");
  EXPECT_EQ(SettingsStore::GetDword(kUser, key, "LANGUAGEID"), 1028u);
  auto b = SettingsStore::GetValue(kUser, key, "Blob");
  ASSERT_TRUE(b);
  EXPECT_EQ(b->type, SettingsType::Binary);
  EXPECT_EQ(b->data, bin.data);
  auto o = SettingsStore::GetValue(kUser, key, "Odd");
  ASSERT_TRUE(o);
  EXPECT_EQ(o->type, SettingsType::String);
  EXPECT_EQ(o->data, odd.data);
  auto s = SettingsStore::GetValue(kUser, key, "Path");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->data.back(), 0);  // a string keeps its terminating NUL
  auto e = SettingsStore::GetValue(kUser, key, "");
  ASSERT_TRUE(e);
  EXPECT_TRUE(e->data.empty());
  EXPECT_EQ(SettingsStore::ValueNames(kUser, key).size(), 5u);
  EXPECT_EQ(SettingsStore::GetString(kUser, key, "LanguageId"), std::nullopt);
}

TEST_F(SettingsStoreTest, KeysAndSubKeys) {
  EXPECT_FALSE(SettingsStore::KeyExists(kUser, "Software\\A"));
  ASSERT_TRUE(SettingsStore::CreateKey(kUser, "Software\\A\\B"));
  // Setting a value creates the whole path, so C exists although it holds no value itself; SubKeys
  // lists direct children only, which leaves D out.
  ASSERT_TRUE(SettingsStore::SetDword(kUser, "Software\\A\\C\\D", "v", 1));
  EXPECT_TRUE(SettingsStore::KeyExists(kUser, "software\\a"));
  EXPECT_TRUE(SettingsStore::KeyExists(kUser, "Software\\A\\B"));
  EXPECT_FALSE(SettingsStore::KeyExists(kUser, "Software\\A\\Bx"));
  EXPECT_EQ(SettingsStore::SubKeys(kUser, "Software\\A"), (std::vector<std::string>{"B", "C"}));
  EXPECT_TRUE(SettingsStore::DeleteKey(kUser, "Software\\A"));
  EXPECT_FALSE(SettingsStore::KeyExists(kUser, "Software\\A\\C\\D"));
  // Deleting a key that does not exist counts as success, while deleting a missing value reports
  // false.
  EXPECT_TRUE(SettingsStore::DeleteKey(kUser, "Software\\Never"));
  EXPECT_FALSE(SettingsStore::DeleteValue(kUser, "Software\\Never", "v"));
}

TEST_F(SettingsStoreTest, MachineFileIsReadOnly) {
  const std::string path = SettingsStore::FilePath(kMachine);
  ASSERT_TRUE(IniWriteString(path, "Software\\Maker\\App", "Path", "sz:/opt/app"));
  EXPECT_EQ(SettingsStore::GetString(kMachine, "Software\\Maker\\App", "path"), "/opt/app");
  EXPECT_FALSE(SettingsStore::IsWritable(kMachine));
  EXPECT_FALSE(SettingsStore::SetString(kMachine, "Software\\Maker\\App", "Path", "x"));
  EXPECT_FALSE(SettingsStore::DeleteKey(kMachine, "Software\\Maker\\App"));
  EXPECT_TRUE(SettingsStore::KeyExists(kMachine, "Software\\Maker\\App"));
  EXPECT_EQ(SettingsStore::GetString(kMachine, "Software\\Maker\\App", "path"), "/opt/app");
}

TEST_F(SettingsStoreTest, MalformedStoredValuesReadAsMissing) {
  const std::string path = SettingsStore::FilePath(kUser);
  MakeDirectories(DirName(path));
  // In order: a number that is not hexadecimal, a single hex digit, no known prefix, a "%"
  // followed by one digit only, and a type number beyond 32 bits.
  WriteText(path, "[K]\na=dword:XYZ\nb=hex:0\nc=nonsense\nd=sz:%4\ne=hex(99999999999):00\n");
  for (const char* name : {"a", "b", "c", "d", "e"}) {
    EXPECT_EQ(SettingsStore::GetValue(kUser, "K", name), std::nullopt) << name;
  }
}

TEST_F(SettingsStoreTest, ProcessOverridesAreNeverWritten) {
  // The bytes are little-endian, so they give 0x0404, or 1028.
  SettingsValue v{SettingsType::Dword, {0x04, 0x04, 0, 0}};
  SettingsStore::SetProcessOverride(kUser, "Software\\Q", "LanguageId", v);
  EXPECT_TRUE(SettingsStore::KeyExists(kUser, "Software\\Q"));
  EXPECT_EQ(SettingsStore::GetDword(kUser, "software\\q", "languageid"), 0x404u);
  // The write succeeds and reaches the file, but the override still wins on reading; 1033 shows
  // only once the overrides are cleared.
  ASSERT_TRUE(SettingsStore::SetDword(kUser, "Software\\Q", "LanguageId", 1033));
  EXPECT_EQ(SettingsStore::GetDword(kUser, "Software\\Q", "LanguageId"), 0x404u);
  EXPECT_EQ(ReadText(SettingsStore::FilePath(kUser)).find("404"), std::string::npos);
  SettingsStore::ClearProcessOverrides();
  EXPECT_EQ(SettingsStore::GetDword(kUser, "Software\\Q", "LanguageId"), 1033u);
}
