// What both KQ-90 program tests put into their program folder: the module
// under both of its slot words, the manager's socket, the host's installed
// folder as its App Paths registration gives it, and the real Brellix
// beside the program.
#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/link_fixture.h"

namespace qrv::host::testing {

// False when the build made no KQ-90.
inline bool AddKq90Module(ProgramFolder& folder) {
  if (!AddBuiltModule(folder, "KQ-90")) return false;
  folder.WriteModuleTable("4041=Yes,Yes,KQ-90,BLX,KQ-90.dll\n4042=Yes,Yes,KQ-90,BLX,KQ-90.dll\n");
  folder.SetEnv("QRV_MANAGER_SOCKET", folder.File("run/talvex.sock"));
  WriteFile(folder.File("machine.ini"),
            "[SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Quorvin.exe]\nPath=sz:" +
                folder.File("installed") + "\n");
  folder.SetEnv("QRV_MACHINE_SETTINGS", folder.File("machine.ini"));
  ::mkdir(folder.File("installed").c_str(), 0700);
  return true;
}

// Brellix with its catalogue (Config/ came with the copy). False when the
// build made no Brellix.
inline bool CopyBrellixBeside(ProgramFolder& folder) {
  namespace fs = std::filesystem;
  const fs::path bin = std::getenv("QRV_BIN_DIR") ? std::getenv("QRV_BIN_DIR") : "";
  if (!fs::exists(bin / "Brellix")) return false;
  for (const char* file : {"Brellix", "BLXUI.ini"})
    fs::copy(bin / file, folder.File(file), fs::copy_options::overwrite_existing);
  return true;
}

}  // namespace qrv::host::testing
