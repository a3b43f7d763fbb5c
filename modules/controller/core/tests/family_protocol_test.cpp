// The family's search, block reads and acceptance rules over the scripted
// link: KQ-50's block list and its serial refusal, KQ-60's lists by
// firmware, the type codes each module takes, replies shorter than a block.
#include <gtest/gtest.h>

#include "family_harness.h"
#include "support/document_checks.h"
#include "modules/controller/kq50/core/kq50_profile.h"
#include "modules/controller/kq60/core/kq60_profile.h"
#include "modules/controller/kq61/core/kq61_profile.h"

namespace {

using ctltest::Bytes;
using ctltest::FamilyDevice;
using ctltest::FamilyHarness;
using ctltest::Kq50Harness;
using ctltest::Word;

// Picks the reads out of the sent frames by command 2 in the word at byte 8 and takes the block
// number from the word at byte 16. A retried block shows up once per try, so comparing the result
// with a plain list also proves that no read was repeated.
std::vector<std::uint16_t> BlocksRead(const fwtest::FakeLink& link) {
  std::vector<std::uint16_t> blocks;
  for (const Bytes& r : link.sentRequests)
    if (Word(r, 8) == 2) blocks.push_back(Word(r, 16));
  return blocks;
}

TEST(FamilySearch, Kq50FindsOnlyItsOwnTypeOnceEach) {
  FamilyHarness h(kq50::Profile());
  // MAC 2 is listed ahead of MAC 1 so that the order check below can tell sorting from list order.
  // MACs and IPs rise together here, so the check does not tell which of the two is the sort key.
  h.link.devices = {FamilyDevice(kq50::Profile(), 2, 0x7F000002),
                    FamilyDevice(kq60::Profile(), 3, 0x7F000003),
                    FamilyDevice(kq61::Profile(), 4, 0x7F000004),
                    FamilyDevice(kq50::Profile(), 1, 0x7F000001)};
  // The first device answers twice: still one node.
  h.link.tamper = [&](Bytes& reply, int) {
    // Byte 15 is the last MAC byte, so just the answer of device 2 is queued a second time.
    if (reply[15] == 2) h.link.pending.push_back(reply);
  };
  // Devices answer in the first round, which ends the search after one request;
  // ThreeRoundsThenNothingFound covers the rounds without an answer.
  h.doc->SearchModules();
  ASSERT_EQ(h.nodes().Count(), 2);
  EXPECT_EQ(h.nodes()[0].header.Mac()[5], 1);  // sorted by address
  EXPECT_EQ(h.nodes()[1].header.Mac()[5], 2);
  // One search request of 36 bytes: type 0x0017, version 1, command 0, bytes 10-33 zero.
  ASSERT_EQ(h.link.sentRequests.size(), 1u);
  const Bytes& r = h.link.sentRequests[0];
  ASSERT_EQ(r.size(), 36u);
  EXPECT_EQ(Word(r, 0), 0x0017);
  EXPECT_EQ(Word(r, 2), 1);
  EXPECT_EQ(Word(r, 8), 0);
  for (int i = 10; i < 34; ++i) EXPECT_EQ(r[i], 0) << i;
  EXPECT_EQ(h.link.lastOpen, "socket 2 127.0.0.1 0 20006 0");
  EXPECT_TRUE(h.ui.boxes.empty());
}

TEST(FamilySearch, EachModuleTakesOnlyItsTypeCode) {
  // All cases see the same three devices, whose last MAC byte (1, 2 or 3) tells which one was
  // taken.
  struct Case {
    const fw::ModuleProfile& module;
    std::uint8_t expectedMac;
  };
  const Case cases[] = {{kq50::Profile(), 1}, {kq60::Profile(), 2}, {kq61::Profile(), 3}};
  for (const Case& c : cases) {
    FamilyHarness h(c.module);
    h.link.devices = {FamilyDevice(kq50::Profile(), 1, 0x7F000001),
                      FamilyDevice(kq60::Profile(), 2, 0x7F000002),
                      FamilyDevice(kq61::Profile(), 3, 0x7F000003)};
    h.doc->SearchModules();
    ASSERT_EQ(h.nodes().Count(), 1) << c.module.name;
    EXPECT_EQ(h.nodes()[0].header.Mac()[5], c.expectedMac) << c.module.name;
  }
}

TEST(FamilySearch, Kq60RequestClearsWhatTheWorkHeaderHeld) {
  FamilyHarness h(kq60::Profile());
  // An earlier write left a MAC and a login in the work header.
  fw::RequestHeader& work = h.protocol().WorkRecord().header;
  // The values are nonzero so that a leftover shows: the MAC would reappear as 1 to 6 in bytes
  // 10-15 of the request, which the loop below wants zero.
  work.SetMac({1, 2, 3, 4, 5, 6});
  work.SetLoginState(2);
  work.SetCode({'a', 'b', 'c', 'd'});
  work.SetFirmwareVersion(0x0160);
  h.doc->SearchModules();
  // No device is scripted, so the search sends several rounds; the first request is the one that
  // would carry the old header.
  ASSERT_FALSE(h.link.sentRequests.empty());
  const Bytes& r = h.link.sentRequests[0];
  EXPECT_EQ(Word(r, 0), 0x0015);
  for (int i = 10; i < 34; ++i) EXPECT_EQ(r[i], 0) << i;
}

// Stored size is a 4-byte count plus 104 bytes a node: 98 nodes take 4 + 98 * 104 = 10196 bytes,
// and a 99th would need 10300. The nodes are appended directly, without a search.
TEST(FamilyState, NinetyEightNodesFitTheProjectNinetyNineAreReported) {
  for (int count : {98, 99}) {
    FamilyHarness h(kq50::Profile());
    for (int i = 0; i < count; ++i) {
      fw::RequestHeader header;
      header.SetTypeCode(0x0017);
      header.SetMac({0, 0x18, 0x23, 0x50, static_cast<std::uint8_t>(i >> 8), static_cast<std::uint8_t>(i)});
      Bytes block0(64, 0);
      block0[36] = 10, block0[39] = static_cast<std::uint8_t>(i + 1);
      ASSERT_TRUE(h.nodes().Append(header, block0.data(), block0.size()));
    }
    const bool stored = h.doc->StoreToHost();
    EXPECT_EQ(stored, count == 98) << count;
    if (count == 98) {
      EXPECT_EQ(h.state.bytes.size(), 10196u);
      EXPECT_TRUE(h.host.lines.empty());
    } else {
      // The nodes that fit are kept, the last one named, none cut in half.
      EXPECT_EQ(h.state.bytes.size(), 10196u);
      ASSERT_EQ(h.host.lines.size(), 1u);
      EXPECT_NE(h.host.lines[0].find("10.0.0.99"), std::string::npos) << h.host.lines[0];
    }
  }
}

TEST(FamilySearch, ThreeRoundsThenNothingFound) {
  FamilyHarness h(kq60::Profile());
  h.doc->SearchModules();
  EXPECT_EQ(h.link.sentRequests.size(), 3u);  // every round asks again
  ASSERT_EQ(h.ui.boxes.size(), 1u);
  EXPECT_EQ(h.ui.boxes[0].id, 906);
  EXPECT_EQ(h.ui.boxes[0].text, "No KQ-60 module found");
  ASSERT_EQ(h.host.lines.size(), 1u);
  EXPECT_EQ(h.host.lines[0], "No KQ-60 module found");
  EXPECT_EQ(h.progress.text, "\nKQ-60 searching...");
  // One progress step per round, and no pause between rounds.
  EXPECT_EQ(h.progress.range, 3);
  EXPECT_EQ(h.pacer.Total(), 0);
}

TEST(FamilySearch, Kq50CreatedOnSerialRefusesWhateverTheLinkIsNow) {
  // The harness sets the link type before it makes the document, so the core sees serial at
  // creation; the switch on the next line comes too late to change its answer.
  Kq50Harness h(kq50::Profile(), fw::kLinkSerial);
  h.link.commType = fw::kLinkEthernet;  // the host switched later
  h.link.devices = {FamilyDevice(kq50::Profile(), 1, 0x7F000001)};
  h.doc->SearchModules();
  EXPECT_EQ(h.nodes().Count(), 0);
  EXPECT_TRUE(h.link.sentRequests.empty());
  // The refusal comes before the link is opened, not after a failed exchange.
  EXPECT_EQ(h.link.opens, 0);
  ASSERT_EQ(h.ui.boxes.size(), 1u);
  EXPECT_EQ(h.ui.boxes[0].id, 999);
  EXPECT_EQ(h.ui.boxes[0].text, "KQ-50 does not support RS-232 search");
  ASSERT_EQ(h.host.lines.size(), 1u);
  EXPECT_EQ(h.host.lines[0], "KQ-50 does not support RS-232 search");
}

TEST(FamilyRead, Kq50ReadsItsEightBlocksInOrderWithThePause) {
  FamilyHarness h(kq50::Profile());
  h.link.devices = {FamilyDevice(kq50::Profile(), 1, 0x7F000001)};
  h.doc->SearchModules();
  // The search request must go, since its MAC bytes are zero and the check of byte 15 below runs
  // over every request sent.
  h.link.sentRequests.clear();
  h.pacer.sleeps.clear();
  ASSERT_TRUE(h.doc->OpenNode(0));
  EXPECT_EQ(BlocksRead(h.link), (std::vector<std::uint16_t>{0, 1, 2, 6, 32, 41, 46, 51}));
  // Eight entries of 100 ms, one pause per block read.
  EXPECT_EQ(h.pacer.sleeps, std::vector<int>(8, 100));
  EXPECT_EQ(h.progress.range, 8 * 3);  // each block's three tries
  // Read requests carry the MAC and no login.
  for (const Bytes& r : h.link.sentRequests) {
    EXPECT_EQ(r.size(), 36u);
    EXPECT_EQ(r[15], 1);
    for (int i = 18; i < 24; ++i) EXPECT_EQ(r[i], 0);
  }
  const auto b51 = h.nodes()[0].Block(51);
  ASSERT_EQ(b51.size(), 52u);
  // The last byte of the 52-byte block, 51 + 51 = 102 in FamilyDevice's pattern, shows that the
  // block arrived whole.
  EXPECT_EQ(b51[51], static_cast<std::uint8_t>(51 + 51));
}

TEST(FamilyRead, Kq60BlockListFollowsFirmware) {
  struct Case {
    std::uint16_t firmware;
    std::vector<std::uint16_t> blocks;
  };
  // 0x0159 and 0x0160 sit on either side of the limit. 0x0201 shows that the version is compared
  // as a whole word, since its low byte alone is below 0x60.
  const Case cases[] = {{0x0150, {0, 6, 32}}, {0x0159, {0, 6, 32}}, {0x0160, {0, 6, 32, 41}},
                        {0x0201, {0, 6, 32, 41}}};
  for (const Case& c : cases) {
    FamilyHarness h(kq60::Profile());
    h.link.devices = {FamilyDevice(kq60::Profile(), 1, 0x7F000001, c.firmware)};
    h.doc->SearchModules();
    h.link.sentRequests.clear();
    ASSERT_TRUE(h.doc->OpenNode(0));
    EXPECT_EQ(BlocksRead(h.link), c.blocks) << std::hex << c.firmware;
    EXPECT_EQ(h.progress.range, static_cast<int>(c.blocks.size()) * 3);
  }
}

TEST(FamilyRead, ShortReplyReadsAsZeroNeverAsEarlierBytes) {
  // Block 6 is 72 bytes; a reply of 72 bytes in all (header included)
  // reaches the shortest length but carries 36 of them.
  FamilyHarness h(kq50::Profile());
  h.link.devices = {FamilyDevice(kq50::Profile(), 1, 0x7F000001)};
  h.doc->SearchModules();
  ASSERT_TRUE(h.doc->OpenNode(0));
  auto held = h.nodes()[0].Block(6);
  // Starts from 6 + 71 = 77, so the zero found later was written by the short read and was not
  // there before.
  ASSERT_NE(held[71], 0);
  h.nodes().SetCurrentIndex(0);
  // 72 bytes less the 36-byte header leave data bytes 0-35; byte 35 keeps its pattern value 41 and
  // bytes 36-71 must be cleared.
  h.link.tamper = [](Bytes& reply, int) { reply.resize(72); };
  ASSERT_TRUE(h.protocol().ReadBlocks({6}));
  held = h.nodes()[0].Block(6);
  EXPECT_EQ(held[35], static_cast<std::uint8_t>(6 + 35));
  for (std::size_t i = 36; i < 72; ++i) EXPECT_EQ(held[i], 0) << i;
  // One byte less is refused, three tries, and the block stays.
  h.link.tamper = [](Bytes& reply, int) { reply.resize(71); };
  h.link.sentRequests.clear();
  EXPECT_FALSE(h.protocol().ReadBlocks({6}));
  EXPECT_EQ(h.link.sentRequests.size(), 3u);
  // Still the result of the 72-byte reply: the refused tries changed neither the data half nor the
  // cleared half.
  EXPECT_EQ(h.nodes()[0].Block(6)[35], static_cast<std::uint8_t>(6 + 35));
  EXPECT_EQ(h.nodes()[0].Block(6)[71], 0);
}

TEST(FamilyWrite, AcknowledgementsByStatus) {
  struct Case {
    std::uint16_t writeStatus, readStatus;
    bool ok;
  };
  // With 0xC0 in the high byte a status is accepted, with 0x80 it is refused, for the write and
  // for the read-back alike. A write also passes with 0xC003. One refused half fails the whole
  // call, even when the other half is good.
  const Case cases[] = {{0x0005, 0x0003, true},  {0xC003, 0x0003, true},  {0xC005, 0xC003, true},
                        {0x8005, 0x0003, false}, {0x0005, 0x8003, false}, {0x0007, 0x0003, false}};
  for (const Case& c : cases) {
    FamilyHarness h(kq50::Profile());
    h.link.devices = {FamilyDevice(kq50::Profile(), 1, 0x7F000001)};
    h.doc->SearchModules();
    h.nodes().SetCurrentIndex(0);
    h.link.tamper = [&c](Bytes& reply, int) {
      // The untampered reply to a write carries 5 in its status word, which tells it from the
      // read-back that follows.
      const std::uint16_t s = Word(reply, 8) == 5 ? c.writeStatus : c.readStatus;
      reply[8] = static_cast<std::uint8_t>(s >> 8);
      reply[9] = static_cast<std::uint8_t>(s);
    };
    EXPECT_EQ(h.protocol().WriteBlockVerified(6), c.ok) << std::hex << c.writeStatus << " " << c.readStatus;
    EXPECT_EQ(h.pacer.Total(), 0);  // no pauses between tries
  }
}

TEST(FamilyWrite, SilentCommandFailsAtOnceOnEthernet) {
  FamilyHarness h(kq50::Profile());
  h.link.devices = {FamilyDevice(kq50::Profile(), 1, 0x7F000001)};
  h.doc->SearchModules();
  h.nodes().SetCurrentIndex(0);
  h.link.tamper = [](Bytes& reply, int) { reply.clear(); };
  h.link.sentRequests.clear();
  // A plain command is sent once and not repeated, unlike the block write below.
  EXPECT_FALSE(h.protocol().CommandTransaction(8, 0));
  EXPECT_EQ(h.link.sentRequests.size(), 1u);
  // A silent block write tries three times, then the read-back three times.
  h.link.sentRequests.clear();
  EXPECT_FALSE(h.protocol().WriteBlockVerified(0));
  // Three writes and three reads: the read-back runs even after every write try has failed, so a
  // failed write does not end the call early.
  EXPECT_EQ(h.link.sentRequests.size(), 6u);
}

TEST(FamilyFiles, NoPasswordInTheHostStateOrAStateFile) {
  // Pointers, because an initializer list cannot hold references. Each profile gets a fresh
  // harness, so nothing stored for one module can affect the check of the next.
  for (const fw::ModuleProfile* profile : {&kq50::Profile(), &kq60::Profile(), &kq61::Profile()}) {
    SCOPED_TRACE(profile->name);
    FamilyHarness h(*profile);
    fwtest::ExpectNoPasswordOnDisk(h, FamilyDevice(*profile, 1, 0x7F000001), false);
  }
}

}  // namespace
