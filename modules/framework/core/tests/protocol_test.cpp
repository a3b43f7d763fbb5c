// The four transactions against scripted devices: acceptance rules, tries,
// pauses and time-outs, all on a recorded clock.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <set>
#include <thread>

#include "comm/wire/byte_order.h"
#include "comm/wire/slip.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/document/string_table.h"
#include "support/harness.h"

namespace {

using fwtest::Bytes;
using fwtest::Harness;
using fwtest::Kq40Device;

constexpr std::uint32_t kDeviceIp = 0x7F000002;

fw::RequestHeader HeaderOf(const Bytes& b) { return fw::RequestHeader::FromBytes(b.data()); }

TEST(Search, FindsEachDeviceOnceAndSendsOnce) {
  Harness h;
  h.link.devices = {Kq40Device(1, kDeviceIp), Kq40Device(2, kDeviceIp + 1), Kq40Device(3, kDeviceIp + 2)};
  h.link.devices.push_back(h.link.devices[1]);  // a second answer from the same MAC
  auto other = Kq40Device(9, kDeviceIp + 9);
  other.typeCode = 0x0017;
  h.link.devices.push_back(other);
  ASSERT_TRUE(h.link.devices.size() == 5);
  ASSERT_TRUE(h.protocol().BroadcastSearch());
  EXPECT_EQ(h.nodes().Count(), 3);
  EXPECT_EQ(h.link.sentRequests.size(), 1u);
  EXPECT_TRUE(h.pacer.sleeps.empty());  // no send pause after a search
  // One pass: five replies, then one reply time-out.
  EXPECT_EQ(h.link.readSelectWaits, std::vector<int>(6, 2000));
  EXPECT_EQ(h.progress.text, "\nKQ-40 searching...");
  EXPECT_EQ(h.progress.title, "Processing...");
  EXPECT_EQ(h.progress.caption, "Progress");
  EXPECT_EQ(h.progress.pos, h.progress.range);
  EXPECT_FALSE(h.progress.open);
  EXPECT_EQ(h.nodes()[0].IpAddress(), kDeviceIp);
  EXPECT_EQ(h.nodes()[0].NodeName(), "node-1");
}

TEST(Search, RequestCarriesNothingOfAnEarlierLogin) {
  Harness h;
  h.link.devices = {Kq40Device(1, kDeviceIp)};
  h.link.devices[0].loginState = 1;
  h.link.devices[0].password = "pw12";
  h.FindAndChoose(0);
  h.protocol().Login("pw12");
  h.link.sentRequests.clear();
  h.protocol().BroadcastSearch();
  const Bytes& req = h.link.sentRequests.at(0);
  ASSERT_EQ(req.size(), 36u);
  EXPECT_EQ(Bytes(req.begin() + 10, req.begin() + 34), Bytes(24, 0));
}

TEST(Search, NothingAnswersListensEveryPass) {
  Harness h;
  EXPECT_FALSE(h.protocol().BroadcastSearch());
  EXPECT_EQ(h.link.sentRequests.size(), 1u);
  EXPECT_EQ(h.link.timedOutWaitMs, 5 * 2000);
  EXPECT_EQ(h.progress.steps, 5);
}

TEST(Search, SendFailureDoesNotListen) {
  Harness h;
  h.link.sendResult = 0;
  EXPECT_FALSE(h.protocol().BroadcastSearch());
  EXPECT_TRUE(h.link.readSelectWaits.empty());
}

TEST(Search, RefusesShortRepliesAndForeignIds) {
  Harness h;
  h.link.devices = {Kq40Device(1, kDeviceIp), Kq40Device(2, kDeviceIp + 1)};
  h.link.tamper = [](Bytes& reply, int) {
    if (reply[15] == 1) reply.resize(61);  // below the 62-byte minimum
    else reply[7] ^= 0xFF;                 // another transaction's id
  };
  EXPECT_FALSE(h.protocol().BroadcastSearch());
  EXPECT_EQ(h.nodes().Count(), 0);
}

TEST(Search, ShortButValidReplyKeepsOnlyTheBytesItCarries) {
  Harness h;
  h.link.devices = {Kq40Device(1, kDeviceIp)};
  h.link.tamper = [](Bytes& reply, int) { reply.resize(62); };
  ASSERT_TRUE(h.protocol().BroadcastSearch());
  auto b0 = h.nodes()[0].Block(0);
  EXPECT_EQ(Bytes(b0.begin() + 26, b0.end()), Bytes(38, 0));
}

TEST(Search, SerialTakesOneDevice) {
  Harness h;
  h.link.commType = fw::kLinkSerial;
  h.link.devices = {Kq40Device(1, kDeviceIp), Kq40Device(2, kDeviceIp + 1)};
  ASSERT_TRUE(h.protocol().BroadcastSearch());
  EXPECT_EQ(h.nodes().Count(), 1);
  // The request went out framed with its checksum.
  const Bytes& wire = h.link.sentWire.at(0);
  EXPECT_EQ(wire.front(), fw::kSlipEnd);
  EXPECT_EQ(wire.back(), fw::kSlipEnd);
}

// On a serial line one device answers and a pass waits for its reply: a
// stray frame ahead of it (a broken one, or one too short for a reply) does
// not end the pass. Five of them used to take all five passes, and the
// device that answered behind them was not found. Strays that keep coming
// end each pass at its time, and the search after its passes.
TEST(Search, AStrayFrameOnTheSerialLineDoesNotEndAPass) {
  struct Case {
    const char* name;
    Bytes stray;
  } cases[] = {
      {"a broken frame", {fw::kSlipEnd, 0x01, 0x02, fw::kSlipEnd}},
      {"a frame too short for a reply", {fw::kSlipEnd, 0x01, 0xFF, fw::kSlipEnd}},
  };
  for (const Case& c : cases) {
    {
      Harness h;
      h.link.commType = fw::kLinkSerial;
      h.link.devices = {Kq40Device(1, kDeviceIp)};
      int strays = 5;
      h.link.onReceive = [&] {
        if (strays-- > 0) h.link.pending.push_front(c.stray);
        h.pacer.now += 10;
      };
      EXPECT_TRUE(h.protocol().BroadcastSearch()) << c.name;
      EXPECT_EQ(h.nodes().Count(), 1) << c.name;
      EXPECT_EQ(h.progress.steps, 0) << c.name;  // found in the first pass
      EXPECT_EQ(h.link.sentRequests.size(), 1u) << c.name;
    }
    {
      Harness h;
      h.link.commType = fw::kLinkSerial;
      h.link.devices = {Kq40Device(1, kDeviceIp)};
      h.link.tamper = [](Bytes& reply, int) { reply.clear(); };  // the device stays silent
      h.link.onReceive = [&] {
        h.link.pending.push_front(c.stray);
        h.pacer.now += 100;
      };
      EXPECT_FALSE(h.protocol().BroadcastSearch()) << c.name;
      EXPECT_EQ(h.pacer.now, 5 * 2000) << c.name;
      EXPECT_EQ(h.progress.steps, 5) << c.name;
    }
  }
}

TEST(Search, TableStopsAt254Nodes) {
  Harness h;
  for (int i = 0; i < 260; ++i) {
    auto d = Kq40Device(static_cast<std::uint8_t>(i), kDeviceIp + i);
    d.mac[4] = static_cast<std::uint8_t>(i >> 8);
    h.link.devices.push_back(d);
  }
  h.protocol().BroadcastSearch();
  EXPECT_EQ(h.nodes().Count(), 254);
}

// A host on the network that sends a datagram to the search port every
// everyMs from firstMs on, on the pacer's clock: a wait ends at the next
// datagram due within it, else spends its time.
struct FloodingHost {
  Harness& h;
  std::int64_t next;
  int everyMs;
  std::function<Bytes()> datagram;
  void Install() {
    h.link.beforeSelect = [this](int ms) {
      if (!h.link.pending.empty()) return;
      if (next <= h.pacer.now + ms) {
        h.pacer.now = std::max(h.pacer.now, next);
        h.link.pending.push_back(datagram());
        next += everyMs;
      } else {
        h.pacer.now += ms;
      }
    };
  }
};

// Every datagram used to start the 2 s wait again, up to 254 a pass: a host
// sending one each 1.9 s held one search for 40 minutes. A pass now listens
// for its reply time-out whatever arrives, so five passes end by 10 s.
TEST(Search, AFloodingHostCannotStretchTheSearchPastItsPasses) {
  struct Case {
    const char* name;
    bool validLooking;
    bool found;
    std::int64_t endsBy;  // the search's end on the clock
    int nodes;
  } cases[] = {
      {"replies of another request", false, false, 5 * 2000, 0},
      {"replies of ever new devices", true, true, 2000, 2},
  };
  for (const auto& c : cases) {
    Harness h;
    std::uint8_t mac = 0;
    FloodingHost host{h, 50, 1900, [&] {
                        const Bytes& request = h.link.sentRequests.at(0);
                        Bytes reply = *Kq40Device(++mac, kDeviceIp).Answer(request);
                        if (!c.validLooking) reply[7] ^= 0x5A;  // not this search's id
                        return reply;
                      }};
    host.Install();
    EXPECT_EQ(h.protocol().BroadcastSearch(), c.found) << c.name;
    EXPECT_EQ(h.pacer.now, c.endsBy) << c.name;
    EXPECT_EQ(h.nodes().Count(), c.nodes) << c.name;
    for (int wait : h.link.readSelectWaits) EXPECT_LE(wait, 2000) << c.name;
  }
}

// While the window waits with the search it is served every 50 ms, the
// passes keep their time, and its Cancel (shown) ends the search at once.
TEST(Search, AWindowIsServedDuringTheWaitsAndItsCancelEndsTheSearch) {
  {
    Harness h;
    h.progress.pumpIntervalMs = 50;
    h.link.beforeSelect = [&](int ms) { h.pacer.now += ms; };
    EXPECT_FALSE(h.protocol().BroadcastSearch());
    EXPECT_TRUE(h.progress.cancelShown);
    EXPECT_EQ(h.pacer.now, 5 * 2000);
    // Each pass: forty slices of 50 ms, then one look at what waits.
    std::vector<int> pass(40, 50);
    pass.push_back(0);
    std::vector<int> waits;
    for (int i = 0; i < 5; ++i) waits.insert(waits.end(), pass.begin(), pass.end());
    EXPECT_EQ(h.link.readSelectWaits, waits);
    EXPECT_GE(h.progress.pumps, 5 * 40);
    EXPECT_EQ(h.progress.steps, 5);
  }
  {
    Harness h;
    h.progress.pumpIntervalMs = 50;
    h.progress.cancelAtPump = 3;
    h.link.beforeSelect = [&](int ms) { h.pacer.now += ms; };
    EXPECT_FALSE(h.protocol().BroadcastSearch());
    EXPECT_EQ(h.pacer.now, 150);
    EXPECT_EQ(h.link.readSelectWaits, std::vector<int>(3, 50));
    EXPECT_EQ(h.progress.steps, 0);
    EXPECT_FALSE(h.progress.open);
  }
}

// Block lists by firmware and what each reply stores.
TEST(ReadAllBlocks, ReadsTheListOfTheFirmware) {
  struct Case {
    std::uint16_t firmware;
    std::vector<std::uint16_t> blocks;
  } cases[] = {
      {0x0190, {0, 1, 2, 3, 4, 5, 6}},
      {0x0200, {0, 1, 2, 4, 5, 6, 32, 41}},
      {0x0205, {0, 1, 2, 4, 5, 6, 32, 41}},
      {0x0206, {0, 1, 2, 4, 5, 6, 32, 41, 43}},
      {0x0208, {0, 1, 2, 4, 5, 6, 32, 41, 43}},
      {0x0209, {0, 1, 2, 4, 5, 6, 32, 41, 43, 45, 46}},
  };
  for (const auto& c : cases) {
    Harness h;
    h.link.devices = {Kq40Device(1, kDeviceIp, c.firmware)};
    h.doc->SearchModules();
    ASSERT_TRUE(h.doc->OpenNode(0)) << std::hex << c.firmware;
    std::vector<std::uint16_t> read;
    for (const auto& req : h.link.sentRequests)
      if (HeaderOf(req).CommandOrStatus() == fw::kCmdRead) read.push_back(HeaderOf(req).BlockId());
    EXPECT_EQ(read, c.blocks) << std::hex << c.firmware;
    for (auto id : c.blocks) {
      auto held = h.nodes()[0].Block(id);
      const Bytes& sent = h.link.devices[0].blocks[id];
      const std::size_t n = std::min<std::size_t>(held.size(), 62);
      EXPECT_TRUE(std::equal(held.begin(), held.begin() + n, sent.begin())) << id;
    }
    EXPECT_EQ(h.link.opens, 2);  // for the search and for the read
    EXPECT_EQ(h.link.closes, 2);
  }
}

TEST(ReadAllBlocks, OldFirmwareStoresPartOfBlocksZeroAndThirtyTwo) {
  for (std::uint16_t fwWord : {0x0203, 0x0208, 0x0209}) {
    Harness h;
    auto d = Kq40Device(1, kDeviceIp, fwWord);
    d.blocks[0] = d.BlockBytes(0);
    d.blocks[0][62] = 0xAA;
    d.blocks[0][63] = 0xBB;
    d.blocks[32] = Bytes(fwWord < 0x0204 ? 444 : 492, 0x5A);
    h.link.devices = {d};
    h.FindAndChoose(0);
    // Leftovers that a partial reply must not keep (block 32) or must keep (block 0).
    auto b0 = h.nodes()[0].Block(0);
    b0[62] = 0x11;
    b0[63] = 0x22;
    auto b32 = h.nodes()[0].Block(32);
    std::fill(b32.begin(), b32.end(), 0x77);
    h.nodes().SetFirmwareNumber(0, fw::FirmwareNumber(fwWord));
    ASSERT_TRUE(h.protocol().ReadBlocks({0, 32}));
    if (fwWord >= 0x0209) {
      EXPECT_EQ(b0[62], 0xAA);
      EXPECT_EQ(b0[63], 0xBB);
    } else {
      EXPECT_EQ(b0[62], 0x11);
      EXPECT_EQ(b0[63], 0x22);
    }
    const std::size_t carried = fwWord < 0x0204 ? 444 : 492;
    EXPECT_EQ(Bytes(b32.begin(), b32.begin() + carried), Bytes(carried, 0x5A));
    EXPECT_EQ(Bytes(b32.begin() + carried, b32.end()), Bytes(492 - carried, 0));
  }
}

TEST(ReadAllBlocks, SilentDeviceFailsAfterFiveTriesWithoutRetryPause) {
  Harness h;
  h.link.devices = {Kq40Device(1, kDeviceIp)};
  h.FindAndChoose(0);
  h.link.devices.clear();
  h.link.readSelectWaits.clear();
  EXPECT_FALSE(h.protocol().ReadBlocks({0, 1}));
  EXPECT_EQ(h.link.sentRequests.size(), 1u + 5u);  // only block 0 was asked
  EXPECT_EQ(h.pacer.sleeps, std::vector<int>(5, 100));
  EXPECT_EQ(h.link.readSelectWaits, std::vector<int>(5, 2000));
  EXPECT_EQ(h.progress.steps, 5);
  EXPECT_FALSE(h.progress.open);
}

// A silent device held the window for each try's whole reply wait (2 s)
// and each pause between steps (a command's 3 s). While the windows want
// serving, the waits and pauses go in slices of their interval with the
// windows served between them, and each lasts as long as before; a wait
// without windows to serve stays one piece (above).
TEST(ReadAllBlocks, ASilentDevicesWaitsAndPausesServeTheWindows) {
  Harness h;
  h.link.devices = {Kq40Device(1, kDeviceIp)};
  h.FindAndChoose(0);
  h.link.devices.clear();
  h.link.readSelectWaits.clear();
  h.pacer.sleeps.clear();
  h.progress.pumps = 0;
  h.progress.pumpIntervalMs = 50;
  EXPECT_FALSE(h.protocol().ReadBlocks({0}));
  // Each try: the read pause of 100 ms in two slices, then forty slices
  // of 50 ms and one look at what waits.
  std::vector<int> waits, sleeps;
  for (int t = 0; t < 5; ++t) {
    waits.insert(waits.end(), 40, 50);
    waits.push_back(0);
    sleeps.insert(sleeps.end(), 2, 50);
  }
  EXPECT_EQ(h.link.readSelectWaits, waits);
  EXPECT_EQ(h.pacer.sleeps, sleeps);
  EXPECT_EQ(h.progress.serves, 5 * (40 + 2));
  EXPECT_EQ(h.progress.pumps, 0);  // no cancel is taken in a transaction's wait
  EXPECT_EQ(h.progress.steps, 5);
}

// Retried blocks: the bar steps once per try and its caption never goes
// past 100 % (it had shown "[117%]" up to "[300%]"); it ends at 100 %.
TEST(ReadAllBlocks, RetriesKeepTheProgressWithinItsRangeAndItEndsFull) {
  Harness h;
  h.link.devices = {Kq40Device(1, kDeviceIp)};
  h.FindAndChoose(0);
  h.link.sentRequests.clear();
  // Block 0 answered at its fifth and last try, block 1 at its third.
  h.link.tamper = [](Bytes& reply, int index) {
    if (index <= 3 || index == 5 || index == 6) reply.resize(30);
  };
  ASSERT_TRUE(h.protocol().ReadBlocks({0, 1}));
  EXPECT_EQ(h.link.sentRequests.size(), 8u);
  EXPECT_EQ(h.progress.steps, 8);
  EXPECT_GT(h.progress.range, 0);
  EXPECT_LE(h.progress.highest, h.progress.range);
  EXPECT_EQ(h.progress.pos, h.progress.range);
  EXPECT_FALSE(h.progress.open);
}

// Replies that are not the answer, and replies that are refused.
TEST(ReadAllBlocks, ForeignReplyIsIgnoredAndTheWaitGoesOn) {
  struct Case {
    const char* name;
    std::function<void(Bytes&)> change;
  } cases[] = {
      {"another MAC", [](Bytes& r) { r[15] ^= 0x40; }},
      {"another block id", [](Bytes& r) { r[17] ^= 0x01; }},
      {"another transaction", [](Bytes& r) { r[4] ^= 0x80; }},
  };
  for (const auto& c : cases) {
    Harness h;
    h.link.devices = {Kq40Device(1, kDeviceIp)};
    h.FindAndChoose(0);
    // The foreign reply arrives first, the device's own right behind it.
    h.link.tamper = [&](Bytes& reply, int) {
      Bytes foreign = reply;
      c.change(foreign);
      h.link.pending.push_back(foreign);
    };
    h.link.sentRequests.clear();
    ASSERT_TRUE(h.protocol().ReadBlocks({1})) << c.name;
    EXPECT_EQ(h.link.sentRequests.size(), 1u) << c.name;  // no second try
    EXPECT_EQ(h.nodes()[0].header.Mac(), h.link.devices[0].mac) << c.name;
  }
}

// On a serial line a device that keeps sending replies to another request
// holds a try no longer than its reply wait: the try ends, it does not read
// on through 254 of them.
TEST(ReadAllBlocks, SerialReplyStreamEndsTheTryAtItsWait) {
  ::setenv("QRV_CONFIG_REPLY_MS", "60", 1);
  Harness h;
  h.link.commType = fw::kLinkSerial;
  h.link.devices = {Kq40Device(1, kDeviceIp)};
  h.FindAndChoose(0);
  Bytes foreign;
  h.link.tamper = [&](Bytes& reply, int) {
    reply[4] ^= 0x80;  // another transaction
    foreign = reply;
  };
  int receives = 0;
  h.link.onReceive = [&] {
    ++receives;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));  // one more on the line
    if (!foreign.empty()) h.link.pending.push_back(h.link.ToWire(foreign));
  };
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(h.protocol().ReadBlocks({1}));
  const auto spent = std::chrono::steady_clock::now() - start;
  ::unsetenv("QRV_CONFIG_REPLY_MS");
  EXPECT_EQ(h.link.sentRequests.size(), 1u + 5u);  // the search, then five tries
  EXPECT_LT(receives, 5 * 40);  // about 12 a try; 255 a try read on through them
  EXPECT_LT(spent, std::chrono::milliseconds(2000));
}

// A serial receive waits on its own, a second at most: a device that keeps
// sending replies to another request had the window unserved for a try's
// whole reply wait, receive after receive. The windows are served between
// the receives.
TEST(ReadAllBlocks, ASerialReplyStreamServesTheWindowsBetweenReceives) {
  ::setenv("QRV_CONFIG_REPLY_MS", "60", 1);
  Harness h;
  h.link.commType = fw::kLinkSerial;
  h.link.devices = {Kq40Device(1, kDeviceIp)};
  h.FindAndChoose(0);
  h.progress.pumpIntervalMs = 50;
  Bytes foreign;
  h.link.tamper = [&](Bytes& reply, int) {
    reply[4] ^= 0x80;  // another transaction
    foreign = reply;
  };
  std::vector<int> servedAt;  // the windows' serving count at each receive
  h.link.onReceive = [&] {
    servedAt.push_back(h.progress.serves);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));  // one more on the line
    if (!foreign.empty()) h.link.pending.push_back(h.link.ToWire(foreign));
  };
  EXPECT_FALSE(h.protocol().ReadBlocks({1}));
  ::unsetenv("QRV_CONFIG_REPLY_MS");
  ASSERT_GT(servedAt.size(), 10u);
  for (std::size_t i = 1; i < servedAt.size(); ++i)
    EXPECT_GT(servedAt[i], servedAt[i - 1]) << "receive " << i;
}

TEST(ReadAllBlocks, RefusedRepliesCostATry) {
  struct Case {
    const char* name;
    std::function<void(Bytes&)> change;
  } cases[] = {
      {"below the minimum", [](Bytes& r) { r.resize(367); }},
      {"header plus less than the block", [](Bytes& r) { r.resize(36 + 300); }},
  };
  for (const auto& c : cases) {
    Harness h;
    h.link.devices = {Kq40Device(1, kDeviceIp)};
    h.FindAndChoose(0);
    h.link.tamper = [&](Bytes& reply, int index) {
      if (index == 0) c.change(reply);  // only the first read's reply
    };
    h.link.sentRequests.clear();
    ASSERT_TRUE(h.protocol().ReadBlocks({1})) << c.name;
    ASSERT_EQ(h.link.sentRequests.size(), 2u) << c.name;
    // The new request has a new id, so its own reply is the one taken.
    EXPECT_NE(HeaderOf(h.link.sentRequests[0]).TransactionId(),
              HeaderOf(h.link.sentRequests[1]).TransactionId());
  }
}

TEST(ReadAllBlocks, LateReplyToAnEarlierTryIsNotTheAnswer) {
  Harness h;
  h.link.devices = {Kq40Device(1, kDeviceIp)};
  h.FindAndChoose(0);
  // The first reply is held back until after the second request went out.
  Bytes held;
  h.link.tamper = [&](Bytes& reply, int index) {
    if (index == 1) {
      held = reply;
      held[60] ^= 0xFF;  // tell it apart
      reply.clear();
    } else if (index == 2) {
      h.link.pending.push_back(held);
    }
  };
  ASSERT_TRUE(h.protocol().ReadBlocks({1}));
  // Try 1 timed out; try 2 passed over the late reply and took its own.
  EXPECT_EQ(h.link.sentRequests.size(), 1u + 2u);
  EXPECT_EQ(h.nodes()[0].Block(1)[24], h.link.devices[0].blocks[1][24]);
}

TEST(ReadAllBlocks, SerialRepliesAreUnframedAndChecked) {
  Harness h;
  h.link.commType = fw::kLinkSerial;
  auto d = Kq40Device(1, kDeviceIp);
  d.blocks[32] = Bytes(492, 0xC0);  // every byte escaped on the wire
  h.link.devices = {d};
  h.FindAndChoose(0);
  // A corrupted byte on the wire of the first reply costs one try.
  h.link.tamper = [&](Bytes& reply, int index) {
    if (index != 1) return;
    Bytes wire = h.link.ToWire(reply);
    wire[5] ^= 0x02;
    h.link.pending.push_back(wire);
    reply.clear();
  };
  ASSERT_TRUE(h.protocol().ReadBlocks({32}));
  EXPECT_EQ(h.link.sentRequests.size(), 3u);
  auto b32 = h.nodes()[0].Block(32);
  EXPECT_EQ(Bytes(b32.begin(), b32.end()), Bytes(492, 0xC0));
  EXPECT_GE(h.protocol().BufferCapacity(), fw::SlipWorstCase(36 + 492 + 1));
}

TEST(WriteBlockVerified, WritesPausesAndReadsBack) {
  Harness h;
  h.link.devices = {Kq40Device(1, kDeviceIp)};
  h.FindAndChoose(0);
  h.pacer.sleeps.clear();
  auto work = h.protocol().WorkRecord().Block(4);
  std::fill(work.begin(), work.end(), 0x33);
  h.link.sentRequests.clear();
  ASSERT_TRUE(h.protocol().WriteBlockVerified(4));
  ASSERT_EQ(h.link.sentRequests.size(), 2u);
  EXPECT_EQ(h.link.sentRequests[0].size(), 56u);
  EXPECT_EQ(HeaderOf(h.link.sentRequests[0]).CommandOrStatus(), fw::kCmdWrite);
  EXPECT_EQ(HeaderOf(h.link.sentRequests[1]).CommandOrStatus(), fw::kCmdRead);
  EXPECT_EQ(h.pacer.sleeps, (std::vector<int>{100, 100, 100}));
  // The node holds what the device read back: the fields of the write (the
  // device keeps its own mask word).
  auto held = h.nodes()[0].Block(4);
  EXPECT_EQ(Bytes(held.begin() + 4, held.end()), Bytes(16, 0x33));
}

TEST(WriteBlockVerified, StatusWordsDecide) {
  struct Case {
    std::uint16_t writeStatus, readStatus;
    bool result;
  } cases[] = {
      {5, 3, true},          {0xC003, 3, true}, {0xC005, 0xC003, true},
      {0x8005, 3, false},    {5, 0x8003, false},
  };
  for (const auto& c : cases) {
    Harness h;
    h.link.devices = {Kq40Device(1, kDeviceIp)};
    h.FindAndChoose(0);
    h.link.tamper = [&](Bytes& reply, int) {
      const auto cmd = fw::GetBE16(reply.data() + 8);
      fw::PutBE16(reply.data() + 8, cmd == fw::kStatusWriteOk ? c.writeStatus : c.readStatus);
    };
    EXPECT_EQ(h.protocol().WriteBlockVerified(4), c.result) << c.writeStatus << "/" << c.readStatus;
  }
}

TEST(WriteBlockVerified, RefusesBlocksOutsideTheTableAndUnsentRequests) {
  Harness h;
  h.link.devices = {Kq40Device(1, kDeviceIp)};
  h.FindAndChoose(0);
  h.link.sentRequests.clear();
  EXPECT_FALSE(h.protocol().WriteBlockVerified(7));
  EXPECT_TRUE(h.link.sentRequests.empty());
  // Nothing ever goes out: every try of both phases fails, none pauses for a retry.
  h.link.sendResult = 0;
  h.pacer.sleeps.clear();
  EXPECT_FALSE(h.protocol().WriteBlockVerified(4));
  EXPECT_EQ(h.link.sentRequests.size(), 10u);
  EXPECT_EQ(h.pacer.sleeps, std::vector<int>(11, 100));
  // And no node chosen: nothing is built.
  h.link.sendResult.reset();
  h.nodes().SetCurrentIndex(-1);
  EXPECT_EQ(h.protocol().BuildAndSendRequest(fw::kCmdRead, 1), -1);
}

TEST(WriteBlockVerified, TimeOutRetriesAtOnceRefusedReplyAfterThePause) {
  Harness h;
  h.link.devices = {Kq40Device(1, kDeviceIp)};
  h.FindAndChoose(0);
  h.pacer.sleeps.clear();
  h.link.tamper = [&](Bytes& reply, int index) {
    if (index == 1) reply.clear();    // write try 1: silence
    if (index == 2) reply.resize(40); // write try 2: too short
  };
  ASSERT_TRUE(h.protocol().WriteBlockVerified(4));
  // try 1: send pause; try 2: send pause + retry pause; try 3: send pause;
  // then the pause before the read-back and the read's send pause.
  EXPECT_EQ(h.pacer.sleeps, (std::vector<int>{100, 100, 500, 100, 100, 100}));
}

// A send that fails is one failed try: the next try follows at once,
// without the retry pause.
TEST(FailedSend, IsOneFailedTryOfAWriteItsReadBackAndACommand) {
  Harness h;
  h.link.devices = {Kq40Device(1, kDeviceIp)};
  h.FindAndChoose(0);
  struct Case {
    std::set<std::size_t> failing;  // by send, from 0
    std::size_t sends;
  } cases[] = {{{0}, 3}, {{1}, 3}, {{0, 1, 2, 3}, 6}, {{1, 2, 3, 4}, 6}};
  for (const Case& c : cases) {
    h.pacer.sleeps.clear();
    h.link.sentRequests.clear();
    h.link.failingSends = c.failing;
    EXPECT_TRUE(h.protocol().WriteBlockVerified(4));
    EXPECT_EQ(h.link.sentRequests.size(), c.sends);
    // The send pause after every send and before the read-back; no 500.
    EXPECT_EQ(h.pacer.sleeps, std::vector<int>(c.sends + 1, 100));
  }
  h.pacer.sleeps.clear();
  h.link.sentRequests.clear();
  h.link.failingSends = {0, 1};
  EXPECT_TRUE(h.protocol().CommandTransaction(fw::kCmdFactoryReset, 0));
  EXPECT_EQ(h.link.sentRequests.size(), 3u);
  EXPECT_EQ(h.pacer.sleeps, (std::vector<int>{3000, 3000, 3000}));
}

TEST(FailedSend, OfABlockReadCostsATryWithoutPauseOrStep) {
  Harness h;
  h.link.devices = {Kq40Device(1, kDeviceIp)};
  h.FindAndChoose(0);
  h.pacer.sleeps.clear();
  h.link.sentRequests.clear();
  h.link.readSelectWaits.clear();
  h.progress.steps = 0;
  h.link.failingSends = {0, 1, 2, 3};  // four of block 0's five tries
  ASSERT_TRUE(h.protocol().ReadBlocks({0}));
  EXPECT_EQ(h.link.sentRequests.size(), 5u);
  EXPECT_EQ(h.pacer.sleeps, std::vector<int>{100});  // the good try's pause only
  EXPECT_EQ(h.link.readSelectWaits, std::vector<int>{2000});
  EXPECT_EQ(h.progress.steps, 1);

  h.link.sentRequests.clear();
  h.link.failingSends = {0, 1, 2, 3, 4};
  EXPECT_FALSE(h.protocol().ReadBlocks({0}));
  EXPECT_EQ(h.link.sentRequests.size(), 5u);
}

TEST(WriteBlockVerified, LockedDeviceGetsTheCodeInTheRequestOnly) {
  Harness h;
  auto d = Kq40Device(1, kDeviceIp);
  d.loginState = fw::kLoginRequired;
  d.password = "abcd";
  h.link.devices = {d};
  h.FindAndChoose(0);
  h.protocol().loginPassword = "abcd";
  h.protocol().WorkRecord().header = h.nodes()[0].header;
  h.link.sentRequests.clear();
  ASSERT_TRUE(h.protocol().WriteBlockVerified(4));
  const auto write = HeaderOf(h.link.sentRequests[0]);
  EXPECT_EQ(write.LoginState(), fw::kLoginCarried);
  EXPECT_EQ(write.Code(), fw::LoginCodeFromPassword("abcd"));
  const auto read = HeaderOf(h.link.sentRequests[1]);
  EXPECT_EQ(read.LoginState(), 0);
  EXPECT_EQ(read.Code(), fw::LoginCode{});
  EXPECT_EQ(h.protocol().WorkRecord().header.Code(), fw::LoginCode{});
  EXPECT_EQ(h.nodes()[0].header.Code(), fw::LoginCode{});
}

TEST(CommandTransaction, LoginAndFactoryReset) {
  Harness h;
  auto d = Kq40Device(1, kDeviceIp);
  d.loginState = fw::kLoginRequired;
  d.password = "pw";
  h.link.devices = {d};
  h.FindAndChoose(0);
  h.pacer.sleeps.clear();
  EXPECT_FALSE(h.protocol().Login("xx"));
  EXPECT_EQ(h.pacer.sleeps, std::vector<int>{3000});  // answered at once: no second try
  EXPECT_TRUE(h.protocol().Login("pw"));
  const auto sent = HeaderOf(h.link.sentRequests.back());
  EXPECT_EQ(sent.CommandOrStatus(), fw::kCmdLogin);
  EXPECT_EQ(sent.LoginState(), fw::kLoginCarried);
  EXPECT_EQ(sent.Code(), fw::LoginCodeFromPassword("pw"));
  EXPECT_EQ(sent.FirmwareVersion(), 0x0209);  // the node's stored header travels back
  EXPECT_EQ(h.nodes()[0].header.LoginState(), 0);
  EXPECT_EQ(h.nodes()[0].header.Code(), fw::LoginCode{});
  EXPECT_TRUE(h.protocol().CommandTransaction(fw::kCmdFactoryReset, 0));
}

TEST(CommandTransaction, SilenceOnEthernetEndsAfterOneWaitSerialRetries) {
  Harness h;
  h.link.devices = {Kq40Device(1, kDeviceIp)};
  h.FindAndChoose(0);
  h.link.devices.clear();
  h.pacer.sleeps.clear();
  h.link.sentRequests.clear();
  EXPECT_FALSE(h.protocol().CommandTransaction(fw::kCmdFactoryReset, 0));
  EXPECT_EQ(h.link.sentRequests.size(), 1u);
  h.link.commType = fw::kLinkSerial;
  h.link.sentRequests.clear();
  h.pacer.sleeps.clear();
  EXPECT_FALSE(h.protocol().CommandTransaction(fw::kCmdFactoryReset, 0));
  EXPECT_EQ(h.link.sentRequests.size(), 5u);
  EXPECT_EQ(h.pacer.Total(), 5 * (3000 + 500));
}

TEST(CommandTransaction, StatusWordsDecide) {
  for (auto [status, ok] : std::vector<std::pair<std::uint16_t, bool>>{
           {9, true}, {5, true}, {0xC005, true}, {7, false}, {0x8005, false}}) {
    Harness h;
    h.link.devices = {Kq40Device(1, kDeviceIp)};
    h.FindAndChoose(0);
    h.link.tamper = [&, s = status](Bytes& reply, int) { fw::PutBE16(reply.data() + 8, s); };
    EXPECT_EQ(h.protocol().CommandTransaction(fw::kCmdFactoryReset, 0), ok) << status;
  }
}

TEST(DeviceLink, OpensTheLinkTheHostConfigured) {
  Harness h;
  h.link.remote = 0xC0A80105;  // 192.168.1.5, host order as the library reports it
  ASSERT_TRUE(h.protocol().OpenDeviceLink());
  EXPECT_EQ(h.link.lastOpen, "socket 2 192.168.1.5 0 20006 0");  // UDP, network order
  h.link.commType = fw::kLinkSerial;
  h.link.comPort = 3;
  ASSERT_TRUE(h.protocol().OpenDeviceLink());
  EXPECT_EQ(h.link.lastOpen, "serial 3 19200 8N1");
  EXPECT_TRUE(h.ui.boxes.empty());
}

TEST(DeviceLink, OpenFailureShows904) {
  Harness h;
  h.link.openResult = -1;
  EXPECT_FALSE(h.protocol().OpenDeviceLink());
  ASSERT_EQ(h.ui.boxes.size(), 1u);
  EXPECT_EQ(h.ui.boxes[0].id, 904);
  EXPECT_EQ(h.ui.boxes[0].text, "Cannot open the specified device");
  h.link.commType = fw::kLinkManager;
  EXPECT_FALSE(h.protocol().OpenDeviceLink());
  EXPECT_FALSE(h.protocol().CloseDeviceLink());
  EXPECT_EQ(h.ui.boxes.size(), 1u);
}

}  // namespace
