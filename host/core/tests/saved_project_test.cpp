// A project file read back against the modules the program held: the first
// difference names the item or node, the field and both values.
#include "host/core/saved_project.h"

#include <gtest/gtest.h>

#include <functional>

using namespace qrv::host;

namespace {

using StateBytes = std::vector<std::uint8_t>;

// One KQ-40 node as the module's state keeps it: flag 1, the header of a
// search reply (type code 0x0405, version 1, MAC 00-60-E9-12-34-56,
// firmware 2.09) and block 0 of 64 bytes (name "Pump" from byte 4, IP
// 192.168.1.5 at bytes 36-39).
StateBytes OneNode() {
  StateBytes node = {0x01, 0x00, 0x00, 0x00,
                0x04, 0x05, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x60, 0xE9, 0x12,
                0x34, 0x56, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                0x00, 0x00, 0x00, 0x00, 0x02, 0x09, 0x00, 0x00};
  StateBytes block(64, 0);
  block[4] = 'P';
  block[5] = 'u';
  block[6] = 'm';
  block[7] = 'p';
  block[36] = 192;
  block[37] = 168;
  block[38] = 1;
  block[39] = 5;
  node.insert(node.end(), block.begin(), block.end());
  return node;
}

// A state of count nodes, each OneNode() changed by change (which gets its index).
StateBytes NodeState(int count, const std::function<void(StateBytes&, int)>& change = {}) {
  StateBytes state = {static_cast<std::uint8_t>(count), 0, 0, 0};
  for (int i = 0; i < count; ++i) {
    StateBytes node = OneNode();
    if (change) change(node, i);
    state.insert(state.end(), node.begin(), node.end());
  }
  return state;
}

std::vector<ProjectItem> Items(StateBytes kq40 = NodeState(2)) {
  return {{"0405", "KQ-40", std::move(kq40)}, {"0200", "KQ-30", {}}};
}

struct SavedCase {
  const char* what;
  std::vector<ProjectItem> saved;
  ProjectDifference expected;
};

TEST(SavedProject, TheFirstDifferenceOfASaveNamesTheRecordTheFieldAndBothValues) {
  const SavedCase cases[] = {
      {"the second node's name dropped",
       Items(NodeState(2, [](StateBytes& n, int i) { if (i == 1) std::fill(n.begin() + 44, n.begin() + 76, 0); })),
       {"KQ-40 node 1 'Pump'", "block 0 bytes 4-35 (name)", "'Pump'", "''"}},
      {"the name's last character dropped",
       Items(NodeState(2, [](StateBytes& n, int) { n[47] = 0; })),
       {"KQ-40 node 0 'Pump'", "block 0 bytes 4-35 (name)", "'Pump'", "'Pum'"}},
      {"a byte behind the name's end",
       Items(NodeState(2, [](StateBytes& n, int) { n[75] = 0x41; })),
       {"KQ-40 node 0 'Pump'", "block 0 bytes 4-35 (name)",
        "50 75 6D 70 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
        "50 75 6D 70 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 41"}},
      {"the MAC address's last byte", Items(NodeState(2, [](StateBytes& n, int) { n[19] = 0; })),
       {"KQ-40 node 0 'Pump'", "header bytes 10-15 (MAC address)", "00 60 E9 12 34 56", "00 60 E9 12 34 00"}},
      {"the firmware version", Items(NodeState(2, [](StateBytes& n, int) { n[37] = 0x08; })),
       {"KQ-40 node 0 'Pump'", "header bytes 32-33 (firmware version)", "02 09", "02 08"}},
      {"the IP address", Items(NodeState(2, [](StateBytes& n, int) { n[79] = 6; })),
       {"KQ-40 node 0 'Pump'", "block 0 bytes 36-39 (IP address)", "C0 A8 01 05", "C0 A8 01 06"}},
      {"a byte of block 0 past the address", Items(NodeState(2, [](StateBytes& n, int) { n[40 + 44] = 7; })),
       {"KQ-40 node 0 'Pump'", "block 0 byte 44", "00", "07"}},
      {"the flag", Items(NodeState(2, [](StateBytes& n, int) { n[0] = 0; })),
       {"KQ-40 node 0 'Pump'", "flag", "01 00 00 00", "00 00 00 00"}},
      {"a node dropped", Items(NodeState(1)), {"item 0 'KQ-40'", "node count", "2", "1"}},
      {"the title", {{"0405", "KQ-4", NodeState(2)}, {"0200", "KQ-30", {}}},
       {"item 0 'KQ-40'", "title", "'KQ-40'", "'KQ-4'"}},
      {"the module code", {{"0405", "KQ-40", NodeState(2)}, {"0201", "KQ-30", {}}},
       {"item 1 'KQ-30'", "module code", "'0200'", "'0201'"}},
      {"an item dropped", {{"0405", "KQ-40", NodeState(2)}}, {"the project", "item count", "2", "1"}},
      {"a module that stored nothing saved with an empty table", {{"0405", "KQ-40", NodeState(2)}, {"0200", "KQ-30", {0, 0, 0, 0}}},
       {"item 1 'KQ-30'", "node count", "no state", "0"}},
      // A count that does not split the bytes into nodes: the bytes compared.
      {"a state cut short", Items([] { StateBytes s = NodeState(2); s.pop_back(); return s; }()),
       {"item 0 'KQ-40'", "state length", "212 bytes", "211 bytes"}},
  };
  for (const SavedCase& c : cases) {
    const auto difference = FirstProjectDifference(Items(), c.saved);
    ASSERT_TRUE(difference.has_value()) << c.what;
    EXPECT_EQ(difference->record, c.expected.record) << c.what;
    EXPECT_EQ(difference->field, c.expected.field) << c.what;
    EXPECT_EQ(difference->held, c.expected.held) << c.what;
    EXPECT_EQ(difference->saved, c.expected.saved) << c.what;
  }
  EXPECT_FALSE(FirstProjectDifference(Items(), Items()).has_value());
  EXPECT_FALSE(FirstProjectDifference({}, {}).has_value());
}

// A state whose count does not split its bytes is compared byte by byte.
TEST(SavedProject, AStateThatIsNoNodeTableIsComparedByItsBytes) {
  const std::vector<ProjectItem> held = {{"0405", "KQ-40", {3, 0, 0, 0, 1, 2, 3}}};
  const std::vector<ProjectItem> saved = {{"0405", "KQ-40", {3, 0, 0, 0, 1, 9, 3}}};
  const auto difference = FirstProjectDifference(held, saved);
  ASSERT_TRUE(difference.has_value());
  EXPECT_EQ(difference->record, "item 0 'KQ-40'");
  EXPECT_EQ(difference->field, "state byte 5");
  EXPECT_EQ(difference->held, "02");
  EXPECT_EQ(difference->saved, "09");
}

// An open clears every node's flag and leaves the modules that were open
// beside the file's: neither is a difference; a node or module of the file
// that is not there is.
TEST(SavedProject, AfterAnOpenTheFilesNodesMustBeThere) {
  const std::vector<ProjectItem> file = Items();
  std::vector<ProjectItem> held = {{"0300", "KQ-31", NodeState(1)}};
  for (const ProjectItem& item : file) held.push_back(item);
  held[1].state = NodeState(2, [](StateBytes& n, int) { n[0] = 0; });
  EXPECT_FALSE(FirstNodeNotOpened(held, file).has_value());

  held[1].state = NodeState(1);
  auto difference = FirstNodeNotOpened(held, file);
  ASSERT_TRUE(difference.has_value());
  EXPECT_EQ(difference->record, "item 0 'KQ-40'");
  EXPECT_EQ(difference->field, "node count");
  EXPECT_EQ(difference->held, "1");
  EXPECT_EQ(difference->saved, "2");

  held[1].state = NodeState(2, [](StateBytes& n, int i) { if (i == 1) n[44] = 'L'; });
  difference = FirstNodeNotOpened(held, file);
  ASSERT_TRUE(difference.has_value());
  EXPECT_EQ(difference->record, "KQ-40 node 1 'Lump'");
  EXPECT_EQ(difference->field, "block 0 bytes 4-35 (name)");
  EXPECT_EQ(difference->held, "'Lump'");
  EXPECT_EQ(difference->saved, "'Pump'");

  held.pop_back();
  held[1].state = NodeState(2);
  difference = FirstNodeNotOpened(held, file);
  ASSERT_TRUE(difference.has_value());
  EXPECT_EQ(difference->record, "item 1 'KQ-30'");
  EXPECT_EQ(difference->field, "module");
  EXPECT_EQ(difference->held, "none open");
  EXPECT_EQ(difference->saved, "'KQ-30'");
}

}  // namespace
