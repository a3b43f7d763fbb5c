// KQ-50 inside the real Quorvin against a simulated controller: the IP
// search opens the module with its device, a double click reads the eight
// blocks in order and shows the sheet's tabs; the shipped module table
// names the family's three libraries.
#include <gtest/gtest.h>
#include <wx/defs.h>

#include "support/module_fixture.h"

namespace qrv::host::testing {
namespace {

constexpr int kSheet = 12321;
constexpr int kNotebook = 12320;

std::string Step(const std::string& step) { return "dialog " + std::to_string(kSheet) + " " + step; }

using Kq50Quorvin = ModuleInQuorvin;

TEST_P(Kq50Quorvin, IpSearchOpensTheModuleAndTheNodeReadsItsBlocks) {
  StartDevices({"kq50.ini,ip=127.0.0.2"});
  const std::string shots = ScreenshotFolder();
  Run({"command 15251", "screenshot " + shots + "/kq50_quorvin_node_view.png", "dump state",
       Step("dump opened"), Step("screenshot " + shots + "/kq50_quorvin_sheet.png"),
       Step("tab 12320 2"), Step("dump data-exchange"),
       Step("screenshot " + shots + "/kq50_quorvin_data_exchange.png"), Step("dump before-ntp"),
       Step("tab 12320 3"), Step("screenshot " + shots + "/kq50_quorvin_ntp.png"),
       Step("tab 12320 4"), Step("screenshot " + shots + "/kq50_quorvin_rtu_mapping.png"),
       Step("tab 12320 5"), Step("screenshot " + shots + "/kq50_quorvin_ip_filter.png"),
       Step("tab 12320 6"), Step("screenshot " + shots + "/kq50_quorvin_security.png"),
       Step("dump visited"), Step("click cancel"), "view-dclick 0", "quit"});

  const Lines state = m_folder.ReadLines("state");
  EXPECT_EQ(WithPrefix(state, "open="), Lines{"KQ-50.dll,0017"});
  auto opened = Dump("opened");
  EXPECT_EQ(opened["caption"], "KQ50-0120");
  EXPECT_EQ(opened[std::to_string(kNotebook) + ".tabs"],
            "Overview,Basic,Data Exchange,NTP,RTU Mapping,IP Filter,Security");
  EXPECT_EQ(opened["1000.value"], "KQ-50");
  EXPECT_EQ(opened["1006.value"], "127.0.0.2");
  EXPECT_EQ(opened["1003.value"], "1.20");
  auto exchange = Dump("data-exchange");
  EXPECT_EQ(exchange["1159.items"], "Program Control,PLC Run,Always Enable");
  // Visiting the pages changes nothing, but the NTP page marks itself
  // changed when it opens; Cancel still writes nothing.
  EXPECT_EQ(Dump("before-ntp")[std::to_string(wxID_APPLY) + ".enabled"], "0");
  EXPECT_EQ(Dump("visited")[std::to_string(wxID_APPLY) + ".enabled"], "1");
  // NTP with the client off and daylight saving disabled: cycle and
  // difference greyed.
  EXPECT_EQ(Dump("visited")["1152.enabled"], "0");
  EXPECT_EQ(Dump("visited")["1153.enabled"], "0");
  const FrameLog frames = Frames();
  ASSERT_EQ(frames.reads.count("00 18 23 50 01 20"), 1u);
  EXPECT_EQ(frames.reads.at("00 18 23 50 01 20"),
            (Lines{"0", "1", "2", "6", "32", "41", "46", "51"}));
  EXPECT_EQ(frames.writes, 0);
}

// Apply on the Basic page: the run state first (Modbus TCP, function 2 at
// 0x0C30), then block 0 with only the name's bit; a running controller
// gets string 992 and no write.
struct RunCase {
  std::string input;
  bool written;
};

class Kq50RunState : public ModuleInQuorvin {
 protected:
  void ApplyBasic(const RunCase& c);
};

void Kq50RunState::ApplyBasic(const RunCase& c) {
  {
    StartDevices({"kq50.ini,ip=127.0.0.1,modbus.input.0x0C30=" + c.input}, "127.0.0.1",
                 {"--modbus-tcp", "127.0.0.1:0"});
    m_folder.SetEnv("QRV_MODBUS_TCP_PORT", m_sim->Port("modbus-tcp"));
    const std::string shots = ScreenshotFolder();
    Lines script{"command 15251", Step("tab 12320 1"), Step("enter 1050 PLC-NEW")};
    if (c.written) script.push_back(Step("screenshot " + shots + "/kq50_quorvin_basic.png"));
    script.push_back(Step("click " + std::to_string(wxID_APPLY)));
    if (!c.written) {
      // Apply fails: the sheet keeps the edit, and OK asks again and stays open.
      script.insert(script.end(), {BoxStep("dump running"), BoxStep("click ok"),
                                   Step("dump refused"), Step("click " + std::to_string(wxID_OK)),
                                   BoxStep("click ok")});
    }
    script.insert(script.end(), {Step("dump applied"), Step("click cancel"), "view-dclick 0", "quit"});
    Run(script);
    const std::string log = ReadFile(FrameLogPath());
    const Lines asked = FrameLogLines(log, "modbus-tcp in");
    ASSERT_EQ(asked.size(), c.written ? 1u : 2u) << log;
    // Unit 0, function 2, input 0x0C30, one input.
    for (const std::string& question : asked)
      EXPECT_NE(question.find("00 02 0C 30 00 01"), std::string::npos) << question;
    const std::size_t write = log.find("write block 0 mask 0x80000000");
    if (c.written) {
      ASSERT_NE(write, std::string::npos) << log;
      EXPECT_LT(log.find("modbus-tcp in"), write);
      EXPECT_EQ(Frames().writes, 1);
      EXPECT_EQ(Dump("applied")["1050.value"], "PLC-NEW");
    } else {
      EXPECT_EQ(write, std::string::npos);
      EXPECT_EQ(Frames().writes, 0);
      EXPECT_EQ(Dump("refused")["1050.value"], "PLC-NEW");
      EXPECT_EQ(Dump("refused")[std::to_string(wxID_APPLY) + ".enabled"], "1");
      EXPECT_EQ(Dump("applied")["1050.value"], "PLC-NEW");
      EXPECT_NE(ReadFile(m_folder.File("running"))
                    .find("Please confirm the PLC is in STOP mode before modify the parameter."),
                std::string::npos);
    }
  }
}

TEST_P(Kq50RunState, StoppedControllerTakesTheBasicWrite) { ApplyBasic({"0", true}); }
TEST_P(Kq50RunState, RunningControllerGets992AndNoWrite) { ApplyBasic({"1", false}); }

// NTP: opening the page and pressing Apply writes block 51 once, with 01 00
// 00 00 in front, and asks no run state even of a running controller.
TEST_P(Kq50RunState, NtpApplyWritesWithoutAskingTheRunState) {
  StartDevices({"kq50.ini,ip=127.0.0.1,modbus.input.0x0C30=1"}, "127.0.0.1",
               {"--modbus-tcp", "127.0.0.1:0"});
  m_folder.SetEnv("QRV_MODBUS_TCP_PORT", m_sim->Port("modbus-tcp"));
  Run({"command 15251", Step("tab 12320 3"), Step("click " + std::to_string(wxID_APPLY)),
       Step("dump applied"), Step("click cancel"), "view-dclick 0", "quit"});
  const std::string log = ReadFile(FrameLogPath());
  EXPECT_TRUE(FrameLogLines(log, "modbus-tcp in").empty()) << log;
  ASSERT_EQ(Frames().writes, 1) << log;
  const Lines writes = FrameLogLines(log, "udp in");
  bool found = false;
  for (const std::string& line : writes) {
    // The request's header (36 bytes) then the block: 01 00 00 00 first.
    if (line.find("[88]") == std::string::npos) continue;
    const std::size_t bytes = line.find("] ") + 2;
    EXPECT_EQ(line.substr(bytes + 36 * 3, 11), "01 00 00 00") << line;
    found = true;
  }
  EXPECT_TRUE(found) << log;
}

INSTANTIATE_TEST_SUITE_P(KQ50, Kq50RunState, ::testing::Values(ModuleUnderTest{"KQ-50", "0017"}));
INSTANTIATE_TEST_SUITE_P(KQ50, Kq50Quorvin, ::testing::Values(ModuleUnderTest{"KQ-50", "0017"}));

}  // namespace
}  // namespace qrv::host::testing
