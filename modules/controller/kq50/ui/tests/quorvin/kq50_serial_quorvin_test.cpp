// KQ-50 inside the real Quorvin on a serial link: a kqsim pseudo-terminal
// stands in for the host's COM port 7. The host's search opens the module,
// which refuses to search a serial link (string 999); a node kept in a host
// project is read through the controller's registers, and the pages write
// through them: Basic and Data Exchange arrive, NTP's block has no register
// area and fails with string 908.
#include <gtest/gtest.h>
#include <wx/defs.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>

#include "host/core/project_file.h"
#include "support/module_fixture.h"

namespace qrv::host::testing {
namespace {

const std::string kApply = std::to_string(wxID_APPLY);

// The lines that carry these bytes, in order.
Lines Carrying(const Lines& lines, const std::string& bytes) {
  Lines out;
  for (const std::string& line : lines)
    if (line.find(bytes) != std::string::npos) out.push_back(line);
  return out;
}

// One control command on kqsim's socket; the answer up to its "ok" line.
std::string ControlAnswer(const std::string& socketPath, const std::string& command) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return "";
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
  std::string answer;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
    const std::string line = command + "\n";
    if (write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size())) {
      while (answer.find("\nok") == std::string::npos && answer.find("error") == std::string::npos &&
             std::chrono::steady_clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 500) <= 0) continue;
        char buffer[4096];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        answer.append(buffer, static_cast<std::size_t>(n));
      }
    }
  }
  close(fd);
  return answer;
}

// A block as kqsim holds it, as "AA BB ..." (its first line of the answer).
std::string StoredBlock(const std::string& socketPath, int block) {
  const std::string answer = ControlAnswer(socketPath, "block 0 " + std::to_string(block));
  return answer.substr(0, answer.find('\n'));
}

class Kq50Serial : public ModuleInQuorvin {
 protected:
  // One KQ-50 on a pseudo-terminal (and on loopback UDP, where the project
  // is made); the run state answers on the serial line too.
  void StartSerialDevice(const std::string& runState = "0", const std::string& more = "") {
    StartDevices({"kq50.ini,pty,modbus.input.0x0C30=" + runState + more}, "127.0.0.1",
                 {"--control", m_folder.File("kqsim.sock")});
    ASSERT_FALSE(m_sim->Ready("pty").empty());
  }
  void UseSerialLink() {
    m_folder.SetEnv("QRV_COM7", m_sim->Ready("pty"));
    m_folder.SetEnv("QRV_SERIAL_WAIT_MS", "100");
    WriteFile(QrvIni(m_folder),
              "[CommConf]\nCommType=0\nComPortNum=7\nDataLen=8\nParity=0\nStopBits=1\n"
              "BaudRate=19200\nStationAddr=1\nModbusMode=1\n");
  }
  // A host project made over UDP with the node in it, then the link
  // switched to the serial port; Log() reads from here on.
  std::string ProjectWithTheNode() {
    const std::string project = m_folder.File("kq50.qrv");
    Run({"command 15251", "dump searched", "project-save-path " + project, "command 15352", "quit"});
    // The project holds the one node (count 1, 104 bytes a node).
    const std::string bytes = ReadFile(project);
    const ProjectDecodeResult decoded =
        DecodeProject(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    EXPECT_TRUE(decoded.Ok() && decoded.items.size() == 1u && decoded.items[0].state.size() == 4u + 104u)
        << ReadFile(m_folder.File("searched")) << ReadFile(FrameLogPath());
    UseSerialLink();
    m_logStart = ReadFile(FrameLogPath()).size();
    return project;
  }
  // The frame log from the serial part on.
  std::string Log() const { return ReadFile(FrameLogPath()).substr(m_logStart); }
  std::string Stored(int block) { return StoredBlock(m_folder.File("kqsim.sock"), block); }

  // A failed case shows what the program said and what crossed the line.
  void TearDown() override {
    if (!HasFailure()) return;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder.Path()))
      if (entry.path().filename().string().rfind("stderr-", 0) == 0)
        std::cerr << entry.path().filename().string() << ":\n" << ReadFile(entry.path().string());
    std::cerr << "frame log:\n" << ReadFile(FrameLogPath()) << "\n";
  }

  std::size_t m_logStart = 0;
};

// The host's search on the serial line finds the controller by its SLIP
// answer and opens KQ-50; the module's own search on a link that was serial
// at its start shows string 999 and puts it into the output window.
TEST_P(Kq50Serial, HostSearchOpensTheModuleWhichRefusesASerialSearch) {
  StartSerialDevice();
  UseSerialLink();
  const std::string shots = ScreenshotFolder();
  Run({BoxStep("dump refused"), BoxStep("screenshot " + shots + "/kq50_quorvin_serial_search_999.png"),
       BoxStep("click ok"), "command 15250", "dump state", "quit"});
  EXPECT_EQ(WithPrefix(m_folder.ReadLines("state"), "open="), Lines{"KQ-50.dll,0017"});
  EXPECT_EQ(Dump("refused")["message"], "KQ-50 does not support RS-232 search");
  EXPECT_EQ(OutputTexts(m_folder.ReadLines("state")), Lines{"KQ-50 does not support RS-232 search"});
  // The host's SLIP search went out and was answered; the module itself
  // asked the line nothing (no identity request after the host's probe).
  const std::string log = Log();
  EXPECT_EQ(FrameLogLines(log, "pty0 out").size(), 1u) << log;
  EXPECT_EQ(Carrying(FrameLogLines(log, "modbus-rtu0 in"), "00 67 00 12 00 02").size(), 1u) << log;
  EXPECT_TRUE(Carrying(FrameLogLines(log, "modbus-rtu0 in"), "01 24 01 00 6C").empty()) << log;
}

// A node from a host project, opened on the serial link: each block's area
// is read in chunks of at most 95 registers through control register 254 of
// position 108, each followed by the header; blocks 1, 2, 46 and 51 are one
// empty read each.
TEST_P(Kq50Serial, ProjectNodeIsReadThroughTheControllersRegisters) {
  StartSerialDevice();
  const std::string project = ProjectWithTheNode();
  Run({"project-shell-open " + project, "dump state", SheetStep("dump opened"), SheetStep("click cancel"),
       "view-dclick 0", "quit"});
  EXPECT_EQ(WithPrefix(m_folder.ReadLines("state"), "open="), Lines{"KQ-50.dll,0017"});
  EXPECT_EQ(Dump("opened")["caption"], "KQ50-0120");
  EXPECT_EQ(Dump("opened")[kSheetTabs], "Overview,Basic,Data Exchange,NTP,RTU Mapping,IP Filter,Security");
  EXPECT_EQ(Dump("opened")["1006.value"], "127.0.0.1");
  const std::string log = Log();
  // Station 1, function 0x24, unit 1, position 108 (00 6C), register 254
  // (00 FE), 3 words: read (00 03), first register, register count.
  const std::string tunnel = "01 24 01 00 6C 00 FE 00 03 00 03 ";
  Lines asked;
  for (const std::string& line : Carrying(FrameLogLines(log, "modbus-rtu0 in"), tunnel)) {
    const std::size_t at = line.find(tunnel) + tunnel.size();
    asked.push_back(line.substr(at, 11));
  }
  EXPECT_EQ(asked, (Lines{
                       "10 00 00 20", "00 00 00 12",  // block 0: 32 registers, header 18
                       "00 00 00 00", "00 00 00 12",  // block 1: empty
                       "00 00 00 00", "00 00 00 12",  // block 2: empty
                       "20 00 00 24", "00 00 00 12",  // block 6: 36
                       "30 00 00 5F", "30 5F 00 5F", "30 BE 00 38", "00 00 00 12",  // block 32: 95, 95, 56
                       "40 00 00 28", "00 00 00 12",  // block 41: 40
                       "00 00 00 00", "00 00 00 12",  // block 46: empty
                       "00 00 00 00", "00 00 00 12",  // block 51: empty
                   }))
      << log;
  EXPECT_TRUE(FrameLogLines(log, "pty0 in").empty()) << log;
  EXPECT_TRUE(FrameLogLines(log, "udp in").empty()) << log;
}

// Basic on the serial link: the run state first (function 2 at 0x0C30 on
// the line), then the request header into the header area, then block 0
// into its area with only the name's bit; kqsim keeps the new name.
TEST_P(Kq50Serial, BasicWriteArrivesThroughTheRegisters) {
  StartSerialDevice();
  const std::string project = ProjectWithTheNode();
  Run({"project-shell-open " + project, SheetStep("tab 12320 1"), SheetStep("enter 1050 PLC-NEW"),
       SheetStep("click " + kApply), SheetStep("dump applied"), SheetStep("click cancel"), "view-dclick 0",
       "quit"});
  EXPECT_EQ(Dump("applied")["1050.value"], "PLC-NEW");
  const std::string log = Log();
  const Lines in = FrameLogLines(log, "modbus-rtu0 in");
  // Unit 0, function 2, input 0x0C30, one input.
  const Lines runState = Carrying(in, "00 02 0C 30 00 01");
  ASSERT_EQ(runState.size(), 1u) << log;
  // Header write: 22 words, write (00 10), register 0, 18 registers, 36
  // bytes: type 0x0017, version 1, then after the transaction id command 4,
  // the MAC, block 0 and no login (the code's place masked in the log).
  const Lines header = Carrying(in, "01 24 01 00 6C 00 FE 00 16 00 10 00 00 00 12 24 00 17 00 01 ");
  ASSERT_EQ(header.size(), 1u) << log;
  const std::string afterId = header[0].substr(header[0].find("24 00 17 00 01 ") + 15 + 12, 47);
  EXPECT_EQ(afterId, "00 04 00 18 23 50 01 20 00 00 00 00 2A 2A 2A 2A") << header[0];
  // Block 0: 36 words, register 0x1000, 32 registers, 64 bytes; mask
  // 0x80000000, then the name.
  const Lines block = Carrying(in, "01 24 01 00 6C 00 FE 00 24 00 10 10 00 00 20 40 80 00 00 00 50 4C 43 2D 4E 45 57 00");
  ASSERT_EQ(block.size(), 1u) << log;
  EXPECT_LT(log.find(runState[0]), log.find(header[0]));
  EXPECT_LT(log.find(header[0]), log.find(block[0]));
  // Bytes 4 to 11 of the block kqsim now holds: "PLC-NEW" and a zero; its
  // address (bytes 36-39) unchanged.
  const std::string stored = Stored(0);
  EXPECT_EQ(stored.substr(4 * 3, 8 * 3 - 1), "50 4C 43 2D 4E 45 57 00") << stored;
  EXPECT_EQ(stored.substr(36 * 3, 4 * 3 - 1), "7F 00 00 01") << stored;
}

// A running controller (read on the serial line) gets 992 and no write.
TEST_P(Kq50Serial, RunningControllerOnTheSerialLineGets992) {
  StartSerialDevice("1");
  const std::string project = ProjectWithTheNode();
  Run({"project-shell-open " + project, SheetStep("tab 12320 1"), SheetStep("enter 1050 PLC-NEW"),
       SheetStep("click " + kApply), BoxStep("dump running"),
       BoxStep("screenshot " + ScreenshotFolder() + "/kq50_quorvin_running_992.png"), BoxStep("click ok"),
       SheetStep("click cancel"), "view-dclick 0", "quit"});
  EXPECT_EQ(Dump("running")["message"],
            "Please confirm the PLC is in STOP mode before modify the parameter.");
  const Lines in = FrameLogLines(Log(), "modbus-rtu0 in");
  EXPECT_EQ(Carrying(in, "00 02 0C 30 00 01").size(), 1u);
  EXPECT_TRUE(Carrying(in, "01 24 01 00 6C 00 FE 00 16 00 10").empty());
  EXPECT_EQ(Stored(0).substr(4 * 3, 9 * 3 - 1), "4B 51 35 30 2D 30 31 32 30");
}

// Data Exchange on the serial link: "Enable Data Exchange" ticked and
// "Always Enable" chosen; block 32 goes out in chunks of 95, 95 and 56
// registers (99, 99 and 60 words) with the mask 0xC0000000, enabled 1 and
// condition 2 in front, and kqsim keeps both.
TEST_P(Kq50Serial, DataExchangeWriteArrivesInThreeChunks) {
  StartSerialDevice();
  const std::string project = ProjectWithTheNode();
  Run({"project-shell-open " + project, SheetStep("tab 12320 2"), SheetStep("tick 1150 1"),
       SheetStep("choose 1159 2"), SheetStep("click " + kApply), SheetStep("dump applied"),
       SheetStep("click cancel"), "view-dclick 0", "quit"});
  EXPECT_EQ(Dump("applied")["1150.value"], "1");
  const std::string log = Log();
  const Lines in = FrameLogLines(log, "modbus-rtu0 in");
  const std::string write = "01 24 01 00 6C 00 FE ";
  EXPECT_EQ(Carrying(in, write + "00 63 00 10 30 00 00 5F BE C0 00 00 00 00 01 00 02 00 00 00 00").size(), 1u)
      << log;
  EXPECT_EQ(Carrying(in, write + "00 63 00 10 30 5F 00 5F BE 00 00").size(), 1u) << log;
  EXPECT_EQ(Carrying(in, write + "00 3C 00 10 30 BE 00 38 70 00 00").size(), 1u) << log;
  const std::string stored = Stored(32);
  EXPECT_EQ(stored.substr(4 * 3, 4 * 3 - 1), "00 01 00 02") << stored;
}

// NTP on the serial link: block 51 has no register area, so its write is
// one empty register write and fails: string 908, block 51 unchanged.
TEST_P(Kq50Serial, NtpApplyOnTheSerialLinkFailsWith908) {
  StartSerialDevice();
  const std::string project = ProjectWithTheNode();
  const std::string before = Stored(51);
  Run({"project-shell-open " + project, SheetStep("tab 12320 3"), SheetStep("click " + kApply),
       BoxStep("dump failed"), BoxStep("screenshot " + ScreenshotFolder() + "/kq50_quorvin_modify_failed_908.png"),
       BoxStep("click ok"), SheetStep("click cancel"), "view-dclick 0", "quit"});
  EXPECT_EQ(Dump("failed")["message"], "Modify failed");
  const std::string log = Log();
  const Lines in = FrameLogLines(log, "modbus-rtu0 in");
  // Write (00 10), register 0, no registers, no bytes: 4 words.
  EXPECT_FALSE(Carrying(in, "01 24 01 00 6C 00 FE 00 04 00 10 00 00 00 00 00").empty()) << log;
  // NTP asks no run state.
  EXPECT_TRUE(Carrying(in, "00 02 0C 30 00 01").empty()) << log;
  EXPECT_EQ(Stored(51), before);
}

// A password-protected controller on the serial link: Factory Setting is
// offered without a login (only on a serial link); the login request goes
// into the header area with command 6, login word 2 and the code; a wrong
// code gets 911, the right one opens Basic, whose write kqsim takes.
TEST_P(Kq50Serial, LockedControllerLogsInThroughTheRegisters) {
  StartSerialDevice("0", ",password=1234");
  const std::string project = ProjectWithTheNode();
  Run({"project-shell-open " + project, SheetStep("tab 12320 6"), SheetStep("dump locked"),
       SheetStep("enter 1305 9999"), SheetStep("click 1306"), BoxStep("dump refused"), BoxStep("click ok"),
       SheetStep("enter 1305 1234"), SheetStep("click 1306"), SheetStep("tab 12320 1"),
       SheetStep("enter 1050 PLC-NEW"), SheetStep("click " + kApply), SheetStep("dump applied"),
       SheetStep("click cancel"), "view-dclick 0", "quit"});
  EXPECT_EQ(Dump("locked")["1305.enabled"], "1");
  EXPECT_EQ(Dump("locked")["1302.enabled"], "0");
  EXPECT_EQ(Dump("locked")["1303.enabled"], "1");
  EXPECT_EQ(Dump("refused")["message"], "Authentication failed");
  EXPECT_EQ(Dump("applied")[kSheetSelection], "1");
  const std::string log = Log();
  const Lines in = FrameLogLines(log, "modbus-rtu0 in");
  // Header writes of command 6 for the MAC, block 0, login word 2 and the
  // code ("9999", then "1234"), which the log shows masked.
  Lines logins;
  for (const std::string& line : Carrying(in, "01 24 01 00 6C 00 FE 00 16 00 10 00 00 00 12 24 00 17 00 01 ")) {
    const std::string header = line.substr(line.find("24 00 17 00 01 ") + 15 + 12, 47);
    if (header.rfind("00 06", 0) == 0) logins.push_back(header);
  }
  EXPECT_EQ(logins, (Lines{"00 06 00 18 23 50 01 20 00 00 00 02 2A 2A 2A 2A",
                           "00 06 00 18 23 50 01 20 00 00 00 02 2A 2A 2A 2A"}))
      << log;
  EXPECT_EQ(log.find("39 39 39 39"), std::string::npos) << log;
  EXPECT_EQ(log.find("31 32 33 34"), std::string::npos) << log;
  const std::string stored = Stored(0);
  EXPECT_EQ(stored.substr(4 * 3, 8 * 3 - 1), "50 4C 43 2D 4E 45 57 00") << stored;
}

INSTANTIATE_TEST_SUITE_P(KQ50, Kq50Serial, ::testing::Values(ModuleUnderTest{"KQ-50", "0017"}));

}  // namespace
}  // namespace qrv::host::testing
