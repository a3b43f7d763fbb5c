#include "automation/core/record_change.h"

#include <gtest/gtest.h>

namespace qrv::explore {
namespace {

TEST(RecordChange, TheBytesAWriteChangedAreNamedByBlockAndOffset) {
  const std::vector<Bytes> before = {{0x00, 0x01, 0x02}, {0xAA, 0xBB}};
  EXPECT_EQ(CompareRecords(before, before).bytes, 0u);
  const RecordChange one = CompareRecords(before, {{0x00, 0x01, 0x02}, {0xAA, 0x05}});
  EXPECT_EQ(one.bytes, 1u);
  EXPECT_EQ(one.first, "block 1 +1 BB>05");
  // A block that grew, and more changes than are named.
  const RecordChange many = CompareRecords(before, {{0x10, 0x11, 0x12, 0x13}, {0xAB, 0xBC}});
  EXPECT_EQ(many.bytes, 6u);
  EXPECT_EQ(many.first, "block 0 +0 00>10, block 0 +1 01>11, block 0 +2 02>12, block 0 +3 -->13");
}

TEST(RecordChange, TheLogsWritesAndWhatTheDeviceLeftOutOfThem) {
  const std::string log =
      "2026-12-18 06:50:01.123 udp in  127.0.0.1:40000 [40] 00 04 00 05\n"
      "2026-12-18 06:50:01.124 udp out 127.0.0.1:40000 [40] 00 05 00 05 | write block 5 mask 0x00400000 merged "
      "0x00400000\n"
      "2026-12-18 06:50:01.125 udp out 127.0.0.1:40000 [40] 00 03 00 05 | read block 5\n"
      "2026-12-18 06:50:01.126 udp out 127.0.0.1:40000 [40] 00 05 00 00 | write block 0 mask 0x80400000 merged "
      "0x80000000, ignored bits 0x00400000\n"
      "2026-12-18 06:50:01.127 udp out 127.0.0.1:40000 [40] 00 05 00 2A | write block 42 whole\n"
      "2026-12-18 06:50:01.128 udp out 127.0.0.1:40000 [40] 80 05 00 03 | write of block 3 refused: locked\n";
  const std::vector<std::string> notes = WriteNotes(log);
  ASSERT_EQ(notes.size(), 4u);
  EXPECT_EQ(notes[0], "write block 5 mask 0x00400000 merged 0x00400000");
  const bool leftOut[] = {false, true, false, true};
  for (std::size_t i = 0; i < notes.size(); ++i) EXPECT_EQ(LeftOut(notes[i]), leftOut[i]) << notes[i];
  // The password bit is kept apart from the block, not left out.
  EXPECT_FALSE(LeftOut("write block 0 mask 0x08000000 merged 0x00000000, password cleared"));
}

}  // namespace
}  // namespace qrv::explore
