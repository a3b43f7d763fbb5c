// The rule of a reply wait, on a clock the test moves: the wait ends at its
// deadline; a reply begun by then gets the wire time of its remaining bytes
// plus one 50 ms gap, fixed once; nothing begun leaves one look without
// waiting. And how many bytes a begun reply still needs, from its head.
#include "comm/io/reply_wait.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comm/io/reply_bytes_due.h"

namespace {

using namespace comm::io;
using Bytes = std::vector<std::uint8_t>;

ReplyWait::Clock::time_point g_now;
ReplyWait::Clock::time_point FakeNow() { return g_now; }
void Advance(int ms) { g_now += std::chrono::milliseconds(ms); }

// One step: the clock moves, then the reader asks with bytesDue.
struct Step {
  int advanceMs;
  std::size_t bytesDue;
  int expected;  // the read's wait, -1: over
};

TEST(ReplyWaitRule, EachCaseEndsWhereTheRuleSays) {
  // 19200 baud, 8N1: 521 us a character.
  constexpr int kMicros = 521;
  const struct {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"silence: the wait, one look, over", {{0, 0, 100}, {60, 0, 40}, {40, 0, 0}, {0, 0, -1}, {500, 0, -1}}},
      {"a read that came back early waits the rest", {{0, 0, 100}, {99, 0, 1}, {1, 0, 0}, {0, 0, -1}}},
      // Begun at the deadline with 250 bytes to go: 131 ms on the wire + 50.
      {"a begun reply finishes in its wire time", {{0, 0, 100}, {100, 250, 181}, {100, 150, 81}, {81, 10, -1}}},
      // Every byte that trickles in grants nothing more.
      {"a trickle gets the one grant", {{0, 3, 100}, {100, 252, 182}, {40, 251, 142}, {40, 250, 102},
                                         {40, 249, 62}, {40, 248, 22}, {22, 247, -1}}},
      // Replies to other requests passed over leave nothing begun: the
      // look at the deadline, then over, however much keeps coming.
      {"replies to others extend nothing", {{0, 0, 100}, {100, 0, 0}, {0, 0, -1}}},
      // What the last look found has begun by the deadline.
      {"the last look finds a reply begun", {{0, 0, 100}, {100, 0, 0}, {0, 5, 53}, {53, 5, -1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    g_now = {};
    ReplyWait wait(100, kMicros, &FakeNow);
    int i = 0;
    for (const Step& s : c.steps) {
      Advance(s.advanceMs);
      EXPECT_EQ(wait.NextReadMs(s.bytesDue), s.expected) << "step " << i++;
    }
  }
  // Without a line speed a begun reply gets the one gap.
  g_now = {};
  ReplyWait socketWait(100, 0, &FakeNow);
  Advance(100);
  EXPECT_EQ(socketWait.NextReadMs(200), 50);
  Advance(50);
  EXPECT_EQ(socketWait.NextReadMs(200), -1);
  // A wait of 0 or less is over at once, apart from the look.
  g_now = {};
  ReplyWait none(-5, kMicros, &FakeNow);
  EXPECT_EQ(none.NextReadMs(0), 0);
  EXPECT_EQ(none.NextReadMs(0), -1);
}

TEST(ReplyWaitRule, WireTime) {
  EXPECT_EQ(WireTimeMs(0, 521), 0);
  EXPECT_EQ(WireTimeMs(1, 521), 1);
  EXPECT_EQ(WireTimeMs(250, 521), 131);
  EXPECT_EQ(WireTimeMs(1000, 1042), 1042);  // 9600 baud
  EXPECT_EQ(WireTimeMs(1000, 0), 0);
}

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

TEST(ReplyBytesDue, FromTheHeadOrTheLongestReply) {
  const struct {
    const char* name;
    ModbusFraming framing;
    Bytes received;
    std::size_t due;
  } modbus[] = {
      {"rtu nothing", ModbusFraming::Rtu, {}, 0},
      {"rtu station only: longest ADU", ModbusFraming::Rtu, {0x01}, 255},
      {"rtu read of 250 bytes", ModbusFraming::Rtu, {0x01, 0x03, 0xFA}, 252},
      {"rtu exception", ModbusFraming::Rtu, {0x01, 0x83}, 3},
      {"rtu write echo", ModbusFraming::Rtu, {0x01, 0x10, 0x00}, 5},
      {"ascii no colon yet", ModbusFraming::Ascii, Text("\r\n01"), 0},
      {"ascii colon only: longest frame", ModbusFraming::Ascii, Text(":"), 512},
      {"ascii read of 4 bytes", ModbusFraming::Ascii, Text(":010304"), 12},
      {"ascii after noise", ModbusFraming::Ascii, Text("xx:0103FA"), 504},
      {"tcp nothing", ModbusFraming::Tcp, {}, 0},
      {"tcp part of the MBAP", ModbusFraming::Tcp, {0x00, 0x01}, 258},
      {"tcp claims 7 following", ModbusFraming::Tcp, {0x00, 0x01, 0x00, 0x00, 0x00, 0x07, 0x01}, 6},
      {"tcp claims too many", ModbusFraming::Tcp, {0x00, 0x01, 0x00, 0x00, 0xFF, 0xFF}, 254},
  };
  for (const auto& c : modbus) {
    EXPECT_EQ(ModbusReplyBytesDue(c.framing, c.received.data(), c.received.size()), c.due) << c.name;
  }
  const struct {
    const char* name;
    ModbusFraming framing;
    Bytes received;
    std::size_t due;
  } manager[] = {
      {"rtu nothing", ModbusFraming::Rtu, {}, 0},
      {"rtu head missing: longest frame", ModbusFraming::Rtu, {0x01, 0x42}, 1500},
      {"rtu byte count 6", ModbusFraming::Rtu, {0x01, 0x42, 0x54, 0x00, 0x06}, 8},
      {"rtu byte count past the longest", ModbusFraming::Rtu, {0x01, 0x42, 0x54, 0xFF, 0xFF}, 1497},
      {"ascii byte count 6", ModbusFraming::Ascii, Text(":0142540006"), 16},
  };
  for (const auto& c : manager) {
    EXPECT_EQ(ManagerSerialBytesDue(c.framing, c.received.data(), c.received.size()), c.due) << c.name;
  }
}

}  // namespace
