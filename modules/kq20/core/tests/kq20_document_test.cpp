// The KQ-20 document on scripted cards: its record and blocks, the search
// (one request, node-number order, nothing found), the five or six block
// reads by firmware, the verified write's retry pauses, the host state,
// the start by another tool, the drive data and the alarm block's fields.
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include "modules/kq20/core/alarm_block.h"
#include "modules/kq20/core/drive_data.h"
#include "platform/archive.h"
#include "support/document_checks.h"
#include "support/kq20_harness.h"

namespace {

using kq20test::Bytes;
using kq20test::Harness;
using kq20test::Kq20;

TEST(Kq20Profile, RecordAndBlockTable) {
  const fw::ModuleProfile& p = kq20::Profile();
  fwtest::ExpectProfile(p, {.recordBytes = 1704, .typeCode = 0x0204, .tries = 3, .sendPauseMs = 100,
                           .retryPauseMs = 500, .replyTimeoutMs = 3000});
  // The third number is the block size plus 36, except for block 0: 64 + 36 would be 100, but 98
  // is enough there, so a reply that lacks the last two bytes still counts.
  ASSERT_NO_FATAL_FAILURE(fwtest::ExpectBlocks(p, {{0x00, 64, 98},   {0x06, 72, 108},    {0x08, 168, 204},
                                                    {0x0B, 132, 168}, {0x2A, 1156, 1192}, {0x34, 68, 104}}));
  const std::vector<std::uint16_t> five{0x00, 0x06, 0x08, 0x0B, 0x2A};
  const std::vector<std::uint16_t> six{0x00, 0x06, 0x08, 0x0B, 0x2A, 0x34};
  // The list goes by the decimal firmware number, 107 for the word 0x0107. The 0x0110 further down
  // is 272 as a number, simply another value above the limit.
  EXPECT_EQ(p.BlockListFor(100), five);
  EXPECT_EQ(p.BlockListFor(106), five);
  EXPECT_EQ(p.BlockListFor(107), six);
  EXPECT_EQ(p.BlockListFor(0x0110), six);
}

TEST(Kq20Search, OneRequestCardsOnceInNodeNumberOrder) {
  Harness h;
  // Node number 256 has a zero low byte, so an order made from that byte alone would wrongly put
  // this card first. Of the five answers, the repeated MAC and the other type drop out and three
  // cards remain.
  h.link.devices = {Kq20(3, 0x0107, 256), Kq20(1, 0x0106, 1), Kq20(2, 0x0107, 2)};
  h.link.devices.push_back(h.link.devices[1]);  // the same MAC answers twice
  fwtest::FakeDevice other = Kq20(9);
  other.typeCode = 0x0600;  // another module type adds nothing
  h.link.devices.push_back(other);
  h.doc->SearchModules();
  // Each request reads as command and block id: 0 searches, 2 reads and 4 writes, so "2:2A" is a
  // read of block 0x2A.
  EXPECT_EQ(h.Requests(), std::vector<std::string>{"0:00"});
  ASSERT_EQ(h.nodes().Count(), 3);
  EXPECT_EQ(kq20::NodeNumber(h.nodes()[0].header), 1);
  EXPECT_EQ(kq20::NodeNumber(h.nodes()[1].header), 2);
  EXPECT_EQ(kq20::NodeNumber(h.nodes()[2].header), 256);
  EXPECT_EQ(h.nodes()[0].NodeName(), "Drive-1");
  EXPECT_EQ(h.link.lastOpen, "socket 2 127.0.0.1 0 20006 3");
  EXPECT_TRUE(h.ui.boxes.empty());
}

TEST(Kq20Search, NothingFoundListensThreeTimesAndSays858) {
  Harness h;
  h.doc->SearchModules();
  EXPECT_EQ(h.Requests(), std::vector<std::string>{"0:00"});
  fwtest::ExpectNothingFound(h, 3000, 858, "No KQ-20 module found", "\nKQ-20 searching...");
}

TEST(Kq20Search, RepliesOf98And97Bytes) {
  for (std::size_t size : {std::size_t{98}, std::size_t{97}}) {
    SCOPED_TRACE(size);
    Harness h;
    h.link.devices = {Kq20(1)};
    h.link.tamper = [&](Bytes& reply, int) { reply.resize(size); };
    h.doc->SearchModules();
    ASSERT_EQ(h.nodes().Count(), size == 98 ? 1 : 0);
    if (size == 98) {
      // After the 36 header bytes a 98-byte reply holds data bytes 0 to 61. Byte 62 is the first
      // one that did not arrive, and it has to be zero.
      EXPECT_EQ(h.nodes()[0].Block(0)[62], 0);
    }
  }
}

TEST(Kq20Read, FiveBlocksBelow107AndSixFrom107) {
  const struct {
    std::uint16_t firmware;
    std::vector<std::string> requests;
  } cases[] = {{0x0106, {"2:00", "2:06", "2:08", "2:0B", "2:2A"}},
               {0x0107, {"2:00", "2:06", "2:08", "2:0B", "2:2A", "2:34"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.firmware);
    Harness h;
    h.link.devices = {Kq20(1, c.firmware)};
    h.doc->SearchModules();
    h.link.sentRequests.clear();
    // Leftovers of an earlier card, set by hand so that the checks below can tell whether OpenNode
    // clears them.
    h.doc->DriveModelName = "VFD-X";
    h.doc->MonitorSelectionChanged = true;
    ASSERT_TRUE(h.doc->OpenNode(0));
    EXPECT_EQ(h.Requests(), c.requests);
    // A settle pause after every send, no retry pause.
    EXPECT_EQ(h.pacer.sleeps, std::vector<int>(c.requests.size(), 100));
    EXPECT_EQ(h.progress.text, "\nInquire module information...");
    // The scripted card fills a block with its id plus the offset, cut to one byte: 42 + 1155 =
    // 1197, stored as 173. Checking the last byte shows that the block arrived to its end.
    EXPECT_EQ(h.nodes()[0].Block(0x2A)[1155], static_cast<std::uint8_t>(0x2A + 1155));
    // Below 107 this block is not requested, so the record keeps its zeros.
    EXPECT_EQ(h.nodes()[0].Block(0x34)[4], c.firmware >= 0x0107 ? 0x34 + 4 : 0);
    EXPECT_EQ(h.nodes()[0].present, 1);
    // The drive data of the card before is gone.
    EXPECT_EQ(h.doc->DriveModelName, "");
    EXPECT_FALSE(h.doc->MonitorSelectionChanged);
  }
}

TEST(Kq20Read, ABlockThatNeverAnswersGivesNoSheet) {
  Harness h;
  h.link.devices = {Kq20(1)};
  h.doc->SearchModules();
  h.link.sentRequests.clear();
  h.link.tamper = fwtest::SilentBlock(0x2A);
  EXPECT_FALSE(h.doc->OpenNode(0));
  // Three tries for the silent block and then the read gives up: block 0x34 is no longer
  // requested. The four blocks that did answer do not make the card present or current.
  EXPECT_EQ(h.Requests(),
            (std::vector<std::string>{"2:00", "2:06", "2:08", "2:0B", "2:2A", "2:2A", "2:2A"}));
  EXPECT_EQ(h.BoxIds(), std::vector<int>{857});
  EXPECT_EQ(h.nodes().CurrentIndex(), -1);
  EXPECT_EQ(h.nodes()[0].present, 0);
}

TEST(Kq20Read, ALinkThatDoesNotOpenSays856Then857) {
  fwtest::ExpectLinkThatDoesNotOpen<Harness>(Kq20(1), 856, 857);
}

TEST(Kq20Read, AReplyOfAnotherCardIsNotTheAnswer) {
  Harness h;
  h.link.devices = {Kq20(1)};
  h.doc->SearchModules();
  // Changes a header byte in the answer for block 0x06 and leaves the data as it was, so the reply
  // is refused for its sender alone and its data must not reach the record.
  h.link.tamper = [](Bytes& reply, int) {
    if (fw::RequestHeader::FromBytes(reply.data()).BlockId() == 0x06) reply[15] = 0x77;
  };
  EXPECT_FALSE(h.doc->OpenNode(0));
  EXPECT_EQ(h.nodes()[0].Block(0x06)[4], 0);
}

// Every failed try of a verified write pauses 500 ms, a silent one too.
TEST(Kq20Write, FailedTriesPauseTheRetryTime) {
  // silentFrom is the index of the first reply to be dropped; 99 is beyond any reply here. Each
  // failed try costs the 100 ms settle pause plus 500 ms, and one more 100 ms lies between write
  // and read-back. So silence gives 3 pairs, 100, then 3 pairs: 13 pauses. The read-back is sent
  // even when the write got no answer.
  const struct {
    const char* what;
    int silentFrom;
    bool result;
    std::vector<std::string> requests;
    std::vector<int> sleeps;
  } cases[] = {
      {"answers", 99, true, {"4:34", "2:34"}, {100, 100, 100}},
      {"silent write", 0, false,
       {"4:34", "4:34", "4:34", "2:34", "2:34", "2:34"},
       {100, 500, 100, 500, 100, 500, 100, 100, 500, 100, 500, 100, 500}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h;
    h.link.devices = {Kq20(1)};
    h.doc->SearchModules();
    ASSERT_TRUE(h.doc->OpenNode(0));
    h.link.sentRequests.clear();
    h.pacer.sleeps.clear();
    h.link.tamper = [&](Bytes& reply, int index) {
      if (index >= c.silentFrom) reply.clear();
    };
    EXPECT_EQ(h.protocol().WriteBlockVerified(0x34), c.result);
    EXPECT_EQ(h.Requests(), c.requests);
    EXPECT_EQ(h.pacer.sleeps, c.sleeps);
  }
}

TEST(Kq20Write, OnlyStatus5Or0xC005CountsForTheWrite) {
  fwtest::ExpectOnlyStatus5Or0xC005CountsForTheWrite<Harness>(Kq20(1), 0x2A);
}

TEST(Kq20Write, TheAlarmBlockGoesOutWholeOnSerial) {
  Harness h;
  h.link.commType = fw::kLinkSerial;
  h.link.devices = {Kq20(1)};
  h.doc->SearchModules();
  ASSERT_TRUE(h.doc->OpenNode(0));
  // The work record is filled and not the node's own. The node's block holds the new bytes after
  // the verified write, which the last check looks at.
  auto work = h.protocol().WorkRecord().Block(0x2A);
  std::fill(work.begin(), work.end(), 0xC0);  // every byte escaped on the wire
  h.link.sentRequests.clear();
  ASSERT_TRUE(h.protocol().WriteBlockVerified(0x2A));
  // 1156 data bytes plus the 36-byte header. The escapes are not part of this count.
  ASSERT_EQ(h.link.sentRequests[0].size(), 1192u);
  EXPECT_EQ(h.nodes()[0].Block(0x2A)[500], 0xC0);
}

TEST(Kq20State, TwoCardsAre204BytesAndLoadBackPresent) {
  Harness h;
  ASSERT_NO_FATAL_FAILURE(fwtest::ExpectTwoNodeState(h, Kq20(1, 0x0106, 1), Kq20(2, 0x0107, 2)));

  Harness other;
  other.state.bytes = h.state.bytes;
  ASSERT_TRUE(other.doc->LoadFromHost());
  ASSERT_EQ(other.nodes().Count(), 2);
  EXPECT_EQ(other.nodes()[1].NodeName(), "Drive-2");
  EXPECT_EQ(other.nodes()[1].selected, 0);
  EXPECT_EQ(other.nodes()[1].present, 1);
  EXPECT_EQ(other.nodes().FirmwareNumberOf(1), 107);
  EXPECT_EQ(other.nodes()[1].Block(0x2A)[100], 0);  // read again when opened

  // The count is the first four bytes, low byte first. The refusal has to come before the list is
  // touched, so the two cards loaded earlier stay.
  other.state.bytes = {3, 0, 0, 0, 0, 0, 0, 0};  // promises three cards, holds none
  EXPECT_FALSE(other.doc->LoadFromHost());
  EXPECT_EQ(other.nodes().Count(), 2);
}

TEST(Kq20ToolStart, OpensTheFirstCardOnlyWithARemoteAddress) {
  // Command 10903 marks the start by another tool and has to come before 10900. The sheet opens
  // when that mark is set and the remote address is a real one, not 0xFFFFFFFF.
  const struct {
    std::uint32_t remote;
    bool started;
    std::vector<int> opened;
  } cases[] = {{0x7F000001, true, {0}}, {0xFFFFFFFF, true, {}}, {0x7F000001, false, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.remote);
    Harness h(c.remote);
    // Node 2 is listed first, but the search sorts by node number, so index 0 in the opened list
    // is node 1.
    h.link.devices = {Kq20(2, 0x0107, 2), Kq20(1, 0x0107, 1)};
    std::vector<int> opened;
    h.doc->openNodeSheet = [&](int i) { opened.push_back(i); };
    if (c.started) {
      EXPECT_TRUE(h.doc->OnCommand(10903));
    }
    EXPECT_TRUE(h.doc->OnCommand(10900));
    EXPECT_EQ(opened, c.opened);
    EXPECT_EQ(h.pacer.sleeps.size(), c.opened.size());  // the 100 ms before it
    // A second 10900 neither searches nor opens again.
    h.doc->OnCommand(10900);
    EXPECT_EQ(opened, c.opened);
  }
}

TEST(Kq20Modbus, EthernetOnlyAndTheRemoteAddressComesBack) {
  Harness h;
  h.link.devices = {Kq20(5)};
  h.doc->SearchModules();
  // Making the card current is enough: the link takes the address found by the search, without any
  // of the block reads that OpenNode would do.
  h.nodes().SetCurrentIndex(0);
  ASSERT_TRUE(h.doc->OpenModbusLink());
  ASSERT_TRUE(h.doc->CloseModbusLink());
  EXPECT_EQ(h.modbus.calls, (std::vector<std::string>{"tcp", "close"}));
  // In network order: 127.0.0.5 while open, the host's 127.0.0.1 after.
  ASSERT_EQ(h.remoteSets.size(), 2u);
  EXPECT_EQ(h.remoteSets[0], htonl(0x7F000005));
  EXPECT_EQ(h.remoteSets[1], htonl(0x7F000001));
  h.link.commType = fw::kLinkSerial;
  EXPECT_FALSE(h.doc->OpenModbusLink());
  EXPECT_FALSE(h.doc->CloseModbusLink());
  EXPECT_EQ(h.modbus.calls.size(), 2u);
}

TEST(Kq20Drive, FindParameterIndexBySignedAddress) {
  kq20::DriveParameterTable t;
  // The texts vary on purpose: with and without the 0x prefix, in lower case, and with a trailing
  // blank. Each has to be read as the same kind of hexadecimal number.
  const char* texts[] = {"0x0001", "0100", "030c", "0A01 ", "7FFF"};
  for (int i = 0; i < 5; ++i) t.entries[i].address = texts[i];
  t.parameterCount = 5;
  EXPECT_EQ(kq20::FindParameterIndex(t, 0x0001), 0);
  EXPECT_EQ(kq20::FindParameterIndex(t, 0x030C), 2);
  EXPECT_EQ(kq20::FindParameterIndex(t, 0x0A01), 3);
  EXPECT_EQ(kq20::FindParameterIndex(t, 0x7FFF), 4);
  EXPECT_EQ(kq20::FindParameterIndex(t, 0x0200), -1);
  // As a signed 16-bit number 0x8000 is -32768, while the table's largest entry, 0x7FFF, is 32767.
  EXPECT_EQ(kq20::FindParameterIndex(t, 0x8000), -1);  // below every entry as signed
  t.parameterCount = 2;  // the count bounds the search
  EXPECT_EQ(kq20::FindParameterIndex(t, 0x030C), -1);
  t.parameterCount = 0;
  EXPECT_EQ(kq20::FindParameterIndex(t, 0x0001), -1);
}

TEST(Kq20Alarm, AddressAndValueTravelLowByteFirst) {
  // Sixteen rows are stored by column, not row after row: addresses from 4, values from 36,
  // attributes from 68 (two bytes each), conditions from 100, commands from 116 (one byte each)
  // and mails from 132 (64 bytes each), which ends at 132 + 16 * 64 = 1156. Row 15 thus has its
  // address at 4 + 2 * 15 = 34.
  Bytes block(1156);
  kq20::AlarmRow row;
  row.address = 0x1234;
  row.value = 0x0102;
  // Unlike address and value, the attributes go out high byte first, so 0x0180 is stored as 01 80.
  // The SMTP server address does too.
  row.attributes = 0x0180;
  row.condition = 5;
  row.command = 3;
  // Longer than the field, so the row writer cuts it to 63 characters and keeps the 64th byte as
  // the terminating zero.
  row.mail = std::string(70, 'm');
  kq20::WriteAlarmRow(block, 0, row);
  kq20::WriteAlarmRow(block, 15, row);
  kq20::SetAlarmSmtpServer(block, 0xC0A80001);
  EXPECT_EQ(Bytes(block.begin(), block.begin() + 6), (Bytes{0xC0, 0xA8, 0x00, 0x01, 0x34, 0x12}));
  EXPECT_EQ(Bytes(block.begin() + 36, block.begin() + 38), (Bytes{0x02, 0x01}));
  EXPECT_EQ(Bytes(block.begin() + 68, block.begin() + 70), (Bytes{0x01, 0x80}));
  EXPECT_EQ(block[100], 5);
  EXPECT_EQ(block[116], 3);
  EXPECT_EQ(block[132 + 62], 'm');
  EXPECT_EQ(block[132 + 63], 0);  // at most 63 characters
  EXPECT_EQ(Bytes(block.begin() + 34, block.begin() + 36), (Bytes{0x34, 0x12}));  // row 16
  const kq20::AlarmRow back = kq20::ReadAlarmRow(block, 15);
  EXPECT_EQ(back.address, 0x1234);
  EXPECT_EQ(back.value, 0x0102);
  EXPECT_EQ(back.mail, std::string(63, 'm'));
  EXPECT_EQ(kq20::AlarmSmtpServer(block), 0xC0A80001u);
}

TEST(Kq20Files, NoPasswordInTheHostStateOrAStateFile) {
  kq20test::Harness h;
  fwtest::ExpectNoPasswordOnDisk(h, kq20test::Kq20(1), false);
}

TEST(Kq20State, AStoreKeepsTheFlagsOnlyALoadResetsThem) {
  kq20test::Harness h;
  fwtest::ExpectFlagsAfterAStore(h, kq20test::Kq20(1), false);
}

}  // namespace

#include "modules/kq20/core/kq20_pages.h"

namespace {

TEST(Kq20Pages, ByFirmwareAndDrive) {
  const auto ids = [](int firmware, const std::string& code) {
    std::vector<int> out;
    for (const fw::PageEntry& e : kq20::Pages(firmware, code)) out.push_back(e.dialogId);
    return out;
  };
  // The 107 in the lists is the dialog id of the page that firmware 107 adds; it only happens to
  // equal the firmware number. The product code in the third and fourth lists removes dialogs 603
  // and 604, whatever the firmware.
  EXPECT_EQ(ids(106, ""), (std::vector<int>{600, 601, 652, 602, 603, 604, 174, 605}));
  EXPECT_EQ(ids(107, ""), (std::vector<int>{600, 601, 652, 602, 603, 604, 107, 174, 605}));
  EXPECT_EQ(ids(107, "00060000FFF0FF01"), (std::vector<int>{600, 601, 652, 602, 107, 174, 605}));
  EXPECT_EQ(ids(106, "00060000FFF0FF01"), (std::vector<int>{600, 601, 652, 602, 174, 605}));
  // Dialogs 600 and 605 are the pages that stay usable while the card is locked; a new page must
  // be marked here on purpose.
  for (const fw::PageEntry& e : kq20::Pages(107, ""))
    EXPECT_EQ(e.allowedWhileLocked, e.dialogId == 600 || e.dialogId == 605) << e.dialogId;
}

}  // namespace
