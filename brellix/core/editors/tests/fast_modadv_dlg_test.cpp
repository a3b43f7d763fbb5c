// The MODBUS Advance wizard: its lists and the opening by series, racks and
// free slots, the port settings of the controller project's hardware file,
// Setup, and the position questions of Save.
#include "brellix/core/editors/fast_modadv_dlg.h"

#include "brellix/core/editors/editor_picks.h"
#include "common/core/ini/ini.h"
#include "support/editor_fixture.h"

namespace blxtest {
namespace {

using namespace blx::editors;
using Strings = std::vector<std::string>;
using Answer = blx::Notifier::Answer;

// Fixture for the wizard tests. Project and Racks both point dialogs at recorded and then build a
// project, so a test calls one of them before Wizard, which reads project.
class FastModAdv : public EditorFixture {
 protected:
  void Project(int series) {
    dialogs = &recorded;
    MakeWizardProject(series);
  }
  void Racks() {
    dialogs = &recorded;
    MakeWizardRacks();
  }
  // Slot here is the one-based record field: rack 1, slot 1, port 1 is what the wizard shows as
  // rack "1", slot "0", COM1.
  void AddSetAt(int rack, int slot, int port) { AddModAdvAt(rack, slot, port); }
  // The wizard as both routes preset it: the new module and set, COM1's
  // station 5, 57600 bit/s, "8, N, 1", RS-422.
  std::unique_ptr<CFastModAdvDlg> Wizard() {
    auto dlg = std::make_unique<CFastModAdvDlg>(PartsFor<CFastModAdvDlg>(project->Parts()));
    // Picks the last module. The count must be at least 1, because an index of -1 makes
    // OnInitDialog refuse to open.
    dlg->m_data.module = project->Parts().records.Modules().Count() - 1;
    dlg->m_data.itemSet = 0;
    // These are zero-based list indexes, not values: station 5 is index 4 because the list starts
    // at "1", baud index 6 is "57600" and format index 10 is "8, N, 1".
    dlg->m_data.slaveIdIndex = 4;
    dlg->m_data.baudIndex = 6;
    dlg->m_data.formatIndex = 10;
    dlg->m_data.physicalIndex = 1;
    dlg->m_data.portIndex = 0;
    dlg->m_data.positionIndex = 0;
    dlg->m_data.slotIndex = 0;
    dlg->m_data.transferModeIndex = 0;
    return dlg;
  }
  // The five port lists as shown: station, baud rate, format, physical type, mode.
  static Strings PortTexts(const CFastModAdvDlg& dlg) {
    Strings texts;
    // Expected lists are compared by position, so this order must match the one used in every
    // PortTexts comparison.
    for (int id : {CFastModAdvDlg::kSlaveId, CFastModAdvDlg::kBaudRate, CFastModAdvDlg::kFormat,
                   CFastModAdvDlg::kPhysical, CFastModAdvDlg::kTransferMode})
      texts.push_back(dlg.SelectedText(id));
    return texts;
  }

  blx::RecordingDialogs recorded;
};

// An index of -1 means nothing is chosen. The fixed lists are already filled by the constructor,
// before OnInitDialog; the station, rack and slot lists are not checked here.
TEST_F(FastModAdv, ConstructionLeavesEveryIndexUnset) {
  Project(0);
  CFastModAdvDlg dlg(PartsFor<CFastModAdvDlg>(project->Parts()));
  const blx::FastModAdvData& d = dlg.m_data;
  for (int index : {d.module, d.itemSet, d.slaveIdIndex, d.baudIndex, d.formatIndex, d.physicalIndex,
                    d.positionIndex, d.portIndex, d.slotIndex, d.transferModeIndex})
    EXPECT_EQ(index, -1);
  EXPECT_EQ(d.positionLabel, "");
  EXPECT_EQ(dlg.Caption(), "MODBUS Advance");
  EXPECT_EQ(dlg.Choices(CFastModAdvDlg::kBaudRate),
            (Strings{"1200", "2400", "4800", "9600", "19200", "38400", "57600", "76800", "115200", "230400", "460800"}));
  EXPECT_EQ(dlg.Choices(CFastModAdvDlg::kTransferMode), (Strings{"ASCII", "RTU"}));
  EXPECT_EQ(dlg.Choices(CFastModAdvDlg::kPhysical), (Strings{"RS-485", "RS-422"}));
  // Entries are compared exactly, including the blank at the end of "8, O, 2 ". The position in
  // this list is what formatIndex stores, so entries cannot be reordered without changing the
  // meaning of stored indexes.
  EXPECT_EQ(dlg.Choices(CFastModAdvDlg::kFormat),
            (Strings{"7, E, 1", "7, E, 2", "7, O, 1", "7, O, 2", "7, N, 1", "7, N, 2", "8, E, 1", "8, E, 2",
                     "8, O, 1", "8, O, 2 ", "8, N, 1", "8, N, 2"}));
  EXPECT_EQ(dlg.Choices(CFastModAdvDlg::kPort), (Strings{"COM1", "COM2"}));
}

// Either index alone at -1 is enough to refuse the opening, and all three combinations give the
// same message.
TEST_F(FastModAdv, MissingModuleOrSetClosesWithItsMessage) {
  Project(0);
  struct Case {
    int module, itemSet;
  };
  for (const Case& c : std::vector<Case>{{-1, 0}, {0, -1}, {-1, -1}}) {
    CFastModAdvDlg dlg(PartsFor<CFastModAdvDlg>(project->Parts()));
    dlg.m_data.module = c.module;
    dlg.m_data.itemSet = c.itemSet;
    EXPECT_FALSE(dlg.OnInitDialog()) << c.module << " " << c.itemSet;
    EXPECT_EQ(dlg.CloseMessage(), "BLX COM Port or Modbus Advance equence error");
    // The empty station list shows that a refused opening stops before the lists are filled.
    EXPECT_TRUE(dlg.Choices(CFastModAdvDlg::kSlaveId).empty());
  }
}

TEST_F(FastModAdv, SeriesZeroShowsThePresetAndTheExtensions) {
  Project(0);
  auto dlg = Wizard();
  ASSERT_TRUE(dlg->OnInitDialog());
  // The list runs from 1 to 247 without gaps, so a station's index is its number minus one.
  const Strings& stations = dlg->Choices(CFastModAdvDlg::kSlaveId);
  ASSERT_EQ(stations.size(), 247u);
  EXPECT_EQ(stations.front(), "1");
  EXPECT_EQ(stations.back(), "247");
  EXPECT_EQ(PortTexts(*dlg), (Strings{"5", "57600", "8, N, 1", "RS-422", "ASCII"}));
  EXPECT_EQ(dlg->SelectedText(CFastModAdvDlg::kPort), "COM1");
  EXPECT_EQ(dlg->Choices(CFastModAdvDlg::kPosition), (Strings{"1", "2", "3", "4", "5", "6", "7", "8"}));
  EXPECT_EQ(dlg->SelectedText(CFastModAdvDlg::kPosition), "1");
  EXPECT_EQ(dlg->Text(CFastModAdvDlg::kPositionLabel), "Extension");
  EXPECT_EQ(dlg->m_data.positionLabel, "Extension");
  EXPECT_FALSE(dlg->IsShown(CFastModAdvDlg::kSlot));
  EXPECT_FALSE(dlg->IsShown(CFastModAdvDlg::kSlotLabel));
  // The same six controls are expected disabled in series 1, where the port settings come from the
  // hardware file.
  for (int id : {2011, 2014, 2015, 2016, 2017, 2018}) EXPECT_TRUE(dlg->IsEnabled(id)) << id;
  EXPECT_EQ(dlg->PageTitle(0), "Read");
  EXPECT_EQ(dlg->PageTitle(1), "Write");
  EXPECT_EQ(dlg->ReadPage().First().List().GetItemCount(), 2);
  EXPECT_EQ(dlg->ReadPage().First().ListId(), 1850);
  EXPECT_EQ(dlg->WritePage().Second().ListId(), 1853);
  // Series 0 takes nothing from a hardware file: a port change keeps the choices.
  dlg->Select(CFastModAdvDlg::kPort, 1);
  // Index 3 is "9600", which differs from the preset "57600". If the port change reloaded or reset
  // the settings, this choice would be lost and the comparison below would fail.
  dlg->Select(CFastModAdvDlg::kBaudRate, 3);
  dlg->OnSelchangePort();
  EXPECT_EQ(PortTexts(*dlg), (Strings{"5", "9600", "8, N, 1", "RS-422", "ASCII"}));
  // The port index is already in m_data once the handler returns, without Save or OK.
  EXPECT_EQ(dlg->m_data.portIndex, 1);
}

TEST_F(FastModAdv, CatalogueTextsNameThePagesAndThePosition) {
  // These ids replace the default texts "Extension", "Read", "Write" and "Rack". They are set
  // before either wizard opens, because the label and page titles are read from it after opening.
  notifier.uiTexts = {{19, "Ext."}, {57, "Lesen"}, {58, "Schreiben"}, {95, "Baugruppe"}};
  Project(0);
  auto dlg = Wizard();
  ASSERT_TRUE(dlg->OnInitDialog());
  EXPECT_EQ(dlg->Text(CFastModAdvDlg::kPositionLabel), "Ext.");
  EXPECT_EQ(dlg->PageTitle(0), "Lesen");
  EXPECT_EQ(dlg->PageTitle(1), "Schreiben");
  Racks();
  auto rack = Wizard();
  ASSERT_TRUE(rack->OnInitDialog());
  EXPECT_EQ(rack->Text(CFastModAdvDlg::kPositionLabel), "Baugruppe");
}

TEST_F(FastModAdv, SeriesOneOffersRacksAndSlotsWithAFreePort) {
  Racks();
  auto dlg = Wizard();
  ASSERT_TRUE(dlg->OnInitDialog());
  EXPECT_EQ(dlg->Text(CFastModAdvDlg::kPositionLabel), "Rack");
  EXPECT_TRUE(dlg->IsShown(CFastModAdvDlg::kSlot));
  EXPECT_TRUE(dlg->IsShown(CFastModAdvDlg::kSlotLabel));
  // The settings of the port belong to the hardware file in this series, so the controls that
  // series 0 leaves open are locked; the three ids on the next line stay usable.
  for (int id : {2011, 2014, 2015, 2016, 2017, 2018}) EXPECT_FALSE(dlg->IsEnabled(id)) << id;
  for (int id : {2013, 2020, 2021}) EXPECT_TRUE(dlg->IsEnabled(id)) << id;
  // The rack list has gaps: index 1 is rack 3, not rack 2. Code that needs the rack number has to
  // go through the entry, not add one to the index.
  EXPECT_EQ(dlg->Choices(CFastModAdvDlg::kPosition), (Strings{"1", "3"}));
  EXPECT_EQ(dlg->Choices(CFastModAdvDlg::kSlot), (Strings{"0", "2"}));
  EXPECT_EQ(dlg->SelectedText(CFastModAdvDlg::kSlot), "0");

  // Choosing rack 3 refills the slot list for that rack and puts the selection back on its first
  // entry.
  dlg->Select(CFastModAdvDlg::kPosition, 1);
  dlg->OnSelchangeRack();
  // Index 1 has both ports taken, index 2 holds no BLX module.
  EXPECT_EQ(dlg->Choices(CFastModAdvDlg::kSlot), (Strings{"0", "3"}));
  EXPECT_EQ(dlg->Selection(CFastModAdvDlg::kSlot), 0);
}

TEST_F(FastModAdv, NoRackConfiguredLeavesBothListsEmpty) {
  Racks();
  // A rack type of -1 means no rack at that position, so this leaves nothing to offer.
  project->Parts().hw.rackTypes.fill(-1);
  auto dlg = Wizard();
  ASSERT_TRUE(dlg->OnInitDialog());
  EXPECT_TRUE(dlg->Choices(CFastModAdvDlg::kPosition).empty());
  EXPECT_TRUE(dlg->Choices(CFastModAdvDlg::kSlot).empty());
  // The wizard still opens, but the preset station index 4 is replaced by -1 since there is no
  // position to read a station from.
  EXPECT_EQ(dlg->m_data.slaveIdIndex, -1);
}

TEST_F(FastModAdv, PortSettingsComeFromTheHardwareFile) {
  // rack, slot and port are list indexes. Rack index 1 is rack 3, and slot index 1 is slot "2" on
  // rack 1 but slot "3" on rack 3. The five indexes at the end are the expected m_data values,
  // with the station index one below the station: "0A" is 10 and gives 9.
  struct Case {
    const char* name;
    int rack, slot, port;
    Strings shown;
    int slaveIdIndex, baudIndex, formatIndex, physicalIndex, transferModeIndex;
  };
  const std::vector<Case> cases = {
      // Param1 "0A,1": cut at the comma, hexadecimal, selects station 10.
      {"rack 1, slot 0, COM1", 0, 0, 0, {"10", "19200", "8, N, 1", "RS-422", "RTU"}, 9, 4, 10, 1, 1},
      {"rack 1, slot 0, COM2", 0, 0, 1, {"31", "115200", "8, E, 1", "RS-485", "ASCII"}, 30, 8, 6, 0, 0},
      {"rack 3, slot 3, COM1", 1, 1, 0, {"2", "9600", "8, E, 2", "RS-485", "ASCII"}, 1, 3, 7, 0, 0},
      {"rack 3, slot 3, COM2", 1, 1, 1, {"3", "4800", "7, E, 2", "RS-422", "RTU"}, 2, 2, 1, 1, 1},
      // Section "13" is missing: no station, the first entry of the others.
      {"rack 1, slot 2, COM1", 0, 1, 0, {"", "1200", "7, E, 1", "RS-485", "ASCII"}, -1, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // A new project and wizard for each case keep the settings read in one case from showing up in
    // the next.
    Racks();
    auto dlg = Wizard();
    ASSERT_TRUE(dlg->OnInitDialog());
    dlg->Select(CFastModAdvDlg::kPosition, c.rack);
    // The rack handler refills the slot list, so the slot can only be selected after it has run.
    // The port comes last, and its handler reads the settings for the whole position.
    dlg->OnSelchangeRack();
    dlg->Select(CFastModAdvDlg::kSlot, c.slot);
    dlg->OnSelchangeSlot();
    dlg->Select(CFastModAdvDlg::kPort, c.port);
    dlg->OnSelchangePort();
    EXPECT_EQ(PortTexts(*dlg), c.shown) << c.name;
    const blx::FastModAdvData& d = dlg->m_data;
    EXPECT_EQ((std::vector<int>{d.slaveIdIndex, d.baudIndex, d.formatIndex, d.physicalIndex, d.transferModeIndex}),
              (std::vector<int>{c.slaveIdIndex, c.baudIndex, c.formatIndex, c.physicalIndex, c.transferModeIndex}))
        << c.name;
  }
}

// All five settings differ between the two ports of rack 1, slot 0, so a setting left over from
// COM1 would show. The COM1 values also replace the wizard's preset of station 5 and 57600 as soon
// as it opens.
TEST_F(FastModAdv, SwitchingToComTwoReplacesAllFiveSettings) {
  Racks();
  auto dlg = Wizard();
  ASSERT_TRUE(dlg->OnInitDialog());
  EXPECT_EQ(PortTexts(*dlg), (Strings{"10", "19200", "8, N, 1", "RS-422", "RTU"}));
  dlg->Select(CFastModAdvDlg::kPort, 1);
  dlg->OnSelchangePort();
  EXPECT_EQ(PortTexts(*dlg), (Strings{"31", "115200", "8, E, 1", "RS-485", "ASCII"}));
}

TEST_F(FastModAdv, HardwareValuesAreCutAtTheFirstComma) {
  // hex is the station list index, the hexadecimal value minus one, with -1 for no station.
  // decimal is the plain value, and 0 for a text without leading digits.
  struct Case {
    const char* value;
    int hex, decimal;
  };
  // "F7" is 247 and gives index 246, while its decimal reading stops at the letter and gives 0.
  // "12,34" becomes "12", read as 18 - 1 = 17 in hexadecimal and 12 in decimal. "abc" gives 2747,
  // so the result is not limited to the 247 stations. ",5" is empty before the comma and reads
  // like "". Values too large for an int come out as -1.
  const std::vector<Case> cases = {
      {"0A,1", 9, 0},          {"F7", 246, 0},     {"", -1, 0},          {"1", 0, 1},
      {"12,34", 17, 12},       {" 7", -1, 7},       {"abc", 2747, 0},     {"0", -1, 0},
      {"80000000", -1, 80000000}, {"99999999999", -1, -1}, {"-3", -1, -3}, {",5", -1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HardwareParamHex(c.value), c.hex) << c.value;
    EXPECT_EQ(HardwareParamDecimal(c.value), c.decimal) << c.value;
  }
}

// Save asks first about a module at the chosen position (85), then about a set there (165). Cancel
// at either question stops the saving at once, so cancelling the first means the second is not
// asked.
TEST_F(FastModAdv, SaveAsksAboutAnOccupiedPosition) {
  struct Case {
    const char* name;
    bool moduleThere, setThere;
    std::vector<Answer> answers;
    bool ends;
    Strings asked;
  };
  const std::vector<Case> cases = {
      {"free position", false, false, {}, true, {}},
      {"module, cancelled", true, false, {Answer::kCancel}, false, {"ask 85"}},
      {"module, OK", true, false, {Answer::kOk}, true, {"ask 85"}},
      {"set, cancelled", false, true, {Answer::kCancel}, false, {"ask 165"}},
      {"both, OK then cancelled", true, true, {Answer::kOk, Answer::kCancel}, false, {"ask 85", "ask 165"}},
      {"both, OK twice", true, true, {Answer::kOk, Answer::kOk}, true, {"ask 85", "ask 165"}},
  };
  for (const Case& c : cases) {
    Racks();
    // Rack 1, slot index 0 (slot 1), COM1.
    if (c.moduleThere) {
      // The record's Slot is one-based, so 1 here collides with the entry "0" that the wizard
      // selects when it opens.
      ASSERT_TRUE(project->Parts().edits.AddModule());
      project->Parts().records.Modules().Get(project->Parts().records.Modules().Count() - 1)->Rack = 1;
      project->Parts().records.Modules().Get(project->Parts().records.Modules().Count() - 1)->Slot = 1;
    }
    if (c.setThere) AddSetAt(1, 1, 1);
    auto dlg = Wizard();
    // Wizard takes the last module, which is the one just added when moduleThere is set. Index 0
    // keeps the wizard on a module the project already had, so that the added one counts as
    // someone else's.
    dlg->m_data.module = 0;
    ASSERT_TRUE(dlg->OnInitDialog());
    const Strings before = PortTexts(*dlg);
    // Clears whatever opening the wizard logged, so that the log holds only the questions of
    // OnSave.
    notifier.log.clear();
    notifier.answers.assign(c.answers.begin(), c.answers.end());
    EXPECT_EQ(dlg->OnSave(), c.ends) << c.name;
    EXPECT_EQ(notifier.log, c.asked) << c.name;
    // Neither a cancelled nor a completed save may move the choices on screen: after Cancel the
    // user carries on from the same position.
    EXPECT_EQ(PortTexts(*dlg), before) << c.name;
    EXPECT_EQ(dlg->SelectedText(CFastModAdvDlg::kPosition), "1") << c.name;
    EXPECT_EQ(dlg->SelectedText(CFastModAdvDlg::kSlot), "0") << c.name;
    if (c.ends) {
      // OnSave ends the wizard without a download, unlike OnOK. The slot number handed back is the
      // zero-based one shown in the list, not the record's Slot of 1.
      EXPECT_FALSE(dlg->m_data.downloadRequested);
      EXPECT_EQ(dlg->m_data.rackNumber, 1);
      EXPECT_EQ(dlg->m_data.slotNumber, 0);
    }
  }
}

TEST_F(FastModAdv, DownloadAndSeriesZeroSaveAskNothing) {
  Racks();
  AddSetAt(1, 1, 1);
  ASSERT_TRUE(project->Parts().edits.AddModule());
  project->Parts().records.Modules().Get(project->Parts().records.Modules().Count() - 1)->Rack = 1;
  project->Parts().records.Modules().Get(project->Parts().records.Modules().Count() - 1)->Slot = 1;
  auto dlg = Wizard();
  ASSERT_TRUE(dlg->OnInitDialog());
  dlg->Select(CFastModAdvDlg::kPosition, 1);
  dlg->OnSelchangeRack();
  // No slot handler is called after this, so the slotIndex and slotNumber checked below show that
  // OnOK takes the selection from the list itself.
  dlg->Select(CFastModAdvDlg::kSlot, 1);
  notifier.log.clear();
  EXPECT_TRUE(dlg->OnOK());
  EXPECT_TRUE(notifier.log.empty());
  EXPECT_TRUE(dlg->m_data.downloadRequested);
  // Numbers and indexes are returned side by side: both indexes are 1, while the entries behind
  // them are rack "3" and slot "3".
  EXPECT_EQ(dlg->m_data.rackNumber, 3);
  EXPECT_EQ(dlg->m_data.slotNumber, 3);
  EXPECT_EQ(dlg->m_data.positionIndex, 1);
  EXPECT_EQ(dlg->m_data.slotIndex, 1);

  // The wizard was built on the parts of the current project, so it is destroyed before Project
  // builds another one.
  dlg.reset();
  Project(0);
  ASSERT_TRUE(project->Parts().edits.AddModule());
  project->Parts().records.Modules().Get(0)->Slot = 1;
  auto kesto = Wizard();
  ASSERT_TRUE(kesto->OnInitDialog());
  // Index 2 is extension "3". As with the slot above, neither selection goes through a handler,
  // and OnSave must still pick both up.
  kesto->Select(CFastModAdvDlg::kPosition, 2);
  kesto->Select(CFastModAdvDlg::kPort, 1);
  notifier.log.clear();
  EXPECT_TRUE(kesto->OnSave());
  EXPECT_TRUE(notifier.log.empty());
  EXPECT_FALSE(kesto->m_data.downloadRequested);
  EXPECT_EQ(kesto->m_data.positionIndex, 2);
  EXPECT_EQ(kesto->m_data.portIndex, 1);
  // Series 0 reads no hardware file, so the preset station index survives the change to COM2.
  EXPECT_EQ(kesto->m_data.slaveIdIndex, 4);
}

TEST_F(FastModAdv, SetupAsksForTheCommunicationSettingCommand) {
  Project(0);
  auto dlg = Wizard();
  ASSERT_TRUE(dlg->OnInitDialog());
  blx::WindowChange expected;
  // Only this flag is set, and the whole structure is compared, so OnSetup may not ask for other
  // window changes as well.
  expected.commSettings = true;
  // The project runs the command (its test: the document's commands); the
  // wizard changes nothing itself.
  const blx::CommParam before = project->Parts().records.comm;
  EXPECT_EQ(dlg->OnSetup(), expected);
  EXPECT_EQ(project->Parts().records.comm, before);
  // The wizard opens no dialog of its own here; it only returns the request.
  EXPECT_TRUE(recorded.log.empty());
}

}  // namespace
}  // namespace blxtest
