// The KQ-10 document on scripted devices: its record and block table, the
// search (rounds that ask again, node-number order, nothing found), the
// thirteen block reads, the verified write's phases on a silent device, the
// host state's bytes, and the extension-module names.
#include <gtest/gtest.h>

#include "modules/kq10/core/module_status.h"
#include "platform/archive.h"
#include "support/document_checks.h"
#include "support/kq10_harness.h"

namespace {

using kq10test::Bytes;
using kq10test::Harness;
using kq10test::Kq10;

TEST(Kq10Profile, RecordAndBlockTable) {
  const fw::ModuleProfile& p = kq10::Profile();
  fwtest::ExpectProfile(p, {.recordBytes = 2532, .typeCode = 0x0600, .tries = 3, .sendPauseMs = 100,
                           .retryPauseMs = 500, .replyTimeoutMs = 2000});
  // The block's id, its size and the shortest reply accepted for it, which includes the 36-byte
  // header. Block 0x04 needs its full 20 + 36 = 56 bytes. Block 0x00 may come two bytes short, at
  // 98 instead of 100, and block 0x08 may end after 68 of its 168 bytes.
  const std::vector<fwtest::BlockRow> blocks{
      {0x00, 64, 98},   {0x04, 20, 56},   {0x06, 72, 108},  {0x08, 168, 104},
      {0x0B, 132, 168}, {0x21, 16, 52},   {0x22, 32, 68},   {0x23, 816, 852},
      {0x24, 80, 116},  {0x25, 80, 116},  {0x26, 336, 372}, {0x27, 144, 180},
      {0x28, 528, 564}};
  ASSERT_NO_FATAL_FAILURE(fwtest::ExpectBlocks(p, blocks));
  std::vector<std::uint16_t> order;
  for (const auto& b : blocks) order.push_back(b.id);
  // The firmware number does not change which blocks are read or their order.
  EXPECT_EQ(p.BlockListFor(105), order);
  EXPECT_EQ(p.BlockListFor(106), order);
}

TEST(Kq10Search, FindsEachDeviceOnceInNodeNumberOrder) {
  Harness h;
  // Node numbers 256, 1 and 2: the labels read them high byte first.
  h.link.devices = {Kq10(3, 0x0106, 256), Kq10(1, 0x0106, 1), Kq10(2, 0x0105, 2)};
  h.link.devices.push_back(h.link.devices[1]);  // the same MAC answers twice
  h.doc->SearchModules();
  ASSERT_EQ(h.nodes().Count(), 3);
  EXPECT_EQ(kq10::NodeNumber(h.nodes()[0].header), 1);
  EXPECT_EQ(kq10::NodeNumber(h.nodes()[1].header), 2);
  EXPECT_EQ(kq10::NodeNumber(h.nodes()[2].header), 256);
  EXPECT_EQ(h.nodes()[0].NodeName(), "KQ10-1");
  for (int i = 0; i < 3; ++i) {
    // A search marks a node as present. It becomes selected when it is opened.
    EXPECT_EQ(h.nodes()[i].selected, 0);
    EXPECT_EQ(h.nodes()[i].present, 1);
  }
  EXPECT_TRUE(h.ui.boxes.empty());
  EXPECT_EQ(h.link.lastOpen, "socket 2 127.0.0.1 0 20006 3");
}

TEST(Kq10Search, NothingFoundAsksThreeTimesAndSays826) {
  Harness h;
  h.doc->SearchModules();
  EXPECT_EQ(h.Requests(), (std::vector<std::string>{"0:00", "0:00", "0:00"}));
  // A pause after every send; each round waits once for a reply.
  EXPECT_EQ(h.pacer.sleeps, (std::vector<int>{100, 100, 100}));
  fwtest::ExpectNothingFound(h, 2000, 826, "No KQ-10 module found", "\nKQ-10 searching...");
}

TEST(Kq10Search, ShortestSearchReplyIsTakenZeroFilled) {
  Harness h;
  h.link.devices = {Kq10(1)};
  // 98 bytes are the 36-byte header and 62 bytes of data, so bytes 0 to 61 arrive and the last two
  // of the block are filled with zeros.
  h.link.tamper = [](Bytes& reply, int) { reply.resize(98); };
  h.doc->SearchModules();
  ASSERT_EQ(h.nodes().Count(), 1);
  const auto b0 = h.nodes()[0].Block(0);
  EXPECT_EQ(b0[61], static_cast<std::uint8_t>(61));
  EXPECT_EQ(b0[62], 0);
  EXPECT_EQ(b0[63], 0);
}

TEST(Kq10Read, ThirteenBlocksInOrderAndAShortBlock8) {
  Harness h;
  h.link.devices = {Kq10(1)};
  h.doc->SearchModules();
  h.link.sentRequests.clear();
  h.link.tamper = [](Bytes& reply, int) {
    // The reply is recognised by its length, since block 0x08 alone has 168 bytes. Cut to 104 it
    // carries 68 data bytes, 0 to 67.
    if (reply.size() == 36 + 168) reply.resize(104);  // block 0x08 as old devices send it
  };
  ASSERT_TRUE(h.doc->OpenNode(0));
  EXPECT_EQ(h.Requests(), (std::vector<std::string>{"2:00", "2:04", "2:06", "2:08", "2:0B", "2:21",
                                                    "2:22", "2:23", "2:24", "2:25", "2:26", "2:27",
                                                    "2:28"}));
  const auto b8 = h.nodes()[0].Block(0x08);
  // The scripted device fills a block with its id plus the offset, so a byte that arrived can be
  // told from one filled with zero.
  EXPECT_EQ(b8[67], static_cast<std::uint8_t>(0x08 + 67));
  EXPECT_EQ(b8[68], 0);
  EXPECT_EQ(b8[167], 0);
  EXPECT_EQ(h.progress.title, "Processing...");
  EXPECT_EQ(h.progress.text, "\nInquire module information...");
  EXPECT_EQ(h.nodes()[0].present, 1);
  EXPECT_EQ(h.nodes()[0].selected, 1);
}

TEST(Kq10Read, SilenceAtTheEighthBlockEndsAfterThreeTries) {
  Harness h;
  h.link.devices = {Kq10(1)};
  h.doc->SearchModules();
  h.link.sentRequests.clear();
  h.link.tamper = fwtest::SilentBlock(0x23);
  EXPECT_FALSE(h.doc->OpenNode(0));
  const std::vector<std::string> requests = h.Requests();
  // Seven blocks answer, 0x00 to 0x22, and the eighth is asked three times: 7 + 3 = 10. The blocks
  // after it are not asked for.
  ASSERT_EQ(requests.size(), 10u);
  EXPECT_EQ(std::vector<std::string>(requests.begin() + 7, requests.end()),
            (std::vector<std::string>{"2:23", "2:23", "2:23"}));
  EXPECT_EQ(h.BoxIds(), std::vector<int>{825});
  // The failed node does not become the current one and no longer counts as present, although it
  // stays marked as selected.
  EXPECT_EQ(h.nodes().CurrentIndex(), -1);
  EXPECT_EQ(h.nodes()[0].present, 0);
  EXPECT_EQ(h.nodes()[0].selected, 1);
  // The blocks read before stay.
  EXPECT_EQ(h.nodes()[0].Block(0x22)[4], static_cast<std::uint8_t>(0x22 + 4));
}

TEST(Kq10Read, ALinkThatDoesNotOpenSays824Then825) {
  fwtest::ExpectLinkThatDoesNotOpen<Harness>(Kq10(1), 824, 825);
}

TEST(Kq10Search, ALinkThatDoesNotOpenSays824Then825AndFindsNothing) {
  // 824 is for the open that failed and 825 for the search that ended because of it. A link of
  // another type is not opened, so it gives just 825.
  const struct {
    int commType, openResult;
    std::vector<int> boxes;
  } cases[] = {
      {fw::kLinkEthernet, -1, {824, 825}},
      {fw::kLinkSerial, -1, {824, 825}},
      {2, 0, {825}},  // neither serial nor Ethernet: no open is tried
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.commType);
    Harness h;
    h.link.devices = {Kq10(1)};
    h.link.commType = c.commType;
    h.link.openResult = c.openResult;
    h.doc->SearchModules();
    EXPECT_EQ(h.BoxIds(), c.boxes);
    EXPECT_EQ(h.ui.boxes.back().text, "Communication error");
    EXPECT_EQ(h.nodes().Count(), 0);
  }
}

// The Modbus side shares the gateway family's session, in KQ-10's words.
TEST(Kq10Read, AModbusSideThatDoesNotOpenSays824) {
  // Refuses the TCP open and leaves the rest to the base, so the failure comes from the Modbus
  // side while the module's own link works.
  struct RefusingModbus : kq10test::NoModbus {
    int OpenModbusTCPSocket(std::uint32_t) override { return -1; }
  } refusing;
  Harness h;
  h.Make(kq10::Profile(), fw::ModbusServices{refusing, [](std::uint32_t) {}});
  h.link.devices = {Kq10(1)};
  h.doc->SearchModules();
  // The node is made current directly; OpenModbusLink is tested here without reading the blocks
  // first.
  h.nodes().SetCurrentIndex(0);
  h.ui.boxes.clear();
  EXPECT_FALSE(h.doc->OpenModbusLink());
  ASSERT_EQ(h.ui.boxes.size(), 1u);
  EXPECT_EQ(h.ui.boxes[0].id, 824);
  EXPECT_EQ(h.ui.boxes[0].text, "Cannot open the specified device");
}

// The write and read-back phases on a device that stops answering.
TEST(Kq10Write, SilenceEndsEachPhaseAtOnceOnEthernet) {
  // An index of 0 silences both requests, 1 lets the write's reply through and drops that of the
  // read-back, and 99 is past them both. The read-back is sent even when the write got no answer,
  // and neither is repeated, unlike a block read with its three tries.
  const struct {
    const char* what;
    int silentFrom;  // request index from which nothing answers
    bool result;
    std::vector<std::string> requests;
  } cases[] = {
      {"answers", 99, true, {"4:21", "2:21"}},
      {"silent write", 0, false, {"4:21", "2:21"}},
      {"silent read-back", 1, false, {"4:21", "2:21"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h;
    h.link.devices = {Kq10(1)};
    h.doc->SearchModules();
    ASSERT_TRUE(h.doc->OpenNode(0));
    // Leaves just the requests of the verified write to compare.
    h.link.sentRequests.clear();
    h.link.tamper = [&](Bytes& reply, int index) {
      if (index >= c.silentFrom) reply.clear();
    };
    EXPECT_EQ(h.protocol().WriteBlockVerified(0x21), c.result);
    EXPECT_EQ(h.Requests(), c.requests);
  }
}

TEST(Kq10Write, OnlyStatus5Or0xC005CountsForTheWrite) {
  fwtest::ExpectOnlyStatus5Or0xC005CountsForTheWrite<Harness>(Kq10(1), 0x21);
}

TEST(Kq10State, TwoNodesAre208BytesAndLoadBackPresent) {
  Harness h;
  // The state is a four-byte node count and 102 bytes per node: 4 + 2 * 102 = 208.
  ASSERT_NO_FATAL_FAILURE(fwtest::ExpectTwoNodeState(h, Kq10(1, 0x0106, 1), Kq10(2, 0x0105, 2)));

  // A load keeps block 0's last word and marks every node present.
  Harness other;
  // Set before the load, in the place the first node will take. Bytes 62 and 63 of block 0 are not
  // restored, so the value must still be there afterwards.
  other.nodes()[0].Block(0)[62] = 0x5A;
  other.state.bytes = h.state.bytes;
  ASSERT_TRUE(other.doc->LoadFromHost());
  ASSERT_EQ(other.nodes().Count(), 2);
  EXPECT_EQ(other.nodes()[0].Block(0)[62], 0x5A);
  EXPECT_EQ(other.nodes()[1].NodeName(), "KQ10-2");
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(other.nodes()[i].selected, 0);
    EXPECT_EQ(other.nodes()[i].present, 1);
  }
  // The firmware word 0x0105 reads as 105.
  EXPECT_EQ(other.nodes().FirmwareNumberOf(1), 105);
}

TEST(Kq10State, NoNodesAndAShortBuffer) {
  Harness h;
  ASSERT_TRUE(h.doc->StoreToHost());
  // With no nodes the state is just the count.
  EXPECT_EQ(h.state.bytes, (Bytes{0, 0, 0, 0}));
  Harness other;
  other.link.devices = {Kq10(1)};
  other.doc->SearchModules();
  // The count is held low byte first, so this says 2, and the four bytes behind it are far too few
  // for one node.
  other.state.bytes = {2, 0, 0, 0, 0, 0, 0, 0};  // promises two nodes, holds none
  EXPECT_FALSE(other.doc->LoadFromHost());
  // A refused load leaves the node found by the search in place.
  EXPECT_EQ(other.nodes().Count(), 1);
}

TEST(Kq10ModuleStatus, ModelNamesAndUnknownCodes) {
  // A known code is the number in the model's name: 0x14F is 335. The neighbouring code 74 and 0
  // both get the placeholder name.
  const struct {
    std::uint16_t code;
    const char* name;
  } cases[] = {{73, "Kesto-E73"},     {136, "Kesto-E136"}, {0x14F, "Kesto-E335"},
               {1615, "Kesto-E1615"}, {74, "Kesto-EXX"},   {0, "Kesto-EXX"}};
  for (const auto& c : cases) {
    EXPECT_EQ(kq10::ModuleTypeName(c.code), c.name);
    EXPECT_EQ(kq10::IsUnknownModuleCode(c.code), std::string(c.name) == "Kesto-EXX");
  }
  Harness h;
  h.link.devices = {Kq10(1)};
  h.doc->SearchModules();
  h.nodes().SetCurrentIndex(0);
  auto b = h.nodes()[0].Block(0x0B);
  std::fill(b.begin(), b.end(), 0);
  // Code 0 has no model name, but in a slot it means nothing is fitted there and must not count as
  // an unknown module.
  EXPECT_FALSE(h.doc->HasUnknownExtensionModule());
  fw::PutBE16(&b[52], 73);
  EXPECT_FALSE(h.doc->HasUnknownExtensionModule());
  // Slot n is at 52 + 2 * (n - 1), so slot 8 is at 66. The slot count at offset 50 is still 0, so
  // the check does not go by it, and the empty slots in between do not end it.
  fw::PutBE16(&b[66], 0x0123);  // slot 8
  EXPECT_TRUE(h.doc->HasUnknownExtensionModule());
}

TEST(Kq10Files, NoPasswordInTheHostStateOrAStateFile) {
  kq10test::Harness h;
  fwtest::ExpectNoPasswordOnDisk(h, kq10test::Kq10(1), false);
}

TEST(Kq10State, AStoreAndALoadResetTheFlags) {
  kq10test::Harness h;
  fwtest::ExpectFlagsAfterAStore(h, kq10test::Kq10(1), true);
}

}  // namespace
