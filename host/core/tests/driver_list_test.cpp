// CTalvex: the manager's DriverInfo.dri.
#include <gtest/gtest.h>

#include "host/core/driver_list.h"
#include "platform/file_util.h"

namespace qrv::host {
namespace {

// The text has no root element, just Driver elements side by side, and each row sets up one
// question: a name that comes twice with different interfaces, an ID that is no number, an entry
// without ComInfo, and one nested in Group that must stay out of the count.
const std::string kDrivers =
    "<?xml version=\"1.0\"?>\n"
    "<Driver DriverName=\"Driver3\" DriverID=\"30\" CommInterface=\"3\"><ComInfo PortNumber=\"9\"/></Driver>\n"
    "<Driver DriverName=\"Driver1\" DriverID=\"10\" CommInterface=\"3\"/>\n"
    "<Driver DriverName=\"Driver1\" DriverID=\"11\" CommInterface=\"1\"><ComInfo PortNumber=\"5\"/></Driver>\n"
    "<Driver DriverName=\"Driver2\" DriverID=\"x\" CommInterface=\"2\"><ComInfo PortNumber=\"7\"/></Driver>\n"
    "<Group><Driver DriverName=\"Driver9\" DriverID=\"90\" CommInterface=\"1\"/></Group>\n";

// Builds UTF-16 little-endian with its byte order mark by putting a zero byte after each
// character, which is right for ASCII input only. The braces matter: std::string{c, '\0'} is two
// characters, while parentheses would ask for c copies of zero.
std::string Utf16(const std::string& ascii) {
  std::string out("\xFF\xFE", 2);
  for (char c : ascii) out += std::string{c, '\0'};
  return out;
}

TEST(DriverList, AnsiAndUtf16FilesGiveTheSameAnswers) {
  for (const std::string& bytes : {kDrivers, Utf16(kDrivers)}) {
    // mkdtemp fills in the XXXXXX in place, so each pass needs a fresh writable array.
    char dir[] = "/tmp/qrv-dri-XXXXXX";
    ASSERT_TRUE(mkdtemp(dir));
    ASSERT_TRUE(platform::WriteFileAtomic(std::string(dir) + "/DriverInfo.dri", bytes.data(), bytes.size()));
    CTalvex t;
    t.LoadDriverInfo(dir);  // no trailing separator
    EXPECT_EQ(t.GetDriverCount(), 4);  // the nested one does not count
    EXPECT_EQ(t.GetDriverName(0), "Driver3");
    EXPECT_EQ(t.GetDriverName(3), "Driver2");
    EXPECT_EQ(t.GetDriverName(4), "");
    EXPECT_EQ(t.GetDriverID("Driver1"), 10);       // the first of the same name
    EXPECT_EQ(t.GetCommInterface("Driver1"), 3);
    EXPECT_EQ(t.GetPortNumber("Driver1"), 5);      // the first on RS-232/USB
    EXPECT_EQ(t.GetPortNumber("Driver3"), -1);     // Ethernet has no port
    EXPECT_EQ(t.GetDriverID("Driver2"), 0);        // non-numeric reads as 0
    EXPECT_EQ(t.GetPortNumber("Driver2"), 7);
    // -1 means no such driver, as distinct from the 0 of Driver2, which is there but has an
    // unreadable ID.
    EXPECT_EQ(t.GetDriverID("Driver9"), -1);
  }
}

TEST(DriverList, MissingOrBrokenFileHasNoDrivers) {
  CTalvex t;
  t.LoadDriverInfo("/nonexistent/");
  EXPECT_EQ(t.GetDriverCount(), 0);
  const std::string broken = "<Driver DriverName=\"Driver1\"";
  t.SetDriverInfo(reinterpret_cast<const unsigned char*>(broken.data()), broken.size());
  EXPECT_EQ(t.GetDriverCount(), 0);
  EXPECT_EQ(t.GetDriverID("Driver1"), -1);
  // A byte order mark followed by half a UTF-16 unit: the odd length must end in an empty list.
  const unsigned char odd[] = {0xFF, 0xFE, '<'};
  t.SetDriverInfo(odd, sizeof odd);
  EXPECT_EQ(t.GetDriverCount(), 0);
}

}  // namespace
}  // namespace qrv::host
