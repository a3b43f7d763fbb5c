// The BACnet object list and its row editor: row texts, the editor's
// coupled lists and checks, delete, add, copy and paste.
#include "brellix/core/editors/bacnet_editors.h"

#include "brellix/core/editors/editor_picks.h"
#include "support/editor_fixture.h"

namespace blxtest {
namespace {

using namespace blx::editors;
using Strings = std::vector<std::string>;

// Drives the list editor and the row editor without windows: a test sets selections and texts,
// calls the handlers itself and then compares row texts, messages and project data.
class BACnetEditors : public EditorFixture {
 protected:
  // Starts a new project with one object map of the given number of rows. The modified flag is
  // cleared last, so a later IsModified reflects the step under test and not this setup.
  void Map(int series, int rows) {
    NewProject(series);
    ASSERT_TRUE(project->Parts().edits.AddBACnet());
    for (int r = 0; r < rows; ++r) ASSERT_TRUE(project->Parts().edits.AddBACnetObject(0));
    project->SetModifiedFlag(false);
  }
  blx::BACnetObject& Obj(int r) { return project->Parts().records.BACnets().Get(0)->rows[static_cast<std::size_t>(r)]; }
  std::unique_ptr<CBACnetObjDlg> Open() {
    auto dlg = std::make_unique<CBACnetObjDlg>(PartsFor<CBACnetObjDlg>(project->Parts()));
    dlg->m_nMapIndex = 0;
    EXPECT_TRUE(dlg->OnInitDialog());
    return dlg;
  }
  // Joins the five columns with bars. The third column is empty in these tests, which is why the
  // expected texts contain a double bar.
  std::string Row(CBACnetObjDlg& dlg, int row) {
    std::string text;
    for (int c = 0; c < 5; ++c) text += (c ? "|" : "") + dlg.List().GetItemText(row, c);
    return text;
  }
  // The row editor over a row, with the typed texts, then OK.
  bool Edit(int object, int reg, const std::string& address, const std::string& length, const std::string& plc,
            CBACnetParamDlg* keep = nullptr) {
    // A caller that passes keep can look at the fields and the focus after a refusal; otherwise
    // the editor ends with this call. The selections are made without their change handlers, so
    // object and reg have to match already.
    CBACnetParamDlg local(PartsFor<CBACnetParamDlg>(project->Parts()));
    CBACnetParamDlg& d = keep ? *keep : local;
    d.LoadRow(Obj(0), "");
    d.OnInitDialog();
    d.Select(CBACnetParamDlg::kObject, object);
    d.Select(CBACnetParamDlg::kRegister, reg);
    d.SetText(CBACnetParamDlg::kBlxAddress, address);
    d.SetText(CBACnetParamDlg::kLength, length);
    d.SetText(CBACnetParamDlg::kPlcAddress, plc);
    return d.OnOK();
  }
};

TEST_F(BACnetEditors, ColumnsAndRowTexts) {
  Map(0, 2);
  Obj(0).BlxType = 0, Obj(0).PlcType = 0, Obj(0).BlxStart = 0, Obj(0).ObjLength = 10, Obj(0).PlcStart = 100;
  Obj(1).BlxType = 1, Obj(1).PlcType = 1, Obj(1).BlxStart = 20, Obj(1).ObjLength = 4, Obj(1).PlcStart = 8;
  ASSERT_TRUE(project->Parts().records.SetBACnetObjectDesc(0, 1, "Pumps"));
  auto dlg = Open();
  auto& list = dlg->List();
  ASSERT_EQ(list.ColumnCount(), 5);
  Strings headers;
  std::vector<int> widths;
  for (int c = 0; c < 5; ++c) headers.push_back(list.Column(c).text), widths.push_back(list.Column(c).width);
  EXPECT_EQ(headers, (Strings{"No.", "BLX BACnet Object", "", "PLC Register", "Description"}));
  // The last column takes what is left: the first four add up to 350, and 540 - 16 - 2 - 350
  // leaves 172.
  EXPECT_EQ(widths, (std::vector<int>{40, 140, 30, 140, 540 - 16 - 2 - 350}));
  EXPECT_EQ(list.Column(4).align, blx::views::Align::Left);
  EXPECT_EQ(list.EmptyMessage(), " ");
  // An AV takes two D registers, so 10 objects from D100 end at D119. A BV takes one M, so 4
  // objects from M8 end at M11.
  EXPECT_EQ(Row(*dlg, 0), "1|AV0 - AV9||D100 - D119|");
  EXPECT_EQ(Row(*dlg, 1), "2|BV20 - BV23||M8 - M11|Pumps");
  EXPECT_FALSE(dlg->IsEnabled(2458));
  EXPECT_TRUE(dlg->IsEnabled(2457));
}

TEST_F(BACnetEditors, ObjectAndRegisterFollowEachOther) {
  Map(0, 1);
  CBACnetParamDlg d(PartsFor<CBACnetParamDlg>(project->Parts()));
  d.LoadRow(Obj(0), "x");
  d.OnInitDialog();
  EXPECT_EQ(d.Choices(2450), (Strings{"AV", "BV"}));
  EXPECT_EQ(d.Choices(2453), (Strings{"D", "M"}));
  // Selecting in the form does not call the change handler, so the test calls it after each
  // selection, once from either side.
  d.Select(2450, 1);
  d.OnSelchangeObject();
  EXPECT_EQ(d.SelectedText(2453), "M");
  d.Select(2453, 0);
  d.OnSelchangeRegister();
  EXPECT_EQ(d.SelectedText(2450), "AV");
  EXPECT_EQ(d.FieldLimit(2451).chars, 3);
  EXPECT_EQ(d.FieldLimit(2454).chars, 4);
  EXPECT_EQ(d.FieldLimit(2455).chars, 30);
}

TEST_F(BACnetEditors, OkChecks) {
  struct Case {
    int series;
    int group;  // Kesto model group or Orunel CPU series
    int reg;
    std::string address, length, plc;
    std::string message;  // empty: accepted
  };
  // Most cases sit on either side of a limit. Address 90 with length 6 ends at 95 and passes, with
  // length 7 it ends at 96. Five AVs from D9990 end at D9999, while six would need D10001. For M,
  // 4000 + 96 - 1 is 4095 and passes, and 4001 goes one too far; 8096 and 8097 do the same around
  // 8191.
  const Case cases[] = {
      {0, 0, 0, "95", "1", "0", ""},
      {0, 0, 0, "96", "1", "0", "message 85 BLX Address [0 - 95]"},
      {1, 0, 0, "90", "6", "0", ""},
      {1, 0, 0, "90", "7", "0", "message 85 BLX (Address + Length) [0 - 95]"},
      {1, 0, 0, "384", "1", "0", "message 85 BLX Address [0 - 383]"},
      {2, 0, 0, "0", "5", "0", ""},
      {2, 0, 0, "1", "5", "0", "message 85 BLX Address [0 - 0]"},
      {0, 0, 0, "0", "0", "0", "message 85 BLX Length [1 - 384]"},
      {0, 0, 0, "0", "5", "9990", ""},
      {0, 0, 0, "0", "6", "9990", "message 87 9999"},
      {0, 1, 1, "0", "96", "4000", ""},
      {0, 1, 1, "0", "96", "4001", "message 87 4095"},
      {0, 2, 1, "0", "96", "9000", ""},
      {1, 1, 1, "0", "96", "8096", ""},
      {1, 0, 1, "0", "96", "8097", "message 87 8191"},
      {1, 3, 1, "0", "96", "9999", ""},
      {2, 0, 1, "0", "96", "9999", ""},
  };
  for (const Case& c : cases) {
    Map(c.series, 1);
    // The group has to be set after Map, which replaces the project, and before OnOK, whose M
    // limit depends on it.
    project->Parts().records.comm[c.series == 0 ? blx::kKestoModelGroup : blx::kOrunelCpuSeries] = c.group;
    CBACnetParamDlg d(PartsFor<CBACnetParamDlg>(project->Parts()));
    TakeMessages();
    // The same number picks object and register, so the pairs are AV with D and BV with M.
    const bool ok = Edit(c.reg, c.reg, c.address, c.length, c.plc, &d);
    EXPECT_EQ(ok, c.message.empty()) << c.series << " " << c.address << " " << c.length << " " << c.plc;
    EXPECT_EQ(TakeMessages(), c.message.empty() ? Strings{} : Strings{c.message});
    // A refused PLC range also resets the address field to 0 and puts the focus there.
    if (c.message.rfind("message 87", 0) == 0) {
      EXPECT_EQ(d.Text(2454), "0");
      EXPECT_EQ(d.FocusedField(), 2454);
    }
  }
}

TEST_F(BACnetEditors, DoubleClickWritesTheRowAndMarksModified) {
  Map(0, 2);
  auto dlg = Open();
  // Takes the place of the modal dialog: it fills the row editor and returns the result of OnOK,
  // as a user pressing OK would. Eight BVs from 10 end at BV17 and cover M300 to M307.
  dlg->runParam = [](CBACnetParamDlg& d) {
    d.OnInitDialog();
    d.Select(2450, 1);
    d.OnSelchangeObject();
    d.SetText(2451, "10"), d.SetText(2452, "8"), d.SetText(2454, "300"), d.SetText(2455, "Fans");
    return d.OnOK();
  };
  dlg->OnDblClk(1, 2);
  EXPECT_EQ(Row(*dlg, 1), "2|BV10 - BV17||M300 - M307|Fans");
  EXPECT_EQ(Obj(1).BlxType, 1);
  EXPECT_EQ(Obj(1).PlcType, 1);
  EXPECT_TRUE(project->IsModified());
  // Cancel writes nothing.
  project->SetModifiedFlag(false);
  dlg->runParam = [](CBACnetParamDlg&) { return false; };
  dlg->OnDblClk(0, 0);
  EXPECT_FALSE(project->IsModified());
}

TEST_F(BACnetEditors, DeleteRemovesTheSelectedRows) {
  Map(0, 5);
  // Distinct starts show which rows survive: without rows 1 and 3, the starts 0, 20 and 40 remain
  // and the rows are numbered anew.
  for (int r = 0; r < 5; ++r) Obj(r).BlxStart = static_cast<std::uint16_t>(r * 10);
  auto dlg = Open();
  dlg->List().SetSelected(1, true);
  dlg->List().SetSelected(3, true);
  // The model does not report the selection to the editor by itself here, so this call is what
  // enables the delete button.
  dlg->OnItemChanged();
  EXPECT_TRUE(dlg->IsEnabled(2458));
  dlg->OnButton(2458);
  ASSERT_EQ(dlg->List().GetItemCount(), 3);
  EXPECT_EQ(Row(*dlg, 0).substr(0, 12), "1|AV0 - AV0|");
  EXPECT_EQ(Row(*dlg, 1).substr(0, 14), "2|AV20 - AV20|");
  EXPECT_EQ(Row(*dlg, 2).substr(0, 14), "3|AV40 - AV40|");
  // The selection moves to the place of the first deleted row. When the last row is deleted
  // further down, it falls back to the new last row.
  EXPECT_EQ(dlg->List().SelectedRows(), std::vector<int>{1});
  EXPECT_TRUE(project->IsModified());
  dlg->List().ClearSelection();
  dlg->List().SetSelected(2, true);
  dlg->OnKeyDown(46);
  EXPECT_EQ(dlg->List().SelectedRows(), std::vector<int>{1});
}

TEST_F(BACnetEditors, AddStopsAtThirtyTwoRows) {
  // One row below the limit of 32, so a single add reaches it.
  Map(0, 31);
  auto dlg = Open();
  EXPECT_TRUE(dlg->IsCommandEnabled(10115, false));
  EXPECT_EQ(dlg->ContextMenu(), CBACnetObjDlg::Menu::kTree);
  dlg->OnButton(2457);
  EXPECT_EQ(dlg->List().GetItemCount(), 32);
  EXPECT_FALSE(dlg->IsCommandEnabled(10115, false));
  EXPECT_EQ(dlg->ContextMenu(), CBACnetObjDlg::Menu::kNone);
  TakeMessages();
  // The command is disabled by now, but calling it directly shows that the handler checks the
  // limit itself and reports it.
  dlg->OnCommand(10115);
  EXPECT_EQ(TakeMessages(), Strings{"message 40 32"});
  dlg->List().SetSelected(0, true);
  EXPECT_EQ(dlg->ContextMenu(), CBACnetObjDlg::Menu::kList);
}

TEST_F(BACnetEditors, CopyAndPasteThroughTheClipboard) {
  Map(0, 3);
  Obj(2).BlxStart = 50, Obj(2).ObjLength = 2, Obj(2).PlcStart = 600;
  ASSERT_TRUE(project->Parts().records.SetBACnetObjectDesc(0, 2, "Valves"));
  auto dlg = Open();
  EXPECT_FALSE(dlg->IsCommandEnabled(57634, false));
  EXPECT_FALSE(dlg->IsCommandEnabled(57637, false));
  // Copying with no selection must leave the clipboard without this format, not with an empty
  // image.
  dlg->OnCommand(57634);  // nothing selected: nothing copied
  EXPECT_FALSE(clipboard.GetData("TYPE_BACNET_RW").has_value());
  dlg->List().SetSelected(2, true);
  EXPECT_TRUE(dlg->IsCommandEnabled(57634, false));
  dlg->OnCommand(57634);
  const auto image = clipboard.GetData("TYPE_BACNET_RW");
  ASSERT_TRUE(image.has_value());
  // A count of 1, then the row and its description as the file has them.
  ASSERT_GE(image->size(), 2u + 16u);
  // The count is two bytes, low byte first.
  EXPECT_EQ((*image)[0] | (*image)[1] << 8, 1);
  EXPECT_TRUE(dlg->IsCommandEnabled(57637, true));
  // Cleared again so that the check below shows the paste itself marking the project as modified.
  project->SetModifiedFlag(false);
  dlg->OnCommand(57637);
  ASSERT_EQ(dlg->List().GetItemCount(), 4);
  // The pasted row goes to the end and keeps its description; two AVs from D600 take four
  // registers, up to D603. It is also the selected row, so the cut below removes it and leaves
  // three.
  EXPECT_EQ(Row(*dlg, 3), "4|AV50 - AV51||D600 - D603|Valves");
  EXPECT_EQ(dlg->List().SelectedRows(), std::vector<int>{3});
  EXPECT_TRUE(project->IsModified());
  // Cut: copied, then removed.
  dlg->OnCommand(57635);
  EXPECT_EQ(dlg->List().GetItemCount(), 3);
}

}  // namespace
}  // namespace blxtest
