// Opening a node by double click: the firmware number it is given, the
// blocks read for that firmware, and what a link that does not open or a
// click beside every node leaves behind.
#include <gtest/gtest.h>

#include "modules/framework/core/document/string_table.h"
#include "support/harness.h"

namespace {

using fwtest::Harness;

// Keeps the block numbers of read requests in the order sent, repeats included, so a comparison
// also catches a wrong order or a block read twice.
std::vector<std::uint16_t> ReadRequests(const fwtest::FakeLink& link) {
  std::vector<std::uint16_t> blocks;
  for (const fwtest::Bytes& r : link.sentRequests) {
    const auto header = fw::RequestHeader::FromBytes(r.data());
    if (header.CommandOrStatus() == fw::kCmdRead) blocks.push_back(header.BlockId());
  }
  return blocks;
}

TEST(OpenNode, ReadsTheBlocksThatTheFirmwareCallsFor) {
  using Blocks = std::vector<std::uint16_t>;
  const Blocks below200 = {0, 1, 2, 3, 4, 5, 6};
  // From 200 on, block 3 is no longer read and 32 and 41 are added; 206 adds 43, and 209 adds 45
  // and 46.
  const Blocks from200 = {0, 1, 2, 4, 5, 6, 32, 41};
  const Blocks from206 = {0, 1, 2, 4, 5, 6, 32, 41, 43};
  const Blocks from209 = {0, 1, 2, 4, 5, 6, 32, 41, 43, 45, 46};
  struct Case {
    std::uint16_t word;
    int number;
    const Blocks& blocks;
  };
  // The word's hex digits are read as decimal ones, so 0x0199 is 199. The A in 0x020A is no
  // decimal digit and the number becomes 200, not 210, which selects the list for 200. The other
  // rows sit on both sides of each limit.
  const Case cases[] = {
      {0x0190, 190, below200}, {0x0199, 199, below200}, {0x0200, 200, from200},
      {0x0205, 205, from200},  {0x020A, 200, from200},  {0x0206, 206, from206},
      {0x0208, 208, from206},  {0x0209, 209, from209},  {0x0216, 216, from209},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    Harness h;
    h.link.devices = {fwtest::Kq40Device(1, 0x7F000002, c.word)};
    h.doc->SearchModules();
    // Drops what the search sent, so that the reads counted below come from OpenNode alone.
    h.link.sentRequests.clear();
    ASSERT_TRUE(h.doc->OpenNode(0));
    EXPECT_EQ(h.nodes().FirmwareNumberOf(0), c.number);
    EXPECT_EQ(ReadRequests(h.link), c.blocks);
    EXPECT_EQ(h.nodes().CurrentIndex(), 0);
    EXPECT_EQ(h.nodes()[0].selected, 1);
    EXPECT_EQ(h.link.opens, h.link.closes);  // closed while the sheet is shown
    EXPECT_TRUE(h.ui.boxes.empty());
  }
}

TEST(OpenNode, LinkThatDoesNotOpenShows904Then905AndKeepsTheNodeChosen) {
  Harness h;
  h.link.devices = {fwtest::Kq40Device(1, 0x7F000002, 0x0209)};
  h.doc->SearchModules();
  h.link.sentRequests.clear();
  // Set after the search, which needs a working link to find the node.
  h.link.openResult = -1;
  h.ui.boxes.clear();
  EXPECT_FALSE(h.doc->OpenNode(0));
  ASSERT_EQ(h.ui.boxes.size(), 2u);
  EXPECT_EQ(h.ui.boxes[0].id, fw::IDS_CANNOT_OPEN_DEVICE);
  EXPECT_EQ(h.ui.boxes[0].text, "Cannot open the specified device");
  EXPECT_EQ(h.ui.boxes[1].id, fw::IDS_COMM_ERROR);
  EXPECT_EQ(h.ui.boxes[1].text, "Communication error");
  // No block is requested once the open has failed, yet the node stays current and selected with
  // its firmware number already worked out.
  EXPECT_TRUE(ReadRequests(h.link).empty());
  EXPECT_EQ(h.nodes().CurrentIndex(), 0);
  EXPECT_EQ(h.nodes()[0].selected, 1);
  EXPECT_EQ(h.nodes().FirmwareNumberOf(0), 209);
}

TEST(OpenNode, AClickBesideEveryNodeOnlyClearsTheLogin) {
  Harness h;
  h.link.devices = {fwtest::Kq40Device(1, 0x7F000002, 0x0209)};
  h.doc->SearchModules();
  h.protocol().loginPassword = "1234";
  h.doc->SetLoginRequired(true);
  // The search has opened the link before, so the check compares with this count and not with
  // zero.
  const int opensBefore = h.link.opens;
  h.ui.boxes.clear();
  // An index of -1 stands for a click that hit no node. The call returns false, but the password
  // and the login flag set above must be gone afterwards.
  EXPECT_FALSE(h.doc->OpenNode(-1));
  EXPECT_TRUE(h.protocol().loginPassword.empty());
  EXPECT_FALSE(h.doc->LoginRequired());
  EXPECT_EQ(h.link.opens, opensBefore);
  EXPECT_TRUE(h.ui.boxes.empty());
  EXPECT_EQ(h.nodes()[0].selected, 0);
}

}  // namespace
