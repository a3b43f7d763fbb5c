// The transfer dialogs of the real Brellix, opened from its own menu
// commands and filled in by the test script as a user fills them in
// ("answer windows": the dialogs open as windows in the unattended run),
// against blxsim on a pseudo-terminal (the controller route) or behind
// qrvmanager's UDP driver (the manager route): Communication Setting with
// its IP List and speed setup, the module selection dialogs of download,
// upload and module information, the download list, the module
// information with its rows and error log, and the module edit dialogs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <thread>

#include "sim/blxsim/blx_controller.h"
#include "sim/blxsim/blx_module.h"
#include "sim/blxsim/blx_profile.h"
#include "sim/blxsim/blx_sim.h"
#include "support/program_folder.h"

namespace {

using namespace blxprog;
namespace fs = std::filesystem;

std::string SimProfileText(const std::string& name) {
  std::ifstream in(Env("QRV_SOURCE_DIR", ".") + "/sim/blxsim/profiles/" + name);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// blxsim with one transport: the pty (controller route) or UDP (manager frames).
std::unique_ptr<blxsim::BlxSim> StartDialogSim(const std::string& profileText, bool pty) {
  blxsim::BlxSimOptions o;
  o.modbusTcp = false;
  o.udp = !pty;
  o.pty = pty;
  auto sim = std::make_unique<blxsim::BlxSim>(blxsim::parseProfile(profileText), o);
  sim->start();
  return sim;
}

// The lines of a window dump whose control id is id (without the id).
Lines Control(const Folder& folder, const std::string& dump, int id) {
  return folder.WithPrefix(dump, std::to_string(id) + " ");
}
std::string One(const Folder& folder, const std::string& dump, int id) {
  Lines lines = Control(folder, dump, id);
  return lines.empty() ? std::string("(none)") : lines.front();
}

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A Kesto project on COM3 (the link words given), one module named name at extension 1.
void WriteKestoProject(Folder& folder, const std::string& file, const Lines& link, const std::string& name) {
  Lines args = {"--program-folder", folder.File("."), "new", "comm-settings"};
  args.insert(args.end(), link.begin(), link.end());
  args.insert(args.end(), {"add", "module", "rename", "module", "0", name, "place", "module", "0", "0", "1", "save",
                           folder.File(file)});
  RunResult run = folder.Blxcli(args);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
}

const Lines kSerialLink = {"CommType=0", "ComPortNum=3", "BaudRate=19200", "Format=10", "TransMode=1",
                           "SlaveID=1",  "AutoRetry=3",  "Timeout=10",     "IPPort=502", "CommSpeed=0"};

// A drop-down list of a window dump: "choice shown enabled <index> <entries>".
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

// The module name in a module's parameter block as blxsim holds it (from
// byte 180 of the data area); rack 0 names a Kesto extension.
std::string NameInSim(blxsim::BlxSim& sim, int rack, int slot) {
  std::string name;
  sim.withController([&name, rack, slot](blxsim::BlxController& c) {
    blxsim::BlxModule* m = c.module(rack, slot);
    if (!m) return;
    const auto bytes = m->read(blxsim::Area::Data, 0, 256);
    for (std::size_t i = 180; i < bytes.size() && bytes[i]; ++i) name += static_cast<char>(bytes[i]);
  });
  return name;
}

void PutNameInSim(blxsim::BlxSim& sim, int rack, int slot, const std::vector<std::uint16_t>& words) {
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
  EXPECT_EQ(folder.Keys("after")["pane2"], "[Ethernet] IP:10.0.0.2 , Port:1502|230");
  // OK stored the eleven words; the time-out is the number of the list's text.
  std::string conf = ReadWhole(folder.File("Config/Brellix.ini"));
  conf = conf.substr(conf.find("[CommConf]"));
  conf = conf.substr(0, conf.find("\n[") + 1);
  EXPECT_EQ(conf,
            "[CommConf]\nCommType=1\nSlaveID=1\nIPAddr=167772162\nIPPort=1502\nAutoRetry=3\nTimeout=100\n"
            "ComPortNum=3\nBaudRate=19200\nFormat=10\nTransMode=1\nCommSpeed=0\n");
  const std::string ipList = "[IPList]\nIPCount=3\nIP1=10.0.0.10\nIP2=10.0.0.2\nIP3=192.168.1.5\n";
  EXPECT_EQ(ReadWhole(folder.File("Config/IPList.ini")), ipList);
  fs::copy_file(folder.File("c1.png"), shots + "comm_setting.png", fs::copy_options::overwrite_existing);
  fs::copy_file(folder.File("ip2.png"), shots + "ip_list.png", fs::copy_options::overwrite_existing);

  // Cancel in both: neither file changes.
  const std::string stored = ReadWhole(folder.File("Config/Brellix.ini"));
  RunResult cancel = folder.Brellix(
      {}, {"open " + folder.File("p.blx"), "answer windows", "post 10053", "waitdialog 110", "dialog-set 1050 Ethernet",
           "winpost 1059", "waitdialog 137", "winip 1800 1.2.3.4", "winpress 1803", "winpress 2", "waitdialog 110",
           "dialog-set 1067 5000", "windump c3", "winpress 2", "waitdialog none", "quit"});
  ASSERT_EQ(cancel.exitCode, 0) << cancel.errors;
  // The project's own link block has no address; the cancelled IP List puts none in.
  EXPECT_EQ(One(folder, "c3", 1052), "ip shown enabled 0.0.0.0");
  EXPECT_EQ(ReadWhole(folder.File("Config/IPList.ini")), ipList);
  EXPECT_EQ(ReadWhole(folder.File("Config/Brellix.ini")), stored);

  // An Orunel project: only the two lists of "Setup Responding Time" and OK, Cancel.
  RunResult cli = folder.Blxcli({"--program-folder", folder.File("."), "new", "family", "1", "save", folder.File("o.blx")});
  ASSERT_EQ(cli.exitCode, 0) << cli.errors;
  RunResult orunel = folder.Brellix({}, {"open " + folder.File("o.blx"), "answer windows", "post 10053",
                                         "waitdialog 110", "windump c4", "winpress 2", "waitdialog none", "quit"});
  ASSERT_EQ(orunel.exitCode, 0) << orunel.errors;
  for (int id : {1050, 1051, 1052, 1060, 1059, 1054, 1053, 1056, 1057, 1058}) {
    EXPECT_NE(One(folder, "c4", id).find(" disabled"), std::string::npos) << id;
  }
  for (int id : {1066, 1067, 1, 2}) EXPECT_NE(One(folder, "c4", id).find(" enabled"), std::string::npos) << id;
}

}  // namespace
