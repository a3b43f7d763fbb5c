// KQ-32 on the module configuration protocol and in its files: its record
// and block table, the firmware gate at 1.46 for reads and pages, its three
// tries, its search and its node file, on the scripted gateways.
#include <gtest/gtest.h>

#include "platform/file_util.h"

#include <filesystem>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/gateway/core/tests/support/gateway_harness.h"
#include "modules/gateway/kq32/core/kq32_page_set.h"
#include "modules/gateway/kq32/core/kq32_profile.h"

namespace {

using gwtest::Bytes;
using gwtest::Harness;

// Firmware words carry the version as hex digits, so the default 0x0147 is 1.47, just past the
// gate at 1.46. Tests that name no firmware therefore run with block 44 in place of block 8 and
// with the Slave Mode page.
fwtest::FakeDevice Gateway32(std::uint8_t macLast, std::uint16_t firmware = 0x0147,
                             std::uint16_t nodeNumber = 1) {
  return gwtest::Gateway(macLast, firmware, nodeNumber, kq32::Profile());
}

struct Kq32Harness : Harness {
  Kq32Harness() : Harness(kq32::Profile()) {}
};

// The command sits at byte 8 of a request and the block number at byte 16, both big-endian. Order
// and repeats are kept, so a block read twice or out of turn makes a comparison with the expected
// list fail.
std::vector<std::uint16_t> ReadBlocksOf(const std::vector<Bytes>& requests) {
  std::vector<std::uint16_t> blocks;
  for (const Bytes& r : requests)
    if (fw::GetBE16(r.data() + 8) == fw::kCmdRead) blocks.push_back(fw::GetBE16(r.data() + 16));
  return blocks;
}

TEST(Kq32Profile, RecordAndWriteFramesHaveTheirSizes) {
  EXPECT_EQ(kq32::Profile().RecordBytes(), kq32::kNodeRecordBytes);
  Kq32Harness h;
  h.link.devices = {Gateway32(1)};
  h.FindAndChoose(0);
  struct Case { std::uint16_t block; int frame; };
  // A write frame is a 36-byte header and then the whole block: block 0 has 64 bytes and gives
  // 100, block 12 has 184 and gives 220, block 44 has 1008 and gives 1044.
  for (Case c : {Case{0, 100}, Case{1, 372}, Case{2, 680}, Case{6, 108}, Case{8, 204},
                 Case{9, 540}, Case{10, 48}, Case{11, 164}, Case{12, 220}, Case{13, 120},
                 Case{44, 1044}}) {
    SCOPED_TRACE(c.block);
    EXPECT_EQ(h.protocol().BuildAndSendRequest(fw::kCmdWrite, c.block), c.frame);
  }
  // No time server: block 4 is not sent, nor any block outside the table.
  const std::size_t sent = h.link.sentRequests.size();
  for (std::uint16_t block : {3, 4, 5, 7, 32})
    EXPECT_EQ(h.protocol().BuildAndSendRequest(fw::kCmdWrite, block), -1);
  // The -1 alone would not show that nothing went out, so the count of sent requests must stand
  // still as well.
  EXPECT_EQ(h.link.sentRequests.size(), sent);
}

TEST(Kq32Protocol, FirmwareGateAt146ChoosesBlocksAndPages) {
  using fw::PageEntry;
  const std::vector<std::string> oldTabs = {"Overview", "Basic",       "Mail",        "Monitor",
                                            "IP Filter", "EtherNet/IP", "User Define", "Security"};
  const std::vector<std::string> newTabs = {"Overview",  "Basic",       "Mail",
                                            "Monitor",   "Slave Mode",  "IP Filter",
                                            "EtherNet/IP", "User Define", "Security"};
  struct Case {
    std::uint16_t firmware;
    // Compared in the order of sending, so the sequence of the reads is part of what is checked,
    // not just the set of blocks.
    std::vector<std::uint16_t> blocks;
    std::vector<std::string> tabs;
    int monitorDialog;
  };
  // 0x0146 and 0x0147 stand on the two sides of the gate: 1.46 itself still gets the old list. The
  // outer two show that the choice holds further away on each side.
  const std::vector<Case> cases = {
      {0x0120, {0, 1, 2, 6, 8, 9, 10, 11, 12, 13}, oldTabs, 604},
      {0x0146, {0, 1, 2, 6, 8, 9, 10, 11, 12, 13}, oldTabs, 604},
      {0x0147, {0, 1, 2, 6, 9, 10, 11, 12, 13, 44}, newTabs, 605},
      {0x0210, {0, 1, 2, 6, 9, 10, 11, 12, 13, 44}, newTabs, 605},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firmware);
    Kq32Harness h;
    h.link.devices = {Gateway32(1, c.firmware)};
    h.doc->SearchModules();
    // The search has sent requests of its own. With them gone, the list holds only what OpenNode
    // reads.
    h.link.sentRequests.clear();
    ASSERT_TRUE(h.doc->OpenNode(0));
    EXPECT_EQ(ReadBlocksOf(h.link.sentRequests), c.blocks);
    // Block 12 arrives whole.
    EXPECT_EQ(Bytes(h.nodes()[0].Block(12).begin(), h.nodes()[0].Block(12).end()),
              h.link.devices[0].blocks[12]);

    const auto pages = kq32::PagesFor(fw::FirmwareNumber(c.firmware));
    std::vector<std::string> tabs;
    for (const fw::PageEntry& p : pages) tabs.push_back(p.caption);
    EXPECT_EQ(tabs, c.tabs);
    // Index 3 is Monitor in both tab lists, because Slave Mode is inserted after it. Only its
    // dialog changes, from 604 to 605.
    EXPECT_EQ(pages[3].dialogId, c.monitorDialog);
    // KQ-32's own dialog numbers, no time server among them.
    std::vector<int> ids;
    for (const fw::PageEntry& p : pages) ids.push_back(p.dialogId);
    // These follow the tabs, not the numbers: on new firmware 603 is Slave Mode after Monitor, 610
    // is EtherNet/IP and 159 is User Define before Security.
    const std::vector<int> expected =
        c.firmware > 0x0146 ? std::vector<int>{600, 601, 602, 605, 603, 608, 610, 159, 609}
                            : std::vector<int>{600, 601, 602, 604, 608, 610, 159, 609};
    EXPECT_EQ(ids, expected);
  }
}

TEST(Kq32Protocol, ASilentNodeIsAskedThreeTimesPerBlock) {
  Kq32Harness h;
  h.link.devices = {Gateway32(1)};
  h.FindAndChoose(0);
  // The gateway goes away after the search has listed and chosen it, so the protocol still has a
  // node to ask but no one answers. One block then costs three requests before the read fails.
  h.link.devices.clear();
  h.link.sentRequests.clear();
  EXPECT_FALSE(h.protocol().ReadBlocks({6}));
  EXPECT_EQ(h.link.sentRequests.size(), 3u);
}

TEST(Kq32Search, TakesOnlyKq32RepliesWithTheir64ByteBlock0) {
  Kq32Harness h;
  auto kq30 = gwtest::Gateway(2);  // type 0x0200
  h.link.devices = {Gateway32(1), kq30};
  h.doc->SearchModules();
  ASSERT_EQ(h.nodes().Count(), 1);
  EXPECT_EQ(h.nodes()[0].NodeName(), "GW-1");
  EXPECT_EQ(Bytes(h.nodes()[0].Block(0).begin(), h.nodes()[0].Block(0).end()),
            h.link.devices[0].blocks[0]);
  EXPECT_EQ(h.progress.text, "\nKQ-32 searching...");

  // A search that meets only another type lists no node and says so in one line on the host.
  Kq32Harness none;
  none.link.devices = {kq30};
  none.doc->SearchModules();
  EXPECT_EQ(none.nodes().Count(), 0);
  EXPECT_EQ(none.host.lines, std::vector<std::string>{"No KQ-32 module found"});
}

TEST(Kq32NodeFile, RoundTripKeepsBlock12AndRefusesAnotherVariantsFile) {
  Kq32Harness h;
  h.link.devices = {Gateway32(1, 0x0147)};
  h.FindAndChoose(0);
  fw::NodeRecord& node = h.nodes()[0];
  // A copy is needed here: node refers to the record in the list, which is overwritten below and
  // then loaded from the file.
  const fw::NodeRecord exported = node;
  const std::string path = h.dir.path() + "/node.eip";
  ASSERT_TRUE(h.doc->ExportNodeConfigTo(path));
  EXPECT_EQ(std::filesystem::file_size(path), 3244u);
  {
    // Block 12 stands before blocks 13 and 44 with its first word twice.
    const auto bytes = *platform::ReadFileBytes(path);
    // Counted back from the end: 1008 bytes of block 44, 84 of block 13 and 188 for block 12,
    // which are its 184 bytes and the repeated 4-byte word. In a file of 3244 bytes that is offset
    // 1964.
    const std::size_t at = bytes.size() - 1008 - 84 - 188;
    auto b12 = node.Block(12);
    EXPECT_TRUE(std::equal(b12.begin(), b12.begin() + 4, bytes.begin() + at));
    EXPECT_TRUE(std::equal(b12.begin(), b12.end(), bytes.begin() + at + 4));
  }

  auto block12 = node.Block(12);
  // The filler makes sure that the import itself brings block 12 back. Without it the comparison
  // would hold even if nothing were loaded.
  std::fill(block12.begin(), block12.end(), 0x5A);
  auto block0 = node.Block(0);
  block0[62] = 0x11;
  ASSERT_TRUE(h.doc->ImportNodeConfigFrom(path));
  EXPECT_EQ(Bytes(node.Block(12).begin(), node.Block(12).end()),
            Bytes(exported.Block(12).begin(), exported.Block(12).end()));
  // Block 0's last word is not in the file and keeps its value.
  EXPECT_EQ(node.Block(0)[62], 0x11);
  // Block 0 is compared in two pieces around bytes 48 to 51, the password, which is checked by
  // itself below.
  EXPECT_EQ(Bytes(node.Block(0).begin(), node.Block(0).begin() + 48),
            Bytes(exported.Block(0).begin(), exported.Block(0).begin() + 48));
  EXPECT_EQ(Bytes(node.Block(0).begin() + 52, node.Block(0).begin() + 62),
            Bytes(exported.Block(0).begin() + 52, exported.Block(0).begin() + 62));
  // The password is not in the file: it comes back as zeros.
  EXPECT_EQ(Bytes(node.Block(0).begin() + 48, node.Block(0).begin() + 52), Bytes(4, 0));

  // A KQ-30 node file is refused with the type message, nothing loaded.
  Harness kq30;
  // The same firmware word as the KQ-32 above, so a difference in version cannot be what gets the
  // file refused.
  kq30.link.devices = {gwtest::Gateway(2, 0x0147)};
  kq30.FindAndChoose(0);
  const std::string mod = kq30.dir.path() + "/node.mod";
  ASSERT_TRUE(kq30.doc->ExportNodeConfigTo(mod));
  const fw::NodeRecord before = node;
  EXPECT_FALSE(h.doc->ImportNodeConfigFrom(mod));
  EXPECT_EQ(Bytes(node.Block(12).begin(), node.Block(12).end()),
            Bytes(before.Block(12).begin(), before.Block(12).end()));
  ASSERT_FALSE(h.ui.boxes.empty());
  EXPECT_EQ(h.ui.boxes.back().text, "Module type does not match KQ-32");
}

}  // namespace
