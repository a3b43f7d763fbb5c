// KQ-30 on the module configuration protocol: its block table, read lists,
// search rules, reply checks and acceptance rules, on scripted gateways and
// a recorded clock.
#include <gtest/gtest.h>

#include "comm/wire/byte_order.h"
#include "comm/wire/slip.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/document/node_number.h"
#include "modules/gateway/core/tests/support/gateway_harness.h"

namespace {

using gwtest::Bytes;
using gwtest::Gateway;
using gwtest::Harness;

// Picks the read requests out of everything sent, in sending order: the command is the big-endian
// word at byte 8, the block id the one at byte 16. Requests with another command are passed over.
std::vector<std::uint16_t> ReadBlocksOf(const std::vector<Bytes>& requests) {
  std::vector<std::uint16_t> blocks;
  for (const Bytes& r : requests)
    if (fw::GetBE16(r.data() + 8) == fw::kCmdRead) blocks.push_back(fw::GetBE16(r.data() + 16));
  return blocks;
}

TEST(Kq30Profile, RecordArchiveAndWriteFramesHaveTheirSizes) {
  const fw::ModuleProfile& p = kq30::Profile();
  EXPECT_EQ(p.RecordBytes(), kq30::kNodeRecordBytes);
  EXPECT_EQ(fw::NodeRecord(p).ArchiveBytes(), kq30::kArchivedRecordBytes);
  Harness h;
  h.link.devices = {Gateway(1)};
  h.FindAndChoose(0);
  struct Case { std::uint16_t block; int frame; };
  // A write frame is a 36-byte header and the whole block: 36 + 80 = 116 for block 0. Block 10
  // travels with all its 12 bytes (48), although the node file keeps only 10 of them.
  for (Case c : {Case{0, 116}, Case{1, 372}, Case{2, 680}, Case{4, 56}, Case{6, 108}, Case{8, 204},
                 Case{9, 540}, Case{10, 48}, Case{11, 164}, Case{13, 120}, Case{44, 1044}}) {
    SCOPED_TRACE(c.block);
    EXPECT_EQ(h.protocol().BuildAndSendRequest(fw::kCmdWrite, c.block), c.frame);
  }
  // A block the gateway does not have is not sent.
  const std::size_t sent = h.link.sentRequests.size();
  for (std::uint16_t block : {3, 5, 7, 12, 32})
    EXPECT_EQ(h.protocol().BuildAndSendRequest(fw::kCmdWrite, block), -1);
  // Block 0 exists, but 1 is not a command the builder accepts; that too gives -1 and must leave
  // the sent count unchanged.
  EXPECT_EQ(h.protocol().BuildAndSendRequest(1, 0), -1);
  EXPECT_EQ(h.link.sentRequests.size(), sent);
}

TEST(Kq30Protocol, EachFirmwareReadsItsBlockList) {
  struct Case { std::uint16_t firmware; std::vector<std::uint16_t> blocks; };
  // Two steps matter: at 1.49 block 44 takes the place of block 8, and at 1.53 block 4 joins. The
  // cases sit on both sides of each step.
  const std::vector<Case> cases = {
      {0x010A, {0, 1, 2, 6, 8, 9, 10, 11, 13}},  // "1.0a" reads as 1.00
      {0x0148, {0, 1, 2, 6, 8, 9, 10, 11, 13}},
      {0x0149, {0, 1, 2, 6, 9, 10, 11, 13, 44}},
      {0x0152, {0, 1, 2, 6, 9, 10, 11, 13, 44}},
      {0x0153, {0, 1, 2, 4, 6, 9, 10, 11, 13, 44}},
      {0x0155, {0, 1, 2, 4, 6, 9, 10, 11, 13, 44}},
  };
  for (const Case& c : cases) {
    // The trace prints the word in decimal: 0x0148 appears as 328.
    SCOPED_TRACE(c.firmware);
    Harness h;
    h.link.devices = {Gateway(1, c.firmware)};
    h.doc->SearchModules();
    // The search has already sent its request and waited; both records are emptied so that only
    // what OpenNode does is compared.
    h.link.sentRequests.clear();
    h.link.readSelectWaits.clear();
    ASSERT_TRUE(h.doc->OpenNode(0));
    EXPECT_EQ(ReadBlocksOf(h.link.sentRequests), c.blocks);
    // The bar counts each block's five tries, so retries never take it past 100 %.
    EXPECT_EQ(h.progress.range, static_cast<int>(c.blocks.size()) * 5);
    EXPECT_EQ(h.progress.text, "\nInquire module information...");
    // Ethernet: no pause, one 2000 ms wait per block.
    EXPECT_TRUE(h.pacer.sleeps.empty());
    EXPECT_EQ(h.link.readSelectWaits, std::vector<int>(c.blocks.size(), 2000));
  }
  // The hex digit A counts as zero, so 0x010A gives 100, which is below 149 and explains the list
  // with block 8.
  EXPECT_EQ(fw::FirmwareNumber(0x010A), 100);
}

TEST(Kq30Protocol, SerialReadWaits400MsBeforeEachReceive) {
  Harness h;
  h.link.commType = fw::kLinkSerial;
  h.link.devices = {Gateway(1, 0x0153)};
  h.doc->SearchModules();
  ASSERT_EQ(h.nodes().Count(), 1);
  EXPECT_EQ(h.link.lastOpen, "serial 1 19200 8N1");
  ASSERT_TRUE(h.doc->OpenNode(0));
  // Firmware 1.53 reads ten blocks, hence ten pauses. The record is not emptied after the search,
  // so this also shows that a serial search does not pause.
  EXPECT_EQ(h.pacer.sleeps, std::vector<int>(10, 400));
  EXPECT_TRUE(h.link.readSelectWaits.empty());
}

TEST(Kq30Search, KeepsOneNodePerGatewayInNodeNumberOrder) {
  Harness h;
  // The numbers are listed as 513, 7 and 261, so the order of the devices cannot pass for the
  // sorted one. Read low byte first they would be 258, 1792 and 1281 and would sort differently.
  h.link.devices = {Gateway(1, 0x0155, 0x0201), Gateway(2, 0x0155, 7), Gateway(3, 0x0155, 0x0105)};
  h.link.devices.push_back(h.link.devices[1]);  // the same MAC again
  auto other = Gateway(4);
  other.typeCode = 0x0405;
  h.link.devices.push_back(other);
  auto shortReply = Gateway(5);
  h.link.devices.push_back(shortReply);
  // The fifth gateway's reply is cut to 97 bytes.
  h.link.tamper = [](Bytes& reply, int) {
    if (reply.size() > 15 && reply[15] == 5) reply.resize(97);
  };
  h.doc->SearchModules();
  EXPECT_EQ(h.link.lastOpen, "socket 2 127.0.0.1 0 20006 3");
  ASSERT_EQ(h.nodes().Count(), 3);
  std::vector<int> numbers;
  for (int i = 0; i < 3; ++i) numbers.push_back(gw::NodeNumber(h.nodes()[i].header));
  EXPECT_EQ(numbers, (std::vector<int>{7, 0x0105, 0x0201}));
  // Big-endian, as every header word: 7 travels as 00 07.
  EXPECT_EQ(h.nodes()[0].header.data()[28], 0x00);
  EXPECT_EQ(h.nodes()[0].header.data()[29], 0x07);
  EXPECT_EQ(h.nodes()[0].NodeName(), "GW-2");
  EXPECT_EQ(h.progress.range, 1);
  EXPECT_EQ(h.progress.text, "\nKQ-30 searching...");
  EXPECT_EQ(h.link.sentRequests.size(), 1u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(h.nodes()[i].selected, 0);
    EXPECT_EQ(h.nodes()[i].present, 1);
  }
}

TEST(Kq30Search, EthernetStopsAfter253RepliesSerialTakesOne) {
  Harness h;
  for (int i = 0; i < 260; ++i) {
    auto d = Gateway(static_cast<std::uint8_t>(i));
    // The index is cut to one byte for the constructor, so its high part goes into another MAC
    // byte; otherwise gateway 256 would repeat the MAC of gateway 0 and count as a duplicate.
    d.mac[4] = static_cast<std::uint8_t>(i >> 8);
    h.link.devices.push_back(d);
  }
  h.doc->SearchModules();
  EXPECT_EQ(h.nodes().Count(), 253);
  // The waiting ends with the 253rd reply; the search does not wait once more to see whether
  // others follow.
  EXPECT_EQ(h.link.readSelectWaits.size(), 253u);

  Harness serial;
  serial.link.commType = fw::kLinkSerial;
  serial.link.devices = {Gateway(1), Gateway(2)};
  serial.doc->SearchModules();
  EXPECT_EQ(serial.nodes().Count(), 1);
}

TEST(Kq30Search, TheNodeNumberIsTheBigEndianWordAtByte28) {
  Harness h;
  h.link.devices = {Gateway(1), Gateway(2)};
  // Byte 15 is the last of the MAC and tells the two apart. Gateway 2 gets the smaller number, so
  // it must come first in the table although it is listed second.
  h.link.tamper = [](Bytes& reply, int) {
    reply[28] = reply[15] == 1 ? 0x02 : 0x01;  // 0x0201 and 0x0101
    reply[29] = 0x01;
  };
  h.doc->SearchModules();
  ASSERT_EQ(h.nodes().Count(), 2);
  EXPECT_EQ(gw::NodeNumber(h.nodes()[0].header), 0x0101);
  EXPECT_EQ(gw::NodeNumber(h.nodes()[1].header), 0x0201);
}

TEST(Kq30Search, ALinkThatDoesNotOpenIsToldAndSoIsAnotherLinkType) {
  struct Case {
    int commType, openResult;
    std::vector<std::string> boxes;
  } cases[] = {
      {fw::kLinkEthernet, -1, {"Cannot open the specified device", "Communication error"}},
      {fw::kLinkSerial, -1, {"Cannot open the specified device", "Communication error"}},
      {5, 1, {"Communication error"}},
  };
  for (const Case& c : cases) {
    Harness h;
    h.link.devices = {Gateway(1)};
    h.link.commType = c.commType;
    h.link.openResult = c.openResult;
    h.doc->SearchModules();
    std::vector<std::string> texts;
    for (const auto& b : h.ui.boxes) texts.push_back(b.text);
    EXPECT_EQ(texts, c.boxes) << c.commType;
    EXPECT_EQ(h.nodes().Count(), 0);
    EXPECT_TRUE(h.link.sentRequests.empty());
    // A search that could not start is not an empty search: the output gets no "No KQ-30 module
    // found" line.
    EXPECT_TRUE(h.host.lines.empty());
  }
}

TEST(Kq30Search, NothingFoundIsToldInABoxAndTheOutput) {
  Harness h;
  h.doc->SearchModules();
  ASSERT_EQ(h.ui.boxes.size(), 1u);
  EXPECT_EQ(h.ui.boxes[0].text, "No KQ-30 module found");
  EXPECT_EQ(h.host.lines, std::vector<std::string>{"No KQ-30 module found"});
}

// Block 0 keeps 64 bytes up to firmware 1.54 and 80 from 1.55, whatever the
// device sends; short replies of other blocks down to their minimum are
// taken with the missing bytes zero; below it they are refused.
TEST(Kq30Replies, StoredBytesFollowFirmwareAndMinimumLengths) {
  struct Case {
    std::uint16_t firmware, block;
    std::size_t replyBytes;  // whole frame
    bool taken;
    std::size_t storedFromDevice;  // bytes equal to the device's, the rest zero
  };
  // Less the 36-byte header, a frame of 64 leaves 28 bytes of block 0 and one of 46 leaves 10 of
  // block 10; one byte less is refused. Block 11 needs 168, that is 132 bytes after the header,
  // yet only 128 are stored.
  const std::vector<Case> cases = {
      {0x0154, 0, 116, true, 64}, {0x0155, 0, 116, true, 80}, {0x0155, 0, 64, true, 28},
      {0x0155, 0, 63, false, 0},  {0x0155, 11, 168, true, 128}, {0x0155, 11, 167, false, 0},
      {0x0155, 10, 46, true, 10}, {0x0155, 10, 45, false, 0},  {0x0148, 8, 172, true, 136},
      {0x0155, 44, 1044, true, 1008}, {0x0155, 44, 1043, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.firmware) + " block " + std::to_string(c.block) + " " +
                 std::to_string(c.replyBytes));
    Harness h;
    auto device = Gateway(1, c.firmware);
    h.link.devices = {device};
    h.FindAndChoose(0);
    auto block = h.nodes()[0].Block(c.block);
    // 0xEE tells the outcomes apart: a short reply that is taken must turn the missing bytes to
    // zero, a refused one must leave 0xEE everywhere.
    std::fill(block.begin(), block.end(), 0xEE);
    Bytes before(block.begin(), block.end());
    h.link.tamper = [&](Bytes& reply, int) {
      if (reply.size() > c.replyBytes) reply.resize(c.replyBytes);
    };
    h.protocol().BuildAndSendRequest(fw::kCmdRead, c.block);
    const int r = h.protocol().ReceiveReply(fw::kCmdRead, c.block);
    EXPECT_EQ(r > 0, c.taken);
    Bytes now(block.begin(), block.end());
    if (!c.taken) {
      EXPECT_EQ(now, before);
      continue;
    }
    const Bytes& held = device.blocks[c.block];
    Bytes expected(block.size(), 0);
    std::copy(held.begin(), held.begin() + c.storedFromDevice, expected.begin());
    EXPECT_EQ(now, expected);
  }
}

TEST(Kq30Replies, ForeignAndStaleRepliesChangeNothing) {
  Harness h;
  h.link.devices = {Gateway(1)};
  h.FindAndChoose(0);
  const fw::RequestHeader header = h.nodes()[0].header;
  const Bytes block1(h.nodes()[0].Block(1).begin(), h.nodes()[0].Block(1).end());
  struct Case { const char* what; std::function<void(Bytes&)> change; };
  // Changed are the last MAC byte, the low byte of the transaction number, and the block id, which
  // then says 2 where 1 was asked. Each try gets the same change, so a retry cannot rescue the
  // read.
  const std::vector<Case> cases = {
      {"another MAC", [](Bytes& r) { r[15] ^= 0xFF; }},
      {"another transaction", [](Bytes& r) { r[7] ^= 0xFF; }},
      {"another block", [](Bytes& r) { r[17] = 2; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    h.link.tamper = [&](Bytes& r, int) { c.change(r); };
    EXPECT_FALSE(h.protocol().ReadBlocks({1}));
    EXPECT_EQ(h.nodes()[0].header, header);
    EXPECT_EQ(Bytes(h.nodes()[0].Block(1).begin(), h.nodes()[0].Block(1).end()), block1);
  }
}

TEST(Kq30Replies, SerialChecksumAndEscapes) {
  Harness h;
  h.link.commType = fw::kLinkSerial;
  auto device = Gateway(1);
  // 0xC0 ends a SLIP frame and 0xDB starts an escape, so both have to travel as two-byte
  // sequences. Sent raw, the first would cut the frame short.
  device.blocks[6][10] = 0xC0;
  device.blocks[6][11] = 0xDB;
  h.link.devices = {device};
  h.FindAndChoose(0);
  ASSERT_TRUE(h.protocol().ReadBlocks({6}));
  EXPECT_EQ(h.nodes()[0].Block(6)[10], 0xC0);
  EXPECT_EQ(h.nodes()[0].Block(6)[11], 0xDB);
  // A frame whose sum is off is refused.
  ASSERT_GT(h.protocol().BuildAndSendRequest(fw::kCmdRead, 6), 0);
  ASSERT_EQ(h.link.pending.size(), 1u);
  h.link.pending.front()[50] ^= 1;
  EXPECT_EQ(h.protocol().ReceiveReply(fw::kCmdRead, 6), -1);
}

// A write the device refuses is still read back; 0xC003 acknowledges a
// read but not a write.
TEST(Kq30Write, AcknowledgedOnlyBy5Or0xC005AndAlwaysReadBack) {
  struct Case { std::uint16_t writeStatus; bool result; };
  for (Case c : {Case{5, true}, Case{0xC005, true}, Case{0xC003, false}, Case{0x8005, false}}) {
    SCOPED_TRACE(c.writeStatus);
    Harness h;
    h.link.devices = {Gateway(1)};
    h.FindAndChoose(0);
    // Only the write's acknowledgement is replaced; the read-back reply carries another status and
    // passes through unchanged, so the result hangs on the write alone.
    h.link.tamper = [&](Bytes& r, int) {
      if (fw::GetBE16(r.data() + 8) == fw::kStatusWriteOk) fw::PutBE16(r.data() + 8, c.writeStatus);
    };
    EXPECT_EQ(h.protocol().WriteBlockVerified(6), c.result);
    EXPECT_EQ(h.link.sentRequests.size(), 3u);  // search, write, read-back
    // Reading back after a refusal too brings the node's copy in line with what the gateway really
    // holds.
    EXPECT_EQ(fw::GetBE16(h.link.sentRequests.back().data() + 8), fw::kCmdRead);
  }
}

TEST(Kq30Commands, LoginGivesUpOnSilenceWhileAWriteTriesAgain) {
  Harness h;
  h.link.devices = {Gateway(1)};
  h.FindAndChoose(0);
  h.link.devices.clear();  // silent from now on
  h.link.sentRequests.clear();
  EXPECT_FALSE(h.protocol().Login("1234"));
  EXPECT_EQ(h.link.sentRequests.size(), 1u);
  EXPECT_EQ(h.pacer.sleeps, std::vector<int>{100});
  h.link.sentRequests.clear();
  // Five writes without an acknowledgement do not end it: the read-back still runs and uses up
  // five tries of its own.
  EXPECT_FALSE(h.protocol().WriteBlockVerified(0));
  EXPECT_EQ(h.link.sentRequests.size(), 10u);  // five writes, five reads
}

TEST(Kq30Commands, LoginCodeTravelsButIsNeverStored) {
  Harness h;
  auto device = Gateway(1);
  device.loginState = fw::kLoginRequired;
  device.password = "ab1";
  h.link.devices = {device};
  h.FindAndChoose(0);
  ASSERT_TRUE(h.protocol().Login("ab1"));
  // This refers into the request list: another request sent before the checks could move the
  // list's elements and leave the reference dangling.
  const Bytes& login = h.link.sentRequests.back();
  EXPECT_EQ(fw::GetBE16(login.data() + 18), fw::kLoginCarried);
  // The code field has four bytes, so a three-character password is filled up with a zero.
  EXPECT_EQ(Bytes(login.begin() + 20, login.begin() + 24), (Bytes{'a', 'b', '1', 0}));
  // The code may sit in the request only; the header in the node table and the one in the
  // protocol's work record both have to be free of it.
  EXPECT_EQ(h.nodes()[0].header.Code(), fw::LoginCode{});
  EXPECT_EQ(h.protocol().WorkRecord().header.Code(), fw::LoginCode{});
}

}  // namespace
