// blxsim beside the real Brellix: a controller from one of its profiles on
// one transport, the qrvmanager route to it, and what its modules hold
// after a transfer.
#pragma once

#include <signal.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "program_folder.h"
#include "sim/blxsim/blx_controller.h"
#include "sim/blxsim/blx_module.h"
#include "sim/blxsim/blx_profile.h"
#include "sim/blxsim/blx_sim.h"

namespace blxprog {

inline std::string SimProfileFolder() { return Env("QRV_SOURCE_DIR", ".") + "/sim/blxsim/profiles"; }
inline std::string SimProfileText(const std::string& name) { return WholeFile(SimProfileFolder() + "/" + name); }

// The tool's start of a project the folder holds as projects/<name>.blx:
// blxsim's Orunel tool file beside it, aimed at the controller's UDP port,
// and the tool start's arguments naming it.
inline std::vector<std::string> OrunelToolStart(Folder& folder, const std::string& name, int udpPort) {
  std::string tool = WholeFile(SimProfileFolder() + "/orunel-tool.ini");
  const std::string placeholder = "\nTARGET_PORT=UDP_PORT";
  const std::size_t at = tool.find(placeholder);
  EXPECT_NE(at, std::string::npos);
  if (at != std::string::npos) tool.replace(at, placeholder.size(), "\nTARGET_PORT=" + std::to_string(udpPort));
  folder.Write("projects/" + name + ".ini", tool);
  return {"1033", "1", "1", "x", "x", "x", "x", "'" + folder.File("projects/" + name) + "'"};
}

// The one transport the program under test reaches the controller by: a
// pseudo-terminal (the controller route, mapped as a COM port), UDP (the
// manager's frames) or Modbus TCP (the controller route over Ethernet).
enum class SimLink { Pty, Udp, ModbusTcp };

inline std::unique_ptr<blxsim::BlxSim> StartSim(const std::string& profileText, SimLink link) {
  blxsim::BlxSimOptions o;
  o.modbusTcp = link == SimLink::ModbusTcp;
  o.udp = link == SimLink::Udp;
  o.pty = link == SimLink::Pty;
  auto sim = std::make_unique<blxsim::BlxSim>(blxsim::parseProfile(profileText, SimProfileFolder()), o);
  sim->start();
  return sim;
}

// A module's parameter block (256 bytes of its data area from word 0);
// empty where no module stands. Rack 0 names a Kesto extension.
inline std::vector<std::uint8_t> ParameterBlock(blxsim::BlxSim& sim, int rack, int slot) {
  std::vector<std::uint8_t> block;
  sim.withController([&block, rack, slot](blxsim::BlxController& c) {
    if (blxsim::BlxModule* m = c.module(rack, slot)) block = m->read(blxsim::Area::Data, 0, 256);
  });
  return block;
}

// The module name in a parameter block, from byte 180 to its first 0.
inline std::string ModuleNameAt(blxsim::BlxSim& sim, int rack, int slot) {
  const std::vector<std::uint8_t> bytes = ParameterBlock(sim, rack, slot);
  std::string name;
  for (std::size_t i = 180; i < bytes.size() && bytes[i]; ++i) name += static_cast<char>(bytes[i]);
  return name;
}

// qrvmanager in the folder with its UDP driver 3, for the length of a
// test; Ready once it has said it listens.
class ManagerRoute {
 public:
  explicit ManagerRoute(Folder& folder) : m_folder(folder) {
    m_pid = folder.Start("qrvmanager", {"--socket", folder.File("run/talvex.sock"), "--driver", "3=udp"}, {}, "manager");
    for (int i = 0; i < 500 && !Ready(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ~ManagerRoute() {
    kill(m_pid, SIGTERM);
    m_folder.Wait(m_pid, "manager");
  }
  ManagerRoute(const ManagerRoute&) = delete;
  ManagerRoute& operator=(const ManagerRoute&) = delete;
  bool Ready() const { return !m_folder.Read("stdout-manager").empty(); }

 private:
  Folder& m_folder;
  pid_t m_pid = -1;
};

// blxsim on UDP behind qrvmanager in a fresh program folder: the manager
// route. Members end in reverse: the manager, the folder, the simulator.
struct ManagerBench {
  explicit ManagerBench(const std::string& profile)
      : sim(StartSim(SimProfileText(profile), SimLink::Udp)), manager(folder) {}
  std::unique_ptr<blxsim::BlxSim> sim;
  Folder folder;
  ManagerRoute manager;
};

}  // namespace blxprog
