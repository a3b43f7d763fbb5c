/*
 * Checks three parts of the host's start: the language held for one run, the link settings taken
 * from a tool's start line, and the log's time stamp. The settings tests work on a temporary
 * configuration folder.
 */
#include "host/core/startup.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "host/core/host_paths.h"
#include "host/core/output_log.h"
#include "platform/settings_store.h"

namespace qrv::host {
namespace {

using platform::SettingsRoot;
using platform::SettingsStore;

class StartupSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    char folder[] = "/tmp/qrv_startup_XXXXXX";
    // mkdtemp writes the chosen name over the X's, so folder must be a writable array.
    ASSERT_TRUE(mkdtemp(folder));
    m_folder = folder;
    setenv("QRV_CONFIG_HOME", folder, 1);
    // Overrides belong to the whole process; left in place, a held language would leak into other
    // tests.
    SettingsStore::ClearProcessOverrides();
  }
  void TearDown() override {
    SettingsStore::ClearProcessOverrides();
    std::filesystem::remove_all(m_folder);
  }
  std::string m_folder;
};

TEST_F(StartupSettings, ToolLanguageHoldsForThisRunOnly) {
  EXPECT_EQ(ProfileLanguageId(), 1033);
  ASSERT_TRUE(SettingsStore::SetDword(SettingsRoot::CurrentUser, kProfileKey, kLanguageValue, 2052));
  HoldLanguageForThisRun(1028);
  EXPECT_EQ(ProfileLanguageId(), 1028);
  // The modules read the same value under their own spelling.
  EXPECT_EQ(SettingsStore::GetDword(SettingsRoot::CurrentUser, kProfileKey, "LanguageId"), 1028u);
  // The user's stored choice is untouched.
  SettingsStore::ClearProcessOverrides();
  EXPECT_EQ(ProfileLanguageId(), 2052);
}

TEST(ToolStartLink, LinkFieldsApplyOnlyWhenFieldOneIsZero) {
  auto link = [](const char* text) { return LinkFromToolStart(*ParseToolStart({text})); };
  auto ethernet = link("1028 0 1 192.168.1.10 00060000FF000004");
  EXPECT_EQ(ethernet.commType, 1);
  EXPECT_EQ(ethernet.ipAddress, 0xC0A8010Au);
  EXPECT_FALSE(ethernet.comPortNum);
  auto serial = link("1028 0 0 3 0204");
  EXPECT_EQ(serial.commType, 0);
  EXPECT_EQ(serial.comPortNum, 3);
  auto badAddress = link("1028 0 1 nowhere 0204");
  // An unreadable address still sets the field, to all ones.
  EXPECT_EQ(badAddress.ipAddress, 0xFFFFFFFFu);
  // The first line has 5 in field one, counted from 0; the second has link type 2.
  for (const char* unchanged : {"1028 5 1 192.168.1.10 0204", "1028 0 2 192.168.1.10 0204"}) {
    auto none = link(unchanged);
    EXPECT_FALSE(none.commType || none.comPortNum || none.ipAddress) << unchanged;
  }
}

TEST(OutputLog, TimeStampHasTwoBlanksBetweenDateAndTime) {
  // The expected text is in UTC, so the zone is fixed first.
  setenv("TZ", "UTC", 1);
  tzset();
  EXPECT_EQ(FormatLogTime(1709647629), "2024/03/05  14:07:09");
}

}  // namespace
}  // namespace qrv::host
