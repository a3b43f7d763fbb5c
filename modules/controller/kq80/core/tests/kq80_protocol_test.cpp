// KQ-80's exchanges on the scripted link: the serial frame, the search and
// what it refuses, the tries and pauses of reads, writes and commands.
#include <gtest/gtest.h>

#include <cstring>

#include "comm/wire/request_header.h"
#include "kq80_harness.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/protocol/transaction_ids.h"

namespace {

using fwtest::Bytes;
using kq80test::Drive;
using kq80test::Kq80Harness;

// Joins the given lists in order, each taken once; Times does the repeating.
std::vector<int> Repeat(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Repeats the whole list n times: Times(2, {100, 500}) gives 100, 500, 100, 500.
std::vector<int> Times(int n, std::vector<int> v) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.insert(out.end(), v.begin(), v.end());
  return out;
}

// A seed whose first id holds 0xC0 and 0xDB bytes, found by trying.
std::uint32_t SeedWithEscapedId(std::uint32_t& id) {
  // The id comes back through the reference and must be the first one drawn from the returned
  // seed, because the test starts its own generator from that seed and expects this id in the
  // first request.
  for (std::uint32_t seed = 1;; ++seed) {
    id = fw::TransactionIds(seed).Next();
    bool c0 = false, db = false;
    // Shifts of 0, 8, 16 and 24 look at each of the id's four bytes.
    for (int s = 0; s < 32; s += 8) {
      c0 |= ((id >> s) & 0xFF) == 0xC0;
      db |= ((id >> s) & 0xFF) == 0xDB;
    }
    if (c0 && db) return seed;
  }
}

// Builds the expected frame by hand and compares it with the first one sent: header, zero padding,
// check byte, then the escapes between two 0xC0 marks. An id holding both special bytes makes sure
// that both escapes are exercised.
TEST(Kq80Serial, SearchRequestGoesOutAtFixedSpeedWithCheckByteAndEscapes) {
  Kq80Harness h;
  h.link.commType = fw::kLinkSerial;
  h.link.comPort = 3;
  std::uint32_t id = 0;
  h.protocol().SetTransactionIds(fw::TransactionIds(SeedWithEscapedId(id)));
  // Bytes 10-33 of the work header hold an earlier request's node and login.
  auto& work = h.protocol().WorkRecord().header;
  // The expected request has zeros in bytes 10 to 33, so a MAC or login state left over from
  // earlier work must not reach the search.
  work.SetMac({1, 2, 3, 4, 5, 6});
  work.SetLoginState(2);
  h.doc->SearchModules();
  EXPECT_EQ(h.link.lastOpen, "serial 3 19200 8N1");
  ASSERT_FALSE(h.link.sentWire.empty());

  // 60 30 | 00 01 | id | 00 00 | 24 zero bytes | 00 00 and the check byte.
  Bytes request = {0x60, 0x30, 0x00, 0x01, static_cast<std::uint8_t>(id >> 24),
                   static_cast<std::uint8_t>(id >> 16), static_cast<std::uint8_t>(id >> 8),
                   static_cast<std::uint8_t>(id), 0x00, 0x00};
  // The 10 header bytes grow to 36: 24 zeros for the node and login fields and two more before the
  // check byte.
  request.resize(36, 0);
  unsigned sum = 0;
  for (std::uint8_t b : request) sum += b;
  // The check byte brings the sum of all 37 bytes to 0 modulo 256. Without the id the sum is 0x60
  // + 0x30 + 0x01 = 0x91, which would give 0x6F. A sum already at 0 gives 0x100, which the cast
  // turns into 0.
  request.push_back(static_cast<std::uint8_t>(0x100 - (sum & 0xFF)));
  Bytes wire = {0xC0};
  for (std::uint8_t b : request) {
    // Escaping comes after the check byte is added, so the sum covers the plain bytes and a check
    // byte of 0xC0 or 0xDB would be escaped too.
    if (b == 0xC0) wire.insert(wire.end(), {0xDB, 0xDC});
    else if (b == 0xDB) wire.insert(wire.end(), {0xDB, 0xDD});
    else wire.push_back(b);
  }
  wire.push_back(0xC0);
  EXPECT_EQ(h.link.sentWire[0], wire);
}

// Search replies that add no node, each against one well-formed drive.
struct RefusedCase {
  const char* what;
  std::function<void(Bytes&, int linkType)> tamper;
};

class Kq80RefusedReply : public ::testing::TestWithParam<RefusedCase> {};

// Each damaged reply is tried on both links. The drive itself is well formed, so the refusal can
// only come from the edit, and the user and the host's output each get the same message.
TEST_P(Kq80RefusedReply, AddsNoNode) {
  for (int type : {fw::kLinkEthernet, fw::kLinkSerial}) {
    Kq80Harness h;
    h.link.commType = type;
    h.link.devices = {Drive(1, 0x7F000002)};
    h.link.tamper = [type](Bytes& r, int) { GetParam().tamper(r, type); };
    h.doc->SearchModules();
    EXPECT_EQ(h.nodes().Count(), 0) << GetParam().what << " on link " << type;
    ASSERT_FALSE(h.ui.boxes.empty());
    EXPECT_EQ(h.ui.boxes.back().text, "No KQ-80 module found");
    EXPECT_EQ(h.host.lines, std::vector<std::string>{"No KQ-80 module found"});
  }
}

// The serial case cuts to 98 bytes because the check byte brings the length to 99 again. Byte 7 is
// the low byte of the transaction id, so flipping one bit there makes the reply belong to another
// request.
INSTANTIATE_TEST_SUITE_P(
    Replies, Kq80RefusedReply,
    ::testing::Values(
        // On a serial line the check byte counts in the reply's length.
        RefusedCase{"99 bytes", [](Bytes& r, int type) { r.resize(type == fw::kLinkSerial ? 98 : 99); }},
        RefusedCase{"another type", [](Bytes& r, int) { r[0] = 0x61; r[1] = 0x51; }},
        RefusedCase{"another id", [](Bytes& r, int) { r[7] ^= 0x01; }}));

// Nodes are told apart by MAC: the second drive repeats the first one's address and must not add a
// row. A found node starts present and unselected.
TEST(Kq80Search, SameMacTwiceIsOneNodeAndSerialFindsOne) {
  for (int type : {fw::kLinkEthernet, fw::kLinkSerial}) {
    Kq80Harness h;
    h.link.commType = type;
    h.link.devices = {Drive(1, 0x7F000003), Drive(1, 0x7F000003)};
    h.doc->SearchModules();
    EXPECT_EQ(h.nodes().Count(), 1) << type;
    EXPECT_EQ(h.nodes()[0].present, 1);
    EXPECT_EQ(h.nodes()[0].selected, 0);
  }
}

// 300 drives answer, but only indexes 0 to 253 may be filled. Index 254 belongs to the template,
// and its type code of 0 shows that it was not touched.
TEST(Kq80Search, KeepsAtMost254AndNeverFillsTheTemplatePosition) {
  Kq80Harness h;
  for (int i = 0; i < 300; ++i) {
    fwtest::FakeDevice d = Drive(static_cast<std::uint8_t>(i), 0x7F000000u + 1 + static_cast<std::uint32_t>(i));
    // Drive() takes only the low byte of i, so the high byte goes here. Otherwise drive 256 would
    // repeat drive 0's MAC and be merged with it.
    d.mac[4] = static_cast<std::uint8_t>(i >> 8);
    h.link.devices.push_back(d);
  }
  h.doc->SearchModules();
  EXPECT_EQ(h.nodes().Count(), 254);
  EXPECT_EQ(h.nodes()[254].header.TypeCode(), 0);
}

// With nobody answering, each of the five passes sends one request and waits 2000 for a reply;
// that wait is the only delay, as no sleeps are recorded.
TEST(Kq80Search, FivePassesEachAskingAgainWithoutPause) {
  Kq80Harness h;  // Ethernet, nobody answers
  h.doc->SearchModules();
  ASSERT_EQ(h.link.sentRequests.size(), 5u);
  EXPECT_EQ(h.link.readSelectWaits, std::vector<int>(5, 2000));
  EXPECT_TRUE(h.pacer.sleeps.empty());
  EXPECT_EQ(h.progress.text, "\nKQ-80 searching...");
  EXPECT_EQ(h.progress.range, 5);
}

// Opens node 0 of one drive on the given link, then forgets what was sent.
void FindOne(Kq80Harness& h, int type) {
  h.link.commType = type;
  h.link.devices = {Drive(1, 0x7F000002)};
  h.doc->SearchModules();
  ASSERT_EQ(h.nodes().Count(), 1);
  // The reads, writes and commands in the tests work on the current node, so it is chosen here.
  // The logs are cleared last, to keep the search out of the counts.
  h.nodes().SetCurrentIndex(0);
  h.link.sentRequests.clear();
  h.link.readSelectWaits.clear();
  h.pacer.sleeps.clear();
}

std::uint16_t BlockOf(const Bytes& request) { return fw::RequestHeader::FromBytes(request.data()).BlockId(); }

// The first read takes one request per block. Once block 6 stays silent, block 0 still succeeds at
// once and block 6 is tried five times, so 1 + 5 = 6 requests go out, each with a pause of 100.
TEST(Kq80Read, ReadsBlocksZeroAndSixAndFailsWhenSixStaysSilent) {
  Kq80Harness h;
  FindOne(h, fw::kLinkEthernet);
  ASSERT_TRUE(h.protocol().ReadAllBlocks());
  ASSERT_EQ(h.link.sentRequests.size(), 2u);
  EXPECT_EQ(BlockOf(h.link.sentRequests[0]), 0);
  EXPECT_EQ(BlockOf(h.link.sentRequests[1]), 6);
  EXPECT_EQ(h.pacer.sleeps, (std::vector<int>{100, 100}));

  h.link.sentRequests.clear();
  h.pacer.sleeps.clear();
  h.link.readSelectWaits.clear();
  // Clearing the reply stands for silence; block 0's replies pass unchanged.
  h.link.tamper = [](Bytes& r, int) {
    if (fw::RequestHeader::FromBytes(r.data()).BlockId() == 6) r.clear();
  };
  EXPECT_FALSE(h.protocol().ReadAllBlocks());
  EXPECT_EQ(h.link.sentRequests.size(), 6u);
  EXPECT_EQ(h.pacer.sleeps, std::vector<int>(6, 100));
  EXPECT_EQ(h.link.readSelectWaits, (std::vector<int>{2000, 2000, 2000, 2000, 2000, 2000}));
}

// Verified write of block 0 against a device that never answers.
TEST(Kq80Write, SilentDevicePausesAsTheLinkAsks) {
  // The expected pauses in order: five write tries, one pause of 100 before the read-back, then
  // five read-back tries. That makes 5 + 1 + 5 = 11 on Ethernet and 10 + 1 + 5 = 16 on serial.
  struct Case {
    int type;
    std::vector<int> sleeps;
  };
  const Case cases[] = {
      // Ethernet: a time-out starts the next try at once.
      {fw::kLinkEthernet, Repeat({Times(5, {100}), {100}, Times(5, {100})})},
      // Serial: no reply waits 500 ms before the next write try; the
      // read-back tries follow each other without a pause.
      {fw::kLinkSerial, Repeat({Times(5, {100, 500}), {100}, Times(5, {100})})},
  };
  for (const Case& c : cases) {
    Kq80Harness h;
    FindOne(h, c.type);
    h.link.tamper = [](Bytes& r, int) { r.clear(); };
    EXPECT_FALSE(h.protocol().WriteBlockVerified(0));
    EXPECT_EQ(h.pacer.sleeps, c.sleeps) << c.type;
    // Five writes and five reads: the read-back runs even though no write was acknowledged, and
    // the call fails only after both have used up their tries.
    EXPECT_EQ(h.link.sentRequests.size(), 10u);
  }
}

// The write reply and the read-back are judged by different rules: 0xC005 is accepted as a write
// status but fails as a read-back status. A write status of 0x8005 fails even when the read-back
// is good.
TEST(Kq80Write, AcknowledgementAndReadBackStatuses) {
  struct Case {
    std::uint16_t writeStatus, readStatus;
    bool ok;
  };
  const Case cases[] = {{0xC005, 0x0003, true},  {0x0005, 0x0003, true}, {0xC003, 0xC003, true},
                        {0x0005, 0xC005, false}, {0x8005, 0x0003, false}};
  for (const Case& c : cases) {
    Kq80Harness h;
    FindOne(h, fw::kLinkEthernet);
    h.link.tamper = [&c](Bytes& r, int) {
      // The reply still carries its original command, 5 for a write, so it must be checked before
      // bytes 8 and 9 are overwritten.
      const bool write = fw::RequestHeader::FromBytes(r.data()).CommandOrStatus() == 5;
      const std::uint16_t s = write ? c.writeStatus : c.readStatus;
      // The status travels high byte first: 0xC005 becomes C0 05.
      r[8] = static_cast<std::uint8_t>(s >> 8);
      r[9] = static_cast<std::uint8_t>(s);
    };
    EXPECT_EQ(h.protocol().WriteBlockVerified(0), c.ok) << std::hex << c.writeStatus << " " << c.readStatus;
  }
}

// KQ-80 has blocks 0 and 6 only, so block 32 must be turned down before a request goes out.
TEST(Kq80Write, OtherBlocksAreRefusedBeforeAnythingIsSent) {
  Kq80Harness h;
  FindOne(h, fw::kLinkEthernet);
  EXPECT_FALSE(h.protocol().WriteBlockVerified(32));
  EXPECT_TRUE(h.link.sentRequests.empty());
}

// On serial each of the five tries pauses 3000 and then 500, ten sleeps in all. On Ethernet there
// is a single try: one sleep of 3000 and one reply wait of 2000.
TEST(Kq80Command, SilentDeviceTriesFiveTimesOnSerialAndOnceOnEthernet) {
  {
    Kq80Harness h;
    FindOne(h, fw::kLinkSerial);
    h.link.tamper = [](Bytes& r, int) { r.clear(); };
    EXPECT_FALSE(h.protocol().CommandTransaction(fw::kCmdFactoryReset, 0));
    EXPECT_EQ(h.pacer.sleeps, Times(5, {3000, 500}));
  }
  {
    Kq80Harness h;
    FindOne(h, fw::kLinkEthernet);
    h.link.tamper = [](Bytes& r, int) { r.clear(); };
    EXPECT_FALSE(h.protocol().CommandTransaction(fw::kCmdFactoryReset, 0));
    EXPECT_EQ(h.pacer.sleeps, std::vector<int>{3000});
    EXPECT_EQ(h.link.readSelectWaits, std::vector<int>{2000});
  }
}

// The code sits in bytes 20 to 23 of the request that was sent. The same bytes must be zero
// afterwards in both the node's header and the work record, so a later request or a saved table
// cannot carry it along.
TEST(Kq80Command, LoginCodeTravelsOnlyInTheRequest) {
  Kq80Harness h;
  FindOne(h, fw::kLinkEthernet);
  h.protocol().Login("abcd");
  ASSERT_EQ(h.link.sentRequests.size(), 1u);
  const Bytes& r = h.link.sentRequests[0];
  EXPECT_EQ(Bytes(r.begin() + 20, r.begin() + 24), (Bytes{'a', 'b', 'c', 'd'}));
  const auto& held = h.nodes()[0].header;
  EXPECT_EQ(Bytes(held.data() + 20, held.data() + 24), Bytes(4, 0));
  EXPECT_EQ(Bytes(h.protocol().WorkRecord().header.data() + 20,
                  h.protocol().WorkRecord().header.data() + 24),
            Bytes(4, 0));
}

}  // namespace
