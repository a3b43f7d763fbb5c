// The Modbus-advanced item lists: columns, row texts in the views and the
// wizard, enable boxes, add, delete, copy and paste, and row edits.
#include "brellix/core/editors/modadv_lists.h"

#include "brellix/core/editors/editor_picks.h"
#include "support/editor_fixture.h"

namespace blxtest {
namespace {

using namespace blx::editors;
using Strings = std::vector<std::string>;

// Fills set 0 of a new project, after which a test opens a view or wizard page on it. Rows are
// changed through Table before OnInitialUpdate where the test compares the texts that call builds.
class ModAdvLists : public EditorFixture {
 protected:
  // Set 0 with `rows` rows in each of the tables given.
  void Set(int series, std::initializer_list<int> tables, int rows) {
    NewProject(series);
    ASSERT_TRUE(project->Parts().edits.AddModbusAdvance());
    // Makes sure a second set exists, because the paste test opens set 1. Rows are added to set 0
    // alone, so set 1 gets none from here.
    if (project->Parts().records.ModbusAdvances().Count() < 2) {
      ASSERT_TRUE(project->Parts().edits.AddModbusAdvance());
    }
    for (int table : tables)
      for (int r = 0; r < rows; ++r) ASSERT_TRUE(project->Parts().edits.AddModbusAdvanceItem(0, table));
    // Clears the mark left by the setup, so a later IsModified tells only of what the test itself
    // did.
    project->SetModifiedFlag(false);
  }
  // Returns a reference into the project's own records, so a test's writes are what the views read
  // and a view's edits show up here at once.
  blx::ModAdvTable& Table(int table, int set = 0) {
    return project->Parts().records.ModbusAdvances().Get(set)->tables[static_cast<std::size_t>(table)];
  }
  // Joins the cells from column 1 on and skips the "*" column. Empty cells, such as Enable and the
  // untitled column, show as two bars in a row.
  static std::string Row(blx::views::ListModel& list, int row) {
    std::string text;
    for (int c = 1; c < list.ColumnCount(); ++c) text += (c > 1 ? "|" : "") + list.GetItemText(row, c);
    return text;
  }
};

TEST_F(ModAdvLists, ColumnsOfBothKinds) {
  // No rows are needed, since only the columns and list numbers are read.
  Set(0, {}, 0);
  CFormCOMRead view(PartsFor<CFormCOMRead>(project->Parts()));
  view.OnInitialUpdate(0);
  auto& bits = view.First().List();
  auto& words = view.Second().List();
  Strings headers;
  std::vector<int> widths;
  for (int c = 0; c < words.ColumnCount(); ++c) headers.push_back(words.Column(c).text), widths.push_back(words.Column(c).width);
  EXPECT_EQ(headers, (Strings{"*", "No.", "Enable", "Master Device", "Conversion Format", "", "Slave ID",
                              "Slave Device", "Length", "Communication State", "Description"}));
  EXPECT_EQ(widths, (std::vector<int>{30, 40, 65, 100, 120, 25, 60, 85, 65, 130, 150}));
  // Bit lists have no Conversion Format column, so everything after Master Device sits one place
  // further left: the untitled column is 4 here and 5 in the word list.
  EXPECT_EQ(bits.ColumnCount(), 10);
  EXPECT_EQ(bits.Column(4).text, "");
  EXPECT_EQ(bits.Column(2).headerCheck, 0);
  EXPECT_EQ(bits.Column(9).align, blx::views::Align::Left);
  EXPECT_EQ(view.First().ListId(), 1850);
  EXPECT_EQ(view.Second().ListId(), 1851);
  CFastCOMWriteDlg page(PartsFor<CFastCOMWriteDlg>(project->Parts()));
  page.OnInitialUpdate(0);
  EXPECT_EQ(page.First().List().Column(1).width, 30);
  EXPECT_EQ(page.First().ListId(), 1852);
  EXPECT_EQ(page.Second().Format(), "TYPE_MODADV_WW");
}

TEST_F(ModAdvLists, RowTextsInTheViewAndTheWizard) {
  Set(1, {blx::editors::kWriteBit, blx::editors::kReadWord}, 1);
  Table(kWriteBit).StateRegister = 532;
  auto& wb = Table(kWriteBit).rows[0];
  wb.masterAddress = 12, wb.slaveId = 3, wb.slaveAddress = 0x1F, wb.length = 4;
  // Code 1 with device 0 makes the slave cell hexadecimal, so 0x1F shows as H001F.
  Table(kWriteBit).SlaveKind[0] = 1, Table(kWriteBit).SlaveSubKind[0] = 0;
  ASSERT_TRUE(project->Parts().records.SetModbusAdvanceItemDesc(0, kWriteBit, 0, "Lamp"));
  CFormCOMWrite view(PartsFor<CFormCOMWrite>(project->Parts()));
  view.OnInitialUpdate(0);
  EXPECT_EQ(Row(view.First().List(), 0), "1||M0012||3|H001F|4|D532.0|Lamp");
  CFastCOMWriteDlg page(PartsFor<CFastCOMWriteDlg>(project->Parts()));
  page.OnInitialUpdate(0);
  // The same row differs from the view only in the state cell, where the wizard pads 532 to
  // D0532.0.
  EXPECT_EQ(Row(page.First().List(), 0), "1||M0012||3|H001F|4|D0532.0|Lamp");
  auto& rw = Table(kReadWord).rows[0];
  rw.masterAddress = 100, rw.conversion = 0x0F;
  // Code 0 on device 7 is the D type. The master text has five places because this is a word row
  // of series 1.
  Table(kReadWord).SlaveKind[0] = 0, Table(kReadWord).SlaveSubKind[0] = 7;
  CFormCOMRead read(PartsFor<CFormCOMRead>(project->Parts()));
  read.OnInitialUpdate(0);
  EXPECT_EQ(read.Second().List().GetItemText(0, 3) + " " + read.Second().List().GetItemText(0, 4), "D00100 S32-BWS");
}

TEST_F(ModAdvLists, EnableBoxesWriteTheSetAndMarkModified) {
  Set(0, {kReadBit}, 5);
  CFormCOMRead view(PartsFor<CFormCOMRead>(project->Parts()));
  view.OnInitialUpdate(0);
  auto& list = view.First().List();
  // Row -1 is the box in the header. It switches every existing row, here 0 to 4, and leaves entry
  // 5 of Enabled alone, although the array reaches past the last row.
  list.ClickCheckbox(-1, 2);
  for (int r = 0; r < 5; ++r) EXPECT_EQ(Table(kReadBit).Enabled[static_cast<std::size_t>(r)], 1) << r;
  EXPECT_EQ(Table(kReadBit).Enabled[5], 0);
  EXPECT_TRUE(project->IsModified());
  project->SetModifiedFlag(false);
  // The header click left row 3 enabled, so this click turns it off. The mark was cleared just
  // before to show that a single box sets it too.
  list.ClickCheckbox(3, 2);
  EXPECT_EQ(Table(kReadBit).Enabled[3], 0);
  EXPECT_TRUE(project->IsModified());
  list.ClickCheckbox(3, 5);  // not the Enable column
  EXPECT_EQ(Table(kReadBit).Enabled[3], 0);
}

TEST_F(ModAdvLists, DeleteAddAndMenus) {
  Set(0, {kReadBit}, 6);
  // Slave IDs 10 to 15 tell the rows apart once some are deleted.
  for (int r = 0; r < 6; ++r) Table(kReadBit).rows[static_cast<std::size_t>(r)].slaveId = static_cast<std::uint8_t>(r + 10);
  CFormCOMRead view(PartsFor<CFormCOMRead>(project->Parts()));
  view.OnInitialUpdate(0);
  auto& list = view.First().List();
  // The menu depends on the selection: kTree with no row selected, kList once there is one.
  EXPECT_EQ(view.First().ContextMenu(), ModAdvItemList::Menu::kTree);
  list.SetSelected(2, true);
  list.SetSelected(5, true);
  EXPECT_EQ(view.First().ContextMenu(), ModAdvItemList::Menu::kList);
  // Commands go to the focused list, so focus is set before any state is asked for. Delete is then
  // available, while paste is not, as nothing has been copied yet.
  view.SetFocusedList(0);
  EXPECT_EQ(view.CommandState(10054, false), 1);
  EXPECT_EQ(view.CommandState(57637, false), 0);
  // Deletes rows 2 and 5, so IDs 12 and 15 go and the others keep their order. The selection lands
  // on row 2, where the first deleted row stood.
  view.OnCommand(10054);
  ASSERT_EQ(list.GetItemCount(), 4);
  Strings ids;
  for (int r = 0; r < 4; ++r) ids.push_back(list.GetItemText(r, 5));
  EXPECT_EQ(ids, (Strings{"10", "11", "13", "14"}));
  EXPECT_EQ(list.SelectedRows(), std::vector<int>{2});
  // Adds a row and moves the selection to it, the last of five.
  view.OnCommand(10110);
  EXPECT_EQ(list.GetItemCount(), 5);
  EXPECT_EQ(list.SelectedRows(), std::vector<int>{4});
  // Neither list focused: shared commands do nothing, their state stays.
  view.SetFocusedList(-1);
  // -1 means that the view leaves the command's state as it is, unlike 0, which disables it.
  EXPECT_EQ(view.CommandState(57634, true), -1);
  view.OnCommand(10054);
  EXPECT_EQ(list.GetItemCount(), 5);
}

TEST_F(ModAdvLists, CopyAndPasteBringTheBase) {
  Set(0, {kReadBit}, 2);
  Table(kReadBit).StateRegister = 600;
  Table(kReadBit).rows[1].slaveId = 77;
  CFormCOMRead from(PartsFor<CFormCOMRead>(project->Parts()));
  from.OnInitialUpdate(0);
  from.SetFocusedList(0);
  // Copying without a selection must put nothing on the clipboard.
  from.OnCommand(57634);  // nothing selected
  EXPECT_FALSE(clipboard.GetData("TYPE_MODADV_RB").has_value());
  from.First().List().SetSelected(1, true);
  from.OnCommand(57634);
  ASSERT_TRUE(clipboard.GetData("TYPE_MODADV_RB").has_value());
  // A second view on set 1, whose Read Bit table starts empty, so the pasted row can only have
  // come from the clipboard.
  CFormCOMRead to(PartsFor<CFormCOMRead>(project->Parts()));
  to.OnInitialUpdate(1);
  to.SetFocusedList(0);
  EXPECT_EQ(to.CommandState(57637, true), 1);
  to.OnCommand(57637);
  ASSERT_EQ(to.First().List().GetItemCount(), 1);
  EXPECT_EQ(to.First().List().GetItemText(0, 5), "77");
  // The paste carries the source table's state register as well as the row, so set 1 now starts at
  // 600.
  EXPECT_EQ(Table(kReadBit, 1).StateRegister, 600);
  EXPECT_EQ(to.First().List().SelectedRows(), std::vector<int>{0});
}

TEST_F(ModAdvLists, DoubleClickEditsTheRow) {
  Set(1, {kReadWord}, 1);
  Table(kReadWord).rows[0].masterAddress = 100;
  Table(kReadWord).SlaveKind[0] = 1, Table(kReadWord).SlaveSubKind[0] = 0;
  // Runs the same edit through the wizard page and the view. Both are reached through
  // ModAdvItemHost, which shows that they share the edit path.
  for (bool wizard : {false, true}) {
    std::unique_ptr<ModAdvItemHost> host;
    if (wizard) host = std::make_unique<CFastCOMReadDlg>(PartsFor<CFastCOMReadDlg>(project->Parts()));
    else host = std::make_unique<CFormCOMRead>(PartsFor<CFormCOMRead>(project->Parts()));
    host->OnInitialUpdate(0);
    std::string shown;
    // Takes the place of the user's run of the editor: it notes the master text offered, types new
    // values and confirms. It captures shown by reference, so shown must outlive the double click
    // below.
    host->Second().runEditor = [&shown](CFormCOMRWDlg& e) {
      e.OnInitDialog();
      shown = e.Text(CFormCOMRWDlg::kMaster);
      e.SetText(CFormCOMRWDlg::kMaster, "200");
      // Read as hexadecimal because the row has code 1 on device 0, which gives the 0xAB checked
      // below.
      e.SetText(CFormCOMRWDlg::kSlave, "00AB");
      e.SetText(CFormCOMRWDlg::kDescription, "Flow");
      return e.OnOK();
    };
    project->SetModifiedFlag(false);
    host->Second().OnDblClk(0, 3);
    // For the same address 100 in series 1, the view hands the editor five places and the wizard
    // four.
    EXPECT_EQ(shown, wizard ? "0100" : "00100");
    EXPECT_EQ(Table(kReadWord).rows[0].masterAddress, 200);
    EXPECT_EQ(Table(kReadWord).rows[0].slaveAddress, 0xAB);
    EXPECT_EQ(project->Parts().records.GetModbusAdvanceItemDesc(0, kReadWord, 0), "Flow");
    EXPECT_TRUE(project->IsModified());
    // Puts the address back, so that the second pass again starts from 100 and its text can be
    // compared.
    Table(kReadWord).rows[0].masterAddress = 100;
  }
}

}  // namespace
}  // namespace blxtest
