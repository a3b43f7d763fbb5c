// KQ-10's Smart PLC page inside the real Quorvin against a simulated KQ-10
// over loopback UDP: the four tabs in their order with the device's rules,
// counters, timers and schedules (one screenshot each), and an IF-THEN rule
// put together in the editor and added, which OK writes as block 0x23 alone;
// the editor's lists show their items whole.
#include <gtest/gtest.h>

#include "support/module_fixture.h"

namespace qrv::host::testing {
namespace {

using Kq10SmartPlcQuorvin = ModuleInQuorvin;

TEST_P(Kq10SmartPlcQuorvin, FourTabsAndAnAddedRuleWrittenAlone) {
  // A rule (IF RX3 On THEN Set RY3), counter 0 counting RX255 down, timer 1
  // on 1 s ticks, schedule 2 weekly with an auto-reset after 5 minutes.
  StartDevices({"kq10-106.ini,block35.u16.4=0x8000,block35.u16.6=0x0101,block35.u16.8=3,"
                "block35.u16.30=0x0201,block35.u16.32=3,block36.u16.4=0xC0FF,"
                "block36.u16.6=0xFFEC,block37.u16.8=0xC000,block37.u16.10=600,"
                "block38.u16.44=0xA900,block38.u16.46=5,block38.u16.50=1,block38.u16.56=8"});
  const std::string shots = ScreenshotFolder();
  Run({"command 15251", SheetStep("tab 12320 4"),
       SheetStep("dump plc"),
       SheetStep("screenshot " + shots + "/kq10_smart_plc_if_then.png"),
       SheetStep("tab 2150 1"), SheetStep("screenshot " + shots + "/kq10_smart_plc_timer.png"),
       SheetStep("tab 2150 2"), SheetStep("screenshot " + shots + "/kq10_smart_plc_counter.png"),
       SheetStep("tab 2150 3"), SheetStep("screenshot " + shots + "/kq10_smart_plc_rtc.png"),
       SheetStep("tab 2150 0"),
       // IF RCR12 > 0 THEN Toggle RY7.
       SheetStep("choose 1810 6"), SheetStep("choose 1811 12"), SheetStep("choose 1812 1"),
       SheetStep("choose 1830 1"), SheetStep("choose 1831 7"), SheetStep("choose 1832 2"),
       SheetStep("dump chosen"), SheetStep("click 1802"), SheetStep("dump added"),
       SheetStep("screenshot " + shots + "/kq10_smart_plc_rule_added.png"), SheetStep("click ok"),
       "view-dclick 0", "quit"});

  ExpectDumped("plc", {
      {"2150.tabs", "IF-THEN,Timer,Counter,RTC"},
      {"2150.selection", "0"},
      {"1801.value", "1"},
      {"1809.value", "OR"},
      {"1810.items", ",RX,RY,T,C,R,RCR"},
      {"1830.items", ",RY,T,C,R,RCR"},
      {"1802.enabled", "0"},
      {"1811.shown", "0"}});
  ExpectDumped("chosen", {
      {"1812.items", "=,>,>=,<=,<,<>"},
      {"1813.shown", "1"},
      {"1813.value", "0"},
      {"1832.items", "Set,Reset,Toggle"},
      {"1832.value", "Toggle"},
      {"1832.whole", "1"},  // not "Tog..."
      {"1833.shown", "0"},
      {"1802.enabled", "1"}});
  auto added = Dump("added");
  EXPECT_EQ(added["1810.value"], "");
  EXPECT_EQ(added["1802.enabled"], "0");

  const std::string log = ReadFile(FrameLogPath());
  EXPECT_NE(log.find("write block 35 mask 0x80000000 merged 0x80000000"), std::string::npos) << log;
  EXPECT_EQ(Frames().writes, 1);
}

INSTANTIATE_TEST_SUITE_P(KQ10, Kq10SmartPlcQuorvin,
                         ::testing::Values(ModuleUnderTest{"KQ-10", "0600"}));

}  // namespace
}  // namespace qrv::host::testing
