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

TEST(BrellixTransferDialogs, Explore) {
  auto sim = StartDialogSim(SimProfileText("kesto.ini"), true);
  Folder folder;
  WriteKestoProject(folder, "p.blx", kSerialLink, "Chiller7");
  folder.SetEnv("QRV_COM3", sim->ptyPath());
  folder.Write("Config/IPList.ini", "[IPList]\nIPCount=2\nIP1=10.0.0.10\nIP2=192.168.1.5\n");
  RunResult run = folder.Brellix({}, {"open " + folder.File("p.blx"), "answer windows", "post 10053", "waitdialog 110",
                                      "windump c1", "dialog-set 1050 #1", "dialog-set 1060 1502", "winpost 1059",
                                      "waitdialog 137", "windump ip1", "winip 1800 10.0.0.2", "winpress 1803",
                                      "windump ip2", "winpress 1", "waitdialog 110", "windump c2", "winpress 1",
                                      "waitdialog none", "dump after", "quit"});
  std::cout << run.errors;
  for (const char* f : {"c1", "ip1", "ip2", "c2", "after"}) {
    std::cout << "==== " << f << "\n";
    for (const auto& l : folder.Read(f)) std::cout << l << "\n";
  }
  std::cout << ReadWhole(folder.File("Config/Brellix.ini")) << ReadWhole(folder.File("Config/IPList.ini"));
}

}  // namespace
