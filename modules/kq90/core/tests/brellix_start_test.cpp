// The start line a double click on a KQ-90 node gives Brellix.
#include <gtest/gtest.h>

#include "modules/kq90/core/brellix_start.h"
#include "support/kq90_fakes.h"

namespace {

TEST(BrellixStart, ParameterTextOfASerialAndAnEthernetLink) {
  kq90test::FakeNetwork host;
  host.commType = 0;
  host.comPort = 3;
  host.baud = 9600;
  host.format = 10;
  host.modbusMode = 2;
  host.station = 1;
  // Port, baud, format and Modbus mode form one comma-joined field, and the station follows it.
  // The quotes are part of the text.
  EXPECT_EQ(kq90::BrellixParameterText(1033, host, 0), "\"1033 0 0 3,9600,10,2 1 0 0\"");

  host.commType = 1;
  host.station = 0;
  // The address is read from its top byte down: 0xC0 gives 192 and 0x05 the final 5.
  EXPECT_EQ(kq90::BrellixParameterText(1033, host, 0xC0A80105), "\"1033 0 1 192.168.1.5 0 0 0\"");
  EXPECT_EQ(kq90::BrellixParameterText(2052, host, 0x7F000007), "\"2052 0 1 127.0.0.7 0 0 0\"");

  // Link type 2 gives an empty text even with an address, and the launch plan below turns that
  // into no argument.
  host.commType = 2;
  EXPECT_EQ(kq90::BrellixParameterText(1033, host, 0x7F000007), "");
}

TEST(BrellixStart, TheFieldsTravelAsOneArgumentWithoutTheirQuotes) {
  const kq90::BrellixLaunch serial =
      kq90::PlanBrellixLaunch("/opt/quorvin/bin", "\"1033 0 0 3,9600,10,2 1 0 0\"", "/opt/quorvin");
  // The outer quotes go but the inner spaces stay, so argv has two entries, not one per field.
  EXPECT_EQ(serial.argv, (std::vector<std::string>{"/opt/quorvin/bin/Brellix", "1033 0 0 3,9600,10,2 1 0 0"}));
  EXPECT_EQ(serial.workingFolder, "/opt/quorvin");
  // Another link type: Brellix with no argument, as if started by hand.
  const kq90::BrellixLaunch bare = kq90::PlanBrellixLaunch("/opt/quorvin/bin", "", "");
  EXPECT_EQ(bare.argv, std::vector<std::string>{"/opt/quorvin/bin/Brellix"});
  EXPECT_EQ(bare.workingFolder, "");
}

}  // namespace
