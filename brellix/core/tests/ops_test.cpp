// The slot tables of a project: the slot summaries and the selected group
// list's port settings.
#include <gtest/gtest.h>

#include "support/doc_fixture.h"

namespace blxtest {
namespace {

using namespace blx;

class OpsTest : public DocFixture {};

TEST_F(OpsTest, SlotSummaries) {
  auto doc = NewDoc(2);
  ASSERT_TRUE(doc->Edits().AddModule());
  doc->Records().GetModule(0)->Rack = 1;
  doc->Records().GetModule(0)->Slot = 5;
  doc->HardwareFiles().rackTypes[0] = 0;
  doc->Hardware(0, 4).used = 1;
  doc->Hardware(0, 6).used = 1;
  doc->Slots().RefreshSlotSummary();
  EXPECT_EQ(doc->Slots().RackSlotSummary(1, 5, 0), "BLX Device1");
  EXPECT_EQ(doc->Slots().CountUsedSlots(), 2);
  EXPECT_EQ(doc->Slots().CountEmptySlotNames(1, 0), 1);

  auto kesto = NewDoc(0);
  ASSERT_TRUE(kesto->Edits().AddModule());
  ASSERT_TRUE(kesto->Edits().AddSequence());
  kesto->Records().GetModule(0)->Slot = 3;
  kesto->Records().GetSequence(0)->Slot = 3;
  kesto->Records().GetSequence(0)->Port = 2;
  kesto->Slots().RefreshSlotSummary();
  EXPECT_EQ(kesto->Slots().KestoSlotSummary(0)[2], "BLX Device1");
  EXPECT_EQ(kesto->Slots().KestoSlotSummary(3)[2], "Seq");
  EXPECT_EQ(kesto->Slots().KestoSlotSummary(2)[2], "");
}

TEST_F(OpsTest, SlotPortSettingsOfTheSelectedGroupList) {
  auto doc = NewDoc(2);
  const std::string hw = TempPath("tool.hw");
  {
    CIni ini(hw);
    ini.WriteInt("SLOT12", "PROTOCOL1", 2);
    ini.WriteInt("SLOT12", "EXT1_INPUT_ADDR", 150);
  }
  doc->HardwareIni().SetPathName(hw);
  ASSERT_TRUE(doc->Edits().AddGroupList());
  doc->Records().GetGroupList(0)->Slot = 3;
  doc->SetSelectedIndices(0, 0);
  doc->Slots().ReadSlotPortSettings(doc->Selected().list);
  EXPECT_EQ(doc->HardwareFiles().portSettings, (std::array<std::int32_t, 6>{2, 0, 150, 0, 0, 0}));
}

}  // namespace
}  // namespace blxtest
