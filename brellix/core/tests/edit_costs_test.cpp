// What an add and a paste cost as a group list grows, counted in heap blocks
// (and bytes) rather than time, so that the count is the same on every run. A name of
// more than 15 characters lives on the heap: every text made of such a name
// (to compare it with a candidate, or to note it as used) costs one block. A
// list scanned for every candidate name costs blocks with the square of its
// length; names gathered once cost them with the length. The group ids are
// found the same way as the names. A measure of the group list's stored size
// writes its image, whose buffer takes bytes with the list's length: measured
// for every pasted group, a paste of k groups costs k times the list.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <numeric>
#include <string>
#include <vector>

#include "support/record_parts.h"

namespace {
std::atomic<long> g_blocks{0};
std::atomic<long> g_bytes{0};
}  // namespace

// Every block this test program takes is counted (one program for the
// folder's tests: the others only pass through).
void* operator new(std::size_t size) {
  g_blocks.fetch_add(1, std::memory_order_relaxed);
  g_bytes.fetch_add(static_cast<long>(size), std::memory_order_relaxed);
  if (void* block = std::malloc(size ? size : 1)) return block;
  throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace blxtest {
namespace {

using namespace blx;

// Twice the list should cost about twice the blocks (4 times for a square).
constexpr double kMostRatio = 3.0;

long BlocksOf(const std::function<void()>& operation) {
  const long before = g_blocks.load();
  operation();
  return g_blocks.load() - before;
}

long BytesOf(const std::function<void()>& operation) {
  const long before = g_bytes.load();
  operation();
  return g_bytes.load() - before;
}

std::string LongName(const char* base, int n) {
  char text[32];
  std::snprintf(text, sizeof text, "%s%d", base, n);
  return text;
}

class EditCostsTest : public PartsTest<RecordsProject> {
 protected:
  // A project whose first group list has n groups (ids 1 to n).
  std::unique_ptr<RecordsProject> ProjectWithGroups(int n) {
    auto project = NewProject();
    EXPECT_TRUE(project->Edits().AddGroupList());
    for (int g = 0; g < n; ++g) EXPECT_TRUE(project->Edits().AddGroup(0));
    return project;
  }
};

// The first half of the groups have long names (each compared costs a
// block), the second half the names Group1 ... (each taken: the add tries
// them all).
TEST_F(EditCostsTest, AnAddGrowsWithTheListNotWithItsSquare) {
  long blocks[2] = {};
  for (int size : {350, 700}) {
    auto project = ProjectWithGroups(size);
    for (int g = 0; g < size / 2; ++g)
      ASSERT_TRUE(project->Records().Groups(0).Rename(g, LongName("A group with a long name ", g)));
    for (int g = size / 2; g < size; ++g)
      ASSERT_TRUE(project->Records().Groups(0).Rename(g, "Group" + std::to_string(g - size / 2 + 1)));
    const long spent = BlocksOf([&] { ASSERT_TRUE(project->Edits().AddGroup(0)); });
    EXPECT_EQ(project->Records().Groups(0).Name(size), "Group" + std::to_string(size / 2 + 1));
    EXPECT_EQ(project->Records().GetGroupId(0, size), size + 1);
    blocks[size == 700] = spent;
  }
  EXPECT_LE(blocks[1], kMostRatio * blocks[0]) << "blocks at 350 groups: " << blocks[0] << ", at 700: " << blocks[1];
}

// The pasted group's long name and every name it tries next are taken.
TEST_F(EditCostsTest, APasteGrowsWithTheListNotWithItsSquare) {
  const char* base = "A group with a long name ";
  long blocks[2] = {};
  for (int size : {350, 700}) {
    auto project = ProjectWithGroups(size);
    ASSERT_TRUE(project->Records().Groups(0).Rename(0, base));
    for (int g = 1; g < size; ++g) ASSERT_TRUE(project->Records().Groups(0).Rename(g, LongName(base, g)));
    ASSERT_TRUE(project->ClipboardCopies().CopyToClipboard(kPasteGroup, 0, -1, {0}));
    const long spent = BlocksOf([&] {
      ASSERT_TRUE(project->ClipboardCopies().PasteItems("TYPE_GROUP", 0, -1, kPasteGroup));
    });
    EXPECT_EQ(project->Records().Groups(0).Name(size), LongName(base, size));
    EXPECT_EQ(project->Records().GetGroupId(0, size), size + 1);
    blocks[size == 700] = spent;
  }
  EXPECT_LE(blocks[1], kMostRatio * blocks[0]) << "blocks at 350 groups: " << blocks[0] << ", at 700: " << blocks[1];
}

// Every group of a list copied and pasted into an empty list: each pasted
// group is checked against the budget, with the groups pasted before it.
TEST_F(EditCostsTest, APasteOfManyGroupsGrowsWithTheListNotWithItsSquare) {
  long bytes[2] = {};
  for (int size : {350, 700}) {
    auto project = ProjectWithGroups(size);
    ASSERT_TRUE(project->Edits().AddGroupList());
    std::vector<int> rows(static_cast<std::size_t>(size));
    std::iota(rows.begin(), rows.end(), 0);
    ASSERT_TRUE(project->ClipboardCopies().CopyToClipboard(kPasteGroup, 0, -1, rows));
    const long spent = BytesOf([&] {
      ASSERT_TRUE(project->ClipboardCopies().PasteItems("TYPE_GROUP", 1, -1, kPasteGroup));
    });
    ASSERT_EQ(project->Records().Groups(1).Count(), size);
    // The last check saw every group but the last: 42 bytes each.
    EXPECT_EQ(project->Records().GroupLists().Get(1)->ByteSize, 42 * (size - 1));
    bytes[size == 700] = spent;
  }
  EXPECT_LE(bytes[1], kMostRatio * bytes[0]) << "bytes at 350 groups: " << bytes[0] << ", at 700: " << bytes[1];
}

}  // namespace
}  // namespace blxtest
