// kqsim's control commands: each line of the input run on a simulator with
// two devices of shipped profiles (not started: the commands act on its
// state). Checks: every reply ends with "ok" or an "error ..." line, and
// a command refused with an error leaves the devices' blocks as they were.
#include <map>
#include <sstream>
#include <string>

#include "fuzz/support/check.h"
#include "sim/kqsim/control_commands.h"
#include "sim/kqsim/kq_sim.h"

namespace {

using kqsim::Bytes;

const std::vector<kqsim::DeviceProfile>& Profiles() {
  static const std::vector<kqsim::DeviceProfile> profiles = [] {
    std::vector<kqsim::DeviceProfile> out;
    for (const char* name : {"kq50.ini", "kq10-106.ini"})
      out.push_back(kqsim::loadProfileFile(std::string(QRV_SOURCE_TREE) + "/sim/kqsim/profiles/" + name).at(0));
    return out;
  }();
  return profiles;
}

std::vector<std::map<std::uint16_t, Bytes>> Blocks(kqsim::KqSim& sim) {
  std::vector<std::map<std::uint16_t, Bytes>> out;
  for (std::size_t i = 0; i < sim.deviceCount(); ++i) {
    sim.withDevice(i, [&](kqsim::SimulatedDevice& d) {
      std::map<std::uint16_t, Bytes> blocks;
      for (const auto& [id, size] : d.config->profile().blocks)
        if (const Bytes* b = d.config->block(id)) blocks[id] = *b;
      out.push_back(std::move(blocks));
    });
  }
  return out;
}

bool EndsWell(const std::string& reply) {
  const std::size_t nl = reply.rfind('\n');
  const std::string last = nl == std::string::npos ? reply : reply.substr(nl + 1);
  return last == "ok" || last.rfind("error", 0) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kqsim::KqSimOptions options;
  options.udp = false;
  kqsim::KqSim sim(options);
  for (const auto& p : Profiles()) sim.addDevice(p);
  std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
  std::string line;
  for (int n = 0; n < 16 && std::getline(lines, line); ++n) {
    const auto before = Blocks(sim);
    const std::string reply = kqsim::runControlCommand(sim, line);
    FUZZ_CHECK(EndsWell(reply));
    if (reply.rfind("error", 0) == 0) FUZZ_CHECK(Blocks(sim) == before);
  }
  return 0;
}
