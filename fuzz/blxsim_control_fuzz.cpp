// blxsim's control commands: each line of the input run on a simulated
// controller of a shipped profile (not started). The file a "dump" writes
// and a "preload" reads is always one in the target's own temporary folder.
// Checks: every reply ends with "ok" or an "error ..." line.
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/support/check.h"
#include "fuzz/support/temp_files.h"
#include "sim/blxsim/blx_profile.h"
#include "sim/blxsim/blx_sim.h"
#include "sim/blxsim/control_commands.h"
#include "sim/common/text_config.h"

namespace {

const blxsim::ControllerSetup& Setup() {
  static const blxsim::ControllerSetup setup =
      blxsim::loadProfileFile(std::string(QRV_SOURCE_TREE) + "/sim/blxsim/profiles/kesto.ini");
  return setup;
}

bool EndsWell(const std::string& reply) {
  const std::size_t nl = reply.rfind('\n');
  const std::string last = nl == std::string::npos ? reply : reply.substr(nl + 1);
  return last == "ok" || last.rfind("error", 0) == 0;
}

// Files named by a command stay in the temporary folder: the simulator
// takes a command in any case, split as here, and its file as a preload's
// fifth word and a dump's sixth (words after it are not read).
std::string Confined(const std::string& line) {
  std::vector<std::string> words = simcommon::splitWords(line);
  if (words.empty()) return line;
  const std::string command = simcommon::lowerCase(words[0]);
  const std::size_t file = command == "preload" ? 4 : command == "dump" ? 5 : 0;
  if (file == 0 || words.size() <= file) return line;
  words[file] = fuzz::TempFolder() + "/dump.bin";
  std::string out;
  for (const auto& w : words) out += (out.empty() ? "" : " ") + w;
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  blxsim::BlxSimOptions options;
  options.udp = false;
  options.modbusTcp = false;
  blxsim::BlxSim sim(Setup(), options);
  std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
  std::string line;
  for (int n = 0; n < 16 && std::getline(lines, line); ++n) FUZZ_CHECK(EndsWell(blxsim::runControlCommand(sim, Confined(line))));
  return 0;
}
