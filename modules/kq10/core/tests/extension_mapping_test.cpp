// Block 0x28's runs and the two mapping lists, the matching of fitted
// modules to the EDS groups with their register numbers, the access rule
// and the present value formats.
#include <gtest/gtest.h>

#include <vector>

#include "modules/kq10/core/extension_mapping.h"
#include "modules/kq10/core/extension_modules.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using kq10::MappingList;
using kq10::MappingRun;

// Leaves out unused entries and keeps the list's own order, so the tests can check the order as
// well as the content.
std::vector<std::uint16_t> Registers(const MappingList& list) {
  std::vector<std::uint16_t> regs;
  for (const auto& e : list.Entries())
    if (e.used) regs.push_back(e.reg);
  return regs;
}

Bytes BlockWithReadRuns(const std::vector<Bytes>& runs) {
  // Starts as zeros, so runs not given have the count 0 and are unused. A run is four bytes,
  // count, 0 and the big-endian first register, and run i stands at 4 + 4 * i.
  Bytes block(528, 0);
  for (std::size_t i = 0; i < runs.size(); ++i)
    std::copy(runs[i].begin(), runs[i].end(), block.begin() + 4 + 4 * i);
  return block;
}

TEST(ExtensionMapping, StoredRunsLoadAsTheirRegisters) {
  // The limit of 0x3000 + 400 = 0x3190 applies to where a run starts: one that starts there loads
  // its ten registers up to 0x3199, while a start at 0x3191 is dropped. A count above 64 drops the
  // whole run. Loading keeps the order of the runs, so 0x3010 may come before 0x3001, and a
  // register met twice is entered once.
  struct Case {
    const char* name;
    std::vector<Bytes> runs;
    std::vector<std::uint16_t> registers;
  } cases[] = {
      {"three written, read back", {{3, 0, 0x30, 0x05}}, {0x3005, 0x3006, 0x3007}},
      {"overlapping runs without duplicates", {{2, 0, 0x30, 0x05}, {2, 0, 0x30, 0x06}}, {0x3005, 0x3006, 0x3007}},
      {"a run from 0x3000 + 400", {{10, 0, 0x31, 0x90}},
       {0x3190, 0x3191, 0x3192, 0x3193, 0x3194, 0x3195, 0x3196, 0x3197, 0x3198, 0x3199}},
      {"a run beyond 0x3000 + 400", {{1, 0, 0x31, 0x91}}, {}},
      {"a run below 0x3000", {{1, 0, 0x2F, 0xFF}}, {}},
      {"a count of 65", {{65, 0, 0x30, 0x00}}, {}},
      {"an unused run between", {{1, 0, 0x30, 0x10}, {0, 0, 0x30, 0x20}, {1, 0, 0x30, 0x01}}, {0x3010, 0x3001}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MappingList list;
    // The 4 is the offset of the read runs in the block; the write runs have a table of their own
    // further on.
    kq10::LoadMappingList(BlockWithReadRuns(c.runs), 4, list);
    EXPECT_EQ(Registers(list), c.registers);
  }
}

TEST(ExtensionMapping, AListKeepsItsFirst64Registers) {
  MappingList list;
  // The first run fills 60 places, 0x3000 to 0x303B. The second finds four free, so 0x3064 to
  // 0x3067 are taken and its other six registers are dropped.
  kq10::LoadMappingList(BlockWithReadRuns({{60, 0, 0x30, 0x00}, {10, 0, 0x30, 0x64}}), 4, list);
  const auto regs = Registers(list);
  ASSERT_EQ(regs.size(), 64u);
  EXPECT_EQ(regs[59], 0x303B);
  EXPECT_EQ(regs[60], 0x3064);
  EXPECT_EQ(regs[63], 0x3067);
}

TEST(ExtensionMapping, ListsAreCutIntoRunsOfConsecutiveRegisters) {
  MappingList list;
  // Added out of order on purpose: unlike loading, Add keeps the list sorted, and runs can only be
  // cut correctly from neighbours.
  for (std::uint16_t r : {0x3032, 0x3002, 0x3000, 0x3001}) ASSERT_TRUE(list.Add(r));
  EXPECT_EQ(Registers(list), (std::vector<std::uint16_t>{0x3000, 0x3001, 0x3002, 0x3032}));
  // Filled with 0xEE to show which bytes are written. Unused runs must be overwritten with zeros,
  // or old runs would stay in the block.
  Bytes block(528, 0xEE);
  kq10::StoreMappingRuns(block, 4, kq10::BuildMappingRuns(list));
  EXPECT_EQ(Bytes(block.begin() + 4, block.begin() + 16),
            (Bytes{3, 0, 0x30, 0x00, 1, 0, 0x30, 0x32, 0, 0, 0, 0}));
  // The last of the 64 read runs is at 4 + 4 * 63 = 256, so the table ends just before 260.
  EXPECT_EQ(Bytes(block.begin() + 256, block.begin() + 260), (Bytes{0, 0, 0, 0}));
  EXPECT_EQ(block[260], 0xEE);  // the write runs are another table
  // Taking out the middle register splits the run of three into two runs of one.
  list.Remove(0x3001);
  EXPECT_EQ(Registers(list), (std::vector<std::uint16_t>{0x3000, 0x3002, 0x3032}));
  const auto runs = kq10::BuildMappingRuns(list);
  EXPECT_EQ(runs[0], (MappingRun{1, 0x3000}));
  EXPECT_EQ(runs[1], (MappingRun{1, 0x3002}));
  EXPECT_EQ(runs[2], (MappingRun{1, 0x3032}));
}

TEST(ExtensionMapping, AFullListTakesNoMore) {
  MappingList list;
  // Added downwards from 0x3100 to 0x30C1, so each new register goes in at the front. The 64
  // registers then form one run, whose count of 64 is the largest that loading accepts.
  for (int i = 0; i < 64; ++i) ASSERT_TRUE(list.Add(static_cast<std::uint16_t>(0x3100 - i)));
  EXPECT_FALSE(list.Add(0x3000));
  EXPECT_EQ(Registers(list).front(), 0x30C1);
  EXPECT_EQ(kq10::BuildMappingRuns(list)[0], (MappingRun{64, 0x30C1}));
}

TEST(ExtensionMapping, RegisterNumbersNameModuleAndControlRegister) {
  EXPECT_EQ(kq10::ModuleOfRegister(0x3000), 1);
  EXPECT_EQ(kq10::ControlRegisterLabel(0x3000), "#00");
  // A module has 50 register numbers, so 0x3035 is 53 above the base: one whole module and control
  // register 3 of the second. 0x318F is 399 above it, or 7 * 50 + 49, the last register of module
  // 8.
  EXPECT_EQ(kq10::ModuleOfRegister(0x3035), 2);
  EXPECT_EQ(kq10::ControlRegisterLabel(0x3035), "#03");
  EXPECT_EQ(kq10::ModuleOfRegister(0x318F), 8);
  EXPECT_EQ(kq10::ControlRegisterLabel(0x318F), "#49");
}

// Five parameters, Name1 to Name5, and two models: Kesto-E136 uses the first two and Kesto-E73 the
// other three. A parameter has the fields 0 to 20, so 21 and 22 are free for what the matching
// adds.
kq10::EdsContents Described() {
  kq10::EdsContents eds;
  eds.productName = "P";
  for (int i = 0; i < 5; ++i)
    eds.paramValues.push_back("0,6,x,0x0010,0xC3,2,Name" + std::to_string(i + 1) + ",a,b,0,1,0,1,1,1,0,0,0,0,0,0");
  eds.groupValues = {"Kesto-E136,2,1,2", "Kesto-E73,3,3,4,5"};
  return eds;
}

TEST(ExtensionMapping, FittedModulesMatchTheirGroupsInSlotOrder) {
  struct Case {
    const char* name;
    // A slot holds the number in the model name, 136 for Kesto-E136, and 0 for an empty slot,
    // which ends the search. Slots not listed in a row are 0.
    std::array<std::uint16_t, 8> slots;
    std::vector<std::string> models;
    std::vector<std::string> params;  // field 6, 21 and 22 of each
  } cases[] = {
      {"a known and an unknown model; nothing after an empty slot",
       {136, 0x4F, 0, 73}, {"Kesto-E136"}, {"Name1 #00 3000", "Name2 #01 3001"}},
      {"an undescribed module shifts the numbering",
       {0x4F, 73}, {"Kesto-E73"}, {"Name3 #00 3000", "Name4 #01 3001", "Name5 #02 3002"}},
      {"two modules of one model",
       {136, 136}, {"Kesto-E136", "Kesto-E136"},
       {"Name1 #00 3000", "Name2 #01 3001", "Name1 #00 3032", "Name2 #01 3033"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Registers are numbered by matched module, not by slot: after the undescribed 0x4F, the 73 in
    // the second slot still starts at 0x3000. A second matched module starts 50 higher, at 0x3032.
    const kq10::ExtensionModules m = kq10::MatchModules(Described(), c.slots);
    std::vector<std::string> models, params;
    for (int g = 0; g < m.Count(); ++g) models.push_back(m.ModelName(g));
    for (const std::string& p : m.moduleParams)
      params.push_back(kq10::EdsField(p, 6) + " " + kq10::EdsField(p, 21) + " " + kq10::EdsField(p, 22));
    EXPECT_EQ(models, c.models);
    EXPECT_EQ(params, c.params);
    // There is one present value for each matched parameter, so the two lists can share an index.
    EXPECT_EQ(m.presentValues.size(), m.moduleParams.size());
  }
  const kq10::ExtensionModules two = kq10::MatchModules(Described(), {136, 73});
  EXPECT_EQ(two.FirstParam(0), 0);
  // The second module's parameters begin after the two of the first.
  EXPECT_EQ(two.FirstParam(1), 2);
  EXPECT_EQ(two.matchedGroups[1], "Kesto-E73,3,3,4,5,2");
}

TEST(ExtensionMapping, AtMostEightModulesAnd49RegistersEach) {
  kq10::EdsContents eds = Described();
  std::string group = "Kesto-E200,60";
  // Member numbers may repeat, so one parameter is enough to build a group of 60.
  for (int i = 0; i < 60; ++i) group += ",1";
  eds.groupValues = {group, "Kesto-E200,1,2"};
  const kq10::ExtensionModules m = kq10::MatchModules(eds, {200, 200, 200, 200, 200, 0, 0, 0});
  // Five modules with two groups each would make ten entries; the list stops at eight. The first
  // group's 60 members are cut to 49, and the second keeps its single one.
  EXPECT_EQ(m.Count(), 8);  // two groups for each of five modules
  EXPECT_EQ(m.RegisterCount(0), 49);
  EXPECT_EQ(m.RegisterCount(1), 1);
}

TEST(ExtensionMapping, AccessFromTheDescriptor) {
  // 0x0110 and 0x0100 differ in bit 4 alone and give R and R/W, so the higher bit does not decide.
  // A leading blank and a capital X are accepted, and an empty descriptor gives an empty access.
  const std::pair<const char*, const char*> cases[] = {
      {"0x0010", "R"}, {"0x0000", "R/W"}, {" 0x0010", "R"}, {"0x0110", "R"},
      {"0x0100", "R/W"}, {"", ""}, {"0X00ff", "R"},
  };
  for (const auto& [descriptor, access] : cases) EXPECT_EQ(kq10::AccessOf(descriptor), access) << descriptor;
}

TEST(ExtensionMapping, PresentValueFormats) {
  // Dec reads the 16 bits as signed: 0xFF85 is 65413 - 65536 = -123, and 0x8000 is the lowest
  // value, -32768. Hex and Bin show the raw bits with leading zeros, Bin in groups of four.
  const struct {
    std::uint16_t value;
    const char* format;
    const char* text;
  } cases[] = {
      {0xFF85, "Hex", "HFF85"},  {0xFF85, "Dec", "K-123"}, {0xFF85, "Bin", "B1111 1111 1000 0101"},
      {0x8000, "Dec", "K-32768"}, {5, "Bin", "B0000 0000 0000 0101"}, {0, "Hex", "H0000"},
      {0, "Dec", "K0"},          {0, "Bin", "B0000 0000 0000 0000"},
  };
  for (const auto& c : cases) EXPECT_EQ(kq10::FormatPresentValue(c.value, c.format), c.text) << c.format;
}

}  // namespace
