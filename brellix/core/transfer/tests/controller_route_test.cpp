// The controller route against a fake module: window frames, the 116/117
// handshake with its doubling waits and their cap, chunking, the module
// parameter block both ways and the short commands and reads. Expected
// frames are written out byte by byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numeric>

#include "brellix/core/recording_services.h"
#include "brellix/core/transfer/controller_route.h"
#include "brellix/core/transfer/tests/support/controller_fixture.h"

namespace {

using blxtest::Bytes;
using blxtest::FakeKestoModule;
using Step = blx::ControllerRoute::Step;

using blxtest::ControllerRouteTest;
using blxtest::kHandle;
using blxtest::kPosition;
using blxtest::kStation;

// The bytes a status read leaves at the front of the project's status area.
std::array<std::uint8_t, 18> StatusBytes(blx::DeviceAreas& device) {
  // Nine registers of two bytes each, the amount one status read brings.
  std::array<std::uint8_t, 18> bytes{};
  std::copy_n(device.ModuleStatus().begin(), bytes.size(), bytes.begin());
  return bytes;
}

// Compares only the leading n bytes. Several callers ask for one byte more than the frame's
// content, which shows that the byte after it is zero.
Bytes Head(const blx::WindowFrame& f, std::size_t n) { return Bytes(f.bytes.begin(), f.bytes.begin() + n); }

TEST(ControllerFrames, LayoutsAndRegisterCounts) {
  Bytes seventy(70);
  std::iota(seventy.begin(), seventy.end(), 1);
  const std::uint8_t one = 0xAB;

  // A write frame is a zero byte, the function, the word address, the word count, the byte count
  // and then the data. Here 70 bytes are 35 words (0x23) and 0x46 bytes; 7 + 70 = 77 bytes are
  // padded to 78, hence 39 registers, with the last data byte at index 76 and the pad at 77.
  auto w70 = blx::BuildWriteFrame(0x10, 0x1013, seventy.data(), 70);
  EXPECT_EQ(Head(w70, 8), (Bytes{0x00, 0x10, 0x10, 0x13, 0x00, 0x23, 0x46, 0x01}));
  EXPECT_EQ(w70.bytes[76], 70);
  EXPECT_EQ(w70.bytes[77], 0);
  EXPECT_EQ(w70.registersWritten, 39);
  EXPECT_EQ(w70.registersRead, 35);

  // The word count is rounded down, so a single byte gives 0 words and only the byte count tells
  // the real length. 7 + 1 = 8 bytes need no pad and make 4 registers.
  auto w1 = blx::BuildWriteFrame(0x69, 0x0023, &one, 1);
  EXPECT_EQ(Head(w1, 9), (Bytes{0x00, 0x69, 0x00, 0x23, 0x00, 0x00, 0x01, 0xAB, 0x00}));
  EXPECT_EQ(w1.registersWritten, 4);

  // The size is passed in bytes but sent in words, 76 becoming 0x26. The answer has 3 bytes ahead
  // of its data, so 3 + 76 = 79 bytes round up to 40 registers.
  auto r = blx::BuildReadFrame(0x67, 0xA000, 76);
  EXPECT_EQ(Head(r, 7), (Bytes{0x00, 0x67, 0xA0, 0x00, 0x00, 0x26, 0x00}));
  EXPECT_EQ(r.registersWritten, 3);
  EXPECT_EQ(r.registersRead, 40);
  EXPECT_EQ(r.dataOffset, 3);

  // The group frame has a 32-bit offset in bytes 4 to 7, which is why the value is larger than 16
  // bits here. Its length field counts what follows it: 4 offset bytes, 2 count bytes and 70 data
  // bytes are 76, or 0x4C. With the 4 bytes before them that fills 80 bytes, 40 registers.
  auto g = blx::BuildWriteGroupsFrame(0x00010023, seventy.data(), 70);
  EXPECT_EQ(Head(g, 11), (Bytes{0x00, 0x6B, 0x00, 0x4C, 0x00, 0x01, 0x00, 0x23, 0x00, 0x23, 0x01}));
  EXPECT_EQ(g.registersWritten, 40);
  EXPECT_EQ(g.registersRead, 40);
  auto g1 = blx::BuildWriteGroupsFrame(35, &one, 1);
  EXPECT_EQ(Head(g1, 12), (Bytes{0x00, 0x6B, 0x00, 0x07, 0x00, 0x00, 0x00, 0x23, 0x00, 0x00, 0xAB, 0x00}));
  EXPECT_EQ(g1.registersWritten, 5);

  // Offset and count are both in words. The answer has 6 bytes ahead of its data, so 37 words make
  // 6 + 74 = 80 bytes, the 40 registers expected below.
  auto rg = blx::BuildReadGroupsFrame(37, 37);
  EXPECT_EQ(Head(rg, 11), (Bytes{0x00, 0x6A, 0x00, 0x06, 0x00, 0x00, 0x00, 0x25, 0x00, 0x25, 0x00}));
  EXPECT_EQ(rg.registersWritten, 5);
  EXPECT_EQ(rg.registersRead, 40);
  EXPECT_EQ(rg.dataOffset, 6);
  EXPECT_EQ(blx::BuildReadGroupsFrame(0, 2, 5).registersRead, 5);

  auto c = blx::BuildCommandFrame(19, 1);
  EXPECT_EQ(Head(c, 7), (Bytes{0x00, 0x06, 0x00, 0x13, 0x00, 0x01, 0x00}));
  EXPECT_EQ(c.registersWritten, 3);
  EXPECT_EQ(c.registersRead, 1);

  auto d = blx::BuildRestoreDefaultsFrame();
  EXPECT_EQ(Head(d, 7), (Bytes{0x00, 0x68, 0x00, 0x00, 0x00, 0x01, 0x00}));
  EXPECT_EQ(d.registersWritten, 3);
  EXPECT_EQ(d.registersRead, 3);
}

// TCPDelay 20, AutoRetry 3 and a module that never finishes: waits 20, 40,
// 40, 80, 80 and 160 ms after the two state writes.
TEST_F(ControllerRouteTest, HandshakeWaitsDoubleOnTcp) {
  module.neverDone = true;
  EXPECT_FALSE(route->ExchangeViaPlc(kHandle, kStation, kPosition));
  // In the timeline 36 is a register write and 35 a register read, followed by the register and,
  // for reads, the count. A select waits for a reply to arrive, a sleep is the pause after a poll
  // that found the module not done. Poll i (from 0) selects 20 << i ms and then sleeps twice that.
  EXPECT_EQ(module.timeline,
            (std::vector<std::string>{"36/117", "select 500", "36/116", "select 500", "35/117x1", "select 20",
                                      "sleep 40", "35/117x1", "select 40", "sleep 80", "35/117x1", "select 80",
                                      "sleep 160"}));
  // Register 117 gets 0 before 116 gets 1, and the polls then read 117, so a value left there by
  // an earlier exchange is gone before polling starts.
  EXPECT_EQ(module.requests[0].data, (Bytes{0x00, 0x00}));
  EXPECT_EQ(module.requests[1].data, (Bytes{0x00, 0x01}));
  EXPECT_EQ(module.requests[0].position, kPosition);
}

TEST_F(ControllerRouteTest, HandshakePollCounts) {
  struct Case {
    int commType, autoRetry, pollsUntilDone;
    bool result;
    std::vector<std::string> waits;
  };
  // An AutoRetry of 0 fails without a single poll, even for a module that is done at once. A poll
  // that finds the module done is not followed by a sleep, so the third row ends with a select. On
  // a serial link (commType 0) the route adds no waits of its own.
  const Case cases[] = {
      {1, 1, 5, false, {"select 500", "select 500", "select 20", "sleep 40"}},
      {1, 0, 0, false, {"select 500", "select 500"}},
      {1, 3, 1, true, {"select 500", "select 500", "select 20", "sleep 40", "select 40"}},
      {0, 3, 5, false, {}},
      {0, 3, 0, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.commType) + " " + std::to_string(c.autoRetry));
    module.timeline.clear();
    module.requests.clear();
    module.pollsUntilDone = c.pollsUntilDone;
    UseLink(c.commType, c.autoRetry, 500, 20);
    EXPECT_EQ(route->ExchangeViaPlc(kHandle, kStation, kPosition), c.result);
    EXPECT_EQ(Waits(), c.waits);
    // A module that is done after n unfinished polls is seen by poll n + 1; a failure has used up
    // all AutoRetry polls.
    const int polls = c.result ? c.pollsUntilDone + 1 : c.autoRetry;
    EXPECT_EQ(Count(35, 117), polls);
  }
}

// AutoRetry 20 would double to hours; each wait stops at max(Timeout, 1000 ms).
TEST_F(ControllerRouteTest, HandshakeWaitsStopAtTheCap) {
  module.neverDone = true;
  for (int timeout : {500, 3000}) {
    SCOPED_TRACE(timeout);
    module.timeline.clear();
    UseLink(1, 20, timeout, 20);
    EXPECT_FALSE(route->ExchangeViaPlc(kHandle, kStation, kPosition));
    // With Timeout 500 the selects run 20, 40 and so on to 640 and then stay at 1000; with 3000
    // they reach 2560 before they stay at 3000. The sleeps are one doubling ahead and meet the cap
    // one poll earlier. Uncapped, the last sleep would be 20 << 20 ms, nearly six hours.
    const int cap = timeout < 1000 ? 1000 : timeout;
    std::vector<std::string> expected = {"select " + std::to_string(timeout), "select " + std::to_string(timeout)};
    for (int i = 0; i < 20; ++i) {
      long long select = 20LL << i, sleep = 20LL << (i + 1);
      expected.push_back("select " + std::to_string(select < cap ? select : cap));
      expected.push_back("sleep " + std::to_string(sleep < cap ? sleep : cap));
    }
    EXPECT_EQ(Waits(), expected);
  }
}

TEST_F(ControllerRouteTest, ChunkedWriteSplitsAt70Bytes) {
  struct Case {
    std::size_t length;
    std::vector<int> chunks;
  };
  // The lengths sit on both sides of the chunk limit. An empty image sends no frame at all and
  // still counts as done.
  for (const Case& c : {Case{0, {}}, Case{70, {70}}, Case{71, {70, 1}}, Case{140, {70, 70}}}) {
    SCOPED_TRACE(c.length);
    module.requests.clear();
    progress.pumps = 0;
    Bytes image(c.length);
    std::iota(image.begin(), image.end(), 0);
    int full = 0;
    EXPECT_EQ(route->WriteChunked(kHandle, kStation, kPosition, blx::WIN_WRITE_DATA, 0x1000, image, true,
                                  [&] { ++full; }),
              Step::kDone);
    const auto frames = module.Frames();
    ASSERT_EQ(frames.size(), c.chunks.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
      // Addresses count 16-bit words, so each 70-byte chunk moves the address on by 35.
      const unsigned address = 0x1000 + 35 * static_cast<unsigned>(i);
      EXPECT_EQ(frames[i][2] << 8 | frames[i][3], address);
      EXPECT_EQ(frames[i][4] << 8 | frames[i][5], c.chunks[i] / 2);
      EXPECT_EQ(frames[i][6], c.chunks[i]);
      // The frame is filled up to whole registers: 78 bytes for a chunk of 70, 8 for a chunk of 1.
      EXPECT_EQ(frames[i].size(), 2u * ((7 + c.chunks[i] + 1) / 2));
    }
    // The fake's memory is indexed by byte, so word address 0x1000 is found at 0x2000.
    EXPECT_EQ(module.Area(module.data, 0x2000, c.length), image);
    // The callback runs for full chunks only: once for 71 bytes, where the last chunk has 1 byte,
    // and twice for 140.
    EXPECT_EQ(full, static_cast<int>(c.length / 70));
    EXPECT_GE(progress.pumps, static_cast<int>(c.chunks.size()));
  }
}

TEST_F(ControllerRouteTest, SecondOf71BytesWritesFourRegisters) {
  Bytes image(71, 0x55);
  // A value unlike the rest shows that the second frame carries byte 70 and not a repeat from the
  // first chunk.
  image[70] = 0x99;
  ASSERT_EQ(route->WriteChunked(kHandle, kStation, kPosition, blx::WIN_WRITE_DATA, 0, image, true), Step::kDone);
  const auto frames = module.Frames();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[1], (Bytes{0x00, 0x10, 0x00, 0x23, 0x00, 0x00, 0x01, 0x99}));
  // Per frame: the window write, 117, 116, one poll, the read-back of 35.
  std::vector<std::string> perFrame = {"36/120", "select 500", "36/117", "select 500", "36/116", "select 500",
                                       "35/117x1", "select 20", "35/120x35", "select 500"};
  std::vector<std::string> expected = perFrame;
  expected.insert(expected.end(), perFrame.begin(), perFrame.end());
  // With the module done at the first poll, each frame has exactly one poll and the sequence can
  // be listed in full.
  module.pollsUntilDone = 0;
  module.timeline.clear();
  ASSERT_EQ(route->WriteChunked(kHandle, kStation, kPosition, blx::WIN_WRITE_DATA, 0, image, true), Step::kDone);
  EXPECT_EQ(module.timeline, expected);
}

// Every reply waits the project's Timeout in the library, on both link
// kinds; on TCP, after an explicit wait in which nothing came, the library
// only takes what has arrived (a silent module costs the explicit wait).
TEST_F(ControllerRouteTest, RepliesWaitTheProjectsTimeout) {
  struct Case {
    int commType;
    bool selectFinds;
    std::vector<int> waits;
  };
  // Two state writes, then one poll that finds the module done.
  const Case cases[] = {
      {0, true, {3000, 3000, 3000}},
      {1, true, {3000, 3000, 3000}},
      {1, false, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.commType) + (c.selectFinds ? " finds" : " silent"));
    module.replyWaits.clear();
    module.pollsUntilDone = 0;
    module.selectFindsReply = c.selectFinds;
    UseLink(c.commType, 3, 3000, 20);
    route->ExchangeViaPlc(kHandle, kStation, kPosition);
    EXPECT_EQ(module.replyWaits, c.waits);
  }
  // The reads without an explicit wait, on TCP too.
  module.selectFindsReply = false;
  // The fake is told that a select finds nothing, so a read that made an explicit wait first would
  // show up here with a wait of 1 instead of 2500.
  UseLink(1, 3, 2500, 20);
  module.replyWaits.clear();
  route->ReadFirmwareVersionByPlc(kHandle, kStation, kPosition);
  route->ReadModuleStatusByPlc(kHandle, kStation, kPosition);
  EXPECT_EQ(module.replyWaits, (std::vector<int>{2500, 2500}));
  module.replyWaits.clear();
  route->QueryPresentModules();
  EXPECT_EQ(module.replyWaits, (std::vector<int>{2500, 2500}));
  // A link never set in Communication Setting (Brellix.ini without Timeout
  // reads 10) waits the dialog's shortest choice, 100 ms, on TCP; a serial
  // line gives the controller half a second for its scan, and a larger
  // Timeout is the whole wait there too.
  const struct {
    int commType;
    int timeout;
    int wait;
  } shortest[] = {{1, 10, 100}, {0, 10, 500}, {0, 100, 500}, {0, 500, 500}, {0, 3000, 3000}, {0, 0, 0}};
  // A Timeout of 0 is not raised to the serial minimum as 10 and 100 are; it is passed on as 0.
  for (const auto& c : shortest) {
    SCOPED_TRACE(std::to_string(c.commType) + " Timeout " + std::to_string(c.timeout));
    UseLink(c.commType, 3, c.timeout, 20);
    module.replyWaits.clear();
    route->ReadFirmwareVersionByPlc(kHandle, kStation, kPosition);
    EXPECT_EQ(module.replyWaits, (std::vector<int>{c.wait}));
  }
}

TEST_F(ControllerRouteTest, WriteWithoutReadSelectMakesNoWaitsOfItsOwn) {
  module.pollsUntilDone = 0;
  // The last argument turns off the selects after the window write and after the read-back. With
  // it on, one chunk makes five selects, as the sequence in the test above shows.
  ASSERT_EQ(route->WriteChunked(kHandle, kStation, kPosition, blx::WIN_WRITE_GROUPS, 0, Bytes(10, 1), false),
            Step::kDone);
  // Only the handshake's own waits remain.
  EXPECT_EQ(Waits(), (std::vector<std::string>{"select 500", "select 500", "select 20"}));
  EXPECT_EQ(module.Area(module.groups, 0, 10), Bytes(10, 1));
}

// The code tells which step of a chunk failed: -1 the window write, -2 the handshake through 116
// and 117, -3 the read-back of the window. A caller sees the same code whether the module was
// silent, refused or sent something unusable.
TEST_F(ControllerRouteTest, FailedStepsGiveTheirCodes) {
  struct Case {
    const char* name;
    std::function<void(const FakeKestoModule::Call&, FakeKestoModule::Reply&)> tamper;
    bool neverDone;
    int code;
  };
  using Req = FakeKestoModule::Call;
  using Rep = FakeKestoModule::Reply;
  // The read-back must repeat the written function in its second byte. A data write has 0x10
  // there, so 0x03 is rejected. It must also be complete: 35 registers are 70 bytes, and 69 is one
  // too few.
  const Case cases[] = {
      {"window write silent", [](const Req& r, Rep& p) { p.silent = r.function == 36 && r.reg == 120; }, false, -1},
      {"window write status 0", [](const Req& r, Rep& p) { if (r.function == 36 && r.reg == 120) p.status = 0; },
       false, -1},
      {"never ready", nullptr, true, -2},
      {"116 refused", [](const Req& r, Rep& p) { if (r.reg == 116) p.status = 3; }, false, -2},
      {"wrong echo", [](const Req& r, Rep& p) { if (r.function == 35 && r.reg == 120) p.payload[1] = 0x03; },
       false, -3},
      {"short answer", [](const Req& r, Rep& p) { if (r.function == 35 && r.reg == 120) p.payload.resize(69); },
       false, -3},
      {"read-back status 0", [](const Req& r, Rep& p) { if (r.function == 35 && r.reg == 120) p.status = 0; },
       false, -3},
  };
  // The download needs a record at index 0 to send. Its block takes four chunks when all goes
  // well, which makes the single frame below proof that the first failure ends it.
  ASSERT_TRUE(project.edits.AddModule());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    module.requests.clear();
    module.tamper = c.tamper;
    module.neverDone = c.neverDone;
    progress.log.clear();
    EXPECT_EQ(route->DownloadModuleParamsByPlc(kHandle, kStation, kPosition, 0), c.code);
    EXPECT_EQ(module.Frames().size(), 1u);  // no retry, no further chunk
    // The progress window has to be closed on each failing way out as well.
    EXPECT_EQ(progress.log.back(), "close");
  }
}

TEST_F(ControllerRouteTest, ModuleParamsGoInFourChunksWithTheName) {
  ASSERT_TRUE(project.edits.AddModule());
  ASSERT_TRUE(project.records.Modules().Rename(0, "Boiler A"));
  blx::BLXCOM& m = *project.records.Modules().Get(0);
  // Words 90 to 105 hold the 32-byte name set just above and are left out so it survives. The
  // other words each get their own value, which makes a misplaced chunk visible.
  for (int w = 0; w < 128; ++w)
    if (w < 90 || w > 105) m.params.SetWord(w, static_cast<std::uint16_t>(0x0100 + w));
  EXPECT_EQ(route->DownloadModuleParamsByPlc(kHandle, kStation, kPosition, 0), 1);
  const auto frames = module.Frames();
  ASSERT_EQ(frames.size(), 4u);
  // 256 bytes are 3 x 70 + 46, and the addresses below step by 35 words.
  const int sizes[] = {70, 70, 70, 46};
  const int addresses[] = {0, 35, 70, 105};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(frames[i][6], sizes[i]);
    EXPECT_EQ(frames[i][2] << 8 | frames[i][3], addresses[i]);
  }
  const Bytes memory = module.Area(module.data, 0, 256);
  // Word 90 starts at byte 180. The eight characters are followed by 24 zero bytes up to the end
  // of the 32-byte field, so nothing of an older, longer name can stay behind.
  EXPECT_EQ(Bytes(memory.begin() + 180, memory.begin() + 188), (Bytes{'B', 'o', 'i', 'l', 'e', 'r', ' ', 'A'}));
  EXPECT_EQ(Bytes(memory.begin() + 188, memory.begin() + 212), Bytes(24, 0));
  EXPECT_EQ(memory[0], 0x01);
  EXPECT_EQ(memory[1], 0x00);
  // Word 127 holds 0x017F and goes high byte first, which puts 0x7F in the last byte of the block.
  EXPECT_EQ(memory[255], 0x7F);
  EXPECT_EQ(progress.log.back(), "close");
  EXPECT_GE(progress.pumps, 4);

  // Read back as a new module at extension 3: the same block, the same name.
  module.requests.clear();
  // The project is emptied so that the upload has to create the record itself and cannot pass on
  // values that were already there.
  project.records.Modules().Delete(0);
  ASSERT_EQ(project.records.Modules().Count(), 0);
  EXPECT_EQ(route->UploadModuleParamsByPlc(kHandle, kStation, kPosition), 1);
  const auto reads = module.Frames();
  ASSERT_EQ(reads.size(), 4u);
  // Reads take up to 76 bytes where writes take 70, so the same block is 3 x 76 + 28 and the
  // address steps by 38 words.
  const int readSizes[] = {76, 76, 76, 28};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(reads[i][1], 0x03);
    EXPECT_EQ(reads[i][2] << 8 | reads[i][3], 38 * i);
    EXPECT_EQ(reads[i][4] << 8 | reads[i][5], readSizes[i] / 2);
  }
  ASSERT_EQ(project.records.Modules().Count(), 1);
  const blx::BLXCOM& up = *project.records.Modules().Get(0);
  EXPECT_EQ(Bytes(up.params.bytes.begin(), up.params.bytes.end()), memory);
  EXPECT_EQ(project.records.Modules().Name(0), "Boiler A");
  // The slot comes from the position the upload was called with, not from the block that was read.
  // The last BACnet record must carry the same slot.
  EXPECT_EQ(up.Slot, 3);
  EXPECT_EQ(project.records.BACnets().Get(project.records.BACnets().Count() - 1)->Slot, 3);
}

TEST_F(ControllerRouteTest, UploadThatCannotAddAModuleFails) {
  // Adds modules until the project refuses one, so the test does not depend on what the limit is.
  while (project.edits.AddModule()) {
  }
  const int modules = project.records.Modules().Count();
  notifier.log.clear();
  // The read itself succeeds here. This code lets a caller tell a full project from a transfer
  // error, and the number of modules must not change.
  EXPECT_EQ(route->UploadModuleParamsByPlc(kHandle, kStation, kPosition), blx::ControllerRoute::kUploadNotAdded);
  EXPECT_EQ(project.records.Modules().Count(), modules);
}

TEST_F(ControllerRouteTest, FailedReadChangesNothing) {
  module.neverDone = true;
  // The handshake fails before any data has arrived, so no half-filled module may be left in the
  // project.
  EXPECT_EQ(route->UploadModuleParamsByPlc(kHandle, kStation, kPosition), -2);
  EXPECT_EQ(project.records.Modules().Count(), 0);
}

TEST_F(ControllerRouteTest, ControlRegister118) {
  EXPECT_TRUE(route->WriteControlRegisterByPlc(kHandle, kStation, kPosition));
  // This write goes straight to the register: one request, with no window frame and no 116/117
  // handshake around it.
  ASSERT_EQ(module.requests.size(), 1u);
  EXPECT_EQ(module.requests[0].function, 36);
  EXPECT_EQ(module.requests[0].reg, 118);
  EXPECT_EQ(module.requests[0].data, (Bytes{0x00, 0x00}));
  EXPECT_EQ(module.timeline[1], "select 500");
  module.tamper = [](const FakeKestoModule::Call&, FakeKestoModule::Reply& p) { p.status = 2; };
  EXPECT_FALSE(route->WriteControlRegisterByPlc(kHandle, kStation, kPosition));
}

TEST_F(ControllerRouteTest, FirmwareVersionTravelsWithItsFirstByteLow) {
  EXPECT_EQ(route->ReadFirmwareVersionByPlc(kHandle, kStation, kPosition), 0x0501);
  EXPECT_EQ(module.timeline, (std::vector<std::string>{"35/1x1"}));  // no wait
  EXPECT_TRUE(notifier.log.empty());
}

TEST_F(ControllerRouteTest, FailedReadsCloseTheLinkAndTell) {
  struct Case {
    const char* name;
    int commType;
    std::function<void(const FakeKestoModule::Call&, FakeKestoModule::Reply&)> tamper;
    const char* close;
  };
  using Req = FakeKestoModule::Call;
  using Rep = FakeKestoModule::Reply;
  // A silent module, a bad status and a reply too short for the two-byte version all end alike.
  // The link is closed by the call that fits its kind, the user is told once, and 0xFFFF is
  // returned in place of a version.
  const Case cases[] = {
      {"silent on TCP", 1, [](const Req&, Rep& p) { p.silent = true; }, "close-socket 1"},
      {"status 3 on serial", 0, [](const Req&, Rep& p) { p.status = 3; }, "close-serial 1"},
      {"one byte", 0, [](const Req&, Rep& p) { p.payload.resize(1); }, "close-serial 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseLink(c.commType, 3, 500, 20);
    module.tamper = c.tamper;
    module.timeline.clear();
    notifier.log.clear();
    EXPECT_EQ(route->ReadFirmwareVersionByPlc(kHandle, kStation, kPosition), 0xFFFF);
    EXPECT_EQ(module.timeline.back(), c.close);
    EXPECT_EQ(notifier.MessageIds(), std::vector<int>{32});
  }
  // The status read the same way, its area left cleared.
  module.tamper = [](const Req&, Rep& p) { p.payload.resize(17); };
  module.timeline.clear();
  notifier.log.clear();
  EXPECT_FALSE(route->ReadModuleStatusByPlc(kHandle, kStation, kPosition));
  EXPECT_EQ(module.timeline, (std::vector<std::string>{"35/11x9", "close-serial 1"}));
  EXPECT_EQ(StatusBytes(project.device), (std::array<std::uint8_t, 18>{}));
  EXPECT_EQ(notifier.MessageIds(), std::vector<int>{32});
}

// A silent module on a serial line with Timeout 5000 held the window for
// the whole wait in one library call. While windows need serving the route
// waits in slices of their interval, serving them between, and the wait
// ends when the whole one would have.
TEST_F(ControllerRouteTest, ASilentModuleIsAwaitedInSlicesWithTheWindowsServed) {
  // Time moves by the waits the module was asked for.
  struct WaitClock : blx::Clock {
    explicit WaitClock(FakeKestoModule& m) : module(m) {}
    FakeKestoModule& module;
    void Sleep(int) override {}
    // Adds up the selects logged so far; substr(7) skips the word and its blank. No real time
    // passes, and the route's deadline moves exactly by the waits it asked for.
    std::int64_t NowMs() override {
      std::int64_t t = 0;
      for (const auto& e : module.timeline)
        if (e.rfind("select ", 0) == 0) t += std::stoi(e.substr(7));
      return t;
    }
    std::tm LocalTime() override { return {}; }
  } waitClock(module);
  project.otherClock = &waitClock;
  project.progress.pumpIntervalMs = 50;
  // Made anew after the clock and the pump interval are set, so that it works with both.
  route = std::make_unique<blx::ControllerRoute>(project, module);
  UseLink(0, 3, 5000, 20);
  module.selectFindsReply = false;
  module.tamper = [](const FakeKestoModule::Call&, FakeKestoModule::Reply& p) { p.silent = true; };
  EXPECT_EQ(route->ReadFirmwareVersionByPlc(kHandle, kStation, kPosition), 0xFFFF);
  // 5000 ms in slices of 50 are 100 selects, each followed by one pump. A last select of 0 ms then
  // looks once more without waiting.
  std::vector<std::string> waits(100, "select 50");
  waits.push_back("select 0");
  EXPECT_EQ(Waits(), waits);
  EXPECT_EQ(waitClock.NowMs(), 5000);
  EXPECT_EQ(project.progress.pumps, 100);
  EXPECT_EQ(notifier.MessageIds(), std::vector<int>{32});
}

TEST_F(ControllerRouteTest, ModuleStatusIsRegisters11To19) {
  // The bytes run from 0xA0 to 0xB1, all different, so swapped halves of a register or a shifted
  // start would fail the comparison.
  for (int i = 0; i < 18; ++i) module.status[i] = static_cast<std::uint8_t>(0xA0 + i);
  EXPECT_TRUE(route->ReadModuleStatusByPlc(kHandle, kStation, kPosition));
  std::array<std::uint8_t, 18> expected{};
  for (int i = 0; i < 18; ++i) expected[i] = static_cast<std::uint8_t>(0xA0 + i);
  EXPECT_EQ(StatusBytes(project.device), expected);
  EXPECT_EQ(module.requests[0].reg, 11);
  EXPECT_EQ(module.requests[0].count, 9);
}

TEST_F(ControllerRouteTest, RestoreDefaults) {
  EXPECT_EQ(route->RestoreDefaultsByPlc(kHandle, kStation, kPosition), 1);
  const auto frames = module.Frames();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0], (Bytes{0x00, 0x68, 0x00, 0x00, 0x00, 0x01}));
  // The last request is the read-back: three registers, as many as the command frame has. Its
  // second byte must repeat 0x68, so the 0x06 put there below gives -3.
  EXPECT_EQ(module.requests.back().count, 3);
  module.tamper = [](const FakeKestoModule::Call& r, FakeKestoModule::Reply& p) {
    if (r.function == 35 && r.reg == 120) p.payload[1] = 0x06;
  };
  EXPECT_EQ(route->RestoreDefaultsByPlc(kHandle, kStation, kPosition), -3);
}

TEST_F(ControllerRouteTest, HistorySwitchGoesToBothPortsInTurn) {
  EXPECT_TRUE(route->SendShortCommandByPlc(kHandle, kStation, kPosition, 1));
  // The same value goes to register 9 and then to register 19, each in a command frame of its own
  // with its own handshake.
  EXPECT_EQ(module.Frames(), (std::vector<Bytes>{{0x00, 0x06, 0x00, 0x09, 0x00, 0x01},
                                                 {0x00, 0x06, 0x00, 0x13, 0x00, 0x01}}));
  EXPECT_EQ(module.requests.back().count, 1);

  module.requests.clear();
  module.neverDone = true;
  EXPECT_FALSE(route->SendShortCommandByPlc(kHandle, kStation, kPosition, 0));
  // A failure at the first port ends the command, so the second frame is not sent.
  EXPECT_EQ(module.Frames().size(), 1u);  // port 2 not switched
}

}  // namespace

namespace {

TEST_F(ControllerRouteTest, GroupListGoesToTheGroupAreaWithoutWaitsOfItsOwn) {
  ASSERT_TRUE(project.edits.AddGroupList());
  for (int g = 0; g < 3; ++g) ASSERT_TRUE(project.edits.AddGroup(0));
  // The image as the document builds it, padded to an even length.
  Bytes image = project.images.BuildGroupListImage(0);
  // The transfer counts in 16-bit words, so an image of odd length gets a zero byte to fill its
  // last word.
  if (image.size() % 2) image.push_back(0);
  // More than one chunk is needed, because the second frame is examined below.
  ASSERT_GT(image.size(), 70u);
  module.pollsUntilDone = 0;
  EXPECT_EQ(route->DownloadGroupListsByPlc(kHandle, kStation, kPosition, 0), 1);
  EXPECT_EQ(module.Area(module.groups, 0, image.size()), image);
  const auto frames = module.Frames();
  ASSERT_EQ(frames.size(), (image.size() + 69) / 70);
  EXPECT_EQ(frames[1][1], 0x6B);
  // Byte 7 is the low byte of the frame's 32-bit offset, which counts words: 70 bytes are 35.
  EXPECT_EQ(frames[1][7], 35);  // second offset: 35 words
  const std::size_t frameCount = frames.size();
  EXPECT_EQ(Waits(), [&] {
    std::vector<std::string> w;
    // Three selects for each frame, two after the state writes and one after the poll. The window
    // write and the read-back add none for the group area.
    for (std::size_t i = 0; i < frameCount; ++i) w.insert(w.end(), {"select 500", "select 500", "select 20"});
    return w;
  }());
  EXPECT_EQ(progress.log.back(), "close");
}

TEST_F(ControllerRouteTest, SequenceGoesToItsPortsAddress) {
  // An index without a sequence counts as success, so a caller can go through the ports without
  // checking first which of them has one.
  EXPECT_EQ(route->DownloadSequencesByPlc(kHandle, kStation, kPosition, 1, 0), 1);
  EXPECT_TRUE(module.requests.empty());  // no sequence, nothing sent
  EXPECT_TRUE(progress.log.empty());      // and no progress window
  ASSERT_TRUE(project.edits.AddSequence());
  Bytes image = project.images.BuildSequenceImage(0);
  if (image.size() % 2) image.push_back(0);
  for (int port : {1, 2}) {
    SCOPED_TRACE(port);
    // Cleared for each port so that the first frame looked at below belongs to this port's
    // download.
    module.requests.clear();
    EXPECT_EQ(route->DownloadSequencesByPlc(kHandle, kStation, kPosition, port, 0), 1);
    // The two areas start 0x800 words, or 4096 bytes, apart. The address is doubled below because
    // the fake's memory is indexed by byte.
    const unsigned address = port == 1 ? 0xD000 : 0xD800;
    EXPECT_EQ(module.Area(module.data, 2 * address, image.size()), image);
    const auto frames = module.Frames();
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames[0][2] << 8 | frames[0][3], address);
  }
  module.neverDone = true;
  // With a sequence present, a handshake that never ends is reported with the same -2 as for the
  // module parameters.
  EXPECT_EQ(route->DownloadSequencesByPlc(kHandle, kStation, kPosition, 1, 0), -2);
}

}  // namespace
