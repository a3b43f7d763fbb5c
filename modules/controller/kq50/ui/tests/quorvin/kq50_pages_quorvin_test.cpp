// KQ-50 inside the real Quorvin against kqsim on loopback UDP: a
// password-protected controller takes a write only after the right login;
// the IP Filter page resends its hidden entries 5 to 8 unchanged; the host's
// broadcast search opens KQ-50, KQ-60 and KQ-61 each with its own device.
#include <gtest/gtest.h>
#include <wx/defs.h>

#include <algorithm>

#include "host/core/project_file.h"
#include "support/module_fixture.h"

namespace qrv::host::testing {
namespace {

const std::string kApply = std::to_string(wxID_APPLY);

// The notes kqsim wrote after "| " on the lines of these requests.
Lines RequestNotes(const std::string& log, const std::string& prefix) {
  Lines out;
  std::size_t at = 0;
  while (at < log.size()) {
    const std::size_t end = log.find('\n', at);
    const std::string line = log.substr(at, end == std::string::npos ? std::string::npos : end - at);
    const std::size_t note = line.find(" | ");
    if (note != std::string::npos && line.compare(note + 3, prefix.size(), prefix) == 0)
      out.push_back(line.substr(note + 3));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return out;
}

// The bytes of the one "udp in" frame of that length, from offset on, as hex text.
std::string UdpRequestBytes(const std::string& log, int length, int offset, int count) {
  const std::string marker = " udp in ";
  const std::string size = "[" + std::to_string(length) + "] ";
  std::string found;
  std::size_t at = 0;
  while ((at = log.find(marker, at)) != std::string::npos) {
    const std::size_t end = log.find('\n', at);
    const std::string line = log.substr(at, end == std::string::npos ? std::string::npos : end - at);
    const std::size_t bytes = line.find(size);
    if (bytes != std::string::npos) {
      EXPECT_TRUE(found.empty()) << "two requests of " << length << " bytes";
      found = line.substr(bytes + size.size() + 3 * static_cast<std::size_t>(offset), 3 * count - 1);
    }
    at = end == std::string::npos ? log.size() : end;
  }
  return found;
}

using Kq50Pages = ModuleInQuorvin;

// A controller with password "1234": the Basic tab cannot be selected
// before a login; a wrong code gets string 911 and leaves the lock; the
// right one opens Basic, and its write is taken (the device refuses a write
// without the code).
TEST_P(Kq50Pages, LockedControllerTakesAWriteOnlyAfterTheRightLogin) {
  m_modbusTcp = true;
  StartDevices({"kq50.ini,ip=127.0.0.1,password=1234"});
  const std::string shots = ScreenshotFolder();
  Run({"command 15251", SheetStep("tab 12320 1"), SheetStep("dump locked"), SheetStep("tab 12320 6"),
       SheetStep("enter 1305 9999"), SheetStep("click 1306"), BoxStep("dump refused"),
       BoxStep("screenshot " + shots + "/kq50_quorvin_login_refused.png"), BoxStep("click ok"),
       SheetStep("dump after-wrong"), SheetStep("tab 12320 1"), SheetStep("dump still-locked"),
       SheetStep("tab 12320 6"), SheetStep("enter 1305 1234"), SheetStep("click 1306"),
       SheetStep("dump after-right"), SheetStep("tab 12320 1"), SheetStep("enter 1050 PLC-NEW"),
       SheetStep("click " + kApply), SheetStep("dump applied"), SheetStep("click cancel"), "view-dclick 0",
       "quit"});
  EXPECT_EQ(Dump("locked")[kSheetSelection], "0");
  EXPECT_EQ(Dump("refused")["message"], "Authentication failed");
  // Still locked: the login edit waits for another try, Modify stays off.
  EXPECT_EQ(Dump("after-wrong")["1305.enabled"], "1");
  EXPECT_EQ(Dump("after-wrong")["1302.enabled"], "0");
  EXPECT_EQ(Dump("still-locked")[kSheetSelection], "6");
  // Logged in: the login edit emptied and disabled, Modify offered.
  EXPECT_EQ(Dump("after-right")["1305.enabled"], "0");
  EXPECT_EQ(Dump("after-right")["1305.value"], "");
  EXPECT_EQ(Dump("after-right")["1302.enabled"], "1");
  EXPECT_EQ(Dump("applied")[kSheetSelection], "1");
  EXPECT_EQ(Dump("applied")["1050.value"], "PLC-NEW");
  const std::string log = ReadFile(FrameLogPath());
  EXPECT_EQ(RequestNotes(log, "login"), (Lines{"login refused", "login accepted"})) << log;
  EXPECT_EQ(RequestNotes(log, "write"), Lines{"write block 0 mask 0x80000000 merged 0x80000000"}) << log;
  // Both logins carry the credential: login word 2 (the code itself is
  // starred in the log).
  Lines logins;
  for (const std::string& note : RequestNotes(log, "type 0x0017"))
    if (note.find("cmd/status 0x0006") != std::string::npos) logins.push_back(note.substr(note.find("login-state")));
  EXPECT_EQ(logins, (Lines{"login-state 2", "login-state 2"})) << log;
}

// Entries 5 to 8 hold addresses in the device; the page shows entries 1 to
// 4 only. Changing entry 1's begin address writes mask 0x40000000 with all
// sixteen addresses, entries 5 to 8 as the device gave them.
TEST_P(Kq50Pages, IpFilterResendsTheHiddenEntriesUnchanged) {
  m_modbusTcp = true;
  StartDevices({"kq50.ini,ip=127.0.0.1,block6.u16.4=1,"
                "block6.u32.24=0xC0A80505,block6.u32.28=0xC0A80606,block6.u32.32=0xC0A80707,"
                "block6.u32.36=0xC0A80808,block6.u32.56=0xC0A805FA,block6.u32.60=0xC0A806FA,"
                "block6.u32.64=0xC0A807FA,block6.u32.68=0xC0A808FA"});
  Run({"command 15251", SheetStep("tab 12320 5"), SheetStep("dump shown"), SheetStep("type 1201 10.0.0.1"),
       SheetStep("click " + kApply), SheetStep("dump applied"), SheetStep("click cancel"), "view-dclick 0",
       "quit"});
  auto shown = Dump("shown");
  for (int id : {1201, 1204, 1209, 1212}) EXPECT_EQ(shown[std::to_string(id) + ".shown"], "1") << id;
  for (int id : {1205, 1208, 1213, 1216}) EXPECT_NE(shown[std::to_string(id) + ".shown"], "1") << id;
  const std::string log = ReadFile(FrameLogPath());
  EXPECT_EQ(RequestNotes(log, "write"), Lines{"write block 6 mask 0x40000000 merged 0x40000000"}) << log;
  // Block 6 behind the 36-byte header: mask, enabled 1, 0, entry 1 begins
  // at 10.0.0.1; entries 5-8 begin at offset 24 and end at offset 56.
  EXPECT_EQ(UdpRequestBytes(log, 36 + 72, 36, 12), "40 00 00 00 00 01 00 00 0A 00 00 01") << log;
  EXPECT_EQ(UdpRequestBytes(log, 36 + 72, 36 + 24, 16),
            "C0 A8 05 05 C0 A8 06 06 C0 A8 07 07 C0 A8 08 08")
      << log;
  EXPECT_EQ(UdpRequestBytes(log, 36 + 72, 36 + 56, 16),
            "C0 A8 05 FA C0 A8 06 FA C0 A8 07 FA C0 A8 08 FA")
      << log;
  // The read back after the write: the block kqsim now holds, entry 1
  // changed, entries 5-8 as before.
  const std::size_t readBack = log.rfind(" udp out ");
  ASSERT_NE(readBack, std::string::npos);
  const std::string last = log.substr(readBack, log.find('\n', readBack) - readBack);
  ASSERT_NE(last.find("[108] "), std::string::npos) << last;
  const std::string block = last.substr(last.find("[108] ") + 6 + 36 * 3);
  EXPECT_EQ(block.substr(8 * 3, 11), "0A 00 00 01") << last;
  EXPECT_EQ(block.substr(24 * 3, 47), "C0 A8 05 05 C0 A8 06 06 C0 A8 07 07 C0 A8 08 08") << last;
  EXPECT_EQ(block.substr(56 * 3, 47), "C0 A8 05 FA C0 A8 06 FA C0 A8 07 FA C0 A8 08 FA") << last;
}

// The host's broadcast search (only inside the tests' network namespace):
// each of the family's modules opens once, and each keeps only its own
// device (the saved project holds one node per module, of its type).
TEST_P(Kq50Pages, BroadcastSearchOpensEachFamilyModuleWithItsOwnDevice) {
  if (!InTestNetworkNamespace()) GTEST_SKIP() << "the broadcast search needs the tests' network namespace";
  for (const char* name : {"KQ-60", "KQ-61"})
    if (!AddBuiltModule(m_folder, name)) GTEST_SKIP() << "no " << name << " module in this build";
  m_folder.WriteModuleTable("0017=Yes,Yes,KQ-50,Ethernet,KQ-50.dll\n0015=Yes,Yes,KQ-60,Ethernet,KQ-60.dll\n"
                            "A002=Yes,Yes,KQ-61,Ethernet,KQ-61.dll\n");
  StartDevices({"kq50.ini,ip=127.0.0.2", "kq60-150.ini,ip=127.0.0.3", "kq61-160.ini,ip=127.0.0.4"}, "0.0.0.0");
  WriteFile(QrvIni(m_folder), "[CommConf]\nCommType=1\nIPAddress=FFFFFFFF\n");
  const std::string project = m_folder.File("family.qrv");
  Run({"command 15250", "dump state", "project-save-path " + project, "command 15352", "quit"});
  Lines opened = WithPrefix(m_folder.ReadLines("state"), "open=");
  std::sort(opened.begin(), opened.end());
  EXPECT_EQ(opened, (Lines{"KQ-50.dll,0017", "KQ-60.dll,0015", "KQ-61.dll,A002"}));
  for (const std::string& row : OutputTexts(m_folder.ReadLines("state")))
    EXPECT_EQ(row.find("module found"), std::string::npos) << row;
  const std::string bytes = ReadFile(project);
  const ProjectDecodeResult decoded =
      DecodeProject(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  ASSERT_TRUE(decoded.Ok());
  std::map<std::string, std::vector<std::uint8_t>> states;
  for (const auto& item : decoded.items) states[item.code] = item.state;
  // One node each: count 1, then the flag, the header (type code first)
  // and block 0 (104 bytes a node).
  const std::map<std::string, std::vector<std::uint8_t>> types{
      {"0017", {0x00, 0x17}}, {"0015", {0x00, 0x15}}, {"A002", {0xA0, 0x02}}};
  ASSERT_EQ(states.size(), 3u);
  for (const auto& [code, type] : types) {
    const std::vector<std::uint8_t>& s = states[code];
    ASSERT_EQ(s.size(), 4u + 104u) << code;
    EXPECT_EQ(std::vector<std::uint8_t>(s.begin(), s.begin() + 4), (std::vector<std::uint8_t>{1, 0, 0, 0}))
        << code;
    EXPECT_EQ(std::vector<std::uint8_t>(s.begin() + 8, s.begin() + 10), type) << code;
  }
}

INSTANTIATE_TEST_SUITE_P(KQ50, Kq50Pages, ::testing::Values(ModuleUnderTest{"KQ-50", "0017"}));

}  // namespace
}  // namespace qrv::host::testing
