// KQ-10's Smart PLC page on a scripted device: the IF-THEN list and its
// buttons (slots kept, gaps filled, 801 and 802), the Counter, Timer and RTC
// grids (their words, checks and refusals), Apply in the tabs' order with
// only edited tabs written, and edits that outlive a failed write.
#include <gtest/gtest.h>

#include "modules/kq10/core/smart_plc_page.h"
#include "support/fake_grid_site.h"
#include "support/kq10_harness.h"

namespace {

using kq10test::Bytes;
using kq10test::Kq10;
using kq10test::PageFixture;
using kq10::CAlarmDlg;
using kq10::MyCug4;
using kq10::MyCug5;
using kq10::MyCug6;

void Put16(Bytes& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v >> 8);
  b[at + 1] = static_cast<std::uint8_t>(v);
}
std::uint16_t Get16(const Bytes& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] << 8 | b[at + 1]);
}

// A rule "IF RX<n> On THEN Set RY<n>" in slot s of block 0x23.
void PutRule(Bytes& b23, std::size_t slot, std::uint16_t n) {
  // Slots follow a four-byte mask, 50 bytes each, so slot 2 starts at 104. In the slot, 0x8000
  // enables, 0x0101 is RX with On, and the first action at byte 26 is 0x0201, RY with Set.
  const std::size_t at = 4 + 50 * slot;
  Put16(b23, at, 0x8000);
  Put16(b23, at + 2, 0x0101);
  Put16(b23, at + 4, n);
  Put16(b23, at + 26, 0x0201);
  Put16(b23, at + 28, n);
}
// The RX number of the rule in a slot, 0xFFFF for an empty slot.
std::uint16_t RuleAt(std::span<const std::uint8_t> b23, std::size_t slot) {
  const std::size_t at = 4 + 50 * slot;
  // Judges by the kind byte of the first condition alone. A half rule with a condition but no
  // action therefore counts as filled, although the page does not list it.
  if (b23[at + 2] == 0) return 0xFFFF;
  return static_cast<std::uint16_t>(b23[at + 4] << 8 | b23[at + 5]);
}

// A test fills device first and then calls OpenAll. The blocks start zeroed, so it sets just the
// words it needs.
struct SmartPlc : PageFixture<kq10::CSmartPLCDlg> {
  fwtest::FakeGridSite grids;
  fwtest::FakeDevice device = Kq10(1);

  SmartPlc() {
    // The 16 rule slots end at 4 + 16 * 50 = 804 and the 16 counter rows at 4 + 16 * 4 = 68; both
    // blocks have 12 more bytes behind them, and two tests put a value there.
    device.blocks[0x23] = Bytes(816);
    device.blocks[0x24] = Bytes(80);
    device.blocks[0x25] = Bytes(80);
    device.blocks[0x26] = Bytes(336);
  }
  bool OpenAll() {
    // The page is opened before its tabs are initialised, and a failure stops here with the tabs
    // untouched. Each tab gets its site ahead of OnInitDialog; the grids get a separate one, so
    // their message boxes are counted apart from the page's.
    if (!Open(device)) return false;
    for (fw::SettingsPage* tab : Tabs()) {
      tab->SetSite(&site);
      tab->OnInitDialog();
    }
    page.Counter().Grid().SetSite(&grids);
    page.Timer().Grid().SetSite(&grids);
    page.Rtc().Grid().SetSite(&grids);
    return true;
  }
  std::vector<fw::SettingsPage*> Tabs() {
    return {&page.IfThen(), &page.Counter(), &page.Timer(), &page.Rtc()};
  }
  CAlarmDlg& ifThen() { return page.IfThen(); }
  // A view of the node's live block, not a copy. To compare before and after an edit, copy it into
  // Bytes first, as the sixteen rules test does.
  std::span<const std::uint8_t> Record(std::uint16_t id) { return h.nodes()[0].Block(id); }
  // Ids come in the order of the writes, with repeats kept, so a comparison also checks the order
  // and would catch a block written twice.
  std::vector<std::uint16_t> WrittenBlocks() const {
    std::vector<std::uint16_t> ids;
    for (const auto& [id, payload] : Writes()) ids.push_back(id);
    return ids;
  }
  // Reads the record and not the list, so a button's effect shows before any Apply.
  std::vector<std::uint16_t> Slots() {
    std::vector<std::uint16_t> rx;
    for (std::size_t s = 0; s < 16; ++s) rx.push_back(RuleAt(Record(0x23), s));
    return rx;
  }
  std::vector<std::size_t> ListedSlots() {
    std::vector<std::size_t> slots;
    for (const auto& row : ifThen().ListRows()) slots.push_back(row.slot);
    return slots;
  }
};

constexpr std::uint16_t E = 0xFFFF;  // an empty slot

TEST(Kq10SmartPlc, TabsAndTheirCaptions) {
  SmartPlc f;
  ASSERT_TRUE(f.OpenAll());
  EXPECT_EQ(f.page.DialogId(), 613);
  std::vector<std::string> captions;
  std::vector<int> ids;
  for (fw::SettingsPage* tab : f.Tabs()) {
    captions.push_back(tab->Caption());
    ids.push_back(tab->DialogId());
  }
  EXPECT_EQ(captions, (std::vector<std::string>{"IF-THEN", "Counter", "Timer", "RTC"}));
  EXPECT_EQ(ids, (std::vector<int>{609, 610, 611, 612}));
  // An unchanged Apply writes nothing.
  EXPECT_TRUE(f.page.OnApply());
  EXPECT_TRUE(f.Writes().empty());
}

TEST(Kq10SmartPlc, DeleteUpAndDownMoveRulesBetweenSlots) {
  SmartPlc f;
  // Rules RX10, RX11 and RX12 go to slots 0 to 2, so that a number tells later which rule sits
  // where.
  for (std::uint16_t n : {0, 1, 2}) PutRule(f.device.blocks[0x23], n, 10 + n);
  ASSERT_TRUE(f.OpenAll());
  ASSERT_EQ(f.ifThen().ListRows().size(), 3u);
  EXPECT_EQ(f.ifThen().ListRows()[1].no, "1");
  EXPECT_EQ(f.ifThen().ListRows()[1].enable, "v");
  EXPECT_EQ(f.ifThen().ListRows()[1].ifText, " ( RX11 = On ) ");
  EXPECT_EQ(f.ifThen().ListRows()[1].thenText, " Set RY11; ");

  // The middle one of three goes: two rules in slots 0 and 1, slot 2 zero.
  f.ifThen().OnClickRuleList(1);
  f.ifThen().OnDelete();
  EXPECT_EQ(f.Slots(), (std::vector<std::uint16_t>{10, 12, E, E, E, E, E, E, E, E, E, E, E, E, E, E}));
  // Bytes 104 to 153 are slot 2. RuleAt looks at one byte to call a slot empty, so the whole slot
  // is checked for leftovers here.
  EXPECT_TRUE(std::all_of(f.Record(0x23).begin() + 104, f.Record(0x23).begin() + 154,
                          [](std::uint8_t b) { return b == 0; }));
  // Down, then Up on row 0: the second marks the page but moves nothing.
  f.ifThen().OnClickRuleList(0);
  f.ifThen().OnDown();
  // The selection goes along with the moved rule, from row 0 to row 1.
  EXPECT_EQ(f.ifThen().SelectionMark(), 1);
  f.ifThen().OnClickRuleList(0);
  f.ifThen().OnUp();
  EXPECT_EQ(f.Slots()[0], 12);
  EXPECT_EQ(f.Slots()[1], 10);
  EXPECT_TRUE(f.page.IsModified());
  EXPECT_EQ(f.ifThen().ChangeMask(), 0x80000000u);

  ASSERT_TRUE(f.page.OnApply());
  ASSERT_EQ(f.WrittenBlocks(), (std::vector<std::uint16_t>{0x23}));
  const Bytes payload = f.Writes()[0].second;
  ASSERT_EQ(payload.size(), 816u);
  // The mask 0x80000000 fills bytes 0 to 3 as the words 0x8000 and 0; the tab has one bit for its
  // whole block.
  EXPECT_EQ(Get16(payload, 0), 0x8000);
  EXPECT_EQ(Get16(payload, 2), 0);
  EXPECT_EQ(RuleAt(payload, 0), 12);
  EXPECT_EQ(RuleAt(payload, 1), 10);
  EXPECT_FALSE(f.page.IsModified());
  EXPECT_EQ(f.ifThen().ChangeMask(), 0u);
}

TEST(Kq10SmartPlc, ATableWithAGapLosesNoRule) {
  SmartPlc f;
  // Slots 0 and 2 hold rules, slot 1 gets a condition without an action. So row 1 of the list is
  // slot 2, and row and slot numbers differ until the gap is filled.
  PutRule(f.device.blocks[0x23], 0, 1);
  PutRule(f.device.blocks[0x23], 2, 3);
  // Slot 1 holds a half rule (no action): not listed.
  Put16(f.device.blocks[0x23], 4 + 50 + 2, 0x0102);
  ASSERT_TRUE(f.OpenAll());
  EXPECT_EQ(f.ListedSlots(), (std::vector<std::size_t>{0, 2}));
  // Modify acts on the slot the row shows.
  f.ifThen().OnClickRuleList(1);
  f.ifThen().Row(0).number = 7;
  f.ifThen().OnModify();
  EXPECT_EQ(RuleAt(f.Record(0x23), 2), 7);
  // Add takes the first slot no listed rule uses.
  f.ifThen().Row(0).device = 2;  // RY
  f.ifThen().OnSelchangeDevice(0);
  f.ifThen().Row(0).number = 9;
  // Editor rows 0 to 3 are conditions and rows from 4 on are actions, so row 4 is the first
  // action; item 3 of the action list is C.
  f.ifThen().Row(4).device = 3;  // C
  f.ifThen().OnSelchangeDevice(4);
  f.ifThen().OnAdd();
  EXPECT_EQ(f.ListedSlots(), (std::vector<std::size_t>{0, 1, 2}));
  EXPECT_EQ(f.ifThen().SelectionMark(), 1);
  // The half rule's 0x0102 in slot 1 is overwritten by 0x0201, RY with On: a slot the list does
  // not show counts as free.
  EXPECT_EQ(Get16(Bytes(f.Record(0x23).begin(), f.Record(0x23).end()), 4 + 50 + 2), 0x0201);
  EXPECT_EQ(RuleAt(f.Record(0x23), 0), 1);
  EXPECT_EQ(RuleAt(f.Record(0x23), 1), 9);
  EXPECT_EQ(RuleAt(f.Record(0x23), 2), 7);
  // Deleting the first row moves the later rules up into the rows' slots.
  f.ifThen().OnClickRuleList(0);
  f.ifThen().OnDelete();
  EXPECT_EQ(f.ListedSlots(), (std::vector<std::size_t>{0, 1}));
  // The rules RY9 and RX7 from slots 1 and 2 each move up by one, and slot 2 is emptied.
  EXPECT_EQ(f.Slots()[0], 9);
  EXPECT_EQ(f.Slots()[1], 7);
  EXPECT_EQ(f.Slots()[2], E);
}

TEST(Kq10SmartPlc, SixteenRulesRefuseAnotherAndDeleteFreesTheLast) {
  SmartPlc f;
  for (std::uint16_t s = 0; s < 16; ++s) PutRule(f.device.blocks[0x23], s, s);
  ASSERT_TRUE(f.OpenAll());
  const Bytes before(f.Record(0x23).begin(), f.Record(0x23).end());
  // Gives the editor both halves, so that Add is refused for lack of a slot and not for an
  // incomplete rule.
  f.ifThen().Row(0).device = 1;
  f.ifThen().OnSelchangeDevice(0);
  f.ifThen().Row(4).device = 1;
  f.ifThen().OnSelchangeDevice(4);
  f.ifThen().OnAdd();
  EXPECT_EQ(f.BoxIds(), (std::vector<int>{801}));
  EXPECT_EQ(f.site.boxes[0].text, "Maximum number of records is 16");
  EXPECT_EQ(Bytes(f.Record(0x23).begin(), f.Record(0x23).end()), before);
  f.ifThen().OnClickRuleList(15);
  f.ifThen().OnDelete();
  EXPECT_EQ(f.ifThen().ListRows().size(), 15u);
  // The last slot has nothing behind it to move up; it is cleared and slot 14 keeps its rule.
  EXPECT_EQ(f.Slots()[15], E);
  EXPECT_EQ(f.Slots()[14], 14);
}

TEST(Kq10SmartPlc, ChoosingDevicesAloneMarksThePageAndApplyWritesTheBlockUnchanged) {
  SmartPlc f;
  PutRule(f.device.blocks[0x23], 0, 4);
  f.device.blocks[0x23][810] = 0x5A;  // a trailing byte goes back as read
  ASSERT_TRUE(f.OpenAll());
  auto& p = f.ifThen();
  EXPECT_FALSE(p.IsControlEnabled(CAlarmDlg::IDC_ADD));
  p.Row(1).device = 6;  // RCR
  p.OnSelchangeDevice(1);
  EXPECT_EQ(p.Row(1).value, "0");
  EXPECT_TRUE(p.IsControlShownByPage(1815 + 3));
  EXPECT_FALSE(p.IsControlShownByPage(1810 + 1));
  // A condition device alone is half a rule: Add stays disabled and the page unmarked until an
  // action device is chosen too, in row 5.
  EXPECT_FALSE(p.IsControlEnabled(CAlarmDlg::IDC_ADD));
  EXPECT_FALSE(f.page.IsModified());
  p.Row(5).device = 1;
  p.OnSelchangeDevice(5);
  EXPECT_TRUE(p.IsControlEnabled(CAlarmDlg::IDC_ADD));
  EXPECT_TRUE(p.IsControlEnabled(CAlarmDlg::IDC_CLEAR));
  EXPECT_TRUE(f.page.IsModified());
  ASSERT_TRUE(f.page.OnApply());
  ASSERT_EQ(f.WrittenBlocks(), (std::vector<std::uint16_t>{0x23}));
  // What is written is the device's block with the mask set; the devices chosen in the editor were
  // not added as a rule.
  Bytes expected = f.device.blocks[0x23];
  Put16(expected, 0, 0x8000);
  EXPECT_EQ(f.Writes()[0].second, expected);
}

TEST(Kq10SmartPlc, ValueBoxesTakeSixteenBitNumbers) {
  SmartPlc f;
  ASSERT_TRUE(f.OpenAll());
  auto& p = f.ifThen();
  p.Row(0).device = 6;
  p.OnSelchangeDevice(0);
  // Stands for the user entering the box; the refused 40000 then gives way to the text it had,
  // "0".
  p.OnSetfocusValue(0);
  p.Row(0).value = "40000";
  EXPECT_FALSE(p.OnKillfocusValue(0));
  EXPECT_EQ(f.BoxIds(), (std::vector<int>{802}));
  EXPECT_EQ(f.site.boxes[0].text, "Trigger value range in [-32768~32767]");
  EXPECT_EQ(p.Row(0).value, "0");
  p.Row(0).value = "-32768";
  EXPECT_TRUE(p.OnKillfocusValue(0));
  // Empty stores 0; an RCR action's value goes with it.
  p.Row(0).value = "";
  p.Row(4).device = 5;
  p.OnSelchangeDevice(4);
  p.Row(4).value = "-2";
  p.OnAdd();
  const auto b = f.Record(0x23);
  EXPECT_EQ(Get16(Bytes(b.begin(), b.end()), 4 + 2), 0x8109);
  // Byte 4 + 6 starts the condition's value and byte 4 + 30 the action's, where -2 is stored as
  // 0xFFFE. 0x8109 is RCR with "=", the first register operator.
  EXPECT_EQ(Get16(Bytes(b.begin(), b.end()), 4 + 6), 0);
  EXPECT_EQ(Get16(Bytes(b.begin(), b.end()), 4 + 26), 0x8109);
  EXPECT_EQ(Get16(Bytes(b.begin(), b.end()), 4 + 30), 0xFFFE);
}

TEST(Kq10SmartPlc, ClickingARuleLoadsTheEditorAndMarksThePage) {
  SmartPlc f;
  Bytes& b = f.device.blocks[0x23];
  // IF RCR12 <> -5 AND RX3 Falling THEN Toggle RY7.
  Put16(b, 4, 0x9000);
  // The 0x9000 before it is enable with AND. The second condition begins at 4 + 8 = 12, the first
  // action at 4 + 26 = 30.
  Put16(b, 6, 0x810E);
  Put16(b, 8, 12);
  Put16(b, 10, 0xFFFB);
  Put16(b, 12, 0x0104);
  Put16(b, 14, 3);
  Put16(b, 30, 0x0203);
  Put16(b, 32, 7);
  ASSERT_TRUE(f.OpenAll());
  ASSERT_EQ(f.ifThen().ListRows().size(), 1u);
  EXPECT_EQ(f.ifThen().ListRows()[0].ifText, " ( RCR12 <> -5 ) AND ( RX3 = Falling ) ");
  EXPECT_EQ(f.ifThen().ListRows()[0].thenText, " Toggle RY7; ");
  f.ifThen().OnClickRuleList(0);
  const auto& e = f.ifThen().m_editor;
  EXPECT_TRUE(e.enable);
  EXPECT_EQ(e.relation, 1);
  EXPECT_EQ(e.conditions[0], (kq10::RuleEditorRow{6, 12, 5, "-5"}));
  EXPECT_EQ(e.conditions[1], (kq10::RuleEditorRow{1, 3, 3, "0"}));
  EXPECT_EQ(e.actions[0].device, 1);
  EXPECT_EQ(e.actions[0].op, 2);
  EXPECT_TRUE(f.ifThen().IsControlEnabled(CAlarmDlg::IDC_MODIFY));
  // With a single rule there is nowhere to move it, so Up and Down are disabled while Modify is
  // enabled.
  EXPECT_FALSE(f.ifThen().IsControlEnabled(CAlarmDlg::IDC_UP));
  EXPECT_FALSE(f.ifThen().IsControlEnabled(CAlarmDlg::IDC_DOWN));
  // The click changed no rule, yet it marks the page.
  EXPECT_TRUE(f.page.IsModified());
}

TEST(Kq10SmartPlc, CounterWordsAndChecks) {
  SmartPlc f;
  // Row r has its flag word at 4 + 4r and its bound right after. 0xC0FF is enable 0x8000, count
  // down 0x4000 and source 255; 0x3005 in row 1 has neither flag, and its bits 12 and 13 do not
  // show in the texts.
  Put16(f.device.blocks[0x24], 4, 0xC0FF);
  Put16(f.device.blocks[0x24], 6, 0x8000);
  Put16(f.device.blocks[0x24], 8, 0x3005);
  Put16(f.device.blocks[0x24], 10, 100);
  f.device.blocks[0x24][70] = 0x77;  // not the tool's: zero in a write
  ASSERT_TRUE(f.OpenAll());
  MyCug4& g = f.page.Counter().Grid();
  EXPECT_EQ(g.Picture(MyCug4::kColEnable, 0), 700);
  EXPECT_EQ(g.Text(MyCug4::kColDirection, 0), "Count Down");
  EXPECT_EQ(g.Text(MyCug4::kColSource, 0), "255");
  EXPECT_EQ(g.Text(MyCug4::kColBound, 0), "-32768");
  EXPECT_EQ(g.Picture(MyCug4::kColEnable, 1), 702);
  EXPECT_EQ(g.Text(MyCug4::kColDirection, 1), "Count Up");
  EXPECT_EQ(g.Text(MyCug4::kColSource, 1), "5");
  EXPECT_EQ(g.SideText(0), "0");
  EXPECT_EQ(g.SideText(15), "15");

  const struct {
    int column;
    const char* text;
    int box;
  } checks[] = {{MyCug4::kColBound, "40000", 933}, {MyCug4::kColBound, "-32769", 933},
                {MyCug4::kColSource, "300", 934},  {MyCug4::kColBound, "-32768", 0},
                {MyCug4::kColSource, "255", 0}};
  for (const auto& c : checks) {
    SCOPED_TRACE(c.text);
    f.grids.boxes.clear();
    g.LeftClick(c.column, 2, true);
    ASSERT_TRUE(g.Editing());
    EXPECT_EQ(g.FinishEdit(c.text), c.box == 0);
    // A refused text leaves the edit open, so it is cancelled before the next pass clicks a cell
    // again.
    if (c.box) {
      ASSERT_EQ(f.grids.boxes.size(), 1u);
      EXPECT_EQ(f.grids.boxes[0].id, c.box);
      g.CancelEdit();
    }
  }
  EXPECT_EQ(f.grids.boxes.size(), 0u);
  EXPECT_EQ(f.page.Counter().ChangeMask(), 0x80000000u);
  ASSERT_TRUE(f.page.OnApply());
  ASSERT_EQ(f.WrittenBlocks(), (std::vector<std::uint16_t>{0x24}));
  const Bytes p = f.Writes()[0].second;
  EXPECT_EQ(Get16(p, 0), 0x8000);
  EXPECT_EQ(Get16(p, 4), 0xC0FF);
  EXPECT_EQ(Get16(p, 6), 0x8000);
  EXPECT_EQ(Get16(p, 8), 0x0005);  // bits 12-13 dropped
  EXPECT_EQ(Get16(p, 12), 255);
  EXPECT_EQ(Get16(p, 14), 0x8000);
  EXPECT_EQ(p[70], 0);
}

TEST(Kq10SmartPlc, TimerWordsChecksAndOnlyItsBlockWritten) {
  SmartPlc f;
  Put16(f.device.blocks[0x25], 4, 0x1000);
  Put16(f.device.blocks[0x25], 8, 0x8200);
  Put16(f.device.blocks[0x25], 10, 65535);
  Put16(f.device.blocks[0x25], 12, 0x6000);
  Put16(f.device.blocks[0x25], 16, 0x4000);
  PutRule(f.device.blocks[0x23], 0, 1);
  ASSERT_TRUE(f.OpenAll());
  MyCug5& g = f.page.Timer().Grid();
  // Pictures 700 and 702 are checked and unchecked. Column 1 is checked when bit 0x1000 is clear,
  // so 0x1000 alone in row 0 shows three unchecked boxes. Bits 0x6000 are the tick base: 0 is
  // 10ms, 0x2000 is 100ms, 0x4000 is 1s, and both together match no entry and show an empty text.
  auto row = [&](int r) {
    return std::vector<std::string>{std::to_string(g.Picture(0, r)), std::to_string(g.Picture(1, r)),
                                    std::to_string(g.Picture(2, r)), g.Text(3, r), g.Text(4, r)};
  };
  EXPECT_EQ(row(0), (std::vector<std::string>{"702", "702", "702", "0", "10ms"}));
  EXPECT_EQ(row(1), (std::vector<std::string>{"700", "700", "700", "65535", "10ms"}));
  EXPECT_EQ(row(2), (std::vector<std::string>{"702", "700", "702", "0", ""}));
  EXPECT_EQ(row(3), (std::vector<std::string>{"702", "700", "702", "0", "1s"}));

  g.LeftClick(MyCug5::kColBound, 4, true);
  EXPECT_FALSE(g.FinishEdit("65536"));
  ASSERT_EQ(f.grids.boxes.size(), 1u);
  EXPECT_EQ(f.grids.boxes[0].id, 932);
  EXPECT_EQ(f.grids.boxes[0].text, "Timeout bound range in [0-65535]");
  // The refused edit is still open, so a second text can finish it without another click.
  EXPECT_TRUE(g.FinishEdit("65535"));
  // A tick base picked from the list, Space on a check cell.
  g.DropListSelected(MyCug5::kColTick, 4, "100ms");
  g.GotoCell(MyCug5::kColReset, 4);
  EXPECT_TRUE(g.KeyDown(fw::kKeySpace));

  ASSERT_TRUE(f.page.OnApply());
  ASSERT_EQ(f.WrittenBlocks(), (std::vector<std::uint16_t>{0x25}));
  const Bytes p = f.Writes()[0].second;
  EXPECT_EQ(Get16(p, 0), 0x8000);
  EXPECT_EQ(Get16(p, 4), 0x1000);
  EXPECT_EQ(Get16(p, 8), 0x8200);
  EXPECT_EQ(Get16(p, 12), 0x0000);  // no tick base: 10 ms
  EXPECT_EQ(Get16(p, 16), 0x4000);
  // Row 4: tick base 0x2000 for 100ms plus 0x0200 from the Space on the reset cell; the row was
  // not enabled, so 0x8000 is missing.
  EXPECT_EQ(Get16(p, 20), 0x2200);
  EXPECT_EQ(Get16(p, 22), 65535);
  EXPECT_FALSE(f.page.IsModified());
}

TEST(Kq10SmartPlc, ApplyGoesIfThenCounterTimerRtc) {
  SmartPlc f;
  ASSERT_TRUE(f.OpenAll());
  // The notices come in the reverse of the tab order, so the order of the writes can come from
  // Apply alone.
  f.page.Rtc().OnGridChanged(0, 0);
  f.page.Timer().OnGridChanged(0, 0);
  f.page.Counter().OnGridChanged(0, 0);
  // Up on an empty list moves nothing but still marks the tab, which is enough to have block 0x23
  // written.
  f.ifThen().OnUp();
  ASSERT_TRUE(f.page.OnApply());
  EXPECT_EQ(f.WrittenBlocks(), (std::vector<std::uint16_t>{0x23, 0x24, 0x25, 0x26}));
}

TEST(Kq10SmartPlc, NoticesWithoutAChangeStillWriteTheirBlocks) {
  SmartPlc f;
  Put16(f.device.blocks[0x24], 4, 0x8003);
  // Byte 24 is the flag word of schedule row 1, at 4 + 20. The row is enabled because a disabled
  // one refuses its lists.
  Put16(f.device.blocks[0x26], 24, 0x8000);
  ASSERT_TRUE(f.OpenAll());
  // A character typed on the Enable column starts no edit but marks the tab.
  MyCug4& counters = f.page.Counter().Grid();
  counters.GotoCell(MyCug4::kColEnable, 0);
  counters.CharTyped('x');
  EXPECT_FALSE(counters.Editing());
  EXPECT_EQ(f.page.Counter().ChangeMask(), 0x80000000u);
  // A click on a schedule's cycle cell, nothing chosen.
  f.page.Rtc().Grid().LeftClick(MyCug6::kColCycle, 1, true);
  EXPECT_EQ(f.page.Rtc().ChangeMask(), 0x80000000u);
  EXPECT_TRUE(f.page.IsModified());
  ASSERT_TRUE(f.page.OnApply());
  ASSERT_EQ(f.WrittenBlocks(), (std::vector<std::uint16_t>{0x24, 0x26}));
  // The expected payloads are the blocks as loaded plus the mask, which shows that no notice
  // altered a cell.
  Bytes counterBlock = f.device.blocks[0x24];
  Bytes rtcBlock = f.device.blocks[0x26];
  Put16(counterBlock, 0, 0x8000);
  Put16(rtcBlock, 0, 0x8000);
  EXPECT_EQ(f.Writes()[0].second, counterBlock);
  EXPECT_EQ(f.Writes()[1].second, rtcBlock);
}

TEST(Kq10SmartPlc, ARefreshMarksEveryTabToBeWritten) {
  SmartPlc f;
  ASSERT_TRUE(f.OpenAll());
  // Nothing was edited, so the marks come from the call itself; each tab then writes its block
  // with mask 0x80000000.
  EXPECT_EQ(f.page.OnQuerySiblings(), 0);
  EXPECT_TRUE(f.page.IsModified());
  for (fw::SettingsPage* tab : f.Tabs()) EXPECT_EQ(tab->Mask(0), 0x80000000u) << tab->Caption();
  ASSERT_TRUE(f.page.OnApply());
  EXPECT_EQ(f.WrittenBlocks(), (std::vector<std::uint16_t>{0x23, 0x24, 0x25, 0x26}));
  EXPECT_FALSE(f.page.IsModified());
}

struct RtcCase : SmartPlc {
  MyCug6& g() { return page.Rtc().Grid(); }
  // Row 0: enabled, auto-reset after 100 seconds, the given cycle.
  explicit RtcCase(std::uint16_t cycleBits = 0) {
    Bytes& b = device.blocks[0x26];
    // 0x8800 is enable with auto-reset, and the cycle, 0 to 3, goes into bits 12 and 13: cycle 2
    // gives 0xA800. The unit bits stay 0 for seconds. Weekday and time of day are left at 0.
    Put16(b, 4, static_cast<std::uint16_t>(0x8800 | cycleBits << 12));
    Put16(b, 6, 100);
    Put16(b, 8, 2024);
    Put16(b, 12, 6);
    Put16(b, 14, 15);
  }
};

TEST(Kq10SmartPlc, RtcScheduleStoredFromTheGrid) {
  RtcCase f;
  ASSERT_TRUE(f.OpenAll());
  MyCug6& g = f.g();
  EXPECT_EQ(g.Text(MyCug6::kColCycle, 0), "Single");
  EXPECT_EQ(g.Text(MyCug6::kColUnit, 0), "Second");
  EXPECT_EQ(g.Text(MyCug6::kColWeek, 0), "");
  EXPECT_EQ(g.Picture(MyCug6::kColAutoReset, 0), 700);
  EXPECT_EQ(g.Picture(MyCug6::kColAutoReset, 1), 703);  // disabled row
  EXPECT_EQ(g.Cell(MyCug6::kColTime, 1).textColour, (fw::Rgb{0xAC, 0xA8, 0x99}));
  // Weekly, Monday 08:30:00, auto-reset after 5 minutes.
  g.DropListOpened(MyCug6::kColCycle, 0);
  g.DropListSelected(MyCug6::kColCycle, 0, "Weekly");
  // A weekly schedule does not use the year, so that cell turns grey, and the weekday, which it
  // does use, turns black.
  EXPECT_EQ(g.Cell(MyCug6::kColYear, 0).textColour, (fw::Rgb{0xAC, 0xA8, 0x99}));
  EXPECT_EQ(g.Cell(MyCug6::kColWeek, 0).textColour, fw::kRgbBlack);
  g.DropListOpened(MyCug6::kColWeek, 0);
  g.DropListSelected(MyCug6::kColWeek, 0, "Mon.");
  struct {
    int column;
    const char* text;
  } typed[] = {{MyCug6::kColTime, "5"}, {MyCug6::kColHour, "8"}, {MyCug6::kColMinute, "30"}};
  for (const auto& t : typed) {
    g.LeftClick(t.column, 0, true);
    ASSERT_TRUE(g.Editing()) << t.column;
    ASSERT_TRUE(g.FinishEdit(t.text));
  }
  g.DropListOpened(MyCug6::kColUnit, 0);
  g.DropListSelected(MyCug6::kColUnit, 0, "Minute");
  EXPECT_TRUE(f.grids.boxes.empty());
  ASSERT_TRUE(f.page.OnApply());
  ASSERT_EQ(f.WrittenBlocks(), (std::vector<std::uint16_t>{0x26}));
  const Bytes p = f.Writes()[0].second;
  ASSERT_EQ(p.size(), 336u);
  // 0xA900 is the loaded 0x8800 with weekly 0x2000 and minutes 0x0100. Year, month and day go out
  // as loaded although the weekly cycle does not let them be edited.
  const std::vector<std::uint16_t> row0{0xA900, 5, 2024, 1, 6, 15, 8, 30, 0, 0};
  for (std::size_t w = 0; w < row0.size(); ++w) EXPECT_EQ(Get16(p, 4 + 2 * w), row0[w]) << w;
  EXPECT_EQ(Get16(p, 0), 0x8000);
  EXPECT_EQ(Get16(p, 24), 0);  // row 1: disabled, Single, Second
  // The module's read-back is in the grid.
  EXPECT_EQ(f.g().Text(MyCug6::kColWeek, 0), "Mon.");
}

TEST(Kq10SmartPlc, RtcRefusesEditsTheCycleDoesNotUse) {
  // Columns 2 to 4 are open in each cycle: the reset time and two lists; so are 9 to 11, the time
  // of day. Cycle 0 adds the date in 5 to 7, cycle 2 the weekday list 8, and cycle 3 column 7.
  const struct {
    std::uint16_t cycle;
    std::vector<int> editable, lists;
  } cases[] = {
      {0, {2, 5, 6, 7, 9, 10, 11}, {3, 4}},
      {1, {2, 9, 10, 11}, {3, 4}},
      {2, {2, 9, 10, 11}, {3, 4, 8}},
      {3, {2, 7, 9, 10, 11}, {3, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cycle);
    RtcCase f(c.cycle);
    ASSERT_TRUE(f.OpenAll());
    std::vector<int> editable, lists;
    for (int col = 0; col < MyCug6::kColumns; ++col) {
      if (f.g().MayEdit(col, 0)) editable.push_back(col);
      if (f.g().MayOpenList(col, 0)) lists.push_back(col);
      // Row 1 has flag word 0, so it refuses each column whatever the cycle of row 0 is.
      EXPECT_FALSE(f.g().MayEdit(col, 1));  // a disabled row
      EXPECT_FALSE(f.g().MayOpenList(col, 1));
    }
    EXPECT_EQ(editable, c.editable);
    EXPECT_EQ(lists, c.lists);
    // A refused list takes no pick.
    f.g().DropListOpened(MyCug6::kColWeek, 1);
    f.g().DropListSelected(MyCug6::kColWeek, 1, "Sun.");
    EXPECT_EQ(f.g().Text(MyCug6::kColWeek, 1), "");
  }
  // Without auto-reset, neither its time nor its unit.
  RtcCase f;
  ASSERT_TRUE(f.OpenAll());
  // Row 0 was loaded with auto-reset on; this click turns it off.
  f.g().LeftClick(MyCug6::kColAutoReset, 0, true);
  EXPECT_FALSE(f.g().MayEdit(MyCug6::kColTime, 0));
  EXPECT_FALSE(f.g().MayOpenList(MyCug6::kColUnit, 0));
  EXPECT_EQ(f.g().Cell(MyCug6::kColUnit, 0).textColour, (fw::Rgb{0xAC, 0xA8, 0x99}));
  // A click on column 1 of a disabled row does nothing at all.
  f.page.Rtc().LoadFromRecord();
  // The reload just above dropped the mark left by the earlier click, so a mask of 0 here speaks
  // for this click.
  f.g().LeftClick(MyCug6::kColAutoReset, 1, true);
  EXPECT_EQ(f.g().Picture(MyCug6::kColAutoReset, 1), 703);
  EXPECT_EQ(f.page.Rtc().ChangeMask(), 0u);
  EXPECT_FALSE(f.page.Rtc().IsModified());
}

TEST(Kq10SmartPlc, RtcKeysToggleOnlyWhatAClickMay) {
  RtcCase f;
  ASSERT_TRUE(f.OpenAll());
  MyCug6& g = f.g();
  // Space on a disabled row's auto-reset cell does nothing and keeps the key.
  g.GotoCell(MyCug6::kColAutoReset, 1);
  // False means the grid did not take the key; picture 703 is the greyed box of a disabled row.
  EXPECT_FALSE(g.KeyDown(fw::kKeySpace));
  EXPECT_EQ(g.Picture(MyCug6::kColAutoReset, 1), 703);
  // Enter on its Enable cell enables the row: its auto-reset cell is no
  // longer greyed and takes a key.
  g.GotoCell(MyCug6::kColEnable, 1);
  EXPECT_TRUE(g.KeyDown(fw::kKeyEnter));
  EXPECT_EQ(g.Picture(MyCug6::kColEnable, 1), 700);
  EXPECT_EQ(g.Picture(MyCug6::kColAutoReset, 1), 702);
  g.GotoCell(MyCug6::kColAutoReset, 1);
  EXPECT_TRUE(g.KeyDown(fw::kKeySpace));
  EXPECT_EQ(g.Picture(MyCug6::kColAutoReset, 1), 700);
  EXPECT_TRUE(f.page.Rtc().IsModified());
  // Tab from the last column goes back to the first.
  g.GotoCell(MyCug6::kColumns - 1, 1);
  EXPECT_TRUE(g.KeyDown(fw::kKeyTab));
  EXPECT_EQ(g.CurrentColumn(), 0);
}

TEST(Kq10SmartPlc, RtcRangeMessagesPutTheTextBack) {
  const struct {
    int column;
    const char* text;
    int box;
    const char* message;
  } cases[] = {
      {MyCug6::kColYear, "2038", 938, "Year range in [2000-2037]"},
      {MyCug6::kColYear, "1999", 938, "Year range in [2000-2037]"},
      {MyCug6::kColMonth, "13", 939, "Month range in [1-12]"},
      {MyCug6::kColDay, "0", 940, "Day range in [1-31]"},
      {MyCug6::kColHour, "24", 941, "Hour range in [0-23]"},
      {MyCug6::kColMinute, "60", 942, "Minute range in [0-59]"},
      {MyCug6::kColSecond, "60", 943, "Second range in [0-59]"},
      {MyCug6::kColTime, "0", 935, "[Unit] Second -> [Auto-Reset Time] range in [1-32767]"},
      {MyCug6::kColTime, "32768", 935, "[Unit] Second -> [Auto-Reset Time] range in [1-32767]"},
      {MyCug6::kColYear, "2037", 0, ""},
      {MyCug6::kColTime, "32767", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    RtcCase f;
    ASSERT_TRUE(f.OpenAll());
    const std::string before = f.g().Text(c.column, 0);
    f.g().LeftClick(c.column, 0, true);
    ASSERT_TRUE(f.g().Editing());
    EXPECT_EQ(f.g().FinishEdit(c.text), c.box == 0);
    if (c.box) {
      ASSERT_EQ(f.grids.boxes.size(), 1u);
      EXPECT_EQ(f.grids.boxes[0].id, c.box);
      EXPECT_EQ(f.grids.boxes[0].text, c.message);
      // The refusal restores the open editor's text as well as the cell's.
      EXPECT_EQ(f.grids.editorText, before);
      EXPECT_EQ(f.g().Text(c.column, 0), before);
    } else {
      EXPECT_EQ(f.g().Text(c.column, 0), c.text);
    }
  }
  // The unit against the time: 100 is too many hours, the unit goes back.
  const struct {
    const char* unit;
    const char* time;
    int box;
  } units[] = {{"Hour", "100", 937}, {"Minute", "3601", 936}, {"Hour", "24", 0}, {"Minute", "3600", 0}};
  for (const auto& u : units) {
    SCOPED_TRACE(u.unit);
    RtcCase f;
    ASSERT_TRUE(f.OpenAll());
    // SetText places the time without an edit, so the limit tested is the one applied when the
    // unit is picked: 24 passes for hours and 100 does not, 3600 passes for minutes and 3601 does
    // not. A refusal turns the unit back to Second and leaves the time.
    f.g().SetText(MyCug6::kColTime, 0, u.time);
    f.g().DropListOpened(MyCug6::kColUnit, 0);
    f.g().DropListSelected(MyCug6::kColUnit, 0, u.unit);
    EXPECT_EQ(f.g().Text(MyCug6::kColUnit, 0), u.box ? "Second" : u.unit);
    EXPECT_EQ(f.g().Text(MyCug6::kColTime, 0), u.time);
    EXPECT_EQ(f.grids.boxes.size(), u.box ? 1u : 0u);
    if (u.box) {
      EXPECT_EQ(f.grids.boxes[0].id, u.box);
    }
  }
}

TEST(Kq10SmartPlc, AFailedLinkOrWriteKeepsTheEditsAndThePageModified) {
  // Two ways to fail: a link that does not open gives box 825, a reply emptied on the way gives
  // 828. Two tabs are edited, so the box appears twice.
  for (bool linkFails : {true, false}) {
    SCOPED_TRACE(linkFails ? "link" : "write");
    SmartPlc f;
    ASSERT_TRUE(f.OpenAll());
    MyCug4& g = f.page.Counter().Grid();
    g.LeftClick(MyCug4::kColEnable, 3, true);
    f.ifThen().Row(0).device = 1;
    f.ifThen().OnSelchangeDevice(0);
    f.ifThen().Row(4).device = 1;
    f.ifThen().OnSelchangeDevice(4);
    f.ifThen().OnAdd();
    if (linkFails) {
      f.h.link.openResult = -1;
    } else {
      f.h.link.tamper = [](Bytes& reply, int) { reply.clear(); };
    }
    // OnApply returns true even though both writes failed; the failure shows in the boxes and in
    // the marks that stay set.
    ASSERT_TRUE(f.page.OnApply());
    const int box = linkFails ? 825 : 828;
    EXPECT_EQ(f.BoxIds(), (std::vector<int>{box, box}));
    EXPECT_EQ(g.Picture(MyCug4::kColEnable, 3), 700);
    EXPECT_EQ(f.page.Counter().ChangeMask(), 0x80000000u);
    EXPECT_EQ(f.ifThen().ChangeMask(), 0x80000000u);
    EXPECT_EQ(f.ifThen().ListRows().size(), 1u);
    EXPECT_TRUE(f.page.Counter().IsModified());
    EXPECT_TRUE(f.page.IsModified());
    // The link back: the next Apply sends both edits.
    f.h.link.openResult = 1;
    f.h.link.tamper = nullptr;
    // Forgets the failed attempts, so that Writes() holds the second Apply alone.
    f.h.link.sentRequests.clear();
    ASSERT_TRUE(f.page.OnApply());
    EXPECT_EQ(f.WrittenBlocks(), (std::vector<std::uint16_t>{0x23, 0x24}));
    // Byte 16 is the flag word of counter row 3, at 4 + 4 * 3, enabled by the click before the
    // first Apply.
    EXPECT_EQ(Get16(f.Writes()[1].second, 16), 0x8000);
    EXPECT_FALSE(f.page.IsModified());
    EXPECT_EQ(f.page.Counter().ChangeMask(), 0u);
  }
}

}  // namespace
