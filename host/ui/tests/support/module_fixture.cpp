/*
 * Puts one module library into a fresh program folder, drives the program with a script against
 * simulated devices and checks what both sides recorded. SetUp copies and registers the module,
 * StartDevices starts the simulator and passes its ports on through the environment, and Run
 * starts the program. StartDevices must therefore come before Run, since the environment is fixed
 * when the program starts. The checks come after Run: they compare the dumps the script wrote with
 * the expected values, and the frame log with the expected reads and writes.
 */
#include "support/module_fixture.h"

#include "common/ui/tests/support/toolkit_warnings.h"

namespace qrv::host::testing {

void ModuleInQuorvin::SetUp() {
  const ModuleUnderTest& module = GetParam();
  // GTEST_SKIP returns from SetUp, and the test body then does not run.
  if (!AddBuiltModule(m_folder, module.name)) GTEST_SKIP() << "no " << module.name << " module in this build";
  // For "KQ-30" with code "0200" the row is "0200=Yes,Yes,KQ-30,Ethernet,KQ-30.dll". It replaces
  // the table the folder was created with, so the stub modules are no longer listed. The table
  // says .dll although the copied library ends in .so.
  m_folder.WriteModuleTable(module.typeCode + "=Yes,Yes," + module.name + "," + module.group + "," +
                            module.name + ".dll\n");
  m_folder.SetEnv("QRV_MODBUS_TIMEOUT_MS", "300");
  m_folder.SetEnv("QRV_TCP_CONNECT_TIMEOUT_MS", "500");
  m_folder.SetEnv("QRV_MANAGER_SOCKET", m_folder.File("run/talvex.sock"));
}

void ModuleInQuorvin::StartDevices(const Lines& profiles, const std::string& bind,
                                   const Lines& extraArgs) {
  // Port 0 lets the system choose a free port, so tests running side by side do not collide. The
  // real number is known only from the ready line and is handed on below.
  std::vector<std::string> args{"--udp", bind + ":0", "--log", FrameLogPath()};
  if (m_modbusTcp) {
    args.push_back("--modbus-tcp");
    args.push_back("127.0.0.1:0");
  }
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  for (const std::string& p : profiles) {
    args.push_back("--profile");
    args.push_back(Kqsim::Profile(DeviceProfile(p)));
  }
  // emplace first destroys a simulator from an earlier call, which ends that process and waits for
  // it, before the new one starts.
  m_sim.emplace(args);
  ASSERT_FALSE(m_sim->ReadyLine().empty()) << "kqsim did not start";
  m_folder.SetEnv("QRV_CONFIG_PORT", m_sim->Port("udp"));
  // The ready line has this key only if Modbus TCP was asked for, through m_modbusTcp or
  // extraArgs. Otherwise the variable stays unset.
  if (!m_sim->Ready("modbus-tcp").empty()) m_folder.SetEnv("QRV_MODBUS_TCP_PORT", m_sim->Port("modbus-tcp"));
  // The address is written as eight hex digits: 7F 00 00 01 is 127.0.0.1.
  WriteFile(QrvIni(m_folder), "[CommConf]\nCommType=1\nIPAddress=7F000001\n");
}

// Each check adds the program's error output to its message. They are EXPECTs, so one run can
// report several problems and the caller still goes on to its own checks.
void ModuleInQuorvin::Run(const Lines& script, const Lines& args) {
  const RunResult result = m_folder.Run(args, script);
  EXPECT_EQ(result.exitCode, 0) << result.errorOutput;
  // A step that found no sheet or no usable control says so here.
  EXPECT_EQ(result.errorOutput.find("step failed"), std::string::npos) << result.errorOutput;
  EXPECT_EQ(result.errorOutput.find("view-dclick"), std::string::npos) << result.errorOutput;
  // GTK says nothing of ours: a sheet or page laid out wrongly prints its
  // warning here. (GLib's warning of a tab change a page refused is still
  // printed by the sheets of locked devices.)
  qrv::test::ExpectNoGtkWarning(result.errorOutput);
}

// The cell goes into the step as column, then row. The dump is taken after the arrow keys, so it
// shows the page once the cursor has moved on from the typed cell.
void ModuleInQuorvin::TypeIntoGridAndScrollDown(int tab, int enable, int grid, int column, int row,
                                                 const std::string& text, int count) {
  const std::string id = std::to_string(grid);
  Run({"command 15251", SheetStep("tab 12320 " + std::to_string(tab)), SheetStep("tick " + std::to_string(enable) + " 1"),
       SheetStep("cell-keys " + id + " " + std::to_string(column) + " " + std::to_string(row) + " " + text + " return"),
       SheetStep("press down " + std::to_string(count)), SheetStep("dump typed"), SheetStep("click cancel"),
       "view-dclick 0", "quit"});
}

// Reads and parses the file again on each call, so the result holds what was logged up to that
// moment.
FrameLog ModuleInQuorvin::Frames() const { return ParseFrameLog(ReadFile(FrameLogPath())); }

Lines ModuleInQuorvin::ProfilesInReverse(const std::vector<ListedNode>& nodes) {
  Lines profiles;
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) profiles.push_back(it->profile);
  return profiles;
}

// For a count of 2 without inSheet the script is: dump opened-0, click cancel, view-dclick 0, dump
// opened-1, click cancel, view-dclick 1. The steps for sheet i stand before "view-dclick i", and
// ExpectEachNodeOpened relies on opened-i belonging to node i. The command that begins the script
// and the final "quit" are left to the caller.
Lines ModuleInQuorvin::OpenEachNode(std::size_t count,
                                    const std::function<Lines(std::size_t)>& inSheet) {
  Lines script;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    script.push_back(SheetStep("dump opened-" + n));
    // The test of inSheet is needed because calling an empty std::function throws.
    for (const std::string& step : inSheet ? inSheet(i) : Lines{"click cancel"})
      script.push_back(SheetStep(step));
    script.push_back("view-dclick " + n);
  }
  return script;
}

void ModuleInQuorvin::ExpectDumped(const std::string& name,
                                   const std::map<std::string, std::string>& values) const {
  auto dumped = Dump(name);
  // A key the dump lacks reads as "", so it fails against any expected value that is not empty.
  for (const auto& [key, value] : values) EXPECT_EQ(dumped[key], value) << name << " " << key;
}

void ModuleInQuorvin::ExpectOpenAndActive(const std::string& open, const std::string& active) const {
  const Lines state = m_folder.ReadLines("state");
  // Compares whole lists, so a second "open=" or "active=" line fails as well. The script must
  // have written the dump "state" before.
  EXPECT_EQ(WithPrefix(state, "open="), Lines{open});
  EXPECT_EQ(WithPrefix(state, "active="), Lines{active});
}

void ModuleInQuorvin::ExpectEachNodeOpened(const std::vector<ListedNode>& nodes) const {
  const FrameLog frames = Frames();
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const ListedNode& node = nodes[i];
    SCOPED_TRACE(node.name);
    auto opened = ReadKeyValues(m_folder, "opened-" + std::to_string(i));
    EXPECT_EQ(opened["caption"], node.name);
    EXPECT_EQ(opened[kSheetTabs], node.tabs);
    EXPECT_EQ(opened[kSheetSelection], "0");
    auto reads = frames.reads.find(node.mac);
    // Without this stop, a node that was never read would make the next line dereference end().
    ASSERT_NE(reads, frames.reads.end());
    EXPECT_EQ(reads->second, node.blocks);
  }
  // Each listed node was found above, so equal sizes mean that no device outside the list was
  // read, as long as the listed MACs differ.
  EXPECT_EQ(frames.reads.size(), nodes.size());
  EXPECT_EQ(frames.writes, 0);
}

void ModuleInQuorvin::ExpectLockedSheetOpensOn(const std::string& profile, const std::string& tabs,
                                               const std::string& selection) {
  StartDevices({profile});
  Run({"command 15251", SheetStep("dump opened"), SheetStep("click cancel"), "view-dclick 0", "quit"});
  auto opened = ReadKeyValues(m_folder, "opened");
  EXPECT_EQ(opened[kSheetTabs], tabs);
  EXPECT_EQ(opened[kSheetSelection], selection);
  ExpectLockNotice("opened", true);
}

void ModuleInQuorvin::ExpectLockNotice(const std::string& dump, bool shown) const {
  // The line above the tabs (control 12322), in the framework's words.
  auto values = ReadKeyValues(m_folder, dump);
  // The text is compared only when the notice should show. A hidden notice may hold any text.
  EXPECT_EQ(values["12322.shown"], shown ? "1" : "0") << dump;
  if (shown) {
    EXPECT_EQ(values["12322.value"],
              "This device is locked with a password. Log in on the Security page to open the "
              "other pages.")
        << dump;
  }
}


void ModuleInQuorvin::OpenLockedSheetAndTryThe2ndTab(const std::string& profile,
                                                     const std::string& shot) {
  // Tabs count from 0, so "tab 12320 1" below tries the second one. The "after" dump comes before
  // the login: the notice has to outlast the attempt and go away only once 1306 was clicked.
  StartDevices({profile});
  // Then the login with the profiles' password "1234".
  Run({"command 15251", SheetStep("dump opened"), SheetStep("tab 12320 1"), SheetStep("dump after"),
       SheetStep("screenshot " + ScreenshotFolder() + "/" + shot), SheetStep("enter 1305 1234"),
       SheetStep("click 1306"), SheetStep("dump logged-in"), SheetStep("click cancel"),
       "view-dclick 0", "quit"});
  ExpectLockNotice("opened", true);
  ExpectLockNotice("after", true);
  ExpectLockNotice("logged-in", false);
  // Without the notice the sheet is as high as its pages ask: no empty band.
  auto loggedIn = Dump("logged-in");
  EXPECT_EQ(loggedIn["height"], loggedIn["fitheight"]);
}

void ModuleInQuorvin::ExpectZeroGreyedPortsDoNotKeepTheSheetOpen(const std::string& profile,
                                                                 const std::string& shot) {
  // The options appended to the profile set four 16-bit words of block 13 to 0, at offsets 8, 10,
  // 48 and 50.
  StartDevices({profile + ",block13.u16.8=0,block13.u16.10=0,block13.u16.48=0,block13.u16.50=0"});
  Run({"command 15251", SheetStep("tab 12320 7"), SheetStep("dump user-define"),
       SheetStep("screenshot " + ScreenshotFolder() + "/" + shot), SheetStep("tab 12320 1"),
       SheetStep("enter 1050 cell-4"), SheetStep("click ok"), "view-dclick 0",
       SheetStep("tab 12320 1"), SheetStep("dump after"), SheetStep("click cancel"),
       "view-dclick 0", "quit"});
  auto page = Dump("user-define");
  EXPECT_EQ(page["1602.value"], "0");
  EXPECT_EQ(page["1602.enabled"], "0");
  EXPECT_EQ(page["1617.enabled"], "0");
  const std::string log = ReadFile(FrameLogPath());
  // The full list of writes is compared, so one more write to any block fails the test. The name
  // typed into 1050 is checked separately, in a sheet opened again after OK.
  EXPECT_EQ(FrameLogWrites(log), Lines{"write block 0 mask 0x80000000 merged 0x80000000"}) << log;
  ExpectDumped("after", {{"1050.value", "cell-4"}});
}

void ModuleInQuorvin::ExpectTypedDatesSetTheClock(const std::string& profile, int tab, int firstControl,
                                                  const Lines& markChange,
                                                  const std::vector<TypedClockDate>& dates,
                                                  const std::string& shot) {
  StartDevices({profile});
  // Controls are addressed relative to the page's first one. With firstControl 1710 the ticked
  // option is 1711, the date field 1718 and the time field 1719.
  const auto id = [firstControl](int offset) { return std::to_string(firstControl + offset); };
  const std::string date = id(8);
  Lines script{"command 15251", SheetStep("tab 12320 " + std::to_string(tab)), SheetStep("tick " + id(1) + " 1"),
               SheetStep("time " + id(9) + " 0 0 0")};
  for (std::size_t i = 0; i < dates.size(); ++i) {
    const std::string n = std::to_string(i);
    for (const std::string& step : markChange) script.push_back(SheetStep(step));
    script.push_back(SheetStep("keys " + date + " " + dates[i].typed));
    script.push_back(SheetStep("dump typed-" + n));
    if (i == 0) script.push_back(SheetStep("screenshot " + ScreenshotFolder() + "/" + shot));
    script.push_back(SheetStep("click 5102"));
    // A refused date brings up a message box, which has to be dumped and closed before the next
    // date is typed. An accepted date gets no box steps, as there would be no box to take them.
    if (!dates[i].refusal.empty()) {
      script.push_back(BoxStep("dump refused-" + n));
      script.push_back(BoxStep("click ok"));
    }
  }
  script.insert(script.end(), {SheetStep("click cancel"), "view-dclick 0", "quit"});
  Run(script);

  // Only accepted dates add an expected clock. The five dates of TypedClockDates give three, so a
  // write caused by a refused date makes the lists differ.
  Lines clocks;
  for (std::size_t i = 0; i < dates.size(); ++i) {
    SCOPED_TRACE(dates[i].typed);
    const std::string n = std::to_string(i);
    ExpectDumped("typed-" + n, {{date + ".value", dates[i].shown}});
    if (dates[i].refusal.empty())
      clocks.push_back(dates[i].clock);
    else
      ExpectDumped("refused-" + n, {{"message", dates[i].refusal}});
  }
  Lines written;
  for (const std::string& payload : FrameLogWrittenPayloads(ReadFile(FrameLogPath()), 4))
    written.push_back(payload.substr(3 * 12, 11));  // the clock at +12
  EXPECT_EQ(written, clocks) << ReadFile(FrameLogPath());
}

void ModuleInQuorvin::ExpectTypedAddressesLand(const std::string& profile,
                                               const std::vector<TypedAddress>& addresses,
                                               const std::string& shot) {
  StartDevices({profile});
  Lines script{"command 15251"};
  for (std::size_t i = 0; i < addresses.size(); ++i) {
    const TypedAddress& a = addresses[i];
    script.push_back(SheetStep("tab 12320 " + std::to_string(a.tab)));
    for (const std::string& step : a.before) script.push_back(SheetStep(step));
    script.push_back(SheetStep(a.typing));
    script.push_back(SheetStep("dump typed-" + std::to_string(i)));
    if (i == 0) script.push_back(SheetStep("screenshot " + ScreenshotFolder() + "/" + shot));
    // Applied after each address with the sheet left open, so every address causes its own write
    // and the log keeps them in typing order.
    script.push_back(SheetStep("click 5102"));  // Apply
  }
  script.insert(script.end(), {SheetStep("click cancel"), "view-dclick 0", "quit"});
  Run(script);

  const std::string log = ReadFile(FrameLogPath());
  std::map<int, std::size_t> writesOf;  // the writes of each block met so far
  for (std::size_t i = 0; i < addresses.size(); ++i) {
    const TypedAddress& a = addresses[i];
    SCOPED_TRACE(a.typing);
    ExpectDumped("typed-" + std::to_string(i), a.shown);
    const Lines payloads = FrameLogWrittenPayloads(log, a.block);
    // Pairs the n-th address of a block with the n-th write of that block. Addresses for blocks 3,
    // 5, 3 look at write 0 of block 3, write 0 of block 5 and write 1 of block 3. This holds only
    // while one Apply writes a block once.
    const std::size_t n = writesOf[a.block]++;
    ASSERT_LT(n, payloads.size()) << "block " << a.block << " was not written\n" << log;
    // Offsets count bytes and the text has three characters for each, so offset 4 with "C0 A8"
    // compares five characters from character 12.
    for (const auto& [offset, bytes] : a.written)
      EXPECT_EQ(payloads[n].substr(3 * offset, bytes.size()), bytes) << "block " << a.block << " +" << offset;
  }
}

}  // namespace qrv::host::testing
