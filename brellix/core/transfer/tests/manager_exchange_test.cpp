/*
 * Runs blx::ManagerExchange against a fake link and pins down the frames it sends, the replies it
 * accepts and how long it waits. Apart from the two header tests, a test builds a link, scripts
 * its replies or lets it answer from its own memory, makes its transfers, then checks frames,
 * receive counts or results. Read polls up to AutoRetry times for its answer, while WriteResending
 * sends the frame again for each try. Once a script is used up the link answers by itself, so the
 * order and number of scripted replies matter. Addresses count words, while chunk sizes count
 * bytes.
 */
#include "brellix/core/transfer/manager_exchange.h"

#include <gtest/gtest.h>

#include "brellix/core/recording_services.h"
#include "brellix/core/transfer/tests/fake_manager_link.h"

using blx::ManagerExchange;
using blxtest::FakeManagerLink;

namespace {

// Connection 7, station 3, rack 2, slot 5. The four values differ, so a frame that mixed up two of
// them would fail the byte comparisons below.
const blx::ManagerTarget kTarget{7, 3, 2, 5};

// Driver, address and port stay fixed; a test varies just the number of polls or tries and the
// wait in milliseconds.
blx::ManagerRouteSettings Settings(int autoRetry, int timeout = 800) {
  return {9, 0x7F000001u, 502, autoRetry, timeout};
}

// The byte count covers what follows it: 10 header bytes from the rack to the word count, plus the
// data, so 6 words give 10 + 12 = 22, or 0x16. Reset has to keep a byteCount set before it and to
// give the tag 0x4254, so the write tag 0x4253 is set after it.
TEST(ManagerFrames, RequestEncodesBigEndianHeader) {
  blx::ManagerRequest r;
  r.byteCount = 22;
  r.Reset();
  EXPECT_EQ(r.tag, 0x4254);
  EXPECT_EQ(r.byteCount, 22);
  r.station = 1;
  r.tag = 0x4253;
  r.rack = 2;
  r.slot = 3;
  r.command = 4;
  r.address = 0x1A000;
  r.wordCount = 6;
  std::uint8_t out[15];
  ASSERT_EQ(r.Encode(out), 15);
  const std::uint8_t expected[15] = {0x01, 0x42, 0x53, 0x00, 0x16, 0x02, 0x03, 0x00,
                                     0x04, 0x00, 0x01, 0xA0, 0x00, 0x00, 0x06};
  EXPECT_EQ(0, std::memcmp(out, expected, 15));
}

TEST(ManagerFrames, ReplyHeaderKeepsFrameOrderOfWords) {
  const std::uint8_t bytes[9] = {0x05, 0x42, 0x54, 0x00, 0x0C, 0x01, 0x04, 0xAB, 0xCD};
  blx::ManagerReply r;
  ASSERT_EQ(r.ParseHeader(bytes), 9);
  EXPECT_EQ(r.station, 5);
  EXPECT_EQ(r.rack, 1);
  EXPECT_EQ(r.slot, 4);
  // The words of a reply stay in memory in the order of the frame, so the test looks at the bytes
  // of the tag; its value as an integer would depend on the byte order of the host.
  const auto* tag = reinterpret_cast<const std::uint8_t*>(&r.tag);
  EXPECT_EQ(tag[0], 0x42);
  EXPECT_EQ(tag[1], 0x54);
}

TEST(ManagerExchange, WriteFrameCarriesRouteAndData) {
  FakeManagerLink link;
  ManagerExchange ex(link, Settings(3), nullptr, nullptr);
  const std::uint8_t data[4] = {0x00, 0x02, 0x12, 0x34};
  ASSERT_TRUE(ex.Write(kTarget, 4, 1, data, 4));
  EXPECT_EQ(link.replyWait, 800);
  ASSERT_EQ(link.sent.size(), 1u);
  const auto& f = link.sent[0];
  EXPECT_EQ(f.conn, 7);
  EXPECT_EQ(f.driverId, 9);
  EXPECT_EQ(f.addr, 0x7F000001u);
  EXPECT_EQ(f.port, 502);
  // Byte count 0x0E is the 10 header bytes plus 4 of data, and the word count 2 is those 4 bytes
  // halved. Address 1 goes out as four bytes, high byte first.
  const std::vector<std::uint8_t> expected = {0x03, 0x42, 0x53, 0x00, 0x0E, 0x02, 0x05, 0x00, 0x04, 0x00,
                                              0x00, 0x00, 0x01, 0x00, 0x02, 0x00, 0x02, 0x12, 0x34};
  EXPECT_EQ(f.bytes, expected);
}

TEST(ManagerExchange, ReadIsHeaderAloneAndCopiesReplyData) {
  FakeManagerLink link;
  link.Put(4, 0x101, {0x12, 0x05});
  ManagerExchange ex(link, Settings(3), nullptr, nullptr);
  std::uint8_t out[2] = {};
  ASSERT_TRUE(ex.Read(kTarget, 4, 0x101, 1, out));
  // A read carries no data, so its byte count is the bare 10 and the length wanted stands only in
  // the word count. Tag 0x4254 tells it from a write with 0x4253.
  const std::vector<std::uint8_t> expected = {0x03, 0x42, 0x54, 0x00, 0x0A, 0x02, 0x05, 0x00,
                                              0x04, 0x00, 0x00, 0x01, 0x01, 0x00, 0x01};
  EXPECT_EQ(link.sent[0].bytes, expected);
  EXPECT_EQ(out[0], 0x12);
  EXPECT_EQ(out[1], 0x05);
}

TEST(ManagerExchange, PollCallsCountByAutoRetry) {
  struct Case {
    int autoRetry;
    int calls;
  } cases[] = {{0, 1}, {1, 1}, {4, 4}};
  // AutoRetry is the total number of polls, not the number of extra ones, and 0 still polls once.
  for (const auto& c : cases) {
    FakeManagerLink link;
    link.silent = true;
    ManagerExchange ex(link, Settings(c.autoRetry), nullptr, nullptr);
    std::uint8_t out[2];
    EXPECT_FALSE(ex.Read(kTarget, 4, 0, 1, out));
    EXPECT_EQ(link.recvCalls, c.calls) << c.autoRetry;
  }
}

TEST(ManagerExchange, PollingStopsAtFirstFrameAndSingleReadCallsOnce) {
  FakeManagerLink link;
  // Neither scripted reply holds a frame, so the polling goes on; the third receive finds the
  // script used up and gets the link's own answer. Two of the five polls stay unused.
  link.script = {{0, 0x100, {}}, {0, 0, {}}};
  ManagerExchange ex(link, Settings(5), nullptr, nullptr);
  std::uint8_t out[2];
  EXPECT_TRUE(ex.Read(kTarget, 4, 0, 1, out));
  EXPECT_EQ(link.recvCalls, 3);

  FakeManagerLink once;
  once.script = {{0, 0x100, {}}};
  ManagerExchange single(once, Settings(5), nullptr, nullptr);
  // kSingle overrides AutoRetry 5: one empty receive fails the read.
  EXPECT_FALSE(single.Read(kTarget, 4, 0, 1, out, ManagerExchange::Reply::kSingle));
  EXPECT_EQ(once.recvCalls, 1);
}

TEST(ManagerExchange, JudgesTagStatusResultAndLength) {
  // Nine header bytes and one data word make the 11 bytes received. Each bad case changes one
  // thing about this reply, and AutoRetry 1 leaves no later poll that could hide the refusal.
  const std::vector<std::uint8_t> good = {0x03, 0x42, 0x54, 0x00, 0x06, 0x02, 0x05, 0x00, 0x00, 0xAB, 0xCD};
  std::vector<std::uint8_t> foreignTag = good;
  foreignTag[2] = 0x53;
  struct Case {
    const char* name;
    blxtest::Scripted reply;
    bool ok;
  } cases[] = {
      {"good", {11, 0x100, good}, true},
      {"foreign tag", {11, 0x100, foreignTag}, false},
      {"status not delivered", {11, 0x101, good}, false},
      {"negative result", {-1, 0x100, good}, false},
      {"short of the word", {10, 0x100, good}, false},
  };
  for (const auto& c : cases) {
    FakeManagerLink link;
    link.script = {c.reply};
    ManagerExchange ex(link, Settings(1), nullptr, nullptr);
    // The marker bytes show that a refused reply leaves the caller's buffer untouched.
    std::uint8_t out[2] = {0x11, 0x22};
    EXPECT_EQ(ex.Read(kTarget, 4, 0, 1, out), c.ok) << c.name;
    if (c.ok) {
      EXPECT_EQ(out[0], 0xAB);
    } else {
      EXPECT_EQ(out[0], 0x11) << c.name;
    }
  }
}

TEST(ManagerExchange, ChunkBoundaries) {
  // Chunks are given in bytes but addresses advance in words: 500 bytes at 238 a chunk go out as
  // 119, 119 and 12 words, at 0x9800, +119 and +238. An exact multiple adds no empty frame at the
  // end, and an empty image succeeds without sending.
  struct Case {
    std::size_t bytes, chunk;
    std::vector<std::pair<std::uint32_t, std::uint16_t>> frames;  // address, words
  } cases[] = {
      {980, 980, {{0x9800, 490}}},
      {982, 980, {{0x9800, 490}, {0x9800 + 490, 1}}},
      {1960, 980, {{0x9800, 490}, {0x9800 + 490, 490}}},
      {500, 238, {{0x9800, 119}, {0x9800 + 119, 119}, {0x9800 + 238, 12}}},
      {2, 980, {{0x9800, 1}}},
      {0, 980, {}},
  };
  for (const auto& c : cases) {
    FakeManagerLink link;
    blx::RecordingProgress progress;
    ManagerExchange ex(link, Settings(1), &progress, nullptr);
    std::vector<std::uint8_t> image(c.bytes);
    // The pattern repeats every 256 bytes and neither chunk size is a multiple of that, so a chunk
    // stored at the wrong offset shows in the comparison.
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * 7);
    ASSERT_TRUE(ex.WriteImage(kTarget, 4, 0x9800, image, c.chunk));
    ASSERT_EQ(link.sent.size(), c.frames.size()) << c.bytes;
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
      EXPECT_EQ(link.sent[i].Address(), c.frames[i].first);
      EXPECT_EQ(link.sent[i].Words(), c.frames[i].second);
    }
    EXPECT_EQ(link.Bytes(4, 0x9800, c.bytes), image);
    std::vector<std::uint8_t> back(c.bytes);
    // Clearing the write's frames leaves just those of the read to count; it must split the image
    // as the write did.
    link.sent.clear();
    ASSERT_TRUE(ex.ReadImage(kTarget, 4, 0x9800, back.data(), back.size(), c.chunk));
    EXPECT_EQ(back, image);
    EXPECT_EQ(link.sent.size(), c.frames.size());
  }
}

TEST(ManagerExchange, OnePumpPerChunk) {
  FakeManagerLink link;
  blx::RecordingProgress progress;
  ManagerExchange ex(link, Settings(1), &progress, nullptr);
  // 1962 bytes make chunks of 980, 980 and 2, so the single word left over gets its pump too.
  ASSERT_TRUE(ex.WriteImage(kTarget, 4, 0, std::vector<std::uint8_t>(1962), 980));
  EXPECT_EQ(progress.pumps, 3);
}

TEST(ManagerExchange, FailedChunkStopsImage) {
  FakeManagerLink link;
  const std::vector<std::uint8_t> ok = {0x03, 0x42, 0x53, 0x00, 0x04, 0x02, 0x05, 0x00, 0x00};
  // 2940 bytes would take three chunks. The first is acknowledged and the second fails, so the
  // third must not go out.
  link.script = {{9, 0x100, ok}, {-1, 0x102, {}}};
  ManagerExchange ex(link, Settings(1), nullptr, nullptr);
  EXPECT_FALSE(ex.WriteImage(kTarget, 4, 0, std::vector<std::uint8_t>(2940), 980));
  EXPECT_EQ(link.sent.size(), 2u);
}

TEST(ManagerExchange, ResendVariant) {
  const std::vector<std::uint8_t> ok = {0x03, 0x42, 0x53, 0x00, 0x04, 0x02, 0x05, 0x00, 0x00};
  std::vector<std::uint8_t> foreign = ok;
  foreign[2] = 0x54;
  {
    FakeManagerLink link;
    blx::RecordingClock clock;
    // Silence and a foreign tag each cost a try: the frame goes out again after a 300 ms pause,
    // and the third try succeeds with no pause after it. Each send has one receive, not a series
    // of polls.
    link.script = {{-1, 0x100, {}}, {9, 0x100, foreign}, {9, 0x100, ok}};
    ManagerExchange ex(link, Settings(5, 300), nullptr, &clock);
    const std::uint8_t data[2] = {0, 0};
    EXPECT_EQ(ex.WriteResending(kTarget, 2, 0, data, 2), 1);
    EXPECT_EQ(link.sent.size(), 3u);
    EXPECT_EQ(link.recvCalls, 3);
    EXPECT_EQ(clock.sleeps, (std::vector<int>{300, 300}));
  }
  {
    FakeManagerLink link;
    blx::RecordingClock clock;
    // Status 0x180 ends the write at once with -1 although four tries are left; the same negative
    // receive with status 0x100 is tried again.
    link.script = {{-1, 0x180, {}}};
    ManagerExchange ex(link, Settings(5, 300), nullptr, &clock);
    const std::uint8_t data[2] = {0, 0};
    EXPECT_EQ(ex.WriteResending(kTarget, 2, 0, data, 2), -1);
    EXPECT_EQ(link.sent.size(), 1u);
  }
  {
    FakeManagerLink link;
    blx::RecordingClock clock;
    // Running out of tries gives -2, which a caller can tell from the -1 of a status that ends the
    // write at once.
    link.script = {{-1, 0x100, {}}, {-1, 0x100, {}}};
    ManagerExchange ex(link, Settings(2, 300), nullptr, &clock);
    const std::uint8_t data[2] = {0, 0};
    EXPECT_EQ(ex.WriteResending(kTarget, 2, 0, data, 2), -2);
    EXPECT_EQ(link.sent.size(), 2u);
  }
}

// With Retry 4 and Timeout 5000 a silent module held the window for 20 s:
// each poll waited its 5 s in one call. Each wait now goes in slices of the
// window's interval, the windows served between them, and ends when the
// whole wait would have; a wait without windows to serve is the whole
// Timeout again.
TEST(ManagerExchange, ASilentModuleIsAwaitedInSlicesWithTheWindowsServed) {
  struct TimedLink : FakeManagerLink {
    blx::RecordingClock* clock = nullptr;
    std::vector<int> waits;
    int RecvCommMan(int conn, int* status, std::uint8_t* buffer, comm::io::ReplyWait replyWait) override {
      const int replyWaitMs = replyWait.LengthMs(0);
      waits.push_back(replyWaitMs);
      // Time passes by exactly the wait asked for, so clock.nowMs adds up all the waits. The clock
      // pointer has to be set before the first receive.
      clock->nowMs += replyWaitMs;
      return FakeManagerLink::RecvCommMan(conn, status, buffer, replyWait);
    }
  };
  TimedLink link;
  link.silent = true;
  blx::RecordingClock clock;
  link.clock = &clock;
  blx::RecordingProgress progress;
  progress.pumpIntervalMs = 50;
  ManagerExchange ex(link, Settings(4, 5000), &progress, &clock);
  std::uint8_t out[2];
  EXPECT_FALSE(ex.Read(kTarget, 4, 0, 1, out));
  EXPECT_EQ(clock.nowMs, 4 * 5000);
  // Timeout 5000 in slices of 50 is 100 receives a poll, 400 over four polls. The pumps fall
  // between the slices of one poll, 99 each, with none after its last slice.
  EXPECT_EQ(link.waits, std::vector<int>(4 * 100, 50));
  EXPECT_EQ(progress.pumps, 4 * 99);
  // Without windows to serve the next wait is the whole Timeout again.
  progress.pumpIntervalMs = 0;
  link.waits.clear();
  EXPECT_FALSE(ex.Read(kTarget, 4, 0, 1, out));
  EXPECT_EQ(link.waits, std::vector<int>(4, 5000));
}

// The resend's wait of Timeout between tries held the window in one sleep
// (Timeout 5000: 5 s a try). While windows need serving it goes in slices
// of their interval with the windows served between them, and lasts the
// whole Timeout.
TEST(ManagerExchange, TheResendsWaitServesTheWindows) {
  const std::vector<std::uint8_t> ok = {0x03, 0x42, 0x53, 0x00, 0x04, 0x02, 0x05, 0x00, 0x00};
  FakeManagerLink link;
  blx::RecordingClock clock;
  // One failed try before a good one leaves a single pause of 5000 ms, which is 100 sleeps of 50.
  link.script = {{-1, 0x100, {}}, {9, 0x100, ok}};
  blx::RecordingProgress progress;
  progress.pumpIntervalMs = 50;
  ManagerExchange ex(link, Settings(3, 5000), &progress, &clock);
  const std::uint8_t data[2] = {0, 0};
  EXPECT_EQ(ex.WriteResending(kTarget, 2, 0, data, 2), 1);
  EXPECT_EQ(link.sent.size(), 2u);
  EXPECT_EQ(clock.sleeps, std::vector<int>(100, 50));
  EXPECT_EQ(clock.nowMs, 5000);
  // A pump before each receive, and one after each slice of the wait.
  EXPECT_EQ(progress.pumps, 2 + 100);
}

// Where the manager route takes its replies from: a frame for another rack
// or slot, or one that answers another request (its byte count), is no
// answer of this one's; the poll goes on and takes the module's own.
TEST(ManagerExchange, FramesForAnotherPositionOrRequestArePassedOver) {
  // The module's own answer to a read of one word at rack 2, slot 5.
  const std::vector<std::uint8_t> own = {0x03, 0x42, 0x54, 0x00, 0x06, 0x02, 0x05, 0x00, 0x00, 0x42, 0x10};
  // A reply's byte count is 4 plus its data: 6 for one word, 0x0A for three, 4 for a write. No
  // stray carries the data 0x42 0x10, so taking the wrong frame would show in out.
  struct Case {
    const char* name;
    std::vector<std::uint8_t> stray;
  } cases[] = {
      {"another slot", {0x03, 0x42, 0x54, 0x00, 0x06, 0x02, 0x06, 0x00, 0x00, 0xBE, 0xEF}},
      {"another rack", {0x03, 0x42, 0x54, 0x00, 0x06, 0x01, 0x05, 0x00, 0x00, 0xBE, 0xEF}},
      {"a late reply to a read of three words",
       {0x03, 0x42, 0x54, 0x00, 0x0A, 0x02, 0x05, 0x00, 0x00, 0x99, 0x00, 0x00, 0x01, 0x00, 0x02}},
      {"a write's reply", {0x03, 0x42, 0x53, 0x00, 0x04, 0x02, 0x05, 0x00, 0x00}},
  };
  for (const auto& c : cases) {
    FakeManagerLink link;
    link.script = {{static_cast<int>(c.stray.size()), 0x100, c.stray}, {11, 0x100, own}};
    ManagerExchange ex(link, Settings(3), nullptr, nullptr);
    std::uint8_t out[2] = {0x11, 0x22};
    EXPECT_TRUE(ex.Read(kTarget, 4, 0x101, 1, out)) << c.name;
    EXPECT_EQ(out[0], 0x42) << c.name;
    EXPECT_EQ(out[1], 0x10) << c.name;
    EXPECT_EQ(link.recvCalls, 2) << c.name;
    // With one poll the stray frame fails the read and nothing is taken.
    FakeManagerLink once;
    once.script = {{static_cast<int>(c.stray.size()), 0x100, c.stray}};
    ManagerExchange single(once, Settings(1), nullptr, nullptr);
    out[0] = 0x11;
    EXPECT_FALSE(single.Read(kTarget, 4, 0x101, 1, out)) << c.name;
    EXPECT_EQ(out[0], 0x11) << c.name;
  }
}

}  // namespace

namespace {

// The manager route waits for a reply as the controller route does: a
// Timeout under the dialog's shortest choice (Brellix.ini without the key
// reads 10) waits 100 ms, and the resend variant pauses as long.
TEST(ManagerExchange, ReplyWaitAndResendPauseHaveTheShortestChoiceAsFloor) {
  struct Case {
    int timeout, wait;
  };
  // 99 and 100 sit on either side of the floor, and 0 stays 0 instead of being raised to it.
  const Case cases[] = {{10, 100}, {1, 100}, {99, 100}, {100, 100}, {250, 250}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timeout);
    FakeManagerLink link;
    blx::RecordingClock clock;
    link.script = {{-1, 0x100, {}}, {-1, 0x100, {}}};
    ManagerExchange ex(link, Settings(2, c.timeout), nullptr, &clock);
    const std::uint8_t data[2] = {0, 0};
    EXPECT_EQ(ex.WriteResending(kTarget, 2, 0, data, 2), -2);
    EXPECT_EQ(link.replyWait, c.wait);
    // The pause follows each failed try, the last one too, so two tries give two sleeps.
    EXPECT_EQ(clock.sleeps, (std::vector<int>{c.wait, c.wait}));
  }
}

}  // namespace
