// scripts/brellix-demo on a build whose Config/Brellix.ini a normal run of
// Brellix has written: its [CommConf] (a link to 192.168.1.5:502) and its
// [Recent File List] (another project). The demo's own link (blxsim's
// Kesto controller on 127.0.0.1) and its two projects still reach Brellix.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/program_folder.h"

namespace {

using namespace blxprog;
namespace fs = std::filesystem;

bool Has(const Lines& lines, const std::string& part) {
  return std::any_of(lines.begin(), lines.end(), [&part](const std::string& l) { return l.find(part) != std::string::npos; });
}

TEST(BrellixDemoSettings, TheDemosLinkAndProjectsWinOverAnOlderBrellixIni) {
  Folder folder;
  folder.SetTimeLimit(120);
  // A build folder of the test's own: the programs the demo starts, copied
  // (a link would let Brellix find the real program folder).
  const fs::path bin = folder.File("build/bin");
  fs::create_directories(bin / "Config");
  for (const auto& item : fs::directory_iterator(Env("QRV_BIN_DIR"))) {
    const std::string name = item.path().filename().string();
    if (name == "Brellix" || name == "blxcli" || name == "blxsim" || name == "qrvmanager" ||
        name.rfind("BLXUI", 0) == 0 || (name.rfind("lib", 0) == 0 && name.find(".so") != std::string::npos))
      fs::copy(item.path(), bin / name);
  }
  fs::copy(fs::path(Env("QRV_BIN_DIR")) / "Config/Brellix.ini", bin / "Config/Brellix.ini");

  // A normal run from that folder: the user's link (192.168.1.5, written as
  // -1062731515) confirmed in Communication Setting, and a project opened.
  ASSERT_EQ(folder.Blxcli({"--program-folder", bin.string(), "new", "comm-settings", "CommType=1", "IPAddr=3232235781",
                           "IPPort=502", "save", folder.File("Old.blx")})
                .exitCode,
            0);
  const Lines normal = {"open " + folder.File("Old.blx"), "answer windows", "post 10053", "waitdialog 110", "winpress 1",
                        "waitdialog none", "quit"};
  const pid_t pid = folder.Start("build/bin/Brellix", {}, normal, "normal");
  ASSERT_EQ(folder.Wait(pid, "normal").exitCode, 0);
  const std::string written = WholeFile((bin / "Config/Brellix.ini").string());
  ASSERT_NE(written.find("[CommConf]"), std::string::npos) << written;
  ASSERT_NE(written.find("IPAddr=-1062731515"), std::string::npos) << written;
  ASSERT_NE(written.find("[Recent File List]"), std::string::npos) << written;

  // The demo on that build: a new project and the File menu, then quit.
  folder.Write("script-demo", "new\ndump demo\nquit\n");
  const std::string command = "cd '" + folder.File("") + "' && QRV_BUILD_DIR='" + folder.File("build") +
                              "' TMPDIR='" + folder.File("") + "' QRV_TEST_SCRIPT='" + folder.File("script-demo") +
                              "' QRV_NONINTERACTIVE=1 timeout 120 bash '" + Env("QRV_SOURCE_DIR", ".") +
                              "/scripts/brellix-demo' > '" + folder.File("demo-out") + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << WholeFile(folder.File("demo-out"));
  const Lines files = folder.WithPrefix("demo", "file=");
  EXPECT_TRUE(Has(files, "/projects/Kesto demo.blx")) << WholeFile(folder.File("demo"));
  EXPECT_TRUE(Has(files, "/projects/Orunel demo.blx")) << WholeFile(folder.File("demo"));
  // The new project's link: blxsim's Modbus TCP port on 127.0.0.1.
  const std::string pane = folder.Keys("demo")["pane2"];
  EXPECT_EQ(pane.rfind("[Ethernet] IP:127.0.0.1 , Port:", 0), 0u) << pane;
  EXPECT_EQ(pane.find("Port:502|"), std::string::npos) << pane;
}

}  // namespace
