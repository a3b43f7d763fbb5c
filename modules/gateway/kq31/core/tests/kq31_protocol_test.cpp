// KQ-31 on the module configuration protocol: its record and block table
// with the four monitor address blocks, the one read list for every
// firmware, and a box for every read try that gets no answer.
#include <gtest/gtest.h>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/gateway/core/tests/support/gateway_harness.h"
#include "modules/gateway/kq31/core/kq31_profile.h"

namespace {

using gwtest::Bytes;
using gwtest::Harness;

// Builds the simulated device from KQ-31's profile; gwtest::Gateway called without a profile
// stands for a KQ-30 in the node file tests.
fwtest::FakeDevice Gateway(std::uint8_t macLast, std::uint16_t firmware = 0x0155) {
  return gwtest::Gateway(macLast, firmware, 1, kq31::Profile());
}

// Picks the read requests out of the sent frames, in sending order and with repeats kept. The
// command is the big-endian word at byte 8, the block id the one at byte 16.
std::vector<std::uint16_t> ReadBlocksOf(const std::vector<Bytes>& requests) {
  std::vector<std::uint16_t> blocks;
  for (const Bytes& r : requests)
    if (fw::GetBE16(r.data() + 8) == fw::kCmdRead) blocks.push_back(fw::GetBE16(r.data() + 16));
  return blocks;
}

// Block 8 belongs to the record but is missing here, since opening a node does not ask for it.
const std::vector<std::uint16_t> kReadList = {0, 1, 2, 4, 6, 9, 10, 11, 13, 44, 47, 48, 49, 50};

TEST(Kq31Profile, RecordAndWriteFramesHaveTheirSizes) {
  EXPECT_EQ(kq31::Profile().RecordBytes(), kq31::kNodeRecordBytes);
  Harness h(kq31::Profile());
  h.link.devices = {Gateway(1)};
  h.FindAndChoose(0);
  struct Case { std::uint16_t block; int frame; };
  // A write frame is a 36-byte header plus the whole block: block 0 gives 36 + 80 = 116, a monitor
  // address block 36 + 1208 = 1244. Block 10 goes out with all 12 bytes (48 - 36), two more than
  // the node file holds.
  for (Case c : {Case{0, 116}, Case{1, 372}, Case{2, 680}, Case{4, 56}, Case{6, 108}, Case{8, 204},
                 Case{9, 540}, Case{10, 48}, Case{11, 164}, Case{13, 120}, Case{44, 1044},
                 Case{47, 1244}, Case{48, 1244}, Case{49, 1244}, Case{50, 1244}}) {
    SCOPED_TRACE(c.block);
    EXPECT_EQ(h.protocol().BuildAndSendRequest(fw::kCmdWrite, c.block), c.frame);
  }
  // Counted after the valid writes, so a frame sent for an id outside the block table would show
  // up.
  const std::size_t sent = h.link.sentRequests.size();
  for (std::uint16_t block : {3, 5, 12, 46, 51})
    EXPECT_EQ(h.protocol().BuildAndSendRequest(fw::kCmdWrite, block), -1);
  EXPECT_EQ(h.link.sentRequests.size(), sent);
  // The search request carries KQ-31's type code.
  EXPECT_EQ(fw::GetBE16(h.link.sentRequests.front().data()), 0xF200);
}

TEST(Kq31Protocol, EveryFirmwareReadsTheFourteenBlocks) {
  // Block 0 keeps 64 bytes up to firmware 1.54, all 80 from 1.55.
  struct Case { std::uint16_t firmware; std::size_t block0Bytes; };
  for (Case c : {Case{0x0140, 64}, Case{0x0154, 64}, Case{0x0155, 80}}) {
    SCOPED_TRACE(c.firmware);
    Harness h(kq31::Profile());
    h.link.devices = {Gateway(1, c.firmware)};
    h.doc->SearchModules();
    h.link.sentRequests.clear();
    ASSERT_TRUE(h.doc->OpenNode(0));
    EXPECT_EQ(ReadBlocksOf(h.link.sentRequests), kReadList);
    // The range allows for every try, 14 * 5 = 70, although here no try fails.
    EXPECT_EQ(h.progress.range, 14 * 5);  // each block's five tries
    EXPECT_TRUE(h.ui.boxes.empty());
    const fwtest::FakeDevice& d = h.link.devices[0];
    const auto block0 = h.nodes()[0].Block(0);
    EXPECT_EQ(Bytes(block0.begin(), block0.begin() + c.block0Bytes),
              Bytes(d.blocks.at(0).begin(), d.blocks.at(0).begin() + c.block0Bytes));
    // What the device does not supply must be zero: 16 bytes for firmware 1.54, and none for 1.55,
    // where two empty ranges are compared.
    EXPECT_EQ(Bytes(block0.begin() + c.block0Bytes, block0.end()), Bytes(80 - c.block0Bytes, 0));
    for (std::uint16_t id : kq31::kMonitorAddressBlocks) {
      const auto b = h.nodes()[0].Block(id);
      EXPECT_EQ(Bytes(b.begin(), b.end()), d.blocks.at(id)) << id;
    }
  }
}

// The box text is the profile's failedReadTryText followed by the block id in uppercase hex
// without padding: 47 gives 2F, 13 gives D. Five tries give five such boxes, then one
// "Communication error" ends the read.
TEST(Kq31Protocol, EachUnansweredTryShowsItsBoxAndTheReadStops) {
  struct Case { std::uint16_t silent; std::string text; };
  for (const Case& c : {Case{47, "Losss APD2F"}, Case{4, "Losss APD4"}, Case{13, "Losss APDD"}}) {
    SCOPED_TRACE(c.text);
    Harness h(kq31::Profile());
    h.link.devices = {Gateway(1, 0x0140)};
    h.doc->SearchModules();
    const std::uint16_t silent = c.silent;
    // Installed after the search, so only the reads meet it. The size test comes first because
    // shorter replies may not reach the block id at byte 16.
    h.link.tamper = [silent](Bytes& reply, int) {
      if (reply.size() >= 36 && fw::GetBE16(reply.data() + 16) == silent) reply.clear();
    };
    h.link.sentRequests.clear();
    EXPECT_FALSE(h.doc->OpenNode(0));
    std::vector<std::string> texts;
    for (const auto& b : h.ui.boxes) texts.push_back(b.text);
    std::vector<std::string> expected(5, c.text);
    expected.push_back("Communication error");
    EXPECT_EQ(texts, expected);
    // Nothing after the silent block is asked for.
    const auto reads = ReadBlocksOf(h.link.sentRequests);
    // The silent block must be the last one requested, and the failed read leaves present at 0.
    EXPECT_EQ(reads.back(), c.silent);
    EXPECT_EQ(h.nodes()[0].present, 0);
  }
}

// The host project keeps each node's present flag, not its selected flag.
TEST(Kq31ModuleState, StoresEachNodesPresentFlag) {
  Harness h(kq31::Profile());
  h.link.devices = {Gateway(1), Gateway(2)};
  h.doc->SearchModules();
  ASSERT_EQ(h.nodes().Count(), 2);
  // The two flags are set opposite to each other on both nodes, so the stored value tells which of
  // them was written.
  h.nodes()[0].selected = 1;
  h.nodes()[0].present = 0;  // its read failed
  h.nodes()[1].selected = 0;
  h.nodes()[1].present = 1;
  EXPECT_TRUE(h.doc->StoreToHost());
  const Bytes& b = h.state.bytes;
  // A 4-byte lead is followed by 120 bytes for each node, 244 in all. Each node's part begins with
  // its flag as a little-endian 32-bit value, at byte 4 for the first node and byte 124 for the
  // second.
  ASSERT_EQ(b.size(), 4u + 2u * 120u);
  EXPECT_EQ(Bytes(b.begin() + 4, b.begin() + 8), (Bytes{0, 0, 0, 0}));
  EXPECT_EQ(Bytes(b.begin() + 124, b.begin() + 128), (Bytes{1, 0, 0, 0}));
  // Storing also resets the nodes in memory: present becomes 1 even on the first node, which was
  // stored with 0.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(h.nodes()[i].selected, 0);
    EXPECT_EQ(h.nodes()[i].present, 1);
  }
}

}  // namespace
