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
  ASSERT_TRUE(doc->Parts().edits.AddModule());
  // Rack and Slot of a record count from 1, while rackTypes and Hardware() count from 0, so this
  // module sits at Hardware(0, 4).
  doc->Parts().records.Modules().Get(0)->Rack = 1;
  doc->Parts().records.Modules().Get(0)->Slot = 5;
  doc->Parts().hw.rackTypes[0] = 0;
  doc->Hardware(0, 4).used = 1;
  doc->Hardware(0, 6).used = 1;
  // The summaries are read after this refresh, once the records and the hardware table are filled
  // in.
  doc->Parts().slots.RefreshSlotSummary();
  EXPECT_EQ(doc->Parts().slots.RackSlotSummary(1, 5, 0), "BLX Device1");
  EXPECT_EQ(doc->Parts().slots.CountUsedSlots(), 2);
  // Two hardware slots are in use, but only index 4 has a module to name it, which leaves index 6
  // as the one without a name.
  EXPECT_EQ(doc->Parts().slots.CountEmptySlotNames(1, 0), 1);

  auto kesto = NewDoc(0);
  ASSERT_TRUE(kesto->Parts().edits.AddModule());
  ASSERT_TRUE(kesto->Parts().edits.AddSequence());
  kesto->Parts().records.Modules().Get(0)->Slot = 3;
  kesto->Parts().records.Sequences().Get(0)->Slot = 3;
  kesto->Parts().records.Sequences().Get(0)->Port = 2;
  kesto->Parts().slots.RefreshSlotSummary();
  EXPECT_EQ(kesto->Parts().slots.KestoSlotSummary(0)[2], "BLX Device1");
  // The sequence on port 2 shows in column 3 and the module in column 0. Slot 3 is index 2 within
  // a column.
  EXPECT_EQ(kesto->Parts().slots.KestoSlotSummary(3)[2], "Seq");
  EXPECT_EQ(kesto->Parts().slots.KestoSlotSummary(2)[2], "");
}

TEST_F(OpsTest, SlotPortSettingsOfTheSelectedGroupList) {
  auto doc = NewDoc(2);
  const std::string hw = TempPath("tool.hw");
  {
    // The inner scope ends this writer before the document's own ini object reads the same file.
    CIni ini(hw);
    ini.WriteInt("SLOT12", "PROTOCOL1", 2);
    ini.WriteInt("SLOT12", "EXT1_INPUT_ADDR", 150);
  }
  doc->HardwareIni().SetPathName(hw);
  ASSERT_TRUE(doc->Parts().edits.AddGroupList());
  doc->Parts().records.GroupLists().Get(0)->Slot = 3;
  doc->Parts().selection = {0, 0};
  doc->Parts().slots.ReadSlotPortSettings(doc->Parts().selection.list);
  // PROTOCOL1 lands in entry 0 and EXT1_INPUT_ADDR in entry 2. Keys the file does not have read as
  // 0.
  EXPECT_EQ(doc->Parts().hw.portSettings, (std::array<std::int32_t, 6>{2, 0, 150, 0, 0, 0}));
}

}  // namespace
}  // namespace blxtest
