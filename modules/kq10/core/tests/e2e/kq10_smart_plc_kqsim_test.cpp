// KQ-10's Smart PLC tabs end to end: a KQ-10 document core on the real
// Zentlink against kqsim's KQ-10 over UDP on 127.0.0.1. Each tab's edit
// writes exactly its own block, the device merges it by its mask, and the
// node read again shows the edit.
#include <gtest/gtest.h>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/kq10/core/kq10_document_core.h"
#include "modules/kq10/core/kq10_profile.h"
#include "modules/kq10/core/smart_plc_page.h"
#include "support/fake_page_site.h"
#include "support/kqsim_document.h"

namespace {

using Bytes = std::vector<std::uint8_t>;


// Same job as a factory for the Smart PLC tests: the static link is shared by the cores built here
// and outlives them.
std::unique_ptr<fw::ModuleDocumentCore> MakeSmartPlcKq10(const fw::ModuleProfile& profile,
                                                         fw::DocumentServices services) {
  static fwtest::NoModbusLink modbus;
  return std::make_unique<kq10::CKQ10DocCore>(profile, std::move(services),
                                              fw::ModbusServices{modbus, [](std::uint32_t) {}});
}

// Fixes the device profile to kq10-106.ini, so a test states just the block values in which its
// device differs.
struct PlcDevice : fwtest::KqsimDocument {
  explicit PlcDevice(const std::vector<std::string>& overrides = {})
      : fwtest::KqsimDocument("kq10-106.ini", overrides, kq10::Profile(), MakeSmartPlcKq10) {}
  // The blocks of the write requests the device received, in order.
  std::vector<std::uint16_t> WrittenBlocks() const {
    std::vector<std::uint16_t> ids;
    // The length is checked first, so the reads at 8 and 16 stay inside the frame. A request with
    // 4 in the word at 8 is a write, and the word at 16 names its block.
    for (const Bytes& r : RequestsReceived())
      if (r.size() >= 36 && fw::GetBE16(&r[8]) == 4) ids.push_back(fw::GetBE16(&r[16]));
    return ids;
  }
};

// Holds the page with its four tabs and one site for them, so a box raised by the page or a tab
// lands in the same list. The site is declared before the page and is therefore destroyed after
// it.
struct SmartPlcPage {
  fwtest::FakePageSite site;
  kq10::CSmartPLCDlg page;
  explicit SmartPlcPage(PlcDevice& d) {
    page.SetDocument(&d.Doc());
    page.SetSite(&site);
    page.OnInitDialog();
    // The tabs are initialised after the page itself, which by then has its document. They get a
    // site here but no document of their own.
    for (fw::SettingsPage* tab : std::initializer_list<fw::SettingsPage*>{
             &page.IfThen(), &page.Counter(), &page.Timer(), &page.Rtc()}) {
      tab->SetSite(&site);
      tab->OnInitDialog();
    }
  }
};

// Reads the node's blocks from the device again.
void Reopen(PlcDevice& d) { ASSERT_TRUE(d.Doc().OpenNode(0)); }

TEST(Kq10SmartPlcOnKqsim, AnIfThenRuleWritesBlock23AndComesBack) {
  PlcDevice d;
  ASSERT_TRUE(d.Opened());
  const Bytes before = d.DeviceBlock(0x23);
  // Cleared after opening, so the frames examined later come from the edit and its Apply.
  d.ClearFrameLog();
  {
    SmartPlcPage p(d);
    kq10::CAlarmDlg& t = p.page.IfThen();
    // IF RCR12 <> -5 THEN Toggle RY7.
    t.Row(0).device = 6;
    t.OnSelchangeDevice(0);
    t.Row(0).number = 12;
    t.Row(0).op = 5;
    t.Row(0).value = "-5";
    t.Row(4).device = 1;
    t.OnSelchangeDevice(4);
    t.Row(4).number = 7;
    t.Row(4).op = 2;
    // Puts the rule made up in the rows into the rule list. Nothing is sent until OnApply.
    t.OnAdd();
    ASSERT_TRUE(p.page.OnApply());
    EXPECT_TRUE(p.site.boxes.empty());
  }
  EXPECT_EQ(d.WrittenBlocks(), (std::vector<std::uint16_t>{0x23}));
  const auto writes = d.WritesReceived(0x23);
  ASSERT_EQ(writes.size(), 1u);
  // A write's data begins with its mask. One rule in slot 0 sets the top bit and no other.
  EXPECT_EQ(fw::GetBE32(writes[0].data()), 0x80000000u);
  const Bytes after = d.DeviceBlock(0x23);
  // The last two words are the register number 12 as 0x000C and the value -5 as 0xFFFB in 16-bit
  // two's complement.
  const Bytes slot0{0x80, 0x00, 0x81, 0x0E, 0x00, 0x0C, 0xFF, 0xFB};
  EXPECT_EQ(Bytes(after.begin() + 4, after.begin() + 12), slot0);
  // Row 0 starts at 6 and a row takes six bytes, so row 4 starts at 6 + 4 * 6 = 30. Its word
  // 0x0007 is the 7 of RY7.
  EXPECT_EQ(Bytes(after.begin() + 30, after.begin() + 36), (Bytes{0x02, 0x03, 0x00, 0x07, 0x00, 0x00}));
  // The first rule ends at offset 53. The rest of the block must be untouched.
  EXPECT_EQ(Bytes(after.begin() + 54, after.end()), Bytes(before.begin() + 54, before.end()));

  Reopen(d);
  // A new page on the node just read again, so the texts are made from the device's bytes and
  // cannot be left over from the page that did the edit.
  SmartPlcPage again(d);
  ASSERT_EQ(again.page.IfThen().ListRows().size(), 1u);
  EXPECT_EQ(again.page.IfThen().ListRows()[0].ifText, " ( RCR12 <> -5 ) ");
  EXPECT_EQ(again.page.IfThen().ListRows()[0].thenText, " Toggle RY7; ");
}

TEST(Kq10SmartPlcOnKqsim, CounterTimerAndRtcEditsWriteTheirBlocksInOrder) {
  // Counter 1 counts RX5 with bits 12-13 set by the device.
  PlcDevice d({"block36.u16.8=0x3005", "block36.u16.10=100"});
  ASSERT_TRUE(d.Opened());
  d.ClearFrameLog();
  {
    SmartPlcPage p(d);
    // Counter 0: enabled, counting down from -20.
    kq10::MyCug4& counters = p.page.Counter().Grid();
    // The cell is named in LeftClick and in DropListSelected, but FinishEdit takes only the text
    // and applies it to the cell clicked last. A bound must therefore be clicked just before its
    // number is entered.
    counters.LeftClick(kq10::MyCug4::kColEnable, 0, true);
    counters.DropListSelected(kq10::MyCug4::kColDirection, 0, "Count Down");
    counters.LeftClick(kq10::MyCug4::kColBound, 0, true);
    ASSERT_TRUE(counters.FinishEdit("-20"));
    // Timer 2: enabled, 1 s ticks, 600 of them, not cyclic.
    kq10::MyCug5& timers = p.page.Timer().Grid();
    timers.LeftClick(kq10::MyCug5::kColEnable, 2, true);
    timers.LeftClick(kq10::MyCug5::kColCyclic, 2, true);
    timers.DropListSelected(kq10::MyCug5::kColTick, 2, "1s");
    timers.LeftClick(kq10::MyCug5::kColBound, 2, true);
    ASSERT_TRUE(timers.FinishEdit("600"));
    // Schedule 15: enabled, Daily at 23:59:00.
    kq10::MyCug6& rtc = p.page.Rtc().Grid();
    // Hour and minute are separate cells, each with its own click and FinishEdit. The seconds are
    // not touched and stay 0, which gives 23:59:00.
    rtc.LeftClick(kq10::MyCug6::kColEnable, 15, true);
    rtc.DropListOpened(kq10::MyCug6::kColCycle, 15);
    rtc.DropListSelected(kq10::MyCug6::kColCycle, 15, "Daily");
    rtc.LeftClick(kq10::MyCug6::kColHour, 15, true);
    ASSERT_TRUE(rtc.FinishEdit("23"));
    rtc.LeftClick(kq10::MyCug6::kColMinute, 15, true);
    ASSERT_TRUE(rtc.FinishEdit("59"));
    ASSERT_TRUE(p.page.OnApply());
    EXPECT_TRUE(p.site.boxes.empty());
    // A successful Apply must leave the page unmodified, or a second one would have something to
    // write.
    EXPECT_FALSE(p.page.IsModified());
    // The tabs show the device's read-back.
    EXPECT_EQ(counters.Text(kq10::MyCug4::kColBound, 0), "-20");
    EXPECT_EQ(timers.Text(kq10::MyCug5::kColTick, 2), "1s");
    EXPECT_EQ(rtc.Text(kq10::MyCug6::kColCycle, 15), "Daily");
  }
  // One Apply writes the three edited tabs in rising block order. Block 0x23 is absent because the
  // If-Then tab was not edited.
  EXPECT_EQ(d.WrittenBlocks(), (std::vector<std::uint16_t>{0x24, 0x25, 0x26}));
  const Bytes counters = d.DeviceBlock(0x24);
  // Counter 0 is 0xC000 with the bound 0xFFEC, which is -20. Counter 1 follows at 8: its source
  // word went in as 0x3005 and is 0x0005 now, so bits 12 and 13 are cleared by this write although
  // counter 1 was not edited. Its bound 0x0064 is still 100.
  EXPECT_EQ(Bytes(counters.begin() + 4, counters.begin() + 12),
            (Bytes{0xC0, 0x00, 0xFF, 0xEC, 0x00, 0x05, 0x00, 0x64}));
  const Bytes timers = d.DeviceBlock(0x25);
  // A timer takes four bytes, so timer 2 starts at 4 + 4 * 2 = 12. The second word 0x0258 is the
  // bound 600.
  EXPECT_EQ(Bytes(timers.begin() + 12, timers.begin() + 16), (Bytes{0xD0, 0x00, 0x02, 0x58}));
  const Bytes rtc = d.DeviceBlock(0x26);
  // A schedule takes 20 bytes after the four leading ones, so schedule 15 starts at 304. The hour
  // 23 is then at 317 and the minute 59 at 319, both as low bytes of big-endian words.
  const std::size_t row15 = 4 + 20 * 15;
  EXPECT_EQ(Bytes(rtc.begin() + row15, rtc.begin() + row15 + 20),
            (Bytes{0x90, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 23, 0, 59, 0, 0, 0, 0}));

  Reopen(d);
  SmartPlcPage again(d);
  EXPECT_EQ(again.page.Counter().Grid().Text(kq10::MyCug4::kColDirection, 0), "Count Down");
  // The source is shown as the plain number 5, without the bits 12 and 13 the device was started
  // with.
  EXPECT_EQ(again.page.Counter().Grid().Text(kq10::MyCug4::kColSource, 1), "5");
  EXPECT_EQ(again.page.Timer().Grid().Text(kq10::MyCug5::kColBound, 2), "600");
  EXPECT_EQ(again.page.Timer().Grid().Picture(kq10::MyCug5::kColCyclic, 2), 702);
  EXPECT_EQ(again.page.Rtc().Grid().Text(kq10::MyCug6::kColHour, 15), "23");
}

TEST(Kq10SmartPlcOnKqsim, OnlyTheTimerTabEditedWritesBlock25Only) {
  PlcDevice d({"block37.u16.4=0x8000"});
  ASSERT_TRUE(d.Opened());
  // Kept to show that applying a timer edit leaves the neighbouring counter block as it was.
  const Bytes counters = d.DeviceBlock(0x24);
  d.ClearFrameLog();
  SmartPlcPage p(d);
  p.page.Timer().Grid().LeftClick(kq10::MyCug5::kColReset, 0, true);
  EXPECT_TRUE(p.page.IsModified());
  ASSERT_TRUE(p.page.OnApply());
  EXPECT_EQ(d.WrittenBlocks(), (std::vector<std::uint16_t>{0x25}));
  // The reset click adds 0x0200 to the 0x8000 the device started with, so the bit that was already
  // set survives the write.
  EXPECT_EQ(fw::GetBE16(&d.DeviceBlock(0x25)[4]), 0x8200);
  EXPECT_EQ(d.DeviceBlock(0x24), counters);
}

}  // namespace
