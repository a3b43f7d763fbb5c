// The "Select Module" dialogs: which positions each shows, enables and
// preselects from the hardware table or the controller's answer, what OK
// returns, the messages 16, 33 and 79, the BACnet warning and the rule that
// a single choice with nothing to choose only cancels.
#include "brellix/core/editors/module_select_dlg.h"

#include <gtest/gtest.h>

#include "brellix/core/editors/editor_picks.h"
#include "support/doc_fixture.h"

namespace blxtest {
namespace {

using namespace blx;

// The controller's answer as the route's query leaves it in the document.
class PresenceTransfers : public RecordingTransfers {
 public:
  // Copies the prepared words and model code into the document's areas and returns the bits
  // separately, so a dialog has to combine both halves of the answer. While areas is null the call
  // only counts itself and returns the bits.
  std::uint32_t QueryPresentModules() override {
    ++queries;
    if (areas != nullptr) {
      areas->KestoModuleTypes() = words;
      areas->KestoModelCode() = model;
    }
    return bits;
  }
  // Borrowed from the project that Project() built last, so it may be used only while that project
  // lives.
  DeviceAreas* areas = nullptr;
  std::uint32_t bits = 0;
  std::array<std::uint16_t, 8> words{};
  std::int32_t model = 0;
  int queries = 0;
};

class ModuleSelect : public DocFixture {
 protected:
  // The routes go into the services before NewProject receives them, while the areas can be bound
  // only afterwards because they belong to the finished project. Calling this again moves the fake
  // answer over to the newer project.
  std::unique_ptr<PartsProject> Project(int family) {
    DocServices s = Services();
    s.routes = &presence.routes;
    auto project = NewProject(family, s);
    presence.areas = &project->Parts().areas;
    return project;
  }
  // Entry 0 describes rack 1. An entry of -1 means there is no such rack, and the rack then has no
  // line in the dialog's list.
  static void Racks(PartsProject& project, std::array<std::int32_t, 8> types) { project.Parts().hw.rackTypes = types; }
  // The rack is counted from 1 and the slot index from 0. Direct Hardware() calls in the tests
  // count both from 0, so Used(project, 2, 1) marks Hardware(1, 1).
  static void Used(PartsProject& project, int rack, int slotIndex, std::int32_t moduleId = 0) {
    project.Hardware(rack - 1, slotIndex).used = 1;
    project.Hardware(rack - 1, slotIndex).moduleId = moduleId;
  }
  // "S" shown and enabled, "d" shown and disabled, "-" hidden; red labels upper case.
  static std::string Row(const ModuleSelectDlg& dlg) {
    std::string row;
    for (const SelectButton& b : dlg.Buttons()) {
      char c = !b.shown ? '-' : b.enabled ? 's' : 'd';
      // Shifting by the distance between the cases turns 's' into 'S' and 'd' into 'D'. A hidden
      // button that was red would turn '-' (45) into character 13, which matches no expected row,
      // so that state fails the comparison too.
      if (b.red) c = static_cast<char>(c - 'a' + 'A');
      row += c;
    }
    return row;
  }
  PresenceTransfers presence;
};

constexpr std::array<std::int32_t, 8> kNoRacks{-1, -1, -1, -1, -1, -1, -1, -1};

TEST_F(ModuleSelect, RackTypesGiveTheSlotCountsAndTheFirstModuleIsPreselected) {
  struct Case {
    int type;
    std::vector<int> used;
    const char* row;
    int slot;  // OK's slot, 0 = OK refused
  };
  // Types 0, 1, 2 and 3 give 12, 8, 6 and 4 slots, and 5, 6 and 7 give 8, 6 and 4 again. Types 4
  // and -2 show no slot, yet the dialog still opens. The module at index 4 in the type 7 rack lies
  // past its four slots, so it is not offered and OK stays off.
  const Case cases[] = {
      {0, {}, "dddddddddddd", 0},      {0, {11}, "dddddddddddS", 12}, {1, {3, 5}, "dddSdsdd----", 4},
      {5, {7}, "dddddddS----", 8},     {2, {0}, "Sddddd------", 1},  {6, {5, 6}, "dddddS------", 6},
      {3, {0, 1, 2, 3}, "Ssss--------", 1}, {7, {4}, "dddd--------", 0}, {4, {0}, "------------", 0},
      {-2, {0}, "------------", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // A new project for each case keeps the used marks of earlier rows out of the table.
    auto project = Project(kOrunel);
    Racks(*project, {c.type, -1, -1, -1, -1, -1, -1, -1});
    for (int s : c.used) Used(*project, 1, s);
    COrunelUpDownDlg dlg(PartsFor<COrunelUpDownDlg>(project->Parts()));
    ASSERT_TRUE(dlg.OnInitDialog());
    EXPECT_EQ(Row(dlg), c.row);
    EXPECT_EQ(dlg.IsEnabled(ModuleSelectDlg::kOk), c.slot != 0);
    // OnOK is called even where the button is disabled, because the method itself has to refuse
    // when no slot is chosen.
    EXPECT_EQ(dlg.OnOK(), c.slot != 0);
    if (c.slot != 0) {
      EXPECT_EQ(dlg.m_rack, 1);
      EXPECT_EQ(dlg.m_slot, c.slot);
    }
  }
}

TEST_F(ModuleSelect, OrunelRackListPicturesAndAnotherRacksSlots) {
  auto project = Project(kOrunel);
  // Only racks 1, 3 and 8 have a type, so positions in the list differ from rack numbers: position
  // 1 stands for rack 3.
  Racks(*project, {3, -1, 0, -1, -1, -1, -1, 1});
  Used(*project, 1, 2, 0x5841);
  Used(*project, 3, 9, 0x5842);
  Used(*project, 3, 10, 0x5841);
  COrunelUpDownDlg dlg(PartsFor<COrunelUpDownDlg>(project->Parts()));
  ASSERT_TRUE(dlg.OnInitDialog());
  EXPECT_EQ(dlg.Caption(), "Select Module");
  EXPECT_EQ(dlg.RackEntries(), (std::vector<std::string>{"1", "3", "8"}));
  EXPECT_EQ(dlg.RackSelection(), 0);
  EXPECT_TRUE(dlg.IsShown(1720));
  EXPECT_TRUE(dlg.IsShown(1757));
  EXPECT_FALSE(dlg.IsShown(1758));
  EXPECT_EQ(dlg.Buttons()[2].bitmap, 178);
  EXPECT_EQ(dlg.Buttons()[0].bitmap, 0);
  EXPECT_FALSE(dlg.IsShown(1725));
  EXPECT_FALSE(dlg.IsShown(2534));
  // The labels count from 0 while m_slot counts from 1, so the button at index 10 ends up as slot
  // 11 below.
  EXPECT_EQ(dlg.Buttons()[11].label, "11");

  dlg.OnRackChange(1);  // rack 3
  EXPECT_FALSE(dlg.IsShown(1720));
  EXPECT_FALSE(dlg.IsShown(1757));
  EXPECT_TRUE(dlg.IsShown(1758));
  EXPECT_EQ(dlg.Pictures()[2].bitmap, 173);
  // Type 0 brings all twelve slots into view, and the preselection is made afresh for this rack:
  // index 9 is its first used slot.
  EXPECT_EQ(Row(dlg), "dddddddddSsd");
  EXPECT_EQ(dlg.Buttons()[9].bitmap, 179);
  EXPECT_EQ(dlg.Buttons()[10].bitmap, 178);
  dlg.OnSlotClicked(11);  // disabled: nothing changes
  dlg.OnSlotClicked(10);
  EXPECT_EQ(Row(dlg), "dddddddddsSd");
  ASSERT_TRUE(dlg.OnOK());
  EXPECT_EQ(dlg.m_rack, 3);
  EXPECT_EQ(dlg.m_slot, 11);
}

TEST_F(ModuleSelect, NoRackShowsMessage79AndCancels) {
  for (bool multiple : {false, true}) {
    auto project = Project(kOrunel);
    Racks(*project, kNoRacks);
    notifier.log.clear();
    // Parts built for the base class serve both dialogs, which lets one loop cover the single and
    // the multiple choice.
    const ModuleSelectDlg::Parts parts = PartsFor<ModuleSelectDlg>(project->Parts());
    std::unique_ptr<COrunelUpDownDlg> dlg =
        multiple ? std::make_unique<COrunelUpDownDlg1>(parts) : std::make_unique<COrunelUpDownDlg>(parts);
    EXPECT_FALSE(dlg->OnInitDialog());
    EXPECT_EQ(notifier.log, (std::vector<std::string>{"message 79"}));
  }
  // Once an import named the tool's hardware file, the message names it.
  auto project = Project(kOrunel);
  Racks(*project, kNoRacks);
  project->HardwareIni().SetPathName("/tool/Line.ini");
  notifier.log.clear();
  COrunelUpDownDlg dlg(PartsFor<COrunelUpDownDlg>(project->Parts()));
  EXPECT_FALSE(dlg.OnInitDialog());
  EXPECT_EQ(notifier.log, (std::vector<std::string>{"message 79  in /tool/Line.ini"}));
}

TEST_F(ModuleSelect, OrunelMultipleChoiceWritesTheShownRacksFlagsOnly) {
  auto project = Project(kOrunel);
  Racks(*project, {1, 2, -1, -1, -1, -1, -1, -1});
  Used(*project, 1, 0);
  Used(*project, 1, 7);
  Used(*project, 2, 1);
  // Rack index 4 has no type here, so its flag can be cleared only if opening the dialog sweeps
  // the whole table and not just the listed racks.
  project->Hardware(4, 20).selected = 1;  // a flag from an earlier download
  COrunelUpDownDlg1 dlg(PartsFor<COrunelUpDownDlg1>(project->Parts()));
  ASSERT_TRUE(dlg.OnInitDialog());
  EXPECT_EQ(project->Hardware(4, 20).selected, 0);
  EXPECT_EQ(dlg.Pictures()[2].bitmap, 175);
  // Lower case throughout: the multiple choice preselects nothing, unlike the single one.
  EXPECT_EQ(Row(dlg), "sdddddds----");
  // OK stays enabled with nothing ticked. The refusal comes from OnOK, which shows message 33 and
  // leaves the dialog open.
  EXPECT_TRUE(dlg.IsEnabled(ModuleSelectDlg::kOk));
  EXPECT_FALSE(dlg.OnOK());
  EXPECT_EQ(notifier.log, (std::vector<std::string>{"message 33"}));

  dlg.OnSlotClicked(0);
  dlg.OnSlotClicked(7);
  dlg.OnSlotClicked(7);  // unticked again: black
  EXPECT_EQ(Row(dlg), "Sdddddds----");
  dlg.OnRackChange(1);  // rack 2 clears every tick
  EXPECT_EQ(Row(dlg), "dsdddd------");
  dlg.OnSlotClicked(1);
  ASSERT_TRUE(dlg.OnOK());
  EXPECT_EQ(dlg.m_rack, 2);
  // The array covers the shown rack only and is indexed by slot from 0, so the tick on slot index
  // 1 is its single entry.
  std::array<int, 32> expected{};
  expected[1] = 1;
  EXPECT_EQ(dlg.m_selected, expected);
  EXPECT_EQ(project->Hardware(1, 1).selected, 1);
  // This slot was ticked before the rack changed. The change dropped the tick, so OK must not
  // write its flag.
  EXPECT_EQ(project->Hardware(0, 0).selected, 0);
}

TEST_F(ModuleSelect, IlkaraLabelsAreSlotNumbersOfTheFirstFourModules) {
  auto project = Project(kIlkara);
  // Five used modules meet four buttons. Indexes 5, 6, 9 and 20 become the labels 6, 7, 10 and 21,
  // and index 31 finds no place.
  for (int s : {5, 6, 9, 20, 31}) Used(*project, 1, s);
  CIlkaraUpDownDlg dlg(PartsFor<CIlkaraUpDownDlg>(project->Parts()));
  ASSERT_TRUE(dlg.OnInitDialog());
  EXPECT_EQ(Row(dlg), "Ssss");
  std::vector<std::string> labels;
  for (const SelectButton& b : dlg.Buttons()) labels.push_back(b.label);
  EXPECT_EQ(labels, (std::vector<std::string>{"6", "7", "10", "21"}));
  EXPECT_EQ(dlg.Buttons()[3].bitmap, 177);
  EXPECT_TRUE(dlg.IsShown(1720));
  EXPECT_EQ(dlg.Pictures()[0].bitmap, 174);
  dlg.OnSlotClicked(2);
  EXPECT_EQ(Row(dlg), "ssSs");
  ASSERT_TRUE(dlg.OnOK());
  EXPECT_EQ(dlg.m_rack, 1);
  // The slot comes from the button's label: the button at index 2 is labelled "10", so the result
  // is 10 and not 3.
  EXPECT_EQ(dlg.m_slot, 10);
}

TEST_F(ModuleSelect, IlkaraWithoutModuleOffersOnlyCancel) {
  auto project = Project(kIlkara);
  CIlkaraUpDownDlg dlg(PartsFor<CIlkaraUpDownDlg>(project->Parts()));
  ASSERT_TRUE(dlg.OnInitDialog());
  // The first button is marked red even though it is disabled. The dialog opens all the same,
  // whereas an Orunel project without a rack is turned away at the start.
  EXPECT_EQ(Row(dlg), "Dddd");
  for (const SelectButton& b : dlg.Buttons()) {
    EXPECT_EQ(b.label, "");
    EXPECT_EQ(b.bitmap, 0);
  }
  EXPECT_FALSE(dlg.IsEnabled(ModuleSelectDlg::kOk));
  EXPECT_FALSE(dlg.OnOK());
  EXPECT_EQ(dlg.m_slot, 0);
}

TEST_F(ModuleSelect, IlkaraMultipleChoiceSetsTheFlagsByLabel) {
  auto project = Project(kIlkara);
  Used(*project, 1, 2);
  Used(*project, 1, 12);
  project->Hardware(0, 30).selected = 1;
  CIlkaraUpDownDlg1 dlg(PartsFor<CIlkaraUpDownDlg1>(project->Parts()));
  ASSERT_TRUE(dlg.OnInitDialog());
  EXPECT_EQ(Row(dlg), "ssdd");
  EXPECT_FALSE(dlg.OnOK());
  EXPECT_EQ(notifier.MessageIds(), (std::vector<int>{33}));
  dlg.OnSlotClicked(1);
  EXPECT_EQ(Row(dlg), "sSdd");
  ASSERT_TRUE(dlg.OnOK());
  std::array<int, 32> expected{};
  // The button at index 1 stands for hardware index 12. Flags follow the hardware index, so entry
  // 12 is set and not entry 1.
  expected[12] = 1;
  EXPECT_EQ(dlg.m_selected, expected);
  EXPECT_EQ(project->Hardware(0, 30).selected, 0);
  EXPECT_EQ(project->Hardware(0, 12).selected, 1);
}

TEST_F(ModuleSelect, KestoSingleChoiceLabelsTheFoundModules) {
  auto project = Project(kKesto);
  // Together 0x1C, bits 2, 3 and 4. A position is enabled only when its bit is set and its word is
  // a known module, so bit 4 with 0x1234 stays disabled.
  presence.bits = 0x0Cu | 0x10u;  // Ext. 3, 4 and 5; Ext. 5's word is no module
  presence.words = {0, 0, 0x4042, 0x4041, 0x1234, 0, 0, 0};
  presence.model = 999;
  CKestoUpDownDlg dlg(PartsFor<CKestoUpDownDlg>(project->Parts()));
  ASSERT_TRUE(dlg.OnInitDialog());
  EXPECT_EQ(presence.queries, 1);
  EXPECT_EQ(dlg.PlcText(), "Kesto PLC");
  EXPECT_EQ(dlg.PlcCaption(), "Kesto PLC");
  EXPECT_EQ(dlg.GroupText(), "Select Extension");
  EXPECT_EQ(Row(dlg), "ddSsdddd");
  EXPECT_EQ(dlg.Buttons()[2].model, "BLX90");
  EXPECT_EQ(dlg.Buttons()[3].model, "BLX91");
  EXPECT_EQ(dlg.Buttons()[4].model, "");
  EXPECT_EQ(dlg.Buttons()[3].bitmap, 176);
  EXPECT_EQ(dlg.Buttons()[7].label, "Ext. 8");
  // The radio number falls as the position rises: index 2 gives 5 here and index 3 gives 4 below,
  // while m_extension for index 3 is 4, as in the label "Ext. 4".
  EXPECT_EQ(dlg.m_radio, 5);
  EXPECT_EQ(project->Parts().areas.KestoModelCode(), 999);  // the single choice keeps the answer
  dlg.OnSlotClicked(3);
  ASSERT_TRUE(dlg.OnOK());
  EXPECT_EQ(dlg.m_radio, 4);
  EXPECT_EQ(dlg.m_extension, 4);
}

TEST_F(ModuleSelect, KestoNothingFoundShowsMessage16) {
  auto project = Project(kKesto);
  presence.bits = 0;
  CKestoUpDownDlg single(PartsFor<CKestoUpDownDlg>(project->Parts()));
  EXPECT_FALSE(single.OnInitDialog());
  presence.bits = 0x01;  // a bit without a module word
  // 0x4040 is not among the module words, unlike 0x4041 and 0x4042, so the set bit alone does not
  // count as a find.
  presence.words = {0x4040, 0, 0, 0, 0, 0, 0, 0};
  CKestoUpDownDlg1 multiple(PartsFor<CKestoUpDownDlg1>(project->Parts()));
  EXPECT_FALSE(multiple.OnInitDialog());
  EXPECT_EQ(notifier.MessageIds(), (std::vector<int>{16, 16}));
}

TEST_F(ModuleSelect, KestoMultipleChoiceWarnsOfBacnetSlavesOnBlx91Only) {
  auto project = Project(kKesto);
  ASSERT_TRUE(project->Parts().edits.AddModule());
  // Slot counts from 1 and pairs this record with the button at index 0. The two records put the
  // protocol value on different ports, COM2 here and COM1 below.
  project->Parts().records.Modules().Get(0)->Slot = 1;
  project->Parts().records.Modules().Get(0)->params.SetWord(kCom2Protocol, 2);
  ASSERT_TRUE(project->Parts().edits.AddModule());
  project->Parts().records.Modules().Get(1)->Slot = 2;
  project->Parts().records.Modules().Get(1)->params.SetWord(kCom1Protocol, 2);
  presence.bits = 0x83;
  presence.words = {0x4041, 0x4042, 0, 0, 0, 0, 0, 0x4041};
  presence.model = 7;
  // These values differ from the prepared answer on purpose. The fake query overwrites them, so
  // finding them again after opening proves that the dialog put them back.
  project->Parts().areas.KestoModelCode() = 12;
  project->Parts().areas.KestoModuleTypes() = {1, 2, 3, 4, 5, 6, 7, 8};
  CKestoUpDownDlg1 dlg(PartsFor<CKestoUpDownDlg1>(project->Parts()));
  ASSERT_TRUE(dlg.OnInitDialog());
  EXPECT_EQ(dlg.PlcText(), "Kesto PLC");
  EXPECT_EQ(dlg.PlcCaption(), "CPU");
  EXPECT_EQ(Row(dlg), "ssddddds");
  // The dialog keeps the controller's words in its own member, since the document's areas no
  // longer hold them.
  EXPECT_EQ(dlg.m_modules, (std::array<std::uint16_t, 8>{0x4041, 0x4042, 0, 0, 0, 0, 0, 0x4041}));
  // The multiple choice leaves the document's answer as it was.
  EXPECT_EQ(project->Parts().areas.KestoModelCode(), 12);
  EXPECT_EQ(project->Parts().areas.KestoModuleTypes(), (std::array<std::uint16_t, 8>{1, 2, 3, 4, 5, 6, 7, 8}));

  dlg.OnSlotClicked(1);  // BLX90 with a BACnet slave: no warning
  dlg.OnSlotClicked(7);  // BLX91 without a configured module: none
  EXPECT_TRUE(notifier.log.empty());
  dlg.OnSlotClicked(0);
  EXPECT_EQ(notifier.log, (std::vector<std::string>{"ask 208"}));
  EXPECT_EQ(Row(dlg), "SSdddddS");
  dlg.OnSlotClicked(0);  // unticking asks nothing
  EXPECT_EQ(notifier.log.size(), 1u);
  ASSERT_TRUE(dlg.OnOK());
  EXPECT_EQ(dlg.m_chosen, (std::array<int, 8>{0, 1, 0, 0, 0, 0, 0, 1}));
}

TEST_F(ModuleSelect, KestoMultipleChoiceOkWithNothingTickedStaysOpen) {
  auto project = Project(kKesto);
  presence.bits = 0x01;
  presence.words = {0x4042, 0, 0, 0, 0, 0, 0, 0};
  CKestoUpDownDlg1 dlg(PartsFor<CKestoUpDownDlg1>(project->Parts()));
  // Even a lone module is left unticked when the dialog opens, which is why an immediate OK is
  // refused with message 33.
  ASSERT_TRUE(dlg.OnInitDialog());
  EXPECT_FALSE(dlg.OnOK());
  EXPECT_EQ(notifier.MessageIds(), (std::vector<int>{33}));
}

// Needs neither a project nor the fixture. Ids 1 and 2 are the usual Windows ids of OK and Cancel.
TEST(DownList, CaptionAndHiddenCancel) {
  CDownListDlg dlg;
  EXPECT_EQ(dlg.Caption(), "BLX Download List");
  EXPECT_FALSE(dlg.IsShown(2));
  EXPECT_TRUE(dlg.IsShown(1));
}

}  // namespace
}  // namespace blxtest
