// The module document's core: host commands, search and its reports, sort,
// the state in the host's project, the IP list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "platform/archive.h"
#include "platform/file_util.h"
#include "platform/ini_file.h"
#include "support/harness.h"

namespace {

using fwtest::Bytes;
using fwtest::Harness;
using fwtest::Kq40Device;

// Packs four octets with the first one highest, so Ip(1, 2, 3, 4) gives 0x01020304. The first
// octet is cast before its shift because an octet of 128 or more, moved up 24 bits, no longer fits
// an int.
std::uint32_t Ip(int a, int b, int c, int d) {
  return (std::uint32_t(a) << 24) | (b << 16) | (c << 8) | d;
}

// The counts are taken after both commands, so one request, one box and one open with its close
// show that the second command did no work. It still returns true: the command counts as handled
// even when the search is skipped.
TEST(OnSearch, SearchesOnceWhileEmpty) {
  Harness h;
  EXPECT_TRUE(h.doc->OnCommand(qrv::ID_MODULE_SEARCH));
  EXPECT_TRUE(h.doc->OnCommand(qrv::ID_MODULE_SEARCH));
  EXPECT_EQ(h.link.sentRequests.size(), 1u);
  ASSERT_EQ(h.ui.boxes.size(), 1u);
  EXPECT_EQ(h.ui.boxes[0].id, 906);
  EXPECT_EQ(h.ui.boxes[0].text, "No KQ-40 module found");
  // The text of the box also goes to the host's output window, as one line.
  EXPECT_EQ(h.host.lines, std::vector<std::string>{"No KQ-40 module found"});
  EXPECT_EQ(h.link.opens, 1);
  EXPECT_EQ(h.link.closes, 1);
  EXPECT_FALSE(h.doc->SaveEnabled());
  EXPECT_FALSE(h.doc->OnCommand(qrv::ID_MODULE_STARTED_BY_TOOL));
  // Refresh searches again.
  h.link.devices = {Kq40Device(1, Ip(127, 0, 0, 2))};
  // This direct call is not held back by the once-only rule that governs the command, so the
  // device that has just appeared is found.
  h.doc->SearchModules();
  EXPECT_EQ(h.nodes().Count(), 1);
  EXPECT_TRUE(h.doc->SaveEnabled());
}

// The bytes stored by one harness become the project of a second one that has no devices. Loading
// them must count as having nodes, so the search command that follows sends no request and leaves
// the restored node in place.
TEST(OnSearch, NoSearchAfterAProjectRestoredNodes) {
  Harness h;
  h.link.devices = {Kq40Device(1, Ip(127, 0, 0, 2))};
  h.doc->SearchModules();
  h.doc->StoreToHost();
  Harness other;
  other.state.bytes = h.state.bytes;
  EXPECT_TRUE(other.doc->OnCommand(qrv::ID_MODULE_LOAD_STATE));
  other.doc->OnCommand(qrv::ID_MODULE_SEARCH);
  EXPECT_TRUE(other.link.sentRequests.empty());
  EXPECT_EQ(other.nodes().Count(), 1);
}

TEST(LoadFromHost, RestoredNodesAreShownInTheViews) {
  Harness h;
  h.link.devices = {Kq40Device(1, Ip(127, 0, 0, 2))};
  h.doc->SearchModules();
  h.doc->StoreToHost();
  Harness other;
  int updates = 0;
  // The callback is set before the load because the count must catch a notification sent from
  // within it. Exactly one is expected, not one for each step of the load.
  other.doc->updateAllViews = [&updates] { ++updates; };
  other.state.bytes = h.state.bytes;
  EXPECT_TRUE(other.doc->OnCommand(qrv::ID_MODULE_LOAD_STATE));
  EXPECT_EQ(other.nodes().Count(), 1);
  EXPECT_EQ(updates, 1);
}

// A link that fails to open gives box 904 alone. The empty host lines prove that the search does
// not go on to report that no module was found, which would mislead when nobody could be asked.
TEST(SearchModules, LinkProblemsShowOnlyTheirOwnMessage) {
  Harness h;
  h.link.openResult = -1;
  h.doc->SearchModules();
  ASSERT_EQ(h.ui.boxes.size(), 1u);
  EXPECT_EQ(h.ui.boxes[0].id, 904);
  EXPECT_TRUE(h.host.lines.empty());
  h.ui.boxes.clear();
  // With this link type the document stays silent: neither a box nor a request, although
  // openResult still holds the failure from above.
  h.link.commType = fw::kLinkManager;
  h.doc->SearchModules();
  EXPECT_TRUE(h.ui.boxes.empty());
  EXPECT_TRUE(h.link.sentRequests.empty());
}

// A search the user cancelled keeps the devices it found, says nothing of
// the ones it did not, and leaves the sink telling that the user cancelled
// (the host's search ends there). The same search not cancelled finds the
// same devices, and says so when there are none.
TEST(SearchModules, ACancelledSearchKeepsWhatItFoundAndTellsNothingMore) {
  struct Case {
    const char* name;
    int devices;
    int cancelAtPump;  // 0: never
    std::vector<std::string> boxes;
  } cases[] = {
      {"one device, cancelled", 1, 3, {}},
      {"no device, cancelled", 0, 3, {}},
      {"no device", 0, 0, {"No KQ-40 module found"}},
  };
  for (const Case& c : cases) {
    Harness h;
    for (int i = 0; i < c.devices; ++i) h.link.devices.push_back(Kq40Device(1 + i, Ip(127, 0, 0, 2 + i)));
    h.progress.pumpIntervalMs = 50;
    h.progress.cancelAtPump = c.cancelAtPump;
    // Each wait of the link moves the pacer's clock forward by the same number of milliseconds, so
    // time passes for the search without the test having to sleep. Without this the clock would
    // stand still during the waits.
    h.link.beforeSelect = [&](int ms) { h.pacer.now += ms; };
    EXPECT_TRUE(h.doc->OnCommand(qrv::ID_MODULE_SEARCH)) << c.name;
    EXPECT_EQ(h.nodes().Count(), c.devices) << c.name;
    std::vector<std::string> boxes;
    for (const auto& box : h.ui.boxes) boxes.push_back(box.text);
    EXPECT_EQ(boxes, c.boxes) << c.name;
    // The expected texts serve twice, as the not-found message appears both in a box and in the
    // host's output. A cancelled case expects neither.
    EXPECT_EQ(h.host.lines, c.boxes) << c.name;
    EXPECT_EQ(h.progress.UserCancelled(), c.cancelAtPump > 0) << c.name;
    // Cancelling must not skip the close: the link is closed once on each of the three paths.
    EXPECT_EQ(h.link.closes, 1) << c.name;
  }
}

// The address ending in 1 comes first although its first octet is the largest. The other three end
// in 2, and for them the order is 1.0.0, 10.0.0, 10.0.1 by their leading octets. The devices are
// listed in another order, so the result cannot come from the order of the replies.
TEST(SearchModules, SortsByLastOctetFirstAndMarksPresent) {
  Harness h;
  h.link.devices = {Kq40Device(1, Ip(10, 0, 0, 2)), Kq40Device(2, Ip(192, 168, 1, 1)),
                    Kq40Device(3, Ip(10, 0, 1, 2)), Kq40Device(4, Ip(1, 0, 0, 2))};
  h.doc->SearchModules();
  ASSERT_EQ(h.nodes().Count(), 4);
  const std::vector<std::uint32_t> expected = {Ip(192, 168, 1, 1), Ip(1, 0, 0, 2),
                                               Ip(10, 0, 0, 2), Ip(10, 0, 1, 2)};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(h.nodes()[i].IpAddress(), expected[i]) << i;
    EXPECT_EQ(h.nodes()[i].present, 1);
    EXPECT_EQ(h.nodes()[i].selected, 0);
    // Each record moved whole: its MAC still matches its address.
    EXPECT_EQ(h.nodes()[i].header.Mac()[5], (std::vector<int>{2, 4, 1, 3})[i]);
  }
}

TEST(OpenNode, ReadFailureClearsTheCurrentNodeAndShows905) {
  Harness h;
  h.link.devices = {Kq40Device(1, Ip(127, 0, 0, 2), 0x0206)};
  h.doc->SearchModules();
  h.link.devices[0].loginState = fw::kLoginRequired;
  h.link.devices[0].password = "pw";
  // The login state is set on the node's header as well as on the device, so both sides agree
  // before the node is opened. Opening succeeds in this state and the document then reports that a
  // login is required.
  h.nodes()[0].header.SetLoginState(fw::kLoginRequired);
  ASSERT_TRUE(h.doc->OpenNode(0));
  EXPECT_TRUE(h.doc->LoginRequired());
  EXPECT_EQ(h.nodes().FirmwareNumberOf(0), 206);
  // With no device left to answer, the same call fails, and the node that was current a moment ago
  // must not remain so.
  h.link.devices.clear();
  EXPECT_FALSE(h.doc->OpenNode(0));
  EXPECT_EQ(h.nodes().CurrentIndex(), -1);
  EXPECT_EQ(h.nodes()[0].selected, 0);
  EXPECT_EQ(h.ui.boxes.back().id, 905);
  EXPECT_EQ(h.ui.boxes.back().text, "Communication error");
}

TEST(ModuleState, RoundTripsWithTheSizesOfTheFormat) {
  Harness h;
  h.link.devices = {Kq40Device(1, Ip(127, 0, 0, 2)), Kq40Device(2, Ip(127, 0, 0, 3)),
                    Kq40Device(3, Ip(127, 0, 0, 4))};
  h.doc->SearchModules();
  h.nodes().SetCurrentIndex(1);
  // Blocks beyond block 0 are read before storing, so that the check for an all-zero block 46
  // after the load shows that only the header and block 0 travel with the state.
  ASSERT_TRUE(h.protocol().ReadBlocks({1, 46}));
  h.nodes()[2].header.SetLoginState(fw::kLoginRequired);
  h.nodes()[1].selected = 1;
  ASSERT_TRUE(h.doc->OnCommand(qrv::ID_MODULE_STORE_STATE));
  // 316 is the 4-byte count plus three records of 104 bytes, each made of a 4-byte flag, the
  // 36-byte header and the 64 bytes of block 0.
  ASSERT_EQ(h.state.bytes.size(), 316u);
  // The count 3 is stored as 03 00 00 00, which a big-endian read turns into 0x03000000.
  EXPECT_EQ(fw::GetBE32(h.state.bytes.data()), 0x03000000u);  // little-endian count
  EXPECT_EQ(h.state.bytes[4 + 104], 1);                        // node 1's selected flag
  EXPECT_EQ(h.nodes()[1].selected, 0);  // cleared after storing as well

  Harness other;
  other.state.bytes = h.state.bytes;
  ASSERT_TRUE(other.doc->LoadFromHost());
  ASSERT_EQ(other.nodes().Count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(other.nodes()[i].header, h.nodes()[i].header);
    auto a = other.nodes()[i].Block(0), b = h.nodes()[i].Block(0);
    // All but the password at 48, which the project does not keep.
    EXPECT_TRUE(std::equal(a.begin(), a.begin() + 48, b.begin()));
    EXPECT_TRUE(std::all_of(a.begin() + 48, a.begin() + 52, [](auto v) { return v == 0; }));
    EXPECT_TRUE(std::equal(a.begin() + 52, a.end(), b.begin() + 52));
    EXPECT_EQ(other.nodes()[i].selected, 0);
    // Loading marks the nodes as present without any search having taken place.
    EXPECT_EQ(other.nodes()[i].present, 1);
    auto b46 = other.nodes()[i].Block(46);
    EXPECT_TRUE(std::all_of(b46.begin(), b46.end(), [](auto v) { return v == 0; }));
  }
  EXPECT_EQ(other.nodes()[2].header.LoginState(), fw::kLoginRequired);
  // Storing the loaded document gives the same bytes (flags aside).
  other.doc->StoreToHost();
  Bytes expected = h.state.bytes;
  // The first store wrote node 1's flag as 1 and the loaded nodes have it cleared, so this byte is
  // the one place where the two states may differ.
  expected[4 + 104] = 0;
  EXPECT_EQ(other.state.bytes, expected);
}

// A refused state must leave the document as it was. The nodes found beforehand carry 7 and 8 as
// their last MAC byte while the stored node carries 1, so a partial load would show in the count
// or in that byte.
TEST(ModuleState, RefusesStatesThatDoNotFit) {
  Harness h;
  h.link.devices = {Kq40Device(1, Ip(127, 0, 0, 2))};
  h.doc->SearchModules();
  h.doc->StoreToHost();
  const Bytes good = h.state.bytes;
  // Replaces the count in an otherwise good state of 108 bytes, low byte first. A count of 2 would
  // need 212 bytes, and -1 becomes four bytes of 0xFF.
  auto withCount = [&](std::int32_t n) {
    Bytes b = good;
    for (int i = 0; i < 4; ++i) b[i] = static_cast<std::uint8_t>(n >> (8 * i));
    return b;
  };
  struct Case {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"count beyond the bytes", withCount(2)},
      {"negative count", withCount(-1)},
      {"count beyond the table", withCount(255)},
      {"cut inside a node", Bytes(good.begin(), good.end() - 1)},
      {"shorter than a count", Bytes{1, 0}},
  };
  for (const auto& c : cases) {
    Harness other;
    other.link.devices = {Kq40Device(7, Ip(127, 0, 0, 7)), Kq40Device(8, Ip(127, 0, 0, 8))};
    other.doc->SearchModules();
    other.state.bytes = c.bytes;
    EXPECT_FALSE(other.doc->LoadFromHost()) << c.name;
    EXPECT_EQ(other.nodes().Count(), 2) << c.name;
    EXPECT_EQ(other.nodes()[0].header.Mac()[5], 7) << c.name;
    EXPECT_FALSE(other.ui.boxes.empty()) << c.name;
  }
  // A project item without bytes (a document that stored none) loads as
  // nothing, without a box.
  Harness empty;
  empty.state.bytes.clear();
  EXPECT_TRUE(empty.doc->LoadFromHost());
  EXPECT_EQ(empty.nodes().Count(), 0);
  EXPECT_TRUE(empty.ui.boxes.empty());
}

// 104 bytes a node: 98 fit the 10240-byte buffer; of more, the first 98 are
// stored and the others named in the output window.
TEST(ModuleState, MoreNodesThanTheBufferHoldsKeepsThoseThatFitAndNamesTheRest) {
  // 98 nodes take 4 + 98 * 104 = 10196 bytes, and one more would need 10300, so these two counts
  // lie on either side of the limit.
  for (int count : {98, 99}) {
    Harness h;
    for (int i = 0; i < count; ++i) h.link.devices.push_back(Kq40Device(i, Ip(127, 0, 1, i)));
    h.doc->SearchModules();
    ASSERT_EQ(h.nodes().Count(), count);
    // Drops what the search wrote to the output window, so that the lines checked below come from
    // storing alone.
    h.host.lines.clear();
    const bool stored = h.doc->StoreToHost();
    // Storing reports false when a node was left out, even though the first 98 did reach the host.
    // Nodes are sorted by last octet, so the one left out is the one ending in 98.
    EXPECT_EQ(stored, count == 98);
    ASSERT_EQ(h.state.bytes.size(), 4u + 98 * 104);
    EXPECT_EQ(fwtest::Bytes(h.state.bytes.begin(), h.state.bytes.begin() + 4),
              (fwtest::Bytes{98, 0, 0, 0}));
    EXPECT_TRUE(h.ui.boxes.empty());
    if (count == 98) {
      EXPECT_TRUE(h.host.lines.empty());
    } else {
      EXPECT_EQ(h.host.lines, std::vector<std::string>{
                                  "KQ-40: the project has room for 98 nodes; not stored: 127.0.1.98"});
    }
  }
}

// The list is seeded with one of the two addresses, and two devices share the other. Only the
// address ending in 2 is new, and it is added once as IP2, so the count goes from 1 to 2 and a
// repeated search leaves it there.
TEST(IpList, AppendsNewAddressesOnce) {
  Harness h;
  const std::string ini = h.dir.path() + "/Config/IPList.ini";
  h.doc->SearchModules();  // nothing found: the file still appears
  EXPECT_EQ(platform::IniGetString(ini, "IPList", "IPCount"), "0");
  platform::IniWriteString(ini, "IPList", "IPCount", "1");
  platform::IniWriteString(ini, "IPList", "IP1", "127.0.0.3");
  auto twin = Kq40Device(5, Ip(127, 0, 0, 2));
  h.link.devices = {Kq40Device(1, Ip(127, 0, 0, 2)), Kq40Device(2, Ip(127, 0, 0, 3)), twin};
  h.doc->SearchModules();
  EXPECT_EQ(platform::IniGetString(ini, "IPList", "IPCount"), "2");
  EXPECT_EQ(platform::IniGetString(ini, "IPList", "IP2"), "127.0.0.2");
  h.doc->SearchModules();
  EXPECT_EQ(platform::IniGetString(ini, "IPList", "IPCount"), "2");
}

// A list that cannot be written (a file has its Config folder's name, which
// stops root too): the search still finds its devices, and one box says
// which file was not written and why.
TEST(IpList, AListThatCannotBeWrittenIsTold) {
  Harness h;
  const std::string config = h.dir.path() + "/Config";
  // The folder has to go first, as a file cannot be created under the name of an existing
  // directory.
  std::filesystem::remove_all(config);
  std::ofstream(config) << "a file, not a folder";
  h.link.devices = {Kq40Device(1, Ip(127, 0, 0, 2))};
  h.doc->SearchModules();
  EXPECT_EQ(h.doc->Nodes().Count(), 1);
  ASSERT_EQ(h.ui.boxes.size(), 1u);
  EXPECT_EQ(h.ui.boxes[0].text, "Could not write \"" + config + "/IPList.ini\": Not a directory.");
}

}  // namespace
