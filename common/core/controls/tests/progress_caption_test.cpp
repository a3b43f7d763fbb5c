/*
 * Checks the progress arithmetic and the saving of the window corner. The caption tests work on
 * plain values and a counter, while the storage tests point QRV_CONFIG_HOME at a fresh temporary
 * folder and set a profile key before they load or save. That order matters, because both the
 * folder and the key decide where the values are looked up.
 */
#include "common/core/controls/progress_caption.h"
#include "common/core/controls/progress_position.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/settings_store.h"

namespace qrv {
namespace {

TEST(ProgressCaption, PercentageRoundsHalfUpAndEmptyRangeIsZero) {
  struct Case { int pos, lower, upper, percent; };
  // Besides rounding, the cases cover an empty range (5-5), a reversed one (9-3), both giving 0,
  // and a lower bound other than 0: 15 in 10-20 is 5 of 10, so 50.
  const Case cases[] = {
      {3, 0, 8, 38},  // 37.5 + 0.5 truncated
      {4, 0, 8, 50},  {1, 0, 3, 33},  {2, 0, 3, 67}, {8, 0, 8, 100},
      {5, 5, 5, 0},   {7, 9, 3, 0},   {15, 10, 20, 50},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ProgressPercentage(c.pos, c.lower, c.upper), c.percent)
        << c.pos << " in " << c.lower << "-" << c.upper;
  EXPECT_EQ(ProgressCaption("Progress", 45), "Progress [45%]");
}

TEST(ProgressCaption, StepsChangeTheCaptionOnlyWhenThePercentageMoves) {
  ProgressCounter counter;
  counter.SetRange(0, 8, 1);
  counter.StepIt();
  counter.StepIt();
  // The percentages run 13, 25, 38: the third step moves from position 2 to 3, and 37.5 rounds up.
  const auto third = counter.StepIt();
  EXPECT_TRUE(third.captionChanged);
  EXPECT_EQ(third.percent, 38);
  EXPECT_EQ(third.previousPos, 2);
  EXPECT_EQ(counter.StepIt().percent, 50);

  // The step before already reached position 4, so the percentage stays at 50 and the caption
  // needs no redraw.
  EXPECT_FALSE(counter.SetPos(4).captionChanged);  // same percentage again
  EXPECT_EQ(counter.SetStep(3), 1);
  // The new step size plays no part here: the offset goes from 4 to 0 and reports the position it
  // left.
  EXPECT_EQ(counter.OffsetPos(-4).previousPos, 4);
}

TEST(ProgressCaption, EmptyRangeKeepsThePlainTitle) {
  ProgressCounter counter;
  counter.SetRange(5, 5, 1);
  // The position does move, but an empty range yields 0 each time, which equals the counter's
  // initial last percentage, so no change is ever reported.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(counter.StepIt().captionChanged);
  EXPECT_EQ(counter.LastPercent(), 0);
}

TEST(ProgressCaption, LongTextIsCutTo511Characters) {
  EXPECT_EQ(ClipProgressText(std::string(600, 'x')).size(), 511u);
  EXPECT_EQ(ClipProgressText("\nsecond line"), "\nsecond line");
}

TEST(ProgressPosition, OnlyACornerOnTheScreenIsUsed) {
  struct Case { int x, y; bool used; };
  // The bounds are half-open: on a 1920 by 1080 screen 1919 and 1079 are the last usable values,
  // and 1920 or 1080 is already off it. One bad coordinate is enough to refuse the corner.
  const Case cases[] = {{-1, -1, false}, {-1, 100, false}, {0, 0, true},     {1919, 1079, true},
                        {1920, 10, false}, {10, 1080, false}, {300, 200, true}};
  for (const auto& c : cases)
    EXPECT_EQ(UsableProgressPosition({c.x, c.y}, 1920, 1080).has_value(), c.used)
        << c.x << "," << c.y;
}

TEST(ProgressPosition, SavedCornerComesBackFromTheProfile) {
  char pattern[] = "/tmp/qrv-progress-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  setenv("QRV_CONFIG_HOME", pattern, 1);
  SetProgressProfileKey("Software\\Varnex\\TestTool");

  // Nothing has been saved in the new folder yet, so both values come back as -1.
  const ScreenPoint never = LoadProgressPosition();
  EXPECT_EQ(never.x, -1);
  EXPECT_EQ(never.y, -1);

  WriteFailures failures;
  EXPECT_TRUE(SaveProgressPosition({120, 80}, failures));
  EXPECT_FALSE(failures.Any());
  const ScreenPoint back = LoadProgressPosition();
  EXPECT_EQ(back.x, 120);
  EXPECT_EQ(back.y, 80);
  // Reads the value straight from the store to pin down the "\Settings" section; the lower-case
  // "x" also expects value names to match regardless of case.
  EXPECT_EQ(platform::SettingsStore::GetDword(platform::SettingsRoot::CurrentUser,
                                              "Software\\Varnex\\TestTool\\Settings", "x"),
            120u);

  // Saving does not filter by screen: -5 must survive the trip through the unsigned store,
  // although UsableProgressPosition would turn it down later.
  EXPECT_TRUE(SaveProgressPosition({-5, 10}, failures));  // a window partly off the left edge
  EXPECT_EQ(LoadProgressPosition().x, -5);
  std::filesystem::remove_all(pattern);
}

TEST(ProgressPosition, ACornerTheStoreRefusesNamesTheSettingsFile) {
  char pattern[] = "/tmp/qrv-progress-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  // A file where the settings folder would be: refused even for root.
  const std::string blocked = std::string(pattern) + "/blocked";
  { std::ofstream(blocked) << "not a folder"; }
  // The configured folder lies below a regular file, so it cannot be created and the write has to
  // fail.
  setenv("QRV_CONFIG_HOME", (blocked + "/config").c_str(), 1);
  SetProgressProfileKey("Software\\Varnex\\TestTool");

  WriteFailures failures;
  EXPECT_FALSE(SaveProgressPosition({120, 80}, failures));
  ASSERT_TRUE(failures.Any());
  // The user's message must carry both the full path of the settings file and the system's reason.
  EXPECT_EQ(WriteFailureText(failures.Path(), failures.Reason()),
            "Could not write \"" + blocked + "/config/settings.ini\": Not a directory.");
  std::filesystem::remove_all(pattern);
}

}  // namespace
}  // namespace qrv
