// The transfer dialogs of the real Brellix, opened from its own menu
// commands and filled in by the test script as a user fills them in
// ("answer windows": the dialogs open as windows in the unattended run),
// against blxsim on a pseudo-terminal (the controller route) or behind
// qrvmanager's UDP driver (the manager route): Communication Setting with
// its IP List and speed setup, the module selection dialogs of download,
// upload and module information, the download list, the module
// information with its rows and error log, and the module edit dialogs.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <thread>

#include "sim/blxsim/blx_faults.h"
#include "support/program_sim.h"

namespace {

using namespace blxprog;
namespace fs = std::filesystem;

// The lines of a window dump whose control id is id (without the id).
Lines Control(const Folder& folder, const std::string& dump, int id) {
  return folder.WithPrefix(dump, std::to_string(id) + " ");
}
std::string One(const Folder& folder, const std::string& dump, int id) {
  Lines lines = Control(folder, dump, id);
  return lines.empty() ? std::string("(none)") : lines.front();
}

// The [CommConf] section of Brellix.ini, head line included.
std::string CommSection(const std::string& ini) {
  const std::size_t at = ini.find("[CommConf]");
  if (at == std::string::npos) return "";
  const std::string from = ini.substr(at);
  return from.substr(0, from.find("\n[") + 1);
}

// A Kesto project on COM3 (the link words given), one module named name at extension 1.
void WriteKestoProject(Folder& folder, const std::string& file, const Lines& link, const std::string& name) {
  Lines args = {"comm-settings"};
  args.insert(args.end(), link.begin(), link.end());
  args.insert(args.end(), {"add", "module", "rename", "module", "0", name, "place", "module", "0", "0", "1", "save",
                           folder.File(file)});
  RunResult run = folder.NewProject(args);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
}

const Lines kSerialLink = {"CommType=0", "ComPortNum=3", "BaudRate=19200", "Format=10", "TransMode=1",
                           "SlaveID=1",  "AutoRetry=3",  "Timeout=10",     "IPPort=502", "CommSpeed=0"};
// The same link with a time-out a module on a pseudo-terminal answers within:
// the project's time-out is the reply wait of every read.
const Lines kSerialLinkForTransfers = {"CommType=0", "ComPortNum=3", "BaudRate=19200", "Format=10", "TransMode=1",
                                       "SlaveID=1",  "AutoRetry=3",  "Timeout=1000",   "IPPort=502", "CommSpeed=0"};

// A list of a window dump: "choice|list shown enabled <index> <entries>".
struct DumpedChoice {
  bool shown = false, enabled = false;
  std::string selected;  // empty without a selection
  Lines entries;
};
DumpedChoice ChoiceOf(const std::string& line) {
  DumpedChoice c;
  std::istringstream in(line);
  std::string kind, shown, enabled;
  int index = -1;
  in >> kind >> shown >> enabled >> index;
  c.shown = shown == "shown";
  c.enabled = enabled == "enabled";
  std::string rest;
  std::getline(in >> std::ws, rest);
  for (std::size_t start = 0; !rest.empty() && start <= rest.size();) {
    const std::size_t bar = std::min(rest.find('|', start), rest.size());
    c.entries.push_back(rest.substr(start, bar - start));
    start = bar + 1;
  }
  if (index >= 0 && index < static_cast<int>(c.entries.size())) c.selected = c.entries[static_cast<std::size_t>(index)];
  return c;
}

void PutModuleNameAt(blxsim::BlxSim& sim, int rack, int slot, const std::vector<std::uint16_t>& words) {
  sim.withController([&words, rack, slot](blxsim::BlxController& c) {
    for (std::size_t i = 0; i < words.size(); ++i)
      c.module(rack, slot)->setWord(blxsim::Area::Data, 90 + static_cast<std::uint32_t>(i), words[i]);
  });
}

// Communication Setting from the toolbar's command: the stored link shown,
// Ethernet with an address from the IP List and a new port stored by OK;
// Cancel (also of the IP List) stores nothing; an Orunel project leaves
// only the retry and time-out lists open.
TEST(BrellixTransferDialogs, CommunicationSettingStoresTheLinkAndTheIpList) {
  Folder folder;
  WriteKestoProject(folder, "p.blx", kSerialLink, "Chiller7");
  folder.SetEnv("QRV_COM3", folder.File("p.blx"));  // any file: COM3 is listed
  folder.Write("Config/IPList.ini", "[IPList]\nIPCount=2\nIP1=10.0.0.10\nIP2=192.168.1.5\n");
  const std::string shots = ShotFolder() + "/brellix_transfer_";
  RunResult run = folder.Brellix(
      {}, {"open " + folder.File("p.blx"), "answer windows", "post 10053", "waitdialog 110", "windump c1",
           "dialog-set 1050 Ethernet", "dialog-set 1060 1502", "winpost 1059", "waitdialog 137", "windump ip1",
           "winip 1800 10.0.0.2", "winpress 1803", "windump ip2", "winpress 1", "waitdialog 110", "windump c2",
           "winpress 1", "waitdialog none", "dump after", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  // As stored: RS232, station 1, 3 retries, a time-out of 10 selects "100", COM3 at 19200, 8-N-1, RTU.
  const std::pair<int, const char*> opened[] = {{1050, "RS232"}, {1051, "1"},     {1066, "3"},
                                                {1067, "100"},   {1053, "COM3"},  {1056, "19200"},
                                                {1057, "8, None, 1"}, {1058, "RTU"}, {1064, "PLC"}};
  for (const auto& [id, text] : opened) EXPECT_EQ(ChoiceOf(One(folder, "c1", id)).selected, text) << id;
  EXPECT_EQ(ChoiceOf(One(folder, "c1", 1067)).entries,
            (Lines{"100", "250", "500", "1000", "1500", "3000", "5000"}));
  for (int id : {1052, 1059, 1060}) EXPECT_NE(One(folder, "c1", id).find(" disabled"), std::string::npos) << id;
  for (int id : {1053, 1056, 1057, 1058}) EXPECT_TRUE(ChoiceOf(One(folder, "c1", id)).enabled) << id;
  for (int id : {1064, 1065}) EXPECT_NE(One(folder, "c1", id).find(" hidden "), std::string::npos) << id;
  // The IP List as the file holds it, then with the typed address sorted in as text.
  EXPECT_EQ(One(folder, "ip1", 1801), "list shown enabled -1 10.0.0.10|192.168.1.5");
  EXPECT_EQ(One(folder, "ip2", 1801), "list shown enabled -1 10.0.0.10|10.0.0.2|192.168.1.5");
  // Ethernet: the address and port open, the serial lists shut, RTU.
  EXPECT_EQ(One(folder, "c2", 1052), "ip shown enabled 10.0.0.2");
  EXPECT_EQ(One(folder, "c2", 1060), "edit shown enabled 1502");
  EXPECT_EQ(ChoiceOf(One(folder, "c2", 1058)).selected, "RTU");
  for (int id : {1053, 1056, 1057, 1058}) EXPECT_FALSE(ChoiceOf(One(folder, "c2", id)).enabled) << id;
  ExpectPane(folder.Keys("after"), 2, "[Ethernet] IP:10.0.0.2 , Port:1502", 230);
  // OK stored the eleven words; the time-out is the number of the list's text.
  EXPECT_EQ(CommSection(WholeFile(folder.File("Config/Brellix.ini"))),
            "[CommConf]\nCommType=1\nSlaveID=1\nIPAddr=167772162\nIPPort=1502\nAutoRetry=3\nTimeout=100\n"
            "ComPortNum=3\nBaudRate=19200\nFormat=10\nTransMode=1\nCommSpeed=0\n");
  const std::string ipList = "[IPList]\nIPCount=3\nIP1=10.0.0.10\nIP2=10.0.0.2\nIP3=192.168.1.5\n";
  EXPECT_EQ(WholeFile(folder.File("Config/IPList.ini")), ipList);
  fs::copy_file(folder.File("c1.png"), shots + "comm_setting.png", fs::copy_options::overwrite_existing);
  fs::copy_file(folder.File("ip2.png"), shots + "ip_list.png", fs::copy_options::overwrite_existing);

  // Cancel in both: neither file changes.
  const std::string stored = WholeFile(folder.File("Config/Brellix.ini"));
  RunResult cancel = folder.Brellix(
      {}, {"open " + folder.File("p.blx"), "answer windows", "post 10053", "waitdialog 110", "dialog-set 1050 Ethernet",
           "winpost 1059", "waitdialog 137", "winip 1800 1.2.3.4", "winpress 1803", "winpress 2", "waitdialog 110",
           "dialog-set 1067 5000", "windump c3", "winpress 1054", "windump c5", "dialog-set 1060 70000", "winpress 1", "waitdialog 110",
           "winpress 2", "waitdialog none", "quit"});
  ASSERT_EQ(cancel.exitCode, 0) << cancel.errors;
  // The project's own link block has no address; the cancelled IP List puts none in.
  EXPECT_EQ(One(folder, "c3", 1052), "ip shown enabled 0.0.0.0");
  // Default: RS232 with its lists open, ASCII, the default numbers; the address and port kept.
  const std::pair<int, const char*> defaults[] = {{1050, "RS232"}, {1051, "0"},   {1066, "10"},
                                                  {1067, "250"},   {1056, "9600"}, {1057, "7, Even, 1"},
                                                  {1058, "ASCII"}, {1064, "PLC"}};
  for (const auto& [id, text] : defaults) EXPECT_EQ(ChoiceOf(One(folder, "c5", id)).selected, text) << id;
  // The first port the computer lists.
  const DumpedChoice ports = ChoiceOf(One(folder, "c5", 1053));
  ASSERT_FALSE(ports.entries.empty());
  EXPECT_EQ(ports.selected, ports.entries[0]);
  for (int id : {1053, 1056, 1057, 1058}) EXPECT_TRUE(ChoiceOf(One(folder, "c5", id)).enabled) << id;
  EXPECT_EQ(One(folder, "c5", 1052), "ip shown disabled 0.0.0.0");
  EXPECT_EQ(One(folder, "c5", 1060), "edit shown disabled 502");
  // A port above 65535: the range message once, and the dialog stays for Cancel.
  const std::string range = "box: Please enter an integer between 0 and 65535.";
  std::size_t boxes = 0;
  for (std::size_t at = cancel.errors.find(range); at != std::string::npos; at = cancel.errors.find(range, at + 1)) ++boxes;
  EXPECT_EQ(boxes, 1u) << cancel.errors;
  EXPECT_EQ(WholeFile(folder.File("Config/IPList.ini")), ipList);
  EXPECT_EQ(WholeFile(folder.File("Config/Brellix.ini")), stored);

  // An Orunel project: only the two lists of "Setup Responding Time" and OK, Cancel.
  RunResult cli = folder.NewProject({"family", "1", "save", folder.File("o.blx")});
  ASSERT_EQ(cli.exitCode, 0) << cli.errors;
  RunResult orunel = folder.Brellix({}, {"open " + folder.File("o.blx"), "answer windows", "post 10053",
                                         "waitdialog 110", "windump c4", "winpress 2", "waitdialog none", "quit"});
  ASSERT_EQ(orunel.exitCode, 0) << orunel.errors;
  for (int id : {1050, 1051, 1052, 1060, 1059, 1054, 1053, 1056, 1057, 1058}) {
    EXPECT_NE(One(folder, "c4", id).find(" disabled"), std::string::npos) << id;
  }
  for (int id : {1066, 1067, 1, 2}) EXPECT_NE(One(folder, "c4", id).find(" enabled"), std::string::npos) << id;
}

// Download 129: the extensions blxsim reports, OK with none ticked keeps
// the dialog with message 33, a ticked one turns red and is written; the
// report in the download list 151; the BACnet warning of a BLX91.
TEST(BrellixTransferDialogs, KestoDownloadThroughTheModuleChoice) {
  auto sim = StartSim(SimProfileText("kesto.ini"), SimLink::Pty);
  Folder folder;
  WriteKestoProject(folder, "p.blx", kSerialLinkForTransfers, "Chiller7");
  folder.SetEnv("QRV_COM3", sim->ptyPath());
  RunResult run = folder.Brellix(
      {}, {"open " + folder.File("p.blx"), "answer windows", "post 10051", "waitdialog 129", "windump k1",
           "winpress 1", "waitdialog 129", "dump refused", "winpress 1721", "windump k2", "winpress 1",
           "waitdialog 151", "windump list", "winpress 1", "waitdialog none", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  // Extension 1 holds a BLX91 (0x4041), extension 3 a BLX90 (0x4042); every label black.
  for (int e = 1; e <= 8; ++e) {
    SCOPED_TRACE(e);
    const std::string model = e == 1 ? "BLX91" : e == 3 ? "BLX90" : "";
    EXPECT_EQ(One(folder, "k1", 2509 + e), "label shown enabled " + model);
    EXPECT_EQ(One(folder, "k1", 1720 + e),
              std::string("toggle shown ") + (e == 1 || e == 3 ? "enabled" : "disabled") + " 0");
    EXPECT_EQ(One(folder, "k1", 2529 + e), "label shown enabled Ext. " + std::to_string(e) + " colour 000000");
  }
  EXPECT_EQ(LastShown(folder, "refused").rfind("message 33: ", 0), 0u) << LastShown(folder, "refused");
  EXPECT_EQ(One(folder, "k2", 1721), "toggle shown enabled 1");
  EXPECT_EQ(One(folder, "k2", 2530), "label shown enabled Ext. 1 colour FF0000");
  EXPECT_EQ(One(folder, "k2", 2532), "label shown enabled Ext. 3 colour 000000");
  // The report names the position first; the module's parameter block holds the project's name.
  DumpedChoice report = ChoiceOf(One(folder, "list", 2350));
  ASSERT_FALSE(report.entries.empty());
  EXPECT_EQ(report.entries[0], "Left-side module No. 1:");
  EXPECT_EQ(One(folder, "list", 2), "button hidden enabled Cancel");
  EXPECT_EQ(ModuleNameAt(*sim, 0, 1), "Chiller7");
  EXPECT_EQ(ModuleNameAt(*sim, 0, 3), "");

  // The project's module at extension 1 a BACnet MS/TP slave on COM1: ticking
  // the BLX91 there warns with UI text 208, the BLX90 at extension 3 does not.
  RunResult cli = folder.Blxcli({"--program-folder", folder.File("."), "load", folder.File("p.blx"), "port-word", "0",
                                 "1", "2", "save", folder.File("b.blx")});
  ASSERT_EQ(cli.exitCode, 0) << cli.errors;
  RunResult warned = folder.Brellix(
      {}, {"open " + folder.File("b.blx"), "answer windows", "post 10051", "waitdialog 129", "dump before",
           "winpress 1723", "dump blx90", "winpress 1721", "windump ticked", "winpress 2", "waitdialog none",
           "dump after", "quit"});
  ASSERT_EQ(warned.exitCode, 0) << warned.errors;
  EXPECT_EQ(folder.WithPrefix("blx90", "shown=").size(), folder.WithPrefix("before", "shown=").size());
  Lines after = folder.WithPrefix("after", "shown=");
  ASSERT_EQ(after.size(), folder.WithPrefix("before", "shown=").size() + 1);
  EXPECT_EQ(after.back().rfind("ask 208: ", 0), 0u) << after.back();
  // The box leaves the tick.
  EXPECT_EQ(One(folder, "ticked", 1721), "toggle shown enabled 1");
  EXPECT_EQ(One(folder, "ticked", 2530), "label shown enabled Ext. 1 colour FF0000");
  KeepPicture(folder, "k2.png", "brellix_transfer_select_kesto_multiple.png");
  KeepPicture(folder, "list.png", "brellix_transfer_download_list.png");
}

// Upload 128 (the lowest module preselected, the controller's model
// named) and the module information of each extension; Cancel in the
// choice ends the information before it opens.
TEST(BrellixTransferDialogs, KestoUploadAndModuleInformation) {
  auto sim = StartSim(SimProfileText("kesto.ini"), SimLink::Pty);
  PutModuleNameAt(*sim, 0, 1, {0x5075, 0x6D70, 0x3500});  // "Pump5"
  Folder folder;
  WriteKestoProject(folder, "p.blx", kSerialLinkForTransfers, "Chiller7");
  folder.SetEnv("QRV_COM3", sim->ptyPath());
  folder.SetEnv("QRV_MODBUS_TIMEOUT_MS", "150");
  // Once the cancelled choice is done, extension 1 stops answering.
  std::thread silencer([&folder, &sim] {
    for (int i = 0; i < 2000 && !fs::exists(folder.File("beforefault")); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    sim->withController([](blxsim::BlxController& c) { blxsim::setFault(c.faultsOf(*c.module(0, 1)), "silent", ""); });
    folder.Write("silent", "");
  });
  RunResult run = folder.Brellix(
      {}, {"open " + folder.File("p.blx"), "answer windows", "answer ask 86 ok", "post 10052", "waitdialog 128",
           "windump s1", "winpress 1", "waitdialog none", "dump up",
           // Information of extension 1, then of extension 3, then cancelled.
           "post 10078", "waitdialog 128", "winpress 1", "waitdialog 141", "windump info1", "winpress 1",
           "waitdialog none", "post 10078", "waitdialog 128", "winpress 1723", "windump s2", "winpress 1",
           "waitdialog 141", "windump info3", "winpress 1", "waitdialog none", "post 10078", "waitdialog 128",
           "winpress 2", "waitdialog none", "windump cancelled", "dump beforefault", "waitfor silent", "post 10078",
           "waitdialog 128", "winpress 1", "waitdialog 141", "windump failed", "winpress 1", "waitdialog none",
           "dump afterfault", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  // Code 0x22 of the probe is the model "Kesto TJ8"; extension 1 (button 1721) chosen, its label red.
  EXPECT_EQ(One(folder, "s1", 2048), "label shown enabled Kesto TJ8");
  EXPECT_EQ(One(folder, "s1", 1721), "toggle shown enabled 1");
  EXPECT_EQ(One(folder, "s1", 2530), "label shown enabled Ext. 1 colour FF0000");
  EXPECT_EQ(One(folder, "s1", 1723), "toggle shown enabled 0");
  Lines tree = folder.WithPrefix("up", "tree=");
  EXPECT_EQ(std::count(tree.begin(), tree.end(), "    2 Pump5 [expanded]"), 1);
  EXPECT_EQ(LastShown(folder, "up").rfind("message 18: ", 0), 0u) << LastShown(folder, "up") << run.errors;
  // Another extension: the labels follow the choice.
  EXPECT_EQ(One(folder, "s2", 2530), "label shown enabled Ext. 1 colour 000000");
  EXPECT_EQ(One(folder, "s2", 2532), "label shown enabled Ext. 3 colour FF0000");

  // Firmware 0x0108 and the status words 0013 01FF 3E00 0001 0006 037F 0300 0100.
  EXPECT_EQ(One(folder, "info1", 2250), "label shown enabled 1.08");
  struct Row {
    int lamp, list;
    Lines entries;
  };
  const Row rows[] = {
      {2252, 2261, {"FLASH Fail", "GPIO4 Fail", "FW version and HW do not match"}},
      {2253, 2262, {"Group No. not found", "Command not found", "Packet error", "Compare error", "Checksum error",
                    "&Create Group List", "Receive data is not enough", "Receive data is too much",
                    "UD Link Data Checksum Error"}},
      {2254, 2263, {"Unknown error process", "Unknown TX segment type", "Unknow RX segment type",
                    "The length of read is over range", "The length of write is over range"}},
      {2259, 2268, {"TX buffer over flow"}},
      {2255, 2264, {"Illegal function"}},
      {2256, 2265, {}},  // code 6: the lamp only
      {2257, 2266, {"Frame error", "Parity error", "Overrun error", "Timeout error", "Checksum error",
                    "Internal timeout error", "Internal error", "TX buffer over flow", "RX buffer over flow"}},
      {2258, 2267, {"TX buffer over flow", "RX buffer over flow"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.list);
    EXPECT_EQ(One(folder, "info1", row.lamp), "picture shown enabled red");
    DumpedChoice list = ChoiceOf(One(folder, "info1", row.list));
    EXPECT_TRUE(list.shown);
    EXPECT_EQ(list.entries, row.entries);
    EXPECT_EQ(list.selected, row.entries.empty() ? "" : row.entries[0]);
    // Extension 3 reports no error: no lamp, no entry.
    EXPECT_EQ(One(folder, "info3", row.lamp), "picture shown enabled");
    EXPECT_TRUE(ChoiceOf(One(folder, "info3", row.list)).entries.empty());
  }
  EXPECT_EQ(One(folder, "info1", 2043).substr(0, 11), "grid hidden");
  EXPECT_EQ(One(folder, "info1", 2270), "button hidden enabled Clear Log");
  EXPECT_EQ(One(folder, "info3", 2250), "label shown enabled 1.10");
  EXPECT_EQ(folder.Read("cancelled"), Lines{"none"});
  silencer.join();
  // A module that does not answer: message 32 once, no firmware text, and
  // none of the earlier status lit.
  EXPECT_EQ(One(folder, "failed", 2250), "label shown enabled ");
  for (const Row& row : rows) EXPECT_EQ(One(folder, "failed", row.lamp), "picture shown enabled") << row.lamp;
  Lines before = folder.WithPrefix("beforefault", "shown="), after = folder.WithPrefix("afterfault", "shown=");
  ASSERT_GE(after.size(), before.size());
  after.erase(after.begin(), after.begin() + static_cast<std::ptrdiff_t>(before.size()));
  ASSERT_EQ(after.size(), 1u) << run.errors;
  EXPECT_EQ(after[0].rfind("message 32: ", 0), 0u) << after[0];
  KeepPicture(folder, "info1.png", "brellix_transfer_module_information_kesto.png");
}

// The hidden speed setup and the detection of Communication Setting on the
// project's stored link (9600, "8, None, 2") against a device on 19200 "7, Odd, 2":
// the detection finds it; the setup by the controller keeps that line (code
// 0x46), the setup by Brellix moves it to 115200 "8, None, 1" (code 0xB9).
// Neither changes the project's link; OK then stores what the dialog shows.
TEST(BrellixTransferDialogs, SpeedSetupAndDetectionReachTheDevice) {
  std::string profile = SimProfileText("kesto.ini");
  profile.replace(profile.find("format = 10"), 11, "format = 3 ");
  auto sim = StartSim(profile, SimLink::Pty);
  Folder folder;
  WriteKestoProject(folder, "p.blx",
                    {"CommType=0", "ComPortNum=3", "BaudRate=9600", "Format=11", "TransMode=1", "SlaveID=1",
                     "AutoRetry=3", "Timeout=250", "CommSpeed=0"},
                    "Chiller7");
  folder.SetEnv("QRV_COM3", sim->ptyPath());
  // Each silent trial costs one reply wait, the project's Timeout (the
  // list's 250, short enough for some forty trials). A pseudo-terminal keeps only the
  // speed, the stop bits and the odd flag, and refuses a change that leaves
  // all three as they are: the stored link's two stop bits make the first
  // trial (9600, 7-N-1) a change it takes.
  folder.SetEnv("QRV_MODBUS_TIMEOUT_MS", "150");
  RunResult run = folder.Brellix(
      {}, {"open " + folder.File("p.blx"), "answer windows", "post 10053", "waitdialog 110", "commspeed detect",
           "windump detected", "commspeed setup", "windump plc", "dialog-set 1064 Brellix", "commspeed setup",
           "windump brellix", "dump during", "winpress 1", "waitdialog none", "dump after", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(ChoiceOf(One(folder, "detected", 1056)).selected, "19200");
  EXPECT_EQ(ChoiceOf(One(folder, "detected", 1057)).selected, "7, Odd, 2");
  EXPECT_EQ(ChoiceOf(One(folder, "plc", 1056)).selected, "19200");
  EXPECT_EQ(ChoiceOf(One(folder, "plc", 1057)).selected, "7, Odd, 2");
  EXPECT_EQ(ChoiceOf(One(folder, "brellix", 1056)).selected, "115200");
  EXPECT_EQ(ChoiceOf(One(folder, "brellix", 1057)).selected, "8, None, 1");
  std::vector<std::uint8_t> codes;
  int baud = 0, format = -1;
  sim->withController([&](blxsim::BlxController& c) {
    codes = c.speedSetupCodes();
    baud = c.baudRate();
    format = c.formatCode();
  });
  EXPECT_EQ(codes, (std::vector<std::uint8_t>{0x46, 0xB9}));
  EXPECT_EQ(baud, 115200);
  EXPECT_EQ(format, 10);
  // The speed setup left the project's link as it was; OK then takes the dialog's values.
  ExpectPane(folder.Keys("during"), 2, "[RS232] COM3 (9600, 8, None, 2) / RTU", 230);
  ExpectPane(folder.Keys("after"), 2, "[RS232] COM3 (115200, 8, None, 1) / RTU", 230);
  EXPECT_EQ(CommSection(WholeFile(folder.File("Config/Brellix.ini"))),
            "[CommConf]\nCommType=0\nSlaveID=1\nIPAddr=0\nIPPort=502\nAutoRetry=3\nTimeout=250\nComPortNum=3\n"
            "BaudRate=115200\nFormat=10\nTransMode=1\nCommSpeed=1\n");
}

// The controller tool's hardware configuration <folder>/hw/Line.ini: the
// racks and slots given, the link through driver 3 to blxsim's UDP port.
// Returns the tool's start line for it (selector 1) in the tool mode given.
Lines WriteHardware(Folder& folder, const std::string& toolMode, const std::string& racksAndSlots, int udpPort) {
  fs::create_directories(folder.File("hw"));
  folder.Write("hw/Line.ini", "[HW_CFG]\r\n" + racksAndSlots +
                                  "[COM_MAN]\r\nDRIVER_NAME=Udp\r\nDRIVER_ID=3\r\nCON_INTERFACE=3\r\n"
                                  "TARGET_IP=127.0.0.1\r\nTARGET_PORT=" + std::to_string(udpPort) +
                                  "\r\nTARGET_STATION=1\r\n");
  return {"1033", toolMode, "1", "x", "x", "x", "x", "'" + folder.File("hw/Line") + "'"};
}

// The tool's start line (tool mode 1, selector 1) imports the hardware:
// rack 1 (12 slots) with an Orunel62BLX-7Q in slot index 1 and an
// Orunel67BLX-7Q in slot index 3, rack 2 (4 slots) with one in slot index 0.
// Download 131 (racks, shown slots, pictures, the ticked label red), the
// report, module information 130 of rack 1 slot 2 as blxsim reports it.
TEST(BrellixTransferDialogs, OrunelDownloadAndInformationThroughTheManager) {
  ManagerBench bench("orunel.ini");
  auto& [sim, folder, manager] = bench;
  ASSERT_TRUE(manager.Ready());
  const Lines start = WriteHardware(folder, "1",
                                    "RACK_ID1=0\r\nRACK_ID2=3\r\n[SLOT11]\r\nMODULE_ID=0x5841\r\nSYNCH_ID=5\r\n[SLOT13]\r\n"
                                    "MODULE_ID=0x5842\r\nSYNCH_ID=6\r\n[SLOT20]\r\nMODULE_ID=0x5841\r\nSYNCH_ID=7\r\n",
                                    sim->udpPort());
  RunResult run = folder.Brellix(
      start,
      {"dump start", "answer windows", "post 10051", "waitdialog 131", "windump o1", "dialog-set 1760 2", "windump o2",
       "dialog-set 1760 1", "winpress 1722", "windump o3", "winpress 1", "waitdialog 151", "windump olist",
       "winpress 1", "waitdialog none", "post 10078", "waitdialog 130", "windump o4", "winpress 1",
       "waitdialog 141", "windump oinfo", "winpress 1", "waitdialog none", "answer ask 86 ok", "post 10052",
       "waitdialog 130", "winpress 1", "waitdialog none", "dump up", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  Lines tree = folder.WithPrefix("start", "tree=");
  ASSERT_EQ(std::count(tree.begin(), tree.end(), "    2 BLX Device1"), 1) << run.errors;
  // Rack 1: the power supply and CPU pictures, twelve slots, the two BLX slots usable.
  EXPECT_EQ(ChoiceOf(One(folder, "o1", 1760)).entries, (Lines{"1", "2"}));
  EXPECT_EQ(ChoiceOf(One(folder, "o1", 1760)).selected, "1");
  EXPECT_EQ(One(folder, "o1", 1757), "picture shown enabled");
  EXPECT_EQ(One(folder, "o1", 1758), "picture hidden enabled");
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(One(folder, "o1", 1721 + i),
              std::string("toggle shown ") + (i == 1 || i == 3 ? "enabled" : "disabled") + " 0");
    EXPECT_EQ(One(folder, "o1", 2530 + i), "label shown enabled " + std::to_string(i) + " colour 000000");
  }
  // Rack 2 (type 3): four slots, the rack picture in place of the CPU.
  EXPECT_EQ(One(folder, "o2", 1720), "picture hidden enabled");
  EXPECT_EQ(One(folder, "o2", 1758), "picture shown enabled");
  EXPECT_EQ(One(folder, "o2", 1721), "toggle shown enabled 0");
  EXPECT_EQ(One(folder, "o2", 1724), "toggle shown disabled 0");
  EXPECT_EQ(One(folder, "o2", 1725), "toggle hidden disabled 0");
  EXPECT_EQ(One(folder, "o3", 1722), "toggle shown enabled 1");
  EXPECT_EQ(One(folder, "o3", 2531), "label shown enabled 1 colour FF0000");
  // The report counts the slots from 0; the module's name reached rack 1 slot 2.
  Lines report = ChoiceOf(One(folder, "olist", 2350)).entries;
  ASSERT_GE(report.size(), 2u);
  EXPECT_EQ(report[0], "Rack 1, slot 1:");
  EXPECT_EQ(ModuleNameAt(*sim, 1, 2), "BLX Device1");
  EXPECT_EQ(ModuleNameAt(*sim, 2, 1), "");
  // Upload and information choose one: the first BLX slot preselected, its label red.
  EXPECT_EQ(One(folder, "o4", 1722), "toggle shown enabled 1");
  EXPECT_EQ(One(folder, "o4", 2531), "label shown enabled 1 colour FF0000");
  EXPECT_EQ(One(folder, "o4", 2533), "label shown enabled 3 colour 000000");
  // Firmware 0x1042; status 000F 3FFF 0100 0002 0005 0001 0200 0040 under the Orunel bits.
  EXPECT_EQ(One(folder, "oinfo", 2250), "label shown enabled 1.04.2");
  const std::pair<int, Lines> rows[] = {
      {2261, {"FLASH Fail", "GPIO4 Fail", "SRAM Fail", "LV Fail"}},
      {2262, {"Group No. not found", "Command not found", "Packet error", "Compare error", "Checksum error",
              "&Create Group List", "Receive data is not enough", "Receive data is too much",
              "UD Link Data Checksum Error", "Unknown error process", "Unknown TX segment type",
              "Unknow RX segment type", "The length of read is over range", "The length of write is over range"}},
      {2263, {"UD Link data checksum Error"}},
      {2268, {"Internal error"}},
      {2264, {"Illegal data address"}},
      {2265, {"Transform failure"}},
      {2266, {"Frame error"}},
      {2267, {"RX buffer over flow"}},
  };
  for (const auto& [list, entries] : rows) EXPECT_EQ(ChoiceOf(One(folder, "oinfo", list)).entries, entries) << list;
  for (int lamp = 2252; lamp <= 2259; ++lamp) EXPECT_EQ(One(folder, "oinfo", lamp), "picture shown enabled red");
  // Upload of the same choice.
  EXPECT_EQ(LastShown(folder, "up").rfind("message 18: ", 0), 0u) << LastShown(folder, "up") << run.errors;
  KeepPicture(folder, "o3.png", "brellix_transfer_select_orunel_multiple.png");
}

// The Ilkara start line (tool mode 2) imports rack 1 with BLX modules in
// slots 1 and 3: download 133 labels them with their slot numbers; module
// information 132 shows the error log of slot 1, and Clear Log empties it
// in blxsim and in the list; slot 3's log stops at its first 0.
TEST(BrellixTransferDialogs, IlkaraErrorLogAndClearLogThroughTheManager) {
  ManagerBench bench("ilkara.ini");
  auto& [sim, folder, manager] = bench;
  ASSERT_TRUE(manager.Ready());
  const Lines start = WriteHardware(folder, "2",
                                    "RACK_ID1=0\r\n[SLOT10]\r\nMODULE_ID=0x02000401\r\nSYNCH_ID=5\r\n[SLOT12]\r\n"
                                    "MODULE_ID=0x02000401\r\nSYNCH_ID=6\r\n",
                                    sim->udpPort());
  RunResult run = folder.Brellix(
      start,
      {"answer windows", "post 10051", "waitdialog 133", "windump i1", "winpress 1722", "winpress 1",
       "waitdialog 151", "windump ilist", "winpress 1", "waitdialog none", "post 10078", "waitdialog 132",
       "windump i2", "winpress 1", "waitdialog 141", "windump iinfo", "winpress 2270", "windump icleared",
       "winpress 1", "waitdialog none", "post 10078", "waitdialog 132", "winpress 1722", "winpress 1",
       "waitdialog 141", "windump iinfo3", "winpress 1", "waitdialog none", "answer ask 86 ok", "post 10052", "waitdialog 132",
       "winpress 1", "waitdialog none", "dump up", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  // The first four BLX slots of rack 1 in turn, labelled with their slot numbers.
  EXPECT_EQ(One(folder, "i1", 1721), "toggle shown enabled 0");
  EXPECT_EQ(One(folder, "i1", 2530), "label shown enabled 1 colour 000000");
  EXPECT_EQ(One(folder, "i1", 1722), "toggle shown enabled 0");
  EXPECT_EQ(One(folder, "i1", 2531), "label shown enabled 3 colour 000000");
  EXPECT_EQ(One(folder, "i1", 1723), "toggle shown disabled 0");
  EXPECT_EQ(One(folder, "i1", 2532), "label shown enabled  colour 000000");
  // Ilkara reports count the slots from 1.
  Lines report = ChoiceOf(One(folder, "ilist", 2350)).entries;
  ASSERT_FALSE(report.empty());
  EXPECT_EQ(report[0], "Rack 1, slot 3:");
  EXPECT_EQ(One(folder, "i2", 1721), "toggle shown enabled 1");
  EXPECT_EQ(One(folder, "i2", 2530), "label shown enabled 1 colour FF0000");
  // Firmware 0x00015001; the eight rows hidden, the log and Clear Log shown.
  EXPECT_EQ(One(folder, "iinfo", 2250), "label shown enabled 01.50.01");
  EXPECT_EQ(ChoiceOf(One(folder, "iinfo", 2261)).shown, false);
  EXPECT_EQ(One(folder, "iinfo", 2270), "button shown enabled Clear Log");
  EXPECT_EQ(One(folder, "iinfo", 2043), "grid shown enabled 20");
  const Lines log = {"1|16#101|SRAM ERROR",
                     "2|16#102|FLASH ERROR",
                     "3|16#103|LV",
                     "4|16#104|",
                     "5|16#105|NOT SUPPORT CARD1",
                     "6|16#106|NOT SUPPORT CARD2",
                     "7|16#107|CARD1_NOT_MATCH",
                     "8|16#108|CARD2_NOT_MATCH",
                     "9|16#109|OVER_MAX_MODULES",
                     "10|16#201|MDL_SET_INVAILD",
                     "11|16#202|Data Exchange data error",
                     "12|16#203|UDLINK_data error",
                     "13|16#300|Local bus TIMEOUT",
                     "14|16#301|COM1_TIMEOUT",
                     "15|16#302|COM2_TIMEOUT",
                     "16|16#400|COM1 Group ID Invalid",
                     "17|16#401|COM2 Group ID Invalid",
                     "18|16#402|COM1 Command Invalid",
                     "19|16#403|COM2 Command Invalid",
                     "20|16#404|UD Link TX paser error"};
  Lines shownLog;
  for (const std::string& line : folder.WithPrefix("iinfo", "2043 row ")) shownLog.push_back(line.substr(line.find(' ') + 1));
  EXPECT_EQ(shownLog, log);
  EXPECT_EQ(One(folder, "icleared", 2043), "grid shown enabled 0");
  EXPECT_EQ(One(folder, "iinfo3", 2250), "label shown enabled 01.49.00");
  EXPECT_EQ(folder.WithPrefix("iinfo3", "2043 row "), Lines{"0 1|16#301|COM1_TIMEOUT"});
  // blxsim: slot 1 took one clear and its log words are 0; slot 3 keeps its log.
  int clears1 = -1, clears3 = -1;
  std::vector<std::uint16_t> words1, words3;
  sim->withController([&](blxsim::BlxController& c) {
    clears1 = c.module(1, 1)->clearLogCount();
    clears3 = c.module(1, 3)->clearLogCount();
    for (std::uint32_t i = 0; i < 3; ++i) {
      words1.push_back(c.module(1, 1)->word(blxsim::Area::Data, blxsim::addr::StatusLong + i));
      words3.push_back(c.module(1, 3)->word(blxsim::Area::Data, blxsim::addr::StatusLong + i));
    }
  });
  EXPECT_EQ(clears1, 1);
  EXPECT_EQ(clears3, 0);
  EXPECT_EQ(words1, (std::vector<std::uint16_t>{0, 0, 0}));
  EXPECT_EQ(words3, (std::vector<std::uint16_t>{0x0301, 0, 0x0404}));
  // Upload through 132.
  EXPECT_EQ(LastShown(folder, "up").rfind("message 18: ", 0), 0u) << LastShown(folder, "up") << run.errors;
  KeepPicture(folder, "iinfo.png", "brellix_transfer_module_information_ilkara.png");
}

// BLX Edit (142) and Edit (140) from the list views: a refused mapping
// keeps BLX Edit open with message 58; the module's new name, extension and
// firmware and the group list's new name are saved and read again, the
// sequence bound to the group list follows the new name; Cancel keeps all.
TEST(BrellixTransferDialogs, ModuleAndGroupListEditsAreStoredAndReadAgain) {
  Folder folder;
  RunResult cli = folder.NewProject(
      {"add", "module", "rename", "module", "0", "Chiller7", "place", "module", "0", "0", "1", "add", "grouplist",
       "place", "grouplist", "0", "0", "1", "add", "sequence", "bind", "0", "Group List1", "place", "sequence", "0",
       "0", "1", "1", "save", folder.File("e.blx")});
  ASSERT_EQ(cli.exitCode, 0) << cli.errors;
  const std::string modules = "e.blx/COM PORT Setting", groupLists = "e.blx/UD Link/Group List",
                    sequences = "e.blx/UD Link/Sequence List";
  RunResult run = folder.Brellix(
      {}, {"open " + folder.File("e.blx"), "select " + modules, "listdblclick 0 1", "waitdialog 142", "windump blx",
           "dialog-set 1902 Boiler9", "dialog-set 1906 2", "dialog-set 10079 1.08", "dialog-set 1770 9950",
           "dialog-set 1774 51", "winpress 1", "waitdialog 142", "dump refused", "dialog-set 1774 50", "winpress 1",
           "waitdialog none", "select " + groupLists, "listdblclick 0 1", "waitdialog 140", "windump gl",
           "dialog-set 1902 Pumps", "winpress 1", "waitdialog none",
           // Cancel after typing: nothing changes.
           "listdblclick 0 1", "waitdialog 140", "dialog-set 1902 Fans", "winpress 2", "waitdialog none",
           "command 57603", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(One(folder, "blx", 1902), "edit shown enabled Chiller7");
  EXPECT_EQ(ChoiceOf(One(folder, "blx", 10080)).entries, (Lines{"KQ-91", "KQ-90"}));
  EXPECT_EQ(ChoiceOf(One(folder, "blx", 10079)).entries, (Lines{"1.00", "1.02", "1.04", "1.06", "1.08"}));
  EXPECT_EQ(ChoiceOf(One(folder, "blx", 1906)).selected, "1");
  EXPECT_EQ(LastShown(folder, "refused").rfind("message 58: ", 0), 0u) << LastShown(folder, "refused");
  EXPECT_EQ(One(folder, "gl", 1902), "edit shown enabled Group List1");
  EXPECT_EQ(One(folder, "gl", 1912), "label shown enabled Group List Name");

  RunResult again = folder.Brellix({}, {"open " + folder.File("e.blx"), "select " + modules, "list mods",
                                        "select " + groupLists, "list gls", "select " + sequences, "list seqs",
                                        "quit"});
  ASSERT_EQ(again.exitCode, 0) << again.errors;
  EXPECT_EQ(folder.WithPrefix("mods", "row="), Lines{"1|Boiler9|2|KQ-91|1.08"});
  EXPECT_EQ(folder.WithPrefix("gls", "row="), Lines{"1|Pumps|1|"});
  EXPECT_EQ(folder.WithPrefix("seqs", "row="), Lines{"1|Sequence1|Pumps|1|1"});
}

// BLX Edit's Edit of a module whose port runs BACnet opens the module's
// BACnet object list above it (it did nothing: no user reached the list).
TEST(BrellixTransferDialogs, ModuleEditOpensTheBACnetObjectList) {
  Folder folder;
  RunResult cli = folder.NewProject({"add", "module", "place", "module", "0", "0", "1", "port-word", "0", "1", "2",
                                     "save", folder.File("b.blx")});
  ASSERT_EQ(cli.exitCode, 0) << cli.errors;
  RunResult run = folder.Brellix(
      {}, {"open " + folder.File("b.blx"), "select b.blx/COM PORT Setting", "listdblclick 0 1", "waitdialog 142",
           "winpost 1909", "settle", "settle", "editor objects", "editorpress 2", "waitdialog 142", "winpress 2",
           "waitdialog none", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(folder.WithPrefix("objects", "title "), Lines{"BACnet Object List"}) << run.errors;
  KeepPicture(folder, "objects.png", "brellix_bacnet_object_list_from_module_edit.png");
}

// An Orunel rack without a BLX module: the single choice of upload and
// module information offers no OK, so the command can only be cancelled;
// the multiple choice of download refuses OK with message 33.
TEST(BrellixTransferDialogs, OrunelRackWithoutModuleOffersOnlyCancel) {
  Folder folder;
  const Lines start = WriteHardware(folder, "1", "RACK_ID1=1\r\n[SLOT10]\r\nMODULE_ID=0x1234\r\n", 9);
  RunResult run = folder.Brellix(
      start,
      {"answer windows", "post 10078", "waitdialog 130", "windump single", "winpress 1", "waitdialog 130",
       "winpress 2", "waitdialog none", "post 10051", "waitdialog 131", "windump multiple", "winpress 1",
       "waitdialog 131", "winpress 2", "waitdialog none", "dump after", "quit"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(One(folder, "single", 1), "button shown disabled OK");
  for (int i = 0; i < 8; ++i) EXPECT_EQ(One(folder, "single", 1721 + i), "toggle shown disabled 0") << i;
  EXPECT_EQ(One(folder, "single", 1729), "toggle hidden disabled 0");
  EXPECT_EQ(One(folder, "multiple", 1), "button shown enabled OK");
  // Nothing was read or written: the only text shown is message 33 of the refused download.
  Lines shown = folder.WithPrefix("after", "shown=");
  ASSERT_EQ(shown.size(), 1u) << run.errors;
  EXPECT_EQ(shown[0].rfind("message 33: ", 0), 0u) << shown[0];
}

}  // namespace
