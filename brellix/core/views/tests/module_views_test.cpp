// The module list, the project summary and the port setting views.
#include <gtest/gtest.h>

#include "brellix/core/shell/workspace.h"
#include "brellix/core/views/module_views.h"
#include "support/view_fixture.h"

namespace blxtest {
namespace {

using namespace blx::views;
using namespace blx::shell;
using Strings = std::vector<std::string>;

class ModuleViews : public ViewFixture {
 protected:
  blx::BLXCOM& Module(int i) { return *project->Parts().records.Modules().Get(i); }
  // Adds only the module record. AddModule() also brings a BACnet record, so a test that needs one
  // after this helper has to add it itself.
  void AddRawModule(const std::string& name, int rack, int slot) {
    auto m = std::make_unique<blx::BLXCOM>();
    blx::SetFieldText(m->Name, name);
    m->Rack = rack, m->Slot = slot;
    m->params.SetWord(blx::kCom1Station, 247);
    project->Parts().records.Modules().Add(std::move(m));
  }
  // Takes the stored codes: 0 is MODBUS, 1 is UD Link, 2 is BACnet MS/TP slave, and 3 is shown as
  // blank in the summary.
  void Protocols(int i, int com1, int com2) {
    Module(i).params.SetWord(blx::kCom1Protocol, static_cast<std::uint16_t>(com1));
    Module(i).params.SetWord(blx::kCom2Protocol, static_cast<std::uint16_t>(com2));
  }
};

// Firmware is read as hex digits: series 0 shows 0x0100 as 1.00, while series 1 and 2 split 0x1234
// into 01.23.04. A model code outside the list of its series leaves both the model and the
// firmware blank.
TEST_F(ModuleViews, ModuleListRowsPerSeries) {
  struct Case {
    int series, model;
    std::uint32_t firmware;
    std::string row;
  } cases[] = {
      {0, 1, 0x0100, "1|Pump|3|KQ-90|1.00"},
      {1, 0, 0x1000, "1|Pump|2|2|Orunel62BLX-7Q|01.00.00"},
      {1, 1, 0x1234, "1|Pump|2|2|Orunel67BLX-7Q|01.23.04"},
      {2, 0, 0x1000, "1|Pump|3|Ilkara38BLX-Q|01.00.00"},
      {2, 1, 0x1000, "1|Pump|3||"},
      {0, 7, 0x0100, "1|Pump|3||"},
  };
  for (const Case& c : cases) {
    NewProject(c.series);
    // The stored slot 3 is shown as 2 in series 1 only.
    AddRawModule("Pump", 2, 3);
    Module(0).Model = static_cast<std::uint16_t>(c.model);
    Module(0).FwVersion = c.firmware;
    Open(kNodePortSettings);
    EXPECT_EQ(RowText(0), c.row) << c.series << " " << c.model;
  }
}

TEST_F(ModuleViews, ModuleListMenuAndDelete) {
  NewProject(0);
  // One below the limit of eight, so the menu still offers to add a module.
  for (int i = 0; i < 7; ++i) ASSERT_TRUE(project->Parts().edits.AddModule());
  Open(kNodePortSettings);
  EXPECT_EQ(view->ContextMenu().kind, ContextChoice::kTree);
  // Goes through the view, which refreshes its own rows; no Refill() is needed as it is after a
  // direct edit.
  view->OnCommand(10101);
  EXPECT_EQ(view->List().GetItemCount(), 8);
  EXPECT_EQ(view->ContextMenu().kind, ContextChoice::kNone);
  // 8 - 3 leaves 5. The first and last rows are included so that a slip caused by shifting indexes
  // would show.
  Select({0, 4, 7});
  view->OnKeyDown(kListKeyDelete);
  EXPECT_EQ(view->List().GetItemCount(), 5);
  EXPECT_EQ(view->List().GetItemText(0, 2), "BLX Device2");
  // Each module has its BACnet record, and deleting a module has to remove the matching one or the
  // two lists would no longer line up.
  EXPECT_EQ(project->Parts().records.BACnets().Count(), 5);
}

TEST_F(ModuleViews, ModuleSetupWritesBackAndRefusesATakenName) {
  NewProject(1);
  AddRawModule("Pump", 2, 3);
  AddRawModule("Fan", 1, 1);
  // Leaves exactly one BACnet record after the next line, at index 0, the same index as the module
  // being edited.
  project->Parts().records.BACnets().Clear();
  ASSERT_TRUE(project->Parts().edits.AddBACnet());
  Open(kNodePortSettings);
  // No answer is queued, so this only records what the dialog is given and changes nothing.
  view->OnDoubleClick(0, 1);
  ASSERT_EQ(dialogs.blxParamShown.size(), 1u);
  // A copy, because the second double-click adds to blxParamShown and could move its elements.
  const BLXParamData shown = dialogs.blxParamShown[0];
  EXPECT_EQ(shown.rack, 2);
  // The dialog gets the slot one lower than stored, 3 as 2, and hands it back as stored. Sending
  // the shown value back unchanged would move the module down a slot.
  EXPECT_EQ(shown.slot, 2);
  EXPECT_EQ(shown.mapping[0], "0000");
  BLXParamData answer = shown;
  answer.slot = 3;  // unchanged: the dialog gives the slot back one higher
  answer.name = "Fan";
  answer.mapping[0] = "150";
  // Text that is not a number is stored as 0 and raises no message.
  answer.mapping[1] = "x";
  // Larger than 65535, so it fits only a double word; a 16-bit store would leave 4464.
  answer.networkNumber = "70000";
  dialogs.blxParam.push_back(answer);
  view->OnDoubleClick(0, 1);
  // The taken name is the only field refused. The slot, the mapping and the network number below
  // are written from the same answer.
  EXPECT_EQ(Messages(), Strings{"message 5"});
  EXPECT_EQ(Module(0).Slot, 3);
  EXPECT_EQ(Module(0).params.Word(blx::kMapI1Start), 150);
  EXPECT_EQ(Module(0).params.Word(blx::kMapI1Start + 1), 0);
  EXPECT_EQ(Module(0).params.DWord(blx::kBacnetNetworkWord), 70000u);
  // The BACnet record was created apart from the module; the edit copies the module's rack into
  // it.
  EXPECT_EQ(project->Parts().records.BACnets().Get(0)->Rack, 2);
  // The first 11 characters reach up to the separator after the slot, which leaves the model and
  // firmware out of the check.
  EXPECT_EQ(RowText(0).substr(0, 11), "1|Pump|2|2|");
}

TEST_F(ModuleViews, ModuleSetupUnderIlkaraDoesNothing) {
  NewProject(2);
  AddRawModule("Pump", 1, 3);
  Open(kNodePortSettings);
  // The row exists and can be clicked, but in this series the double-click opens no dialog.
  view->OnDoubleClick(0, 1);
  EXPECT_TRUE(dialogs.blxParamShown.empty());
}

TEST_F(ModuleViews, SummaryOfAKestoProject) {
  NewProject(0);
  AddRawModule("Pump", 0, 2);
  AddRawModule("Fan", 0, 5);
  Protocols(0, 0, 1);
  Protocols(1, 2, 3);
  ASSERT_TRUE(project->Parts().edits.AddSequence());
  // A sequence is matched to a module by slot and to a column by port: slot 2 and port 2 put
  // Sequence1 under COM2 of Pump.
  project->Parts().records.Sequences().Get(0)->Slot = 2, project->Parts().records.Sequences().Get(0)->Port = 2;
  ASSERT_TRUE(project->Parts().edits.AddGroupList());
  // Slot 5 ties the list to Fan, so Pump's group list cell reads "Not Set".
  project->Parts().records.GroupLists().Get(0)->Slot = 5;
  Open(kNodeProject);
  EXPECT_EQ(Headers(), (Strings{"*", "Left-side module No.", "BLX COM Setting", "Group List", "COM1", "COM2"}));
  ASSERT_EQ(view->List().GetItemCount(), 2);
  EXPECT_EQ(RowText(0), "2|Pump|Not Set|MODBUS (Not Set)|UD Link (Sequence1)");
  EXPECT_EQ(RowText(1), "5|Fan|Group List1|BACnet MS/TP slave|");
  // Cells that say "Not Set" are red, whether the text is alone or in brackets after the protocol.
  // The others stay black.
  EXPECT_EQ(view->List().Cell(0, 3).textColour, 0x0000FFu);
  EXPECT_EQ(view->List().Cell(0, 4).textColour, 0x0000FFu);
  EXPECT_EQ(view->List().Cell(0, 5).textColour, 0x000000u);
  EXPECT_EQ(view->List().Cell(1, 3).textColour, 0x000000u);
  EXPECT_FALSE(view->Handles(kCmdDelete));
}

TEST_F(ModuleViews, SummaryOfAnOrunelProjectFollowsTheRackTypes) {
  NewProject(1);
  // Rack types are indexed from 0 while modules number racks from 1, so this entry belongs to rack
  // 1.
  project->Parts().hw.rackTypes[0] = 3;  // 4 slots
  project->Parts().hw.rackTypes[1] = 4;  // no slot count
  AddRawModule("Pump", 1, 1);
  // Stored slots start at 1, so a rack of 4 slots takes 1 to 4. A module at 5 gets no row, nor
  // does one in a rack without a slot count.
  AddRawModule("Beyond", 1, 5);
  AddRawModule("Lost", 2, 1);
  Protocols(0, 1, 0);
  Open(kNodeProject);
  ASSERT_EQ(view->List().GetItemCount(), 1);
  EXPECT_EQ(RowText(0), "1|0|Pump|Not Set|UD Link (SequenceNot Set)|MODBUS (Not Set)");
}

TEST_F(ModuleViews, SummaryOfAnIlkaraProjectHasNoPortColumns) {
  NewProject(2);
  AddRawModule("Pump", 1, 7);
  Open(kNodeProject);
  EXPECT_EQ(Headers(), (Strings{"*", "Slot", "BLX COM Setting", "Group List"}));
  EXPECT_EQ(RowText(0), "7|Pump|Not Set");
}

TEST_F(ModuleViews, ProtocolViewPerSeries) {
  for (int series : {0, 1, 2}) {
    NewProject(series);
    ASSERT_TRUE(project->Parts().edits.AddModule());
    project->Parts().selection = {-1, 0};
    Open(kNodeModule);
    EXPECT_EQ(Headers(), (Strings{"*", "Communication Parmeters", "COM1", "COM2"}));
    EXPECT_EQ(view->List().GetItemText(0, 1), "Protocol");
    // Series 2 has no choice of protocol: the cell offers no list and reads UD Link.
    EXPECT_EQ(view->List().Cell(0, 2).choices.empty(), series == 2) << series;
    EXPECT_EQ(view->List().GetItemText(0, 2), series == 2 ? "UD Link" : "MODBUS");
  }
  project->SetModifiedFlag(false);
  NewProject(0);
  ASSERT_TRUE(project->Parts().edits.AddModule());
  project->Parts().selection = {-1, 0};
  Open(kNodeModule);
  // The arguments are row, column and choice. Column 3 is COM2, and the position in the list is
  // itself the stored code.
  view->List().ChooseComboItem(0, 3, 3);
  EXPECT_EQ(Module(0).params.Word(blx::kCom2Protocol), 3);
  EXPECT_TRUE(project->IsModified());
}

// The protocol of the port decides which parameters have a row. Code 3 has none, so the view stays
// empty under its headers.
TEST_F(ModuleViews, PortRowsByProtocol) {
  struct Case {
    int protocol;
    Strings labels;
  } cases[] = {
      {0,
       {"Slave ID", "Baudrate", "Format (Data Length, Parity, Stop Bits)", "Physical Type",
        "Communication Timeout (1-65535 ms)", "Transmitter Delay (0-65535 ms)", "Transfer Mode",
        "Communication Retry Times (0-255)"}},
      {1, {"Baudrate", "Format (Data Length, Parity, Stop Bits)", "Physical Type"}},
      {2, {"BACnet MAC Address", "Baudrate", "Physical Type"}},
      {3, {}},
  };
  for (const Case& c : cases) {
    NewProject(0);
    ASSERT_TRUE(project->Parts().edits.AddModule());
    Protocols(0, 0, c.protocol);
    project->Parts().selection = {-1, 0};
    Open(kNodeModuleCom2, 600);
    EXPECT_EQ(Headers(), (Strings{"*", "Communication Parmeters", "COM2"}));
    // The last column takes the rest of the width: 600 - 16 - 2 - 260 = 322.
    EXPECT_EQ(Widths()[2], 600 - 16 - 2 - 260);
    Strings labels;
    for (int r = 0; r < view->List().GetItemCount(); ++r) labels.push_back(view->List().GetItemText(r, 1));
    EXPECT_EQ(labels, c.labels) << c.protocol;
  }
}

TEST_F(ModuleViews, PortCellsOfANewModule) {
  NewProject(0);
  ASSERT_TRUE(project->Parts().edits.AddModule());
  project->Parts().selection = {-1, 0};
  Open(kNodeModuleCom1);
  Strings values;
  for (int r = 0; r < 8; ++r) values.push_back(view->List().GetItemText(r, 2));
  EXPECT_EQ(values, (Strings{"247", "9600", "7, Even, 1", "RS-485", "3000", "0", "ASCII", "3"}));
  // The stations run from 1 to 247, so choice 0 is station 1 and the default 247 is the last
  // entry.
  EXPECT_EQ(view->List().Cell(0, 2).choices.size(), 247u);
  EXPECT_TRUE(view->List().Cell(4, 2).editable);
  EXPECT_TRUE(view->List().SingleSelection());
  // Codes outside their lists show the code itself.
  Module(0).params.SetWord(CViewBLXCOMPort::Register(1, CViewBLXCOMPort::kStation), 0);
  Module(0).params.SetWord(CViewBLXCOMPort::Register(1, CViewBLXCOMPort::kBaud), 11);
  // The registers were written behind the view's back, so the cells are old until the refill.
  view->Refill();
  EXPECT_EQ(view->List().GetItemText(0, 2), "0");
  EXPECT_EQ(view->List().GetItemText(1, 2), "11");
}

TEST_F(ModuleViews, PortViewsOfOtherSeriesShowNoRows) {
  for (int series : {1, 2}) {
    NewProject(series);
    ASSERT_TRUE(project->Parts().edits.AddModule());
    project->Parts().selection = {-1, 0};
    // The headers are still built; only the rows depend on the series.
    Open(kNodeModuleCom1);
    EXPECT_EQ(Headers().size(), 3u);
    EXPECT_EQ(view->List().GetItemCount(), 0);
  }
}

TEST_F(ModuleViews, PortDropDownsStoreCodes) {
  NewProject(0);
  ASSERT_TRUE(project->Parts().edits.AddModule());
  project->Parts().selection = {-1, 0};
  Open(kNodeModuleCom2);
  // The station list starts at 1, so choice 16 stores 17. The other two lists start at code 0 and
  // store the choice as it is.
  view->List().ChooseComboItem(0, 2, 16);  // station 17
  view->List().ChooseComboItem(1, 2, 8);   // 115200
  view->List().ChooseComboItem(6, 2, 1);   // RTU
  // These are the registers of COM2; COM1 keeps its station in register 0.
  EXPECT_EQ(Module(0).params.Word(10), 17);
  EXPECT_EQ(Module(0).params.Word(12), 8);
  EXPECT_EQ(Module(0).params.Word(70), 1);
}

// Text that is not all digits, a minus sign included, gives message 84, and a number out of range
// gives the message of its field. Empty text counts as 0, so it is accepted for the delay and the
// retries but refused for the timeout, which starts at 1.
TEST_F(ModuleViews, PortNumberEdits) {
  struct Case {
    int row;
    std::string text;
    bool accepted;
    Strings messages;
    int stored;  // the field afterwards
    // The register of the field on COM1: 4 for the timeout, 5 for the delay, 52 for the retries
    // and 0 for the station, which is a drop-down and refuses typed text without a message.
    int reg;
  } cases[] = {
      {4, "65536", false, {"message 37"}, 3000, 4},  {4, "0", false, {"message 37"}, 3000, 4},
      {4, "", false, {"message 37"}, 3000, 4},       {4, "12a", false, {"message 84"}, 3000, 4},
      {4, "1", true, {}, 1, 4},                      {5, "", true, {}, 0, 5},
      {5, "0", true, {}, 0, 5},                      {5, "65535", true, {}, 65535, 5},
      {5, "-1", false, {"message 84"}, 0, 5},        {7, "256", false, {"message 72"}, 3, 52},
      {7, "", true, {}, 0, 52},                      {7, "99999999999999999999", false, {"message 72"}, 3, 52},
      {0, "5", false, {}, 247, 0},
  };
  for (const Case& c : cases) {
    notifier.log.clear();
    NewProject(0);
    ASSERT_TRUE(project->Parts().edits.AddModule());
    project->Parts().selection = {-1, 0};
    project->SetModifiedFlag(false);
    Open(kNodeModuleCom1);
    const std::string before = view->List().GetItemText(c.row, 2);
    EXPECT_EQ(view->List().EndEdit(c.row, 2, c.text), c.accepted) << c.row << " " << c.text;
    EXPECT_EQ(Messages(), c.messages) << c.row << " " << c.text;
    EXPECT_EQ(Module(0).params.Word(c.reg), c.stored) << c.row << " " << c.text;
    // An accepted text stays in the cell as typed: empty text stays empty although the register
    // holds 0. A refused one gives the old text back.
    EXPECT_EQ(view->List().GetItemText(c.row, 2), c.accepted ? c.text : before);
    // Expected after refused texts too, so the flag does not tell whether a value was stored.
    EXPECT_TRUE(project->IsModified());
  }
}

}  // namespace
}  // namespace blxtest
