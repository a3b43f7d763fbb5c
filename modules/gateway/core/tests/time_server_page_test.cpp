// The "NTP" page: block 4 as loaded and written (server fields, the clock
// from the PC or the pickers, the zone's offset), a visit that writes
// nothing, the wall-clock count and texts, the control states and the
// one-second timer.
#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "gateway_page_fixture.h"
#include "common/core/controls/time_zone_list.h"
#include "modules/gateway/core/gateway_strings.h"
#include "modules/framework/core/pages/clock_page.h"

namespace {

using fw::CRTCDlg;
using fw::WallTime;
using gwtest::Bytes;

struct FixedClock : fw::LocalClock {
  WallTime now{2024, 3, 1, 12, 34, 56};
  WallTime Now() override { return now; }
};

struct FakeTimer : fw::PageTimer {
  std::map<int, int> running;
  void SetTimer(int id, int ms) override { running[id] = ms; }
  void KillTimer(int id) override { running.erase(id); }
};

Bytes Block4(bool server, int zone, std::uint32_t clock, std::uint32_t address = 0x0A000001) {
  Bytes b(CRTCDlg::kBlockSize, 0);
  b[4] = server ? 1 : 0;
  fw::PutBE16(b.data() + 6, static_cast<std::uint16_t>(zone));
  fw::PutBE32(b.data() + 8, address);
  fw::PutBE32(b.data() + 12, clock);
  return b;
}

// Every page of the fixture is built with its clock and timer.
struct PageWithClock : CRTCDlg {
  static inline FixedClock clock;
  static inline FakeTimer timer;
  PageWithClock() : CRTCDlg(clock, timer) {}
};

struct Ntp : ::testing::Test, gwtest::GatewayPageFixture<PageWithClock> {
  void OpenPage(Bytes block4) {
    PageWithClock::clock = FixedClock{};
    PageWithClock::timer.running.clear();
    Open(0, 0x0155, {{4, block4}});
    page.OnInitDialog();
    h.link.sentRequests.clear();
  }
  Bytes Applied() {
    EXPECT_TRUE(page.OnApply());
    const auto writes = Writes();
    EXPECT_EQ(writes.size(), 1u);
    return writes.empty() ? Bytes() : writes[0].second;
  }
};

TEST(WallClock, SecondsWeekdaysAndTexts) {
  struct Case {
    WallTime t;
    std::uint32_t seconds;
    int weekday;
  } cases[] = {
      {{1970, 1, 1, 0, 0, 0}, 0, 4},
      {{2000, 2, 29, 23, 59, 59}, 951868799, 2},  // the leap day counted
      {{2024, 3, 1, 12, 34, 56}, 1709296496, 5},
      {{2100, 3, 1, 0, 0, 0}, 4107542400u, 1},  // 2100 is no leap year
      {{2106, 2, 7, 6, 28, 15}, 4294967295u, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(CRTCDlg::ToEpochSeconds(c.t), c.seconds);
    EXPECT_EQ(fw::WallTimeFromSeconds(c.seconds), c.t);
    EXPECT_EQ(fw::WeekdayOf(c.t), c.weekday);
  }
  EXPECT_EQ(fw::ClockDateText({2024, 3, 1}), " 2024/ 3/ 1");
  const struct {
    int hour, minute;
    const char* text;
  } times[] = {{12, 30, "PM 12:30:00"}, {11, 59, "AM 11:59:00"}, {13, 30, "PM 01:30:00"}, {0, 30, "AM 00:30:00"}, {23, 5, "PM 11:05:00"}};
  for (const auto& t : times) {
    EXPECT_EQ(fw::ClockTimeText({2024, 1, 1, t.hour, t.minute, 0}, "AM", "PM"), t.text);
  }
}

TEST(WallClock, GatewayZonesShareTheFrameworkList) {
  EXPECT_EQ(qrv::GatewayTimeZoneText(0), "(GMT-12:00) Eniwetok, Kwajalein ");
  EXPECT_EQ(qrv::GatewayTimeZoneText(24), "(GMT) Casablanca, Monrovia ");
  EXPECT_EQ(qrv::GatewayTimeZoneText(25), "(GMT) Greenwich Mean Time: Dublin, Edinburgh, Lisbon, London ");
  EXPECT_EQ(qrv::GatewayTimeZoneText(73), "(GMT+13:00) Nuku'alofa");
  EXPECT_EQ(qrv::GatewayTimeZoneText(74), "");
  EXPECT_EQ(qrv::GatewayTimeZoneOffset(24), -3600);
  EXPECT_EQ(qrv::TimeZoneOffset(24), 0);  // the KQ-40 list keeps its own
  EXPECT_EQ(qrv::GatewayTimeZoneOffset(48), 20700);
  EXPECT_EQ(qrv::GatewayTimeZoneOffset(-1), std::nullopt);
}

TEST_F(Ntp, LoadsTheBlockAndShowsTheModuleClock) {
  OpenPage(Block4(true, 59, 1709296496, 0xC0A80101));
  EXPECT_TRUE(page.m_enableServer);
  EXPECT_EQ(page.m_zone, 59);
  EXPECT_EQ(page.m_serverAddress, 0xC0A80101u);
  EXPECT_EQ(page.m_moduleRow[0], " 2024/ 3/ 1");
  EXPECT_EQ(page.m_moduleRow[1], "PM 12:34:56");
  EXPECT_EQ(page.m_moduleRow[2], "Friday");
  EXPECT_TRUE(site.boxes.empty());
  EXPECT_FALSE(page.IsModified());
  // The server sets the clock: the clock source rows are off.
  for (int id : {CRTCDlg::IDC_DAYLIGHT, CRTCDlg::IDC_SERVER_ADDRESS, CRTCDlg::IDC_TIME_ZONE}) {
    EXPECT_TRUE(page.IsControlEnabled(id));
  }
  for (int id : {CRTCDlg::IDC_PC, CRTCDlg::IDC_CUSTOM, CRTCDlg::IDC_PC_TIME, CRTCDlg::IDC_CUSTOM_DATE}) {
    EXPECT_FALSE(page.IsControlEnabled(id));
  }
  page.OnEnableServerClicked(false);
  EXPECT_FALSE(page.IsControlEnabled(CRTCDlg::IDC_TIME_ZONE));
  EXPECT_TRUE(page.IsControlEnabled(CRTCDlg::IDC_PC_TIME));
  EXPECT_FALSE(page.IsControlEnabled(CRTCDlg::IDC_CUSTOM_TIME));
  page.OnCustomClicked();
  EXPECT_FALSE(page.IsControlEnabled(CRTCDlg::IDC_PC_TIME));
  EXPECT_TRUE(page.IsControlEnabled(CRTCDlg::IDC_CUSTOM_WEEK));
}

TEST_F(Ntp, ClockOfZeroIsATimeError) {
  OpenPage(Block4(true, 59, 0));
  ASSERT_EQ(site.boxes.size(), 1u);
  EXPECT_EQ(site.boxes[0].id, gw::IDS_TIME_ERROR);
  EXPECT_EQ(site.boxes[0].text, "Time error");
  EXPECT_EQ(page.m_moduleRow, (std::array<std::string, 3>{"Time error", "Time error", "Time error"}));
}

TEST_F(Ntp, ServerEnabledWritesOnlyTheChangedServerBits) {
  OpenPage(Block4(true, 59, 1709296496));
  page.OnServerAddressChanged(0x0A000002);
  page.OnDaylightClicked(true);
  EXPECT_TRUE(page.IsModified());
  const Bytes b = Applied();
  ASSERT_EQ(b.size(), CRTCDlg::kBlockSize);
  EXPECT_EQ(fw::GetBE32(b.data()), 0x50000000u);
  EXPECT_EQ(b[4], 1);
  EXPECT_EQ(b[5], 1);
  EXPECT_EQ(fw::GetBE16(b.data() + 6), 59);
  EXPECT_EQ(fw::GetBE32(b.data() + 8), 0x0A000002u);
  // The clock is the server's: it goes back as the device has it, without a bit.
  EXPECT_EQ(fw::GetBE32(b.data() + 12), 1709296496u);
  EXPECT_EQ(static_cast<std::int32_t>(fw::GetBE32(b.data() + 16)), 28800);
}

TEST_F(Ntp, AVisitAndAClockSourceAloneWriteNothing) {
  OpenPage(Block4(false, 25, 1));
  const int opens = h.link.opens;
  EXPECT_TRUE(page.OnApply());
  EXPECT_TRUE(Writes().empty());
  page.OnCustomClicked();
  page.OnDatePicked({2000, 2, 29, 5, 6, 7});
  page.OnTimePicked({1999, 1, 1, 23, 59, 59});
  page.OnPcClicked();
  EXPECT_TRUE(page.IsModified());  // Apply is offered
  EXPECT_EQ(page.Mask(0), 0u);
  EXPECT_TRUE(page.OnApply());
  EXPECT_TRUE(Writes().empty());
  EXPECT_EQ(h.link.opens, opens);  // not even the link
}

TEST_F(Ntp, ServerOffSetsTheClockFromThePcOrThePickersWithAChangedField) {
  OpenPage(Block4(false, 25, 1));
  PageWithClock::clock.now = {2024, 7, 4, 8, 0, 1};
  page.OnDaylightClicked(true);
  Bytes b = Applied();
  ASSERT_EQ(b.size(), CRTCDlg::kBlockSize);
  EXPECT_EQ(fw::GetBE32(b.data()), 0x40000000u);
  EXPECT_EQ(fw::GetBE32(b.data() + 12), CRTCDlg::ToEpochSeconds({2024, 7, 4, 8, 0, 1}));
  EXPECT_EQ(fw::GetBE32(b.data() + 16), 0u);

  h.link.sentRequests.clear();
  page.OnCustomClicked();
  page.OnDatePicked({2000, 2, 29, 5, 6, 7});  // the date picker's time plays no part
  EXPECT_EQ(page.m_customWeek, "Tuesday");
  page.OnTimePicked({1999, 1, 1, 23, 59, 59});
  page.OnTimeZoneSelected(48);
  b = Applied();
  ASSERT_EQ(b.size(), CRTCDlg::kBlockSize);
  EXPECT_EQ(fw::GetBE32(b.data()), 0x20000000u);
  EXPECT_EQ(fw::GetBE32(b.data() + 12), 951868799u);
  EXPECT_EQ(fw::GetBE32(b.data() + 16), 20700u);
}

// The custom date as the user types it: what reads as a date the clock can
// count goes out; a text that is no date, or a date before 1970 or past
// 2106-02-07 06:28:15, stops Apply with the field named and focused, and
// nothing is written; the field's text stays as typed.
TEST_F(Ntp, ATypedCustomDateGoesOutOrIsRefusedNamingTheField) {
  const struct {
    const char* text;
    std::optional<WallTime> date;
    std::uint32_t clock;
    const char* refusal;
  } cases[] = {
      {"03/01/2000", WallTime{2000, 3, 1}, 951868800u, nullptr},
      {"02/30/2000", std::nullopt, 0, "Custom date \"02/30/2000\" is not a date."},
      {"03/01/2", std::nullopt, 0, "Custom date \"03/01/2\" is not a date."},
      // Emptied: the message says so, not the date the field last read as.
      {"", std::nullopt, 0, "Custom date is empty."},
      {"12/31/1969", WallTime{1969, 12, 31}, 0,
       "Custom date \"12/31/1969\" is outside the module's clock, which counts from 1970/01/01 "
       "00:00:00 to 2106/02/07 06:28:15."},
      {"02/08/2106", WallTime{2106, 2, 8}, 0,
       "Custom date \"02/08/2106\" is outside the module's clock, which counts from 1970/01/01 "
       "00:00:00 to 2106/02/07 06:28:15."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    OpenPage(Block4(false, 25, 1));
    site.boxes.clear();
    site.focused.clear();
    page.OnCustomClicked();
    page.OnTimePicked({1999, 1, 1, 0, 0, 0});
    page.OnDaylightClicked(true);
    page.OnDateTyped(c.text, c.date);
    if (!c.refusal) {
      const Bytes b = Applied();
      ASSERT_EQ(b.size(), CRTCDlg::kBlockSize);
      EXPECT_EQ(fw::GetBE32(b.data() + 12), c.clock);
      EXPECT_TRUE(site.boxes.empty());
      continue;
    }
    if (!c.date) {  // no weekday for no date
      EXPECT_EQ(page.m_customWeek, "");
    }
    EXPECT_FALSE(page.OnApply());
    EXPECT_TRUE(Writes().empty());
    ASSERT_EQ(site.boxes.size(), 1u);
    EXPECT_EQ(site.boxes[0].text, c.refusal);
    EXPECT_EQ(site.focused, std::vector<int>{CRTCDlg::IDC_CUSTOM_DATE});
    EXPECT_EQ(page.RefusedControl(), CRTCDlg::IDC_CUSTOM_DATE);
    EXPECT_EQ(page.m_customDateText, c.text);
    EXPECT_TRUE(page.IsModified());
  }
}

TEST_F(Ntp, TheClockLabelNamesTheModule) {
  OpenPage(Block4(false, 25, 1));
  EXPECT_EQ(page.ModuleName(), "KQ-30");  // the document's own name
}

TEST_F(Ntp, ZoneOffsetsAndAnIndexOutsideTheList) {
  struct Case {
    int stored, chosen;
    std::uint16_t index;
    std::int32_t offset;
  } cases[] = {{0, 48, 48, 20700}, {0, 24, 24, -3600}, {0, 25, 25, 0}, {0, 0, 0, -43200},
               {0, 73, 73, 46800}, {200, -1, 200, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    gwtest::GatewayPageFixture<PageWithClock> f;
    f.Open(0, 0x0155, {{4, Block4(true, c.stored, 5)}});
    f.page.OnInitDialog();
    if (c.chosen >= 0) f.page.OnTimeZoneSelected(c.chosen);
    else f.page.OnDaylightClicked(true);
    EXPECT_EQ(f.page.m_zone, c.chosen);
    ASSERT_TRUE(f.page.StoreToRecord());
    const auto b = f.h.protocol().WorkRecord().Block(4);
    EXPECT_EQ(fw::GetBE16(b.data() + 6), c.index);
    EXPECT_EQ(static_cast<std::int32_t>(fw::GetBE32(b.data() + 16)), c.offset);
  }
}

TEST_F(Ntp, TimerFollowsThePcAndStopsWithTheWindow) {
  OpenPage(Block4(false, 59, 1));
  EXPECT_EQ(PageWithClock::timer.running.at(CRTCDlg::kClockTimer), 1000);
  int shown = 0;
  page.pcRowChanged = [&] { ++shown; };
  PageWithClock::clock.now = {2024, 3, 2, 13, 30, 0};
  page.OnTimer();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(page.m_pcRow, (std::array<std::string, 3>{" 2024/ 3/ 2", "PM 01:30:00", "Saturday"}));
  EXPECT_FALSE(page.IsModified());  // the tick is no change
  page.OnDestroy();
  EXPECT_TRUE(PageWithClock::timer.running.empty());
}

// Behind another page of the sheet the ticks leave the window alone; shown
// again, the PC row is the PC's time at once, and ticks show again. A page
// the locked device keeps closed stays hidden.
TEST_F(Ntp, AHiddenPageShowsNoTickAndIsCurrentWhenShownAgain) {
  OpenPage(Block4(false, 59, 1));
  int shown = 0;
  page.pcRowChanged = [&] { ++shown; };
  page.OnSheetLeave();
  PageWithClock::clock.now = {2024, 3, 2, 13, 30, 0};
  page.OnTimer();
  page.OnTimer();
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(PageWithClock::timer.running.count(CRTCDlg::kClockTimer));  // still runs
  h.doc->SetLoginRequired(true);
  EXPECT_FALSE(page.OnSetActive());
  page.OnTimer();
  EXPECT_EQ(shown, 0);
  h.doc->SetLoginRequired(false);
  ASSERT_TRUE(page.OnSetActive());
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(page.m_pcRow, (std::array<std::string, 3>{" 2024/ 3/ 2", "PM 01:30:00", "Saturday"}));
  PageWithClock::clock.now = {2024, 3, 2, 13, 30, 1};
  page.OnTimer();
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(page.m_pcRow[1], "PM 01:30:01");
  EXPECT_TRUE(page.OnSetActive());  // shown while in front: nothing more to bring up to date
  EXPECT_EQ(shown, 2);
  EXPECT_FALSE(page.IsModified());
}

TEST_F(Ntp, FailuresOfTheLinkAndTheWriteAndTheTemplate) {
  OpenPage(Block4(true, 59, 5));
  page.OnDaylightClicked(true);
  h.link.openResult = -1;
  EXPECT_TRUE(page.OnApply());
  EXPECT_TRUE(Writes().empty());
  EXPECT_TRUE(site.boxes.empty());  // only the link's own message
  EXPECT_EQ(h.ui.boxes.size(), 1u);
  EXPECT_FALSE(page.IsModified());

  h.link.openResult = 1;
  page.OnDaylightClicked(true);
  h.link.tamper = [](Bytes& reply, int) { reply.clear(); };  // no read-back
  EXPECT_TRUE(page.OnApply());
  EXPECT_EQ(BoxIds(), std::vector<int>{gw::IDS_GW_MODIFY_FAILED});

  // The reserved entry is never written.
  h.link.tamper = nullptr;
  h.link.sentRequests.clear();
  fw::NodeTable& nodes = h.nodes();
  nodes[fw::NodeTable::kTemplateIndex] = nodes[0];
  nodes.SetCurrentIndex(fw::NodeTable::kTemplateIndex);
  page.OnDaylightClicked(true);
  EXPECT_TRUE(page.OnApply());
  EXPECT_TRUE(Writes().empty());
  EXPECT_EQ(page.OnQuerySiblings(), 0);
  EXPECT_FALSE(page.IsModified());  // a refresh leaves the page as it was
}

// The page's texts in the family's string table, under the family's ids.
TEST(GatewayStrings, ClockTextsUnderTheFamilysIds) {
  const std::pair<int, const char*> texts[] = {
      {860, "Sunday"}, {861, "Monday"}, {862, "Tuesday"}, {863, "Wednesday"},
      {864, "Thrisday"}, {865, "Friday"}, {866, "Saturday"}, {867, "AM"},
      {868, "PM"}, {869, "Time error"},
      // and the framework's texts below them
      {fw::IDS_COMM_ERROR, "Communication error"},
  };
  for (const auto& [id, text] : texts) EXPECT_EQ(gw::GatewayString(id), text) << id;
}

}  // namespace
