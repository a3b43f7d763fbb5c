// KQ-50's NTP page: the day lists of a month, block 51 as written (built
// here by hand from the block's layout, 01 00 00 00 in front), the time
// zone offsets, the daylight controls, and the write that follows every
// opening without a run-state question.
#include <gtest/gtest.h>

#include "family_harness.h"
#include "modules/controller/core/ntp_page.h"
#include "modules/controller/kq50/core/kq50_profile.h"

namespace {

using ctl::CNTPDlg;
using ctltest::Bytes;
using ctltest::FamilyPageHarness;

// Fixes the harness to the KQ-50 profile. Open() hands the page a new device each time, so no test
// sees block 51 as another one left it. Everything not set below, the stored offset at bytes 24-27
// included, loads as zero.
struct NtpPage : FamilyPageHarness<CNTPDlg> {
  NtpPage() : FamilyPageHarness(kq50::Profile()) {}
  bool Open() {
    auto device = ctltest::FamilyDevice(kq50::Profile(), 1, 0x7F000001);
    device.blocks[51] = Bytes(52, 0);
    device.blocks[51][5] = 1;     // client on
    device.blocks[51][7] = 60;    // every 60 min
    device.blocks[51][21] = 59;   // zone 59
    return OpenPage(device);
  }
};

// Finds the first zone whose text begins with start; rfind with position 0 can match only at the
// front. The prefix must be long enough to pick one zone, since several can share an offset. No
// match gives -1, which ZoneOffset() also answers with -1.
int ZoneIndex(const std::string& start) {
  for (int i = 0; i < CNTPDlg::ZoneCount(); ++i)
    if (CNTPDlg::ZoneText(i).rfind(start, 0) == 0) return i;
  return -1;
}

TEST(Kq50Ntp, DayListsByMonth) {
  struct Case {
    int month, days;
  };
  // Months count from 0, so case 1 is February, whose list runs to 29 days.
  for (const Case& c : {Case{0, 31}, Case{1, 29}, Case{2, 31}, Case{3, 30}, Case{5, 30}, Case{8, 30},
                        Case{10, 30}, Case{11, 31}}) {
    NtpPage p;
    ASSERT_TRUE(p.Open());
    // A day other than 0 has to be set first: the device block loads day 0, and the reset checked
    // below would otherwise prove nothing.
    p.page.m_startDay = 20;
    p.page.m_startMonth = c.month;
    p.page.OnStartMonthChanged();
    EXPECT_EQ(p.page.m_startDays, c.days) << c.month;
    EXPECT_EQ(p.page.m_startDay, 0) << c.month;  // day 1 selected
  }
}

TEST(Kq50Ntp, ZoneTextsAndOffsets) {
  EXPECT_EQ(CNTPDlg::ZoneCount(), 74);
  EXPECT_EQ(CNTPDlg::ZoneText(0).rfind("(GMT-12:00) Eniwetok, Kwajalein", 0), 0u);
  EXPECT_EQ(CNTPDlg::ZoneText(73).rfind("(GMT+13:00) Nuku'alofa", 0), 0u);
  EXPECT_EQ(CNTPDlg::ZoneText(48).rfind("(GMT+05:45) Kathmandu", 0), 0u);
  EXPECT_EQ(CNTPDlg::ZoneOffset(0), -43200);
  // Offsets are seconds east of GMT: 5 h 45 min is 5 * 3600 + 45 * 60 = 20700.
  EXPECT_EQ(CNTPDlg::ZoneOffset(48), 20700);
  EXPECT_EQ(CNTPDlg::ZoneOffset(73), 46800);
  // The minutes take the sign of the hours: -(3 * 3600 + 30 * 60) = -12600.
  EXPECT_EQ(CNTPDlg::ZoneOffset(ZoneIndex("(GMT-03:30) Newfoundland")), -12600);
  int gmt = 0;
  for (int i = 0; i < CNTPDlg::ZoneCount(); ++i) {
    if (CNTPDlg::ZoneText(i).rfind("(GMT) ", 0) == 0) {
      EXPECT_EQ(CNTPDlg::ZoneOffset(i), 0) << i;
      ++gmt;
    }
  }
  EXPECT_EQ(gmt, 2);
  // One step outside the valid indexes 0-73 on either side yields -1 instead of reading past the
  // table.
  EXPECT_EQ(CNTPDlg::ZoneOffset(-1), -1);
  EXPECT_EQ(CNTPDlg::ZoneOffset(74), -1);
}

TEST(Kq50Ntp, OpeningAloneWritesTheBlockOnceWithoutAskingTheRunState) {
  NtpPage p;
  ASSERT_TRUE(p.Open());
  // Nothing has been edited yet; opening by itself leaves the page changed, which is why the Apply
  // below writes.
  EXPECT_TRUE(p.page.Changed());
  p.h.runStatus.replyByte = 0x31;  // running: the NTP page does not ask
  ASSERT_TRUE(p.page.OnApply());
  const auto writes = p.Writes();
  ASSERT_EQ(writes.size(), 1u);
  Bytes expected(52, 0);
  expected[0] = 0x01;
  expected[5] = 1;
  expected[7] = 60;
  expected[21] = 59;
  // The device held zeros here, so these bytes come from zone 59 at the write: 8 h * 3600 = 28800
  // = 0x7080, high byte first.
  const std::uint8_t taipei[] = {0x00, 0x00, 0x70, 0x80};  // 28800 s
  std::copy(std::begin(taipei), std::end(taipei), expected.begin() + 24);
  EXPECT_EQ(writes[0], expected);
  EXPECT_TRUE(p.h.runStatus.calls.empty());
  EXPECT_TRUE(p.h.ui.boxes.empty());
  EXPECT_FALSE(p.page.Changed());  // loaded again
}

TEST(Kq50Ntp, BlockAsBuiltByHand) {
  NtpPage p;
  ASSERT_TRUE(p.Open());
  CNTPDlg& n = p.page;
  // The members are set without calling their handlers. That is enough here because the page
  // already counts as changed after opening and Apply takes the values from the members.
  n.m_server = 0xC0A80101;
  n.m_cycle = "1440";
  n.m_daylight = CNTPDlg::kFixedDate;
  n.m_fixedHour = 2;
  n.m_startMonth = 2;  // 15 March
  n.m_startDay = 14;
  n.m_endMonth = 9;    // 31 October
  n.m_endDay = 30;
  n.m_timeZone = ZoneIndex("(GMT-03:30) Newfoundland");
  n.m_difference = "60x";  // the leading number
  // The week-based values are filled in although the fixed date is selected, to show that the
  // write carries both sets.
  n.m_startWeek = 4, n.m_startWeekday = 0, n.m_startRelMonth = 2, n.m_startHour = 1;
  n.m_endWeek = 3, n.m_endRelMonth = 9, n.m_endWeekday = 6, n.m_endHour = 23;
  ASSERT_TRUE(n.OnApply());
  const auto writes = p.Writes();
  ASSERT_EQ(writes.size(), 1u);
  const Bytes& w = writes[0];
  // Numbers are 16-bit, high byte first: cycle 1440 is 05 A0, then come mode 1 and hour 2. The
  // fixed dates are single bytes, day before month and both counted from 0: 0E 02 is 15 March, 1E
  // 09 is 31 October.
  const std::uint8_t head[] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x01, 0x05, 0xA0, 192, 168, 1, 1,
                               0x00, 0x01, 0x00, 0x02, 0x0E, 0x02, 0x1E, 0x09};
  EXPECT_EQ(Bytes(w.begin(), w.begin() + 20), Bytes(std::begin(head), std::end(head)));
  EXPECT_EQ(ctltest::Word(w, 20), ZoneIndex("(GMT-03:30) Newfoundland"));
  EXPECT_EQ(ctltest::Word(w, 22), 60);
  // -12600 as a 32-bit two's complement number: 0x100000000 - 12600 = 0xFFFFCEC8.
  EXPECT_EQ(Bytes(w.begin() + 24, w.begin() + 28), (Bytes{0xFF, 0xFF, 0xCE, 0xC8}));
  EXPECT_EQ(Bytes(w.begin() + 28, w.begin() + 34), Bytes(6, 0));
  // Start: week, weekday, month, hour; end: week, month, weekday, hour.
  const std::uint8_t rel[] = {0, 4, 0, 0, 0, 2, 0, 1, 0, 3, 0, 9, 0, 6, 0, 23, 0, 0};
  EXPECT_EQ(Bytes(w.begin() + 34, w.end()), Bytes(std::begin(rel), std::end(rel)));
}

TEST(Kq50Ntp, NoZoneStoresMinusOne) {
  NtpPage p;
  ASSERT_TRUE(p.Open());
  p.page.m_timeZone = -1;
  ASSERT_TRUE(p.page.OnApply());
  // at(0) throws when nothing was written, so a missing write fails the test instead of reading an
  // empty list.
  const auto w = p.Writes().at(0);
  EXPECT_EQ(Bytes(w.begin() + 24, w.begin() + 28), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST(Kq50Ntp, DaylightModeSwitchesTheListsAndKeepsTheirValues) {
  struct Case {
    int mode;
    bool difference, fixed, related;
  };
  for (const Case& c : {Case{0, false, false, false}, Case{1, true, true, false}, Case{2, true, false, true}}) {
    NtpPage p;
    ASSERT_TRUE(p.Open());
    p.page.m_daylight = c.mode;
    // Set before the mode handler runs, so a handler that cleared the lists would show up in the
    // written byte.
    p.page.m_startMonth = 6;
    p.page.OnDaylightChanged();
    EXPECT_EQ(p.page.IsControlEnabled(CNTPDlg::IDC_DIFFERENCE), c.difference) << c.mode;
    EXPECT_EQ(p.page.IsControlEnabled(CNTPDlg::IDC_FIXED_START_MONTH), c.fixed) << c.mode;
    EXPECT_EQ(p.page.IsControlEnabled(CNTPDlg::IDC_FIXED_HOUR), c.fixed) << c.mode;
    EXPECT_EQ(p.page.IsControlEnabled(CNTPDlg::IDC_RELATED_START_WEEK), c.related) << c.mode;
    EXPECT_EQ(p.page.IsControlEnabled(CNTPDlg::IDC_RELATED_END_HOUR), c.related) << c.mode;
    ASSERT_TRUE(p.page.OnApply());
    // Byte 17 is the fixed start month, after the start day at byte 16.
    EXPECT_EQ(p.Writes().at(0)[17], 6) << c.mode;  // stored however greyed
  }
}

}  // namespace
