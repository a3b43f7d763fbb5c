// The slot scan: where a controller's slot words lie, how many controllers
// are asked at once, and what answering, silent, refusing and dropping
// Modbus ports cost, against controllers on this machine's loopback.
#include <gtest/gtest.h>

#include <chrono>
#include <deque>

#include "comm/slots/slot_scan.h"
#include "comm/slots/slot_words.h"
#include "comm/slots/socket_slot_links.h"
#include "support/loopback_listener.h"
#include "support/slot_controllers.h"

namespace comm::slots {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

TEST(SlotWords, RegisterByControllerType) {
  struct Case {
    std::uint16_t type;
    std::array<std::uint8_t, 4> data;
  };
  const Case cases[] = {
      {0x0022, {0xC6, 0x08, 0x00, 0x08}}, {0x0023, {0xC6, 0x08, 0x00, 0x08}},
      {0x0405, {0x15, 0x6A, 0x00, 0x08}}, {0x0015, {0x15, 0x6A, 0x00, 0x08}},
      {0xA002, {0x15, 0x6A, 0x00, 0x08}}, {0x0000, {0x15, 0x6A, 0x00, 0x08}},
  };
  for (const Case& c : cases) EXPECT_EQ(SlotReadData(SlotWordRegister(c.type)), c.data) << std::hex << c.type;
  // From a serial identity reply: only with its marker 1 does the type count.
  EXPECT_EQ(SlotWordRegister(1, 0x0022), 0xC608);
  EXPECT_EQ(SlotWordRegister(1, 0x0023), 0xC608);
  EXPECT_EQ(SlotWordRegister(0, 0x0022), 0x156A);
  EXPECT_EQ(SlotWordRegister(2, 0x0023), 0x156A);
  EXPECT_EQ(SlotWordRegister(1, 0x0405), 0x156A);
}

TEST(SlotWords, WordsEndBeforeTheFirstEmptySlot) {
  const Bytes data{0x40, 0x41, 0x12, 0x34, 0x00, 0x00, 0x40, 0x42};
  EXPECT_EQ(SlotWordsUpToEmpty(data.data(), data.size()), (std::vector<std::uint16_t>{0x4041, 0x1234}));
  const Bytes nine{0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0, 9, 0x40};
  EXPECT_EQ(SlotWordsUpToEmpty(nine.data(), nine.size()).size(), 8u);
  const Bytes odd{0x40, 0x42, 0x40};
  EXPECT_EQ(SlotWordsUpToEmpty(odd.data(), odd.size()), std::vector<std::uint16_t>{0x4042});
}

TEST(SlotWords, AModuleWordCountsInAnyOfTheEightSlots) {
  const struct {
    Bytes data;
    bool holds;
  } cases[] = {
      {{0x00, 0x00, 0x00, 0x00, 0x40, 0x42}, true},  // behind empty slots
      {{0x40, 0x41, 0x12, 0x34}, false},
      {{0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0x40, 0x42}, false},  // a ninth word
      {{0x40}, false},
      {{}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(SlotWordsHold(c.data.data(), c.data.size(), 0x4042), c.holds);
}

// Links whose exchanges end when the script says: records the order of
// the begins and how many ran at once.
struct ScriptedLinks : SlotLinks {
  std::size_t capacity = 3;
  std::vector<std::pair<std::size_t, std::array<std::uint8_t, 4>>> begun;
  std::deque<std::size_t> running;
  std::size_t most = 0;
  int waits = 0;
  std::size_t Capacity() const override { return capacity; }
  void Begin(std::size_t index, const SlotTarget&, const std::array<std::uint8_t, 4>& data) override {
    begun.push_back({index, data});
    running.push_back(index);
    most = std::max(most, running.size());
  }
  std::vector<std::pair<std::size_t, SlotAnswer>> Wait(int milliseconds) override {
    EXPECT_LE(milliseconds, kSlotScanTurnMs);
    // One exchange ends every other wait, the oldest first.
    if (++waits % 2 != 0 || running.empty()) return {};
    const std::size_t index = running.front();
    running.pop_front();
    return {{index, SlotAnswer{true, Bytes{static_cast<std::uint8_t>(index)}}}};
  }
};

TEST(SlotScan, BeginsInTargetOrderKeepsTheBoundAndServesTheCallerBetweenWaits) {
  std::vector<SlotTarget> targets;
  for (std::uint16_t i = 0; i < 7; ++i) targets.push_back({0x7F000001u + i, i == 2 ? std::uint16_t{0x0022} : std::uint16_t{0x0405}});
  ScriptedLinks links;
  int served = 0;
  std::vector<std::size_t> ended;
  const auto answers = ScanSlots(targets, links, [&](const SlotScanProgress& progress) {
    ++served;
    EXPECT_EQ(progress.total, 7u);
    ended.push_back(progress.ended);
  });
  ASSERT_EQ(answers.size(), 7u);
  for (std::size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(links.begun[i].first, i);
    EXPECT_EQ(links.begun[i].second, (i == 2 ? std::array<std::uint8_t, 4>{0xC6, 0x08, 0x00, 0x08}
                                             : std::array<std::uint8_t, 4>{0x15, 0x6A, 0x00, 0x08}));
    EXPECT_EQ(answers[i].data, Bytes{static_cast<std::uint8_t>(i)});
  }
  EXPECT_EQ(links.most, 3u);
  EXPECT_EQ(served, links.waits);
  // One exchange ends every other wait: the caller sees each one end.
  EXPECT_EQ(ended, (std::vector<std::size_t>{0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7}));
}

// A stop (the user's Cancel) ends the scan at the next turn: the answers
// taken stay, no further exchange begins, the rest have no answer.
TEST(SlotScan, AStopEndsTheScanKeepingWhatWasRead) {
  std::vector<SlotTarget> targets(7, SlotTarget{0x7F000001, 0x0405});
  ScriptedLinks links;
  std::size_t endedSoFar = 0;
  const auto answers = ScanSlots(
      targets, links, [&](const SlotScanProgress& progress) { endedSoFar = progress.ended; },
      [&] { return endedSoFar == 2; });
  ASSERT_EQ(answers.size(), 7u);
  EXPECT_EQ(answers[0].data, Bytes{0});
  EXPECT_EQ(answers[1].data, Bytes{1});
  for (std::size_t i = 2; i < 7; ++i) {
    EXPECT_FALSE(answers[i].opened) << i;
    EXPECT_FALSE(answers[i].data) << i;
  }
  // Three began at once, then one more after each of the two that ended.
  EXPECT_EQ(links.begun.size(), 4u);
  EXPECT_EQ(links.waits, 4);
}

std::vector<SlotTarget> Controllers(int count, std::uint16_t type = 0x0405) {
  return std::vector<SlotTarget>(static_cast<std::size_t>(count), SlotTarget{0x7F000001, type});
}

SocketSlotOptions Options(int port, int connectMs, int replyMs) {
  SocketSlotOptions o;
  o.port = port;
  o.connectTimeoutMs = connectMs;
  o.replyTimeoutMs = replyMs;
  return o;
}

TEST(SocketSlotLinks, AnsweringControllersGiveTheirWordsWithTheReadFrameOfTheirType) {
  const Bytes words{0x40, 0x42, 0x40, 0x41, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  commtest::SlotControllers controllers(words);
  SocketSlotLinks links(Options(controllers.Port(), 2000, 2000));
  auto targets = Controllers(40);
  targets[5].type = 0x0023;
  const auto answers = ScanSlots(targets, links);
  for (const SlotAnswer& a : answers) {
    EXPECT_TRUE(a.opened);
    EXPECT_EQ(a.data, words);
  }
  EXPECT_LE(controllers.MostOpen(), 32);
  // MBAP transaction 1, protocol 0, length 6, unit 0; function 3, start, count 8.
  const Bytes at156A{0x00, 0x01, 0x00, 0x00, 0x00, 0x06, 0x00, 0x03, 0x15, 0x6A, 0x00, 0x08};
  const Bytes atC608{0x00, 0x01, 0x00, 0x00, 0x00, 0x06, 0x00, 0x03, 0xC6, 0x08, 0x00, 0x08};
  const auto requests = controllers.Requests();
  ASSERT_EQ(requests.size(), 40u);
  EXPECT_EQ(std::count(requests.begin(), requests.end(), at156A), 39);
  EXPECT_EQ(std::count(requests.begin(), requests.end(), atC608), 1);
}

TEST(SocketSlotLinks, SilentControllersCostOneReplyTimeOutPerThirtyTwo) {
  commtest::SlotControllers controllers({});
  constexpr int kReplyMs = 400;
  SocketSlotLinks links(Options(controllers.Port(), 2000, kReplyMs));
  double longestGap = 0;
  auto last = Clock::now();
  const auto start = Clock::now();
  const auto answers = ScanSlots(Controllers(40), links, [&](const SlotScanProgress&) {
    longestGap = std::max(longestGap, MsSince(last));
    last = Clock::now();
  });
  const double took = MsSince(start);
  for (const SlotAnswer& a : answers) {
    EXPECT_TRUE(a.opened);
    EXPECT_FALSE(a.data);
  }
  // 40 controllers, 32 at a time: two reply time-outs, not forty.
  EXPECT_GE(took, 2 * kReplyMs - 20);
  EXPECT_LT(took, 2 * kReplyMs + 1000);
  EXPECT_EQ(controllers.MostOpen(), 32);
  // The caller is served all along.
  EXPECT_LT(longestGap, 250);
}

// Silent controllers: a stop after 100 ms ends the scan then, not after
// the reply time-out of the 32 begun.
TEST(SocketSlotLinks, AStopEndsAScanOfSilentControllersAtOnce) {
  commtest::SlotControllers controllers({});
  constexpr int kReplyMs = 3000;
  SocketSlotLinks links(Options(controllers.Port(), 2000, kReplyMs));
  const auto start = Clock::now();
  const auto answers = ScanSlots(Controllers(40), links, {}, [&] { return MsSince(start) >= 100; });
  EXPECT_LT(MsSince(start), 1000);
  for (const SlotAnswer& a : answers) EXPECT_FALSE(a.data);
}

TEST(SocketSlotLinks, RefusingPortsEndAtOnce) {
  int port;
  {
    commtest::LoopbackListener closed;
    port = closed.Port();
  }
  SocketSlotLinks links(Options(port, 2000, 2000));
  const auto start = Clock::now();
  const auto answers = ScanSlots(Controllers(40), links);
  EXPECT_LT(MsSince(start), 1000);
  for (const SlotAnswer& a : answers) {
    EXPECT_FALSE(a.opened);
    EXPECT_FALSE(a.data);
  }
}

TEST(SocketSlotLinks, DroppedConnectionsCostOneConnectTimeOutPerThirtyTwo) {
  // A port whose queue is full and never taken from: further connections
  // get no answer at all, as from a controller that drops them.
  commtest::LoopbackListener full(0);
  constexpr int kConnectMs = 400;
  SocketSlotLinks links(Options(full.Port(), kConnectMs, kConnectMs));
  const auto start = Clock::now();
  const auto answers = ScanSlots(Controllers(40), links);
  const double took = MsSince(start);
  EXPECT_GE(took, 2 * kConnectMs - 20);
  EXPECT_LT(took, 2 * kConnectMs + 1000);
  for (const SlotAnswer& a : answers) EXPECT_FALSE(a.data);
  EXPECT_GE(std::count_if(answers.begin(), answers.end(), [](const SlotAnswer& a) { return !a.opened; }), 30);
}

}  // namespace
}  // namespace comm::slots
