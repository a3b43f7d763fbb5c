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

// A pick followed through its page's Apply. A rule editor's device choice
// for an action, made while a condition has one, marks the page changed:
// the Apply writes the rules' block unchanged and puts the editor back.
// That is the editor's, not a choice the page dropped; the same Apply with
// no editor control beside it, or one the Apply left standing, still fails.
TEST(RecordChange, AFollowedPickLandsOrIsARuleEditorsOrFails) {
  const std::string write = "write block 35 mask 0x80000000 merged 0x80000000";
  const RecordChange none{}, one{1, "block 31 +59 00>01"};
  struct Case {
    const char* name;
    FollowedApply apply;
    const char* verdict;
  };
  auto with = [&](RecordChange change, const char* shown, bool editorPutBack) {
    FollowedApply apply;
    apply.writes = {write};
    apply.change = change;
    apply.before = "";
    apply.sent = "C";
    apply.shown = shown;
    apply.editorPutBack = editorPutBack;
    return apply;
  };
  FollowedApply leftOut = with(one, "C", false);
  leftOut.writes = {"write block 0 mask 0x80400000 merged 0x80000000, ignored bits 0x00400000"};
  FollowedApply unwritten = with(one, "C", false);
  unwritten.writes.clear();
  FollowedApply refused = with(none, "", false);
  refused.refusedByBox = true;
  FollowedApply closed = with(none, "(closed)", false);
  closed.closed = true;
  const Case cases[] = {
      {"written and back", with(one, "C", false), "ok"},
      {"the rule editor's", with(none, "", true), "(not in the record: a rule editor's, its Apply wrote the record unchanged)"},
      {"dropped, no editor beside it", with(none, "", false), "FAIL"},
      {"editor put back but a byte changed and the pick gone", with(one, "", true), "FAIL"},
      {"editor put back, the pick shown still", with(none, "C", true), "FAIL"},
      {"a bit left out", leftOut, "FAIL"},
      {"no write", unwritten, "FAIL"},
      {"refused by a box", refused, "refused"},
      {"a command that closed the window", closed, "(its window closed at the Apply)"},
  };
  for (const Case& c : cases) EXPECT_EQ(FollowedVerdict(c.apply), c.verdict) << c.name;
}

}  // namespace
}  // namespace qrv::explore
