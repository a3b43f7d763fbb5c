#include "automation/core/refusal_box.h"

#include <gtest/gtest.h>

#include <string>

namespace qrv::explore {
namespace {

TEST(RefusalBox, OnlyABoxThatSaysWhatIsWrongWithTheValueRefusesIt) {
  struct Case {
    std::string box, value;
    bool refuses;
  };
  const Case cases[] = {
      // Boxes that tell how a write went refuse nothing.
      {"Configuration is succeessful", "13", false},
      {"Configuration is successful", "13", false},
      {"File export successful", "13", false},
      {"Modify failed", "13", false},
      {"Communication error", "13", false},
      {"The network connection is working.\nModifying any parameter may cause connection terminated!!", "13", false},
      {"", "13", false},
      // The exchange's range: only a number outside it.
      {"Please enter an integer between 1 and 64.", "65", true},
      {"Please enter an integer between 1 and 64.", "0", true},
      {"Please enter an integer between 1 and 64.", "64", false},
      {"Please enter an integer between 1 and 64.", "1", false},
      {"Please enter an integer.", "12a", true},
      {"Please enter a value from 0 to 9999.", "10000", true},
      {"Please enter a value from 0 to 9999.", "9999", false},
      // A record's change refused as a whole.
      {"Group ID:1 cannot be deleted because SequenceR uses it.", "GroupQ", true},
      {"Please enter no more than 31 characters.", std::string(32, 'Q'), true},
      {"Please enter no more than 31 characters.", "Pump hall", false},
      {"Enter 64 characters only", std::string(65, 'a'), true},
      {"Enter 64 characters only", "abc", false},
      // A page's own range, decimal, hex, signed, two ranges.
      {"Station range in [1-247]", "248", true},
      {"Station range in [1-247]", "5", false},
      {"Address range in [0-FFFF]", "1FFFF", true},
      {"Address range in [0-FFFF]", "FFFE", false},
      {"Trigger value range in [-32768~32767]", "-32769", true},
      {"Trigger value range in [-32768~32767]", "-5", false},
      {"MODBUS (Dec) range in [000001-065536] or [100001-165536]", "100002", false},
      {"MODBUS (Dec) range in [000001-065536] or [100001-165536]", "070000", true},
      {"The entered Value(Dec) No. 3 is incorrect.\nValue range in [0 ~ 100]", "101", true},
      // A text value is not what a number's range is about.
      {"Station range in [1-247]", "Pump hall", false},
      {"Destination Port range in [900-65535]", " ", true},
      {"Destination Port range in [900-65535]", "400Q", true},
      // A rule on a sum of fields, and a refusal naming no number.
      {"(Master Address + Quantity) range in [0-4095] or [4096-9999]", "50", true},
      {"IP Address incorrect", "10.1.2.3", true},
      {"Mail address cannot be empty", "", true},
      {"MAC address input error", "00:18:23:40:02:09", true},
      {"Listen port can't same as COM2 (RS-485)", "502", true},
      // A number or name that must be one (or none) of its list's: a goto
      // to a command number no command of the group has, a group id or
      // name another has.
      {"This command number is already used.", "2", true},
      {"This group id is already used in the group list.", "7", true},
      {"This name is already used. Please enter another name.", "Group ListQ", true},
      // Several boxes: one refusal of the value is enough.
      {"Configuration is succeessful / Station range in [1-247]", "300", true},
      {"Configuration is succeessful / Station range in [1-247]", "30", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BoxRefusesValue(c.box, c.value), c.refuses) << "box \"" << c.box << "\", value \"" << c.value << "\"";
}

TEST(RefusalBox, ATicksStateIsRefusedOnlyByARefusalNamingNoRangeOrLength) {
  EXPECT_FALSE(BoxRefusesValue("Destination Port range in [900-65535]", "1", true));
  EXPECT_FALSE(BoxRefusesValue("Please enter an integer between 1 and 64.", "0", true));
  EXPECT_FALSE(BoxRefusesValue("Enter 64 characters only", "1", true));
  EXPECT_FALSE(BoxRefusesValue("Configuration is successful", "1", true));
  EXPECT_TRUE(BoxRefusesValue("Password input error", "1", true));
  EXPECT_TRUE(BoxRefusesValue("Configuration is successful / Mail address cannot be empty", "0", true));
}

}  // namespace
}  // namespace qrv::explore
