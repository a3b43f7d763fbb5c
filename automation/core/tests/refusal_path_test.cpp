#include "automation/core/refusal_path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation/core/box_loop.h"

namespace qrv::explore {
namespace {

using Move = RefusalPath::Move;

// The moves a path takes, each Take told whether a box came since the one before.
std::vector<RefusalPath::Next> Moves(RefusalPath& path, const std::vector<bool>& boxes) {
  std::vector<RefusalPath::Next> out;
  for (bool box : boxes) out.push_back(path.Take(box));
  return out;
}

std::vector<Move> Kinds(const std::vector<RefusalPath::Next>& moves) {
  std::vector<Move> out;
  for (const auto& m : moves) out.push_back(m.move);
  return out;
}

TEST(ExploreRefusalPath, LeavesTriesEveryItemLeavingARefusedRetypeTwiceThenPutsItBack) {
  RefusalPath path;
  path.Refused("F", "256", 4, 1);
  EXPECT_TRUE(path.UnderWay());
  EXPECT_EQ(path.Text(), "256");
  // Leave, Leave; item 2 and a retype refused, left twice; item 3 and a
  // retype taken; item 0 (an item after one that took the text is tried
  // too) and a retype taken; item 1 back, retype, three leaves.
  const auto moves = Moves(path, {false, false, false, false, true, true, true, false, false, false, false, false,
                                  false, false, false, false, false});
  EXPECT_EQ(Kinds(moves), (std::vector<Move>{Move::Leave, Move::Leave, Move::Pick, Move::Retype, Move::Leave,
                                             Move::Leave, Move::Pick, Move::Retype, Move::Pick, Move::Retype,
                                             Move::Pick, Move::Retype, Move::Leave, Move::Leave, Move::Leave,
                                             Move::None, Move::None}));
  EXPECT_EQ(moves[2].item, 2);
  EXPECT_EQ(moves[6].item, 3);
  EXPECT_EQ(moves[8].item, 0);
  EXPECT_EQ(moves[10].item, 1);
  EXPECT_FALSE(path.UnderWay());
}

TEST(ExploreRefusalPath, EveryItemRefusedNoDropDownALongOneAndTwicePerField) {
  RefusalPath path;
  path.Refused("F", "99999", 3, 2);
  const auto refused = Moves(path, std::vector<bool>(16, true));
  EXPECT_EQ(Kinds(refused),
            (std::vector<Move>{Move::Leave, Move::Leave, Move::Pick, Move::Retype, Move::Leave, Move::Leave,
                               Move::Pick, Move::Retype, Move::Leave, Move::Leave, Move::Pick, Move::Retype,
                               Move::Leave, Move::Leave, Move::Leave, Move::None}));
  EXPECT_EQ(refused[2].item, 0);
  EXPECT_EQ(refused[6].item, 1);
  EXPECT_EQ(refused[10].item, 2);
  path.Abandon();
  // No drop-down beside the field.
  path.Refused("G", "0", 0, -1);
  EXPECT_EQ(Kinds(Moves(path, std::vector<bool>(7, true))),
            (std::vector<Move>{Move::Leave, Move::Leave, Move::Retype, Move::Leave, Move::Leave, Move::Leave,
                               Move::None}));
  path.Abandon();
  // A long drop-down: its next few items only, each refused retype left twice.
  path.Refused("L", "7", 40, 38);
  const auto moves = Moves(path, std::vector<bool>(2 + 4 * RefusalPath::kItemsTried + 5, true));
  EXPECT_EQ(moves[2].item, 39);
  EXPECT_EQ(moves[4].move, Move::Leave);
  EXPECT_EQ(moves[6].item, 0);
  EXPECT_EQ(moves[2 + 4 * RefusalPath::kItemsTried].item, 38);
  EXPECT_EQ(moves.back().move, Move::Leave);
  EXPECT_FALSE(path.UnderWay());
  // A refusal while a path is under way starts none; a field has its paths twice at most.
  path.Refused("F", "2", 0, -1);
  EXPECT_TRUE(path.UnderWay());
  path.Refused("H", "3", 0, -1);
  EXPECT_EQ(path.Text(), "2");
  path.Abandon();
  path.Refused("F", "4", 0, -1);
  EXPECT_FALSE(path.UnderWay());
}

// A register number field under a register drop-down (items 1-4 take
// numbers up to 99 only), whose value is stored at every pick and at every
// loss of the focus it passes; a refusal puts the stored number back, or,
// mended, 0 where its check refuses the stored one too.
struct RegisterField {
  bool mended = false;
  int item = 1;
  std::string text = "256";
  long stored = 0;
  bool focused = true;
  bool Refuses(long n) const { return item >= 1 && item <= 4 && n > 99; }
  // Its check as it loses the focus: true when a box refused it (the focus is back then).
  bool Check() {
    const long n = std::stol(text);
    focused = Refuses(n);
    if (!focused) stored = n;
    else text = mended && Refuses(stored) ? "0" : std::to_string(stored);
    return focused;
  }
};

// The path walked on the field, the box-loop oracle told what the walk's
// keys and clicks do; the finding, if any.
std::string WalkThePath(bool mended) {
  RegisterField field;
  field.mended = mended;
  BoxLoopWatch watch;
  std::string finding;
  auto box = [&] {
    if (std::string f = watch.Shown("Brellix: max 99"); !f.empty()) finding = f;
    watch.Step(StepKind::Answer);
  };
  auto leaveField = [&] {
    if (!field.focused) return false;
    watch.Left("F");
    const bool refused = field.Check();
    watch.Checked("F");
    if (refused) box();
    return refused;
  };
  watch.Typed("F");
  leaveField();
  RefusalPath path;
  path.Refused("F", "256", 6, field.item);
  bool boxSince = true;
  for (int step = 0; step < 40 && path.UnderWay(); ++step) {
    const RefusalPath::Next next = path.Take(boxSince);
    if (next.move == Move::Leave) {
      watch.Typed("G");
      boxSince = leaveField();
    } else if (next.move == Move::Pick) {
      watch.Step(StepKind::Change, "L");
      field.item = next.item;
      field.stored = std::stol(field.text);
      boxSince = leaveField();
    } else if (next.move == Move::Retype) {
      field.focused = true;
      watch.Typed("F");
      field.text = path.Text();
      boxSince = leaveField();
    }
  }
  return finding;
}

TEST(ExploreRefusalPath, BringsBackTheLoopOfARefusalThatPutsBackARefusedNumber) {
  EXPECT_EQ(WalkThePath(false),
            "box loop: the box 'Brellix: max 99' came back twice as the field it refuses lost the focus, with no "
            "typing into that field between");
  EXPECT_EQ(WalkThePath(true), "");
}

}  // namespace
}  // namespace qrv::explore
