// A saved project read back against the project held: the first record and
// field that differ, named with both values, and nothing for a faithful save.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "brellix/core/project_file.h"
#include "brellix/core/saved_records.h"

namespace blxtest {
namespace {

using namespace blx;

// Link port 66, a module "Pump", group list "Main" with group 3 "Poll",
// which holds one command and a TX packet "Ask".
void Fill(ProjectRecords& r) {
  r.comm[kIPPort] = 66;
  auto module = std::make_unique<BLXCOM>();
  SetFieldText(module->Name, "Pump");
  r.Modules().Add(std::move(module));
  auto list = std::make_unique<GroupList>();
  SetFieldText(list->Name, "Main");
  auto group = std::make_unique<Group>();
  group->GroupId = 3;
  SetFieldText(group->GroupName, "Poll");
  ListIn<CommandKind>(*group).Add(std::make_unique<CmdStru>());
  auto packet = std::make_unique<PacketHead>();
  SetFieldText(packet->Name, "Ask");
  PacketsIn(*group, 1).Add(std::move(packet));
  ListIn<GroupKind>(*list).Add(std::move(group));
  r.GroupLists().Add(std::move(list));
}

// The held project saved and read back.
void ReadBack(ProjectRecords& held, ProjectRecords& saved) {
  ASSERT_EQ(LoadProject(StoreProject(held), saved), ProjectLoad::kOk);
}

Group& FirstGroup(ProjectRecords& r) { return *ListIn<GroupKind>(*r.GroupLists().Get(0)).Get(0); }

TEST(SavedRecords, AProjectReadBackAsSavedHoldsWhatWasHeld) {
  ProjectRecords held, saved;
  Fill(held);
  ReadBack(held, saved);
  EXPECT_FALSE(FirstRecordDifference(held, saved).has_value());
}

TEST(SavedRecords, TheFirstFieldThatDiffersIsNamedWithBothValues) {
  struct Case {
    const char* what;
    std::function<void(ProjectRecords&)> change;  // done to the read-back project
    RecordDifference expected;
  };
  const Case cases[] = {
      {"a group's name dropped", [](ProjectRecords& r) { SetFieldText(FirstGroup(r).GroupName, ""); },
       {"group 0 'Poll' of group list 0 'Main'", "field 1 (bytes 2-33)", "'Poll'", "''"}},
      {"a group's id changed", [](ProjectRecords& r) { FirstGroup(r).GroupId = 0x0104; },
       {"group 0 'Poll' of group list 0 'Main'", "field 0 (bytes 0-1)", "00 03", "01 04"}},
      {"a packet's name cut",
       [](ProjectRecords& r) { SetFieldText(PacketsIn(FirstGroup(r), 1).Get(0)->Name, "As"); },
       {"TX packet 0 'Ask' of group 0 'Poll' of group list 0 'Main'", "field 0 (bytes 0-31)", "'Ask'", "'As'"}},
      {"the module gone", [](ProjectRecords& r) { r.Modules().Delete(0); }, {"modules", "count", "1", "0"}},
      // The link block is 33 int32 words, little-endian: the port (word 3)
      // is bytes 12-15. A number is shown in hex on both sides, also where
      // its bytes would read as a letter (66 is 'B').
      {"the link port changed", [](ProjectRecords& r) { r.comm[kIPPort] = 58290; },
       {"link settings", "field 3 (bytes 12-15)", "42 00 00 00", "B2 E3 00 00"}},
      {"the link port changed by one", [](ProjectRecords& r) { r.comm[kIPPort] = 67; },
       {"link settings", "field 3 (bytes 12-15)", "42 00 00 00", "43 00 00 00"}},
      {"the project's name changed", [](ProjectRecords& r) { SetFieldText(r.info.name, "Other"); },
       {"project information", "field 0 (bytes 0-31)", "''", "'Other'"}},
  };
  for (const Case& c : cases) {
    ProjectRecords held, saved;
    Fill(held);
    ReadBack(held, saved);
    c.change(saved);
    const auto difference = FirstRecordDifference(held, saved);
    ASSERT_TRUE(difference.has_value()) << c.what;
    EXPECT_EQ(difference->record, c.expected.record) << c.what;
    EXPECT_EQ(difference->field, c.expected.field) << c.what;
    EXPECT_EQ(difference->held, c.expected.held) << c.what;
    EXPECT_EQ(difference->saved, c.expected.saved) << c.what;
  }
}

}  // namespace
}  // namespace blxtest
