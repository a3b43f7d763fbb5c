/*
 * Exercises CRegistryKey against settings kept in temporary locations. The fixture redirects the
 * per-user and machine settings through environment variables, and each test then builds its own
 * key objects, picks a root and path, and writes and reads through them. Some tests go to
 * SettingsStore or the ini file directly, to set up states the key class refuses to create itself.
 * Process overrides are shared by the whole process, so they are cleared before every test.
 */
#include "common/core/ini/registry_key.h"

#include <gtest/gtest.h>

#include "platform/ini_file.h"
#include "platform/tests/temp_dir.h"

using platform::SettingsRoot;
using platform::SettingsStore;
using platform::SettingsType;
using platform::SettingsValue;

namespace {
class RegistryKeyTest : public ::testing::Test {
 protected:
  // The variables must be set before a test touches a key, since they decide which files the store
  // uses.
  void SetUp() override {
    ::setenv("QRV_CONFIG_HOME", m_user.Path().c_str(), 1);
    ::setenv("QRV_MACHINE_SETTINGS", m_machine.File("machine.ini").c_str(), 1);
    SettingsStore::ClearProcessOverrides();
  }
  TempDir m_user;
  TempDir m_machine;
  const std::string kKey = "Software\\Maker\\Quorvin\\Settings";
};
}  // namespace

TEST_F(RegistryKeyTest, RootSelection) {
  CRegistryKey key;
  EXPECT_EQ(key.GetRootKey(), HKEY_CURRENT_USER);
  EXPECT_FALSE(key.SetRootKey(0x12345678u));
  // A refused root leaves the earlier selection in place, as the next check shows.
  EXPECT_FALSE(key.SetRootKey(0x80000004u));
  EXPECT_EQ(key.GetRootKey(), HKEY_CURRENT_USER);
  EXPECT_TRUE(key.SetRootKey(HKEY_LOCAL_MACHINE));
  // Moved off its default so that the reset by ClearKey can be seen.
  key.SetLazyWrite(false);
  EXPECT_TRUE(key.ClearKey());
  EXPECT_EQ(key.GetRootKey(), HKEY_CURRENT_USER);
  EXPECT_TRUE(key.GetLazyWrite());
}

TEST_F(RegistryKeyTest, SetKeyAndTypedValues) {
  CRegistryKey key;
  // Without the create flag a missing path is an error, not an empty key.
  EXPECT_FALSE(key.SetKey(kKey, false));
  EXPECT_EQ(key.GetLastError(), 2);
  ASSERT_TRUE(key.SetKey(kKey, true));
  EXPECT_TRUE(key.WriteInt("LanguageId", 1028));
  EXPECT_TRUE(key.WriteDword("D", 0xDEADBEEF));
  EXPECT_TRUE(key.WriteBool("B", true));
  EXPECT_TRUE(key.WriteColor("C", 0x00FF00));
  EXPECT_TRUE(key.WriteFloat("F", 2.5));
  EXPECT_TRUE(key.WriteDateTime("T", {45000.5, 0}));
  EXPECT_TRUE(key.WritePoint("P", {3, -4}));
  EXPECT_TRUE(key.WriteSize("S", {640, 480}));
  EXPECT_TRUE(key.WriteRect("R", {1, 2, 3, 4}));
  RegFontBytes font{};
  font[0] = 0xF4;
  font[59] = 'A';
  EXPECT_TRUE(key.WriteFont("Font", font));
  EXPECT_TRUE(key.WriteString("Name", "Quorvin"));

  CRegistryKey again;  // a fresh object sees the stored values
  ASSERT_TRUE(again.SetKey(kKey, false));
  // The name was written as "LanguageId", so this also proves that lookup ignores case. The
  // default differs from the stored 1028, so a miss cannot pass unnoticed.
  EXPECT_EQ(again.ReadInt("languageid", 1033), 1028);
  EXPECT_EQ(again.ReadDword("D", 0), 0xDEADBEEFu);
  EXPECT_TRUE(again.ReadBool("B", false));
  EXPECT_EQ(again.ReadColor("C", 0), 0x00FF00u);
  EXPECT_DOUBLE_EQ(again.ReadFloat("F", 0), 2.5);
  EXPECT_DOUBLE_EQ(again.ReadDateTime("T", {}).date, 45000.5);
  RegPoint p;
  ASSERT_TRUE(again.ReadPoint("P", &p));
  EXPECT_EQ(p.y, -4);
  RegSize s;
  ASSERT_TRUE(again.ReadSize("S", &s));
  EXPECT_EQ(s.cx, 640);
  RegRect r;
  ASSERT_TRUE(again.ReadRect("R", &r));
  EXPECT_EQ(r.bottom, 4);
  RegFontBytes f{};
  ASSERT_TRUE(again.ReadFont("Font", &f));
  EXPECT_EQ(f, font);
  EXPECT_EQ(again.ReadString("Name", "def"), "Quorvin");
  EXPECT_EQ(again.GetDataType("Name"), static_cast<std::uint32_t>(SettingsType::String));
  EXPECT_EQ(again.GetDataType("LanguageId"), static_cast<std::uint32_t>(SettingsType::Binary));
  // The size counts the terminating zero: 7 characters of "Quorvin" plus 1.
  EXPECT_EQ(again.GetDataSize("Name"), 8);
  EXPECT_EQ(again.GetDataSize("missing"), -1);
  EXPECT_EQ(again.GetValueCount(), 11);
  EXPECT_EQ(again.GetSubKeyCount(), 0);
  EXPECT_TRUE(again.ValueExists("F"));
  EXPECT_TRUE(again.DeleteValue("F"));
  EXPECT_FALSE(again.ValueExists("F"));
}

TEST_F(RegistryKeyTest, ReadersFallBackToDefaults) {
  CRegistryKey key;
  ASSERT_TRUE(key.SetKey(kKey, true));
  ASSERT_TRUE(key.WriteFloat("Eight", 1.0));
  EXPECT_EQ(key.ReadInt("missing", 7), 7);
  // A double takes 8 bytes, which cannot fit, so the default comes back instead of a truncated
  // number.
  EXPECT_EQ(key.ReadInt("Eight", 7), 7);  // larger than an int
  ASSERT_TRUE(key.WriteString("Text", "abc"));
  // "abc" with its terminating zero is exactly four bytes, read lowest first: 0x00636261.
  EXPECT_EQ(key.ReadInt("Text", 7), 'a' | 'b' << 8 | 'c' << 16);  // any type of fitting size
  ASSERT_TRUE(SettingsStore::SetDword(SettingsRoot::CurrentUser, kKey, "Dw", 5));
  EXPECT_EQ(key.ReadInt("Dw", 7), 5);
  // Strings are stricter than ints: a value of another type yields the default.
  EXPECT_EQ(key.ReadString("Dw", "def"), "def");
  const std::string long300(299, 'x');
  // Stored past the key class, because WriteString refuses this length; 299 characters and the
  // terminator make 300 bytes.
  ASSERT_TRUE(SettingsStore::SetString(SettingsRoot::CurrentUser, kKey, "Long", long300));
  EXPECT_EQ(key.ReadString("Long", "def"), "def");
  EXPECT_FALSE(key.WriteString("TooLong", std::string(255, 'y')));
  EXPECT_FALSE(key.ValueExists("TooLong"));
  // 254 characters is the longest accepted string; one more is refused above and leaves no value
  // behind.
  EXPECT_TRUE(key.WriteString("JustFits", std::string(254, 'y')));
  EXPECT_EQ(key.ReadString("JustFits", "def").size(), 254u);
  RegPoint p{9, 9};
  EXPECT_FALSE(key.ReadPoint("missing", &p));
  // A failed read leaves the caller's struct untouched.
  EXPECT_EQ(p.x, 9);
}

TEST_F(RegistryKeyTest, EmptyPathWorksOnTheRoot) {
  CRegistryKey key;
  ASSERT_TRUE(key.SetKey(kKey, true));
  ASSERT_TRUE(key.SetKey("", false));
  EXPECT_EQ(key.GetKey(), "");
  EXPECT_TRUE(key.WriteInt("AtRoot", 3));
  EXPECT_EQ(key.ReadInt("AtRoot", 0), 3);
  // The key made at the start of the test guarantees at least one subkey under the root.
  EXPECT_GE(key.GetSubKeyCount(), 1);
}

TEST_F(RegistryKeyTest, MachineKeysReadableNotWritable) {
  // Seeded through the ini file because writes under the machine root are refused. The "sz:"
  // prefix marks the type and is not part of the string read back.
  ASSERT_TRUE(platform::IniWriteString(SettingsStore::FilePath(SettingsRoot::LocalMachine),
                                       "Software\\Maker\\Manager", "Path",
                                       "sz:/opt/manager"));
  CRegistryKey key;
  ASSERT_TRUE(key.SetRootKey(HKEY_LOCAL_MACHINE));
  ASSERT_TRUE(key.SetKey("Software\\Maker\\Manager", false));
  EXPECT_TRUE(key.KeyExists("Software\\Maker"));
  EXPECT_TRUE(key.ValueExists("Path"));
  EXPECT_EQ(key.GetValueCount(), 1);
  EXPECT_EQ(key.ReadString("Path", ""), "/opt/manager");
  EXPECT_FALSE(key.WriteString("Path", "/tmp/evil"));
  EXPECT_FALSE(key.SetKey("Software\\Maker\\New", true));
  EXPECT_FALSE(key.DeleteKey("Software\\Maker\\Manager"));  // still there
  EXPECT_EQ(key.ReadString("Path", ""), "/opt/manager");
}

TEST_F(RegistryKeyTest, DeleteKey) {
  CRegistryKey key;
  // The result tells whether the key is gone afterwards, so deleting one that never existed
  // succeeds.
  EXPECT_TRUE(key.DeleteKey("Software\\Never\\There"));
  ASSERT_TRUE(key.CreateKey("Software\\Gone\\Child"));
  EXPECT_EQ(key.GetKey(), "Software\\Gone\\Child");
  // Deleting a parent takes its children along.
  EXPECT_TRUE(key.DeleteKey("Software\\Gone"));
  EXPECT_FALSE(key.KeyExists("Software\\Gone\\Child"));
  EXPECT_FALSE(key.KeyExists("Software\\Gone", HKEY_LOCAL_MACHINE));
}

TEST_F(RegistryKeyTest, ProcessOverrideIsSeenByReaders) {
  // The bytes are lowest first: 0x04 + 0x08 * 256 = 2052.
  SettingsValue v{SettingsType::Dword, {0x04, 0x08, 0, 0}};
  SettingsStore::SetProcessOverride(SettingsRoot::CurrentUser, kKey, "LanguageId", v);
  CRegistryKey key;
  ASSERT_TRUE(key.SetRootKey(HKEY_CURRENT_USER));
  // Nothing was written to the store, so the override alone makes the key exist.
  ASSERT_TRUE(key.SetKey(kKey, false));
  EXPECT_EQ(key.ReadInt("LanguageId", 1033), 2052);
  SettingsStore::ClearProcessOverrides();
}
