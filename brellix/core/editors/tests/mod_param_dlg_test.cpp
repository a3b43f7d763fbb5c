// "BLX Edit": the free positions offered by series, the model and firmware
// lists (an unknown version kept), the BACnet controls, and OK's checks of
// position, mapping rows and network number with their messages.
#include "brellix/core/editors/mod_param_dlg.h"

#include <gtest/gtest.h>

#include "brellix/core/editors/editor_picks.h"
#include "support/doc_fixture.h"

namespace blxtest {
namespace {

using namespace blx;
using Texts = std::vector<std::string>;

// Fixture for the module dialog. In the rack series the record's Slot is one-based, while the
// dialog's slot list shows the same slot counted from 0.
class BlxParam : public DocFixture {
 protected:
  // A module named name at (rack, slot field) with the protocols of its two ports.
  static void Module(PartsProject& project, int rack, int slot, const std::string& name, int p1 = 0, int p2 = 0) {
    // AddModule appends, so the new module is the last one. A failed assertion here ends only this
    // helper, not the test that called it.
    ASSERT_TRUE(project.Parts().edits.AddModule());
    BLXCOM& m = *project.Parts().records.Modules().Get(project.Parts().records.Modules().Count() - 1);
    m.Rack = rack;
    m.Slot = slot;
    ASSERT_TRUE(project.Parts().records.Modules().Rename(project.Parts().records.Modules().Count() - 1, name));
    m.params.SetWord(kCom1Protocol, static_cast<std::uint16_t>(p1));
    m.params.SetWord(kCom2Protocol, static_cast<std::uint16_t>(p2));
  }
};

TEST_F(BlxParam, KestoOffersFreeExtensionsAndKeepsAnUnknownVersion) {
  auto project = NewProject(kKesto);
  // A protocol of 2 on either port is what enables control 1909: here the ports have 0 and 2,
  // while the next test uses 1 and 3 and finds it disabled.
  Module(*project, 0, 2, "Left", 0, 2);
  Module(*project, 0, 5, "Other");
  // The modules were placed by writing their fields directly, so the slot summary is brought up to
  // date before the dialog opens.
  project->Parts().slots.RefreshSlotSummary();
  CBLXParamDlg dlg(PartsFor<CBLXParamDlg>(project->Parts()));
  dlg.m_nModuleIndex = 0;
  dlg.m_nExtension = 2;
  dlg.m_nModelIndex = 0;
  // The high byte is the part before the point and the low byte is shown by its hexadecimal
  // digits, so 0x0110 appears as "1.10".
  dlg.m_wFirmware = 0x0110;
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.Caption(), "BLX Edit");
  EXPECT_EQ(dlg.PositionLabel(), "Extension");
  // Extension 5 is held by the other module and left out. Extension 2 is this module's own and
  // must stay, or the dialog could not show its present position.
  EXPECT_EQ(dlg.List(1906).entries, (Texts{"", "1", "2", "3", "4", "6", "7", "8"}));
  EXPECT_EQ(dlg.List(1906).Text(), "2");
  EXPECT_EQ(dlg.List(10080).entries, (Texts{"KQ-91", "KQ-90"}));
  EXPECT_EQ(dlg.List(10079).entries, (Texts{"1.00", "1.02", "1.04", "1.06", "1.08", "1.10"}));
  EXPECT_EQ(dlg.List(10079).Text(), "1.10");
  EXPECT_TRUE(dlg.IsEnabled(1909));
  EXPECT_TRUE(dlg.IsShown(1911));
  EXPECT_FALSE(dlg.IsShown(1904));
  // The first entry is empty and is stored as extension 0, a module without a position.
  dlg.List(1906).selection = 0;
  ASSERT_TRUE(dlg.OnOK());
  EXPECT_EQ(dlg.m_nExtension, 0);
  EXPECT_EQ(dlg.m_nModelIndex, 0);
  // The version survives OK unchanged although it was not chosen from the model's own list.
  EXPECT_EQ(dlg.m_wFirmware, 0x0110);

  dlg.List(10080).selection = 1;
  // Changing the model refills the firmware list and selects its first version, so the kept 1.10
  // does not carry over to the other model.
  dlg.OnSelchangeModel();
  EXPECT_EQ(dlg.List(10079).Text(), "1.00");
  ASSERT_TRUE(dlg.OnOK());
  EXPECT_EQ(dlg.m_wFirmware, 0x0100);
}

TEST_F(BlxParam, ModuleWithoutBacnetSlaveLocksTheObjectEdit) {
  auto project = NewProject(kKesto);
  Module(*project, 0, 1, "Plain", 1, 3);
  CBLXParamDlg dlg(PartsFor<CBLXParamDlg>(project->Parts()));
  dlg.m_nModuleIndex = 0;
  // Index 5 is past the two models, so no model is selected either and OK returns -1 for it.
  dlg.m_nModelIndex = 5;  // no firmware list: nothing chosen, OK stores 0
  dlg.m_wFirmware = 0x0104;
  dlg.OnInitDialog();
  EXPECT_FALSE(dlg.IsEnabled(1909));
  EXPECT_FALSE(dlg.IsShown(1910));
  EXPECT_TRUE(dlg.List(10079).entries.empty());
  ASSERT_TRUE(dlg.OnOK());
  EXPECT_EQ(dlg.m_wFirmware, 0);
  EXPECT_EQ(dlg.m_nModelIndex, -1);
}

TEST_F(BlxParam, OrunelPlacedModuleShowsItsOwnPositionLocked) {
  auto project = NewProject(kOrunel);
  // Entries are indexed by rack number minus one, and -1 means no rack. Here racks 1 and 2 exist.
  project->Parts().hw.rackTypes = {1, 3, -1, -1, -1, -1, -1, -1};
  Module(*project, 2, 2, "Placed", 2, 0);
  CBLXParamDlg dlg(PartsFor<CBLXParamDlg>(project->Parts()));
  dlg.m_nModuleIndex = 0;
  dlg.m_nRack = 2;
  dlg.m_nSlot = 1;
  dlg.m_nModelIndex = 0;
  // In this series the digits split differently from the 0x0110 of the other one: 1, 04 and 2 give
  // "1.04.2".
  dlg.m_wFirmware = 0x1042;
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.PositionLabel(), "Rack");
  // A placed module gets just its own rack and slot as entries, and both lists are locked, so OK
  // can only hand back the same position.
  EXPECT_EQ(dlg.List(1906).entries, Texts{"2"});
  EXPECT_EQ(dlg.List(1904).entries, Texts{"1"});
  EXPECT_FALSE(dlg.IsEnabled(1906));
  EXPECT_FALSE(dlg.IsEnabled(1904));
  EXPECT_TRUE(dlg.IsShown(1904));
  EXPECT_FALSE(dlg.IsEnabled(10080));
  EXPECT_FALSE(dlg.IsEnabled(10079));
  EXPECT_TRUE(dlg.IsEnabled(1909));
  EXPECT_FALSE(dlg.IsShown(1911));  // no network number in this series
  EXPECT_EQ(dlg.List(10079).Text(), "1.04.2");
  ASSERT_TRUE(dlg.OnOK());
  EXPECT_EQ(dlg.m_nRack, 2);
  // The entry "1" is zero-based and OK adds one, giving the record's slot 2. The value set in
  // m_nSlot before opening was 1, so the field changes meaning across OK.
  EXPECT_EQ(dlg.m_nSlot, 2);
  EXPECT_EQ(dlg.m_wFirmware, 0x1042);
}

TEST_F(BlxParam, OrunelUnplacedModuleChoosesAmongFreeSlots) {
  auto project = NewProject(kOrunel);
  project->Parts().hw.rackTypes = {3, 3, 3, -1, -1, -1, -1, -1};
  for (int s : {0, 2}) project->Hardware(0, s).used = 1;
  // Hardware takes zero-based indexes: (1, 1) is rack 2, slot field 2, the place given to "Taken"
  // below.
  project->Hardware(1, 1).used = 1;  // taken by "Taken"
  project->Hardware(2, 6).used = 1;  // beyond the four slots of its rack
  Module(*project, 2, 2, "Taken");
  project->Parts().slots.RefreshSlotSummary();
  CBLXParamDlg dlg(PartsFor<CBLXParamDlg>(project->Parts()));
  // The project has one module, so index 5 names none and the dialog offers free positions instead
  // of a locked one.
  dlg.m_nModuleIndex = 5;
  dlg.m_nModelIndex = 1;  // the second model has no firmware list
  dlg.OnInitDialog();
  // Rack 2 has only the occupied slot and rack 3 only one that its rack type does not reach, so
  // rack 1 is left.
  EXPECT_EQ(dlg.List(1906).entries, Texts{"1"});
  EXPECT_EQ(dlg.List(1906).selection, -1);
  EXPECT_TRUE(dlg.List(10079).entries.empty());
  // Nothing is selected yet, so OK refuses and asks for the rack. Once the rack is chosen, the
  // next OK gets as far as the missing slot.
  EXPECT_FALSE(dlg.OnOK());
  dlg.List(1906).selection = 0;
  dlg.OnSelchangeRack();
  EXPECT_EQ(dlg.List(1904).entries, (Texts{"0", "2"}));
  EXPECT_FALSE(dlg.OnOK());
  EXPECT_EQ(notifier.log, (Texts{"message 80 Rack", "message 80 Slot"}));
  dlg.List(1904).selection = 1;
  ASSERT_TRUE(dlg.OnOK());
  EXPECT_EQ(dlg.m_nRack, 1);
  // Entry 1 is the text "2", stored as slot 3. Index, text and stored value are three different
  // numbers here.
  EXPECT_EQ(dlg.m_nSlot, 3);
  EXPECT_EQ(dlg.m_wFirmware, 0);
}

TEST_F(BlxParam, MappingRowsAndNetworkNumberAreChecked) {
  struct Case {
    int row;
    const char* address;
    const char* quantity;
    const char* network;
    const char* message;  // nullptr: OK closes
  };
  // The last address used is address + quantity - 1 and may be at most 9999: 9950 with 50 ends
  // exactly there, with 51 it ends at 10000 and is refused. A quantity may be at most 100, so 101
  // is refused even at address 0. The largest network number is 4194303. Empty fields pass every
  // check.
  const Case cases[] = {
      {0, "9950", "50", "4194303", nullptr},
      {0, "9950", "51", "", "message 58 I1 => D 9999"},
      {1, "0", "101", "", "message 59 I2 => D"},
      {2, "9999", "2", "", "message 58 O1 <= D 9999"},
      {3, "100", "100", "", nullptr},
      {3, "", "", "4194304", "message 82"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quantity);
    auto project = NewProject(kKesto);
    notifier.log.clear();
    CBLXParamDlg dlg(PartsFor<CBLXParamDlg>(project->Parts()));
    dlg.OnInitDialog();
    dlg.m_strAddress[static_cast<std::size_t>(c.row)] = c.address;
    dlg.m_strQuantity[static_cast<std::size_t>(c.row)] = c.quantity;
    dlg.m_strNetwork = c.network;
    EXPECT_EQ(dlg.OnOK(), c.message == nullptr);
    // A refused OK gives exactly one message, and an accepted one gives none.
    EXPECT_EQ(notifier.log, c.message == nullptr ? Texts{} : Texts{c.message});
  }
}

}  // namespace
}  // namespace blxtest

namespace blxtest {
namespace {

using namespace blx;
using Texts = std::vector<std::string>;

// Fixture for the dialog that edits group lists (mode 0), sequences (mode 1) and MODBUS Advance
// sets (mode 2). Its helpers write positions straight into the records, with one-based racks and
// slots where the series has racks.
class ItemEdit : public DocFixture {
 protected:
  static void GroupListAt(PartsProject& project, const std::string& name, int rack, int slot) {
    ASSERT_TRUE(project.Parts().edits.AddGroupList());
    const int g = project.Parts().records.GroupLists().Count() - 1;
    ASSERT_TRUE(project.Parts().records.GroupLists().Rename(g, name));
    project.Parts().records.GroupLists().Get(g)->Rack = rack;
    project.Parts().records.GroupLists().Get(g)->Slot = slot;
  }
  static void SequenceOn(PartsProject& project, const std::string& groupList, int rack, int slot, int port) {
    ASSERT_TRUE(project.Parts().edits.AddSequence());
    const int s = project.Parts().records.Sequences().Count() - 1;
    // The binding is only a name and does not need an existing list; one test below binds to
    // "Other" without creating it.
    ASSERT_TRUE(project.Parts().records.SetSequenceGroupListName(s, groupList));
    project.Parts().records.Sequences().Get(s)->Rack = rack;
    project.Parts().records.Sequences().Get(s)->Slot = slot;
    project.Parts().records.Sequences().Get(s)->Port = port;
  }
};

TEST_F(ItemEdit, KestoGroupListOffersFreeExtensionsAndOkRebindsNoSequence) {
  auto project = NewProject(kKesto);
  GroupListAt(*project, "Mine", 0, 2);
  GroupListAt(*project, "Theirs", 0, 4);
  SequenceOn(*project, "Other", 0, 6, 1);
  project->Parts().slots.RefreshSlotSummary();
  CModParamDlg dlg(PartsFor<CModParamDlg>(project->Parts()));
  dlg.m_nMode = 0;
  dlg.m_nExtension = 2;
  dlg.m_strName = "Mine";
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.Caption(), "Edit");
  EXPECT_EQ(dlg.m_strNameLabel, "Group List Name");
  EXPECT_EQ(dlg.m_strPositionLabel, "Left-side module No.");
  // Only group lists block an extension here. "Theirs" removes 4, while 6 stays although a
  // sequence is placed there.
  EXPECT_EQ(dlg.List(1906).entries, (Texts{"", "1", "2", "3", "5", "6", "7", "8"}));
  EXPECT_EQ(dlg.List(1906).Text(), "2");
  EXPECT_FALSE(dlg.IsShown(1901));
  EXPECT_FALSE(dlg.IsShown(1908));
  // Renamed to the name another sequence is bound to: that sequence stays where it is.
  dlg.m_strName = "Other";
  // Index 4 is extension 5, because the occupied 4 is missing from the list.
  dlg.List(1906).selection = 4;
  ASSERT_TRUE(dlg.OnOK());
  EXPECT_EQ(dlg.m_nExtension, 5);
  EXPECT_EQ(dlg.m_nComPort, 0);
  // Sequences are bound by name, so taking the name "Other" could look like a move of its
  // sequence. The sequence keeps its own slot 6.
  EXPECT_EQ(project->Parts().records.Sequences().Get(0)->Slot, 6);
}

TEST_F(ItemEdit, KestoSequenceFollowsItsGroupList) {
  auto project = NewProject(kKesto);
  GroupListAt(*project, "Own", 0, 1);
  GroupListAt(*project, "Full", 0, 3);
  GroupListAt(*project, "Free", 0, 7);
  SequenceOn(*project, "Own", 0, 1, 1);
  SequenceOn(*project, "Full", 0, 3, 1);
  SequenceOn(*project, "Full", 0, 3, 2);
  project->Parts().slots.RefreshSlotSummary();
  CModParamDlg dlg(PartsFor<CModParamDlg>(project->Parts()));
  dlg.m_nMode = 1;
  dlg.m_nSequenceIndex = 0;
  dlg.m_nExtension = 1;
  dlg.m_nComPort = 1;
  dlg.m_strGroupListName = "Own";
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.m_strNameLabel, "Sequence List Name");
  EXPECT_TRUE(dlg.IsShown(1908));
  // A sequence sits where its group list sits, so the position cannot be chosen directly; it
  // changes through the group list box.
  EXPECT_FALSE(dlg.IsEnabled(1906));
  // "Full" is left out because its two sequences take both ports. "Own" stays, as its only
  // sequence is the one being edited.
  EXPECT_EQ(dlg.List(1908).entries, (Texts{"Own", "Free"}));
  EXPECT_EQ(dlg.List(1908).Text(), "Own");
  // Extension 3 is missing for the same reason: both of its ports are taken.
  EXPECT_EQ(dlg.List(1906).entries, (Texts{"", "1", "2", "4", "5", "6", "7", "8"}));
  EXPECT_EQ(dlg.List(1901).entries, (Texts{"", "1", "2"}));
  EXPECT_EQ(dlg.List(1901).Text(), "1");
  dlg.List(1908).selection = 1;
  // The handler copies the position of "Free" into the list and into m_nExtension at once, before
  // OK.
  dlg.OnSelchangeGroupList();
  EXPECT_EQ(dlg.List(1906).Text(), "7");
  EXPECT_EQ(dlg.m_nExtension, 7);
  ASSERT_TRUE(dlg.OnOK());
  EXPECT_EQ(dlg.m_nExtension, 7);
  // The port chosen earlier is kept when the group list changes.
  EXPECT_EQ(dlg.m_nComPort, 1);
  EXPECT_EQ(dlg.m_strGroupListName, "Free");
}

TEST_F(ItemEdit, OrunelGroupListRackAndSlots) {
  auto project = NewProject(kOrunel);
  project->Parts().hw.rackTypes = {3, 3, -1, -1, -1, -1, -1, -1};
  // Rack 1 gets BLX modules in its first two slots and rack 2 in its fourth, all given as
  // zero-based indexes.
  for (int s : {0, 1}) project->Hardware(0, s).used = 1;
  project->Hardware(1, 3).used = 1;
  GroupListAt(*project, "Mine", 1, 1);
  GroupListAt(*project, "Other", 1, 2);
  project->Parts().slots.RefreshSlotSummary();
  CModParamDlg dlg(PartsFor<CModParamDlg>(project->Parts()));
  dlg.m_nMode = 0;
  dlg.m_nRack = 1;
  dlg.m_nSlot = 1;
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.m_strPositionLabel, "Rack");
  // Rack 1's BLX slots all carry group lists, but it is this list's own rack.
  EXPECT_EQ(dlg.List(1906).entries, (Texts{"", "1", "2"}));
  // Both slots of the list's own rack are offered, including "1", where "Other" is placed.
  EXPECT_EQ(dlg.List(1904).entries, (Texts{"", "0", "1"}));
  EXPECT_EQ(dlg.List(1904).Text(), "0");
  EXPECT_TRUE(dlg.IsShown(1904));
  EXPECT_FALSE(dlg.IsShown(1901));
  dlg.List(1906).selection = 2;
  // The slot list depends on the rack, so it is refilled before a slot is selected; rack 2 has the
  // one BLX slot "3", which OK stores as 4.
  dlg.OnSelchangePosition();
  EXPECT_EQ(dlg.List(1904).entries, (Texts{"", "3"}));
  dlg.List(1904).selection = 1;
  ASSERT_TRUE(dlg.OnOK());
  EXPECT_EQ(dlg.m_nRack, 2);
  EXPECT_EQ(dlg.m_nSlot, 4);
  dlg.List(1904).selection = 0;
  // Choosing the empty slot also clears the rack, so OK stores 0 and 0: a list without a position,
  // not half of one.
  dlg.OnSelchangeSlot();
  EXPECT_EQ(dlg.List(1906).Text(), "");
  ASSERT_TRUE(dlg.OnOK());
  EXPECT_EQ(dlg.m_nRack, 0);
  EXPECT_EQ(dlg.m_nSlot, 0);
}

TEST_F(ItemEdit, OrunelModbusAdvancedSetOffersTheSlotsFreePorts) {
  auto project = NewProject(kOrunel);
  project->Parts().hw.rackTypes = {3, -1, -1, -1, -1, -1, -1, -1};
  // Index 2 is slot field 3, where the group list and the sequence are placed.
  project->Hardware(0, 2).used = 1;
  GroupListAt(*project, "G", 1, 3);
  SequenceOn(*project, "G", 1, 3, 2);
  project->Parts().slots.RefreshSlotSummary();
  CModParamDlg dlg(PartsFor<CModParamDlg>(project->Parts()));
  dlg.m_nMode = 2;
  dlg.m_nRack = 1;
  dlg.m_nSlot = 3;
  dlg.m_nComPort = 1;
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.m_strNameLabel, "Modbus Advance Name");
  // The sequence holds port 2 of this slot, so only port 1 is left beside the empty entry.
  EXPECT_EQ(dlg.List(1901).entries, (Texts{"", "1"}));
  EXPECT_EQ(dlg.List(1901).Text(), "1");
  ASSERT_TRUE(dlg.OnOK());
  EXPECT_EQ(dlg.m_nRack, 1);
  EXPECT_EQ(dlg.m_nSlot, 3);
  EXPECT_EQ(dlg.m_nComPort, 1);
}

TEST_F(ItemEdit, IlkaraNamesOnlyOutsideGroupLists) {
  auto project = NewProject(kIlkara);
  project->Parts().hw.rackTypes = {0, -1, -1, -1, -1, -1, -1, -1};
  project->Hardware(0, 4).used = 1;
  // Sequences and MODBUS Advance sets have no position to edit in this series: the dialog opens
  // with an empty name label and no positions or ports.
  for (int mode : {1, 2}) {
    CModParamDlg dlg(PartsFor<CModParamDlg>(project->Parts()));
    dlg.m_nMode = mode;
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.m_strNameLabel, "");
    EXPECT_TRUE(dlg.List(1906).entries.empty());
    EXPECT_TRUE(dlg.List(1901).entries.empty());
  }
  CModParamDlg dlg(PartsFor<CModParamDlg>(project->Parts()));
  dlg.m_nMode = 0;
  dlg.m_nRack = 1;
  dlg.m_nSlot = 5;
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.m_strPositionLabel, "Slot");
  // There is no rack to choose, so the slot list is shown where the other series have the position
  // list.
  EXPECT_TRUE(dlg.SlotInPositionsPlace());
  EXPECT_FALSE(dlg.IsShown(1906));
  EXPECT_TRUE(dlg.IsShown(1904));
  // Slots are counted from 1 in this series: hardware index 4 is shown as "5" and stored as 5,
  // with nothing added by OK.
  EXPECT_EQ(dlg.List(1904).entries, (Texts{"", "5"}));
  EXPECT_EQ(dlg.List(1904).Text(), "5");
  ASSERT_TRUE(dlg.OnOK());
  // The rack is kept from before the opening, since its list is hidden.
  EXPECT_EQ(dlg.m_nRack, 1);
  EXPECT_EQ(dlg.m_nSlot, 5);
}

}  // namespace
}  // namespace blxtest
