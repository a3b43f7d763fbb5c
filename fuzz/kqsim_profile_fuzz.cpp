// kqsim's device profiles (the INI-like text of sim/kqsim/profiles): a
// malformed one is refused with ConfigError; each device of one that parses
// has a known type, block 0 and its blocks at their table sizes, and a
// simulator takes it and answers a search with its MAC.
#include <algorithm>
#include <exception>
#include <string>

#include "fuzz/support/check.h"
#include "sim/common/text_config.h"
#include "sim/kqsim/config_frame.h"
#include "sim/kqsim/kq_sim.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 16384) return 0;  // profiles are a few hundred bytes
  std::vector<kqsim::DeviceProfile> profiles;
  try {
    profiles = kqsim::parseProfiles(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const simcommon::ConfigError&) {
    return 0;
  }
  for (const kqsim::DeviceProfile& p : profiles) {
    const kqsim::TypeLayout* type = kqsim::BlockTables::builtin().find(p.typeCode);
    FUZZ_CHECK(type != nullptr);
    FUZZ_CHECK(p.blocks.count(0) == 1);
    for (const auto& [id, bytes] : p.blocks) {
      const kqsim::BlockLayout* layout = type->find(id);
      FUZZ_CHECK(layout != nullptr && bytes.size() == layout->size);
    }
    kqsim::KqSimOptions options;
    options.udp = false;
    kqsim::KqSim sim(options);
    // Some keys (a drive's) are checked only when the device is made: the
    // simulator refuses the profile then, as it does at start-up.
    try {
      sim.addDevice(p);
    } catch (const std::exception&) {
      continue;
    }
    kqsim::Bytes search(kqsim::kHeaderSize, 0);
    kqsim::putU16(search.data(), p.typeCode);
    sim.withDevice(0, [&](kqsim::SimulatedDevice& d) {
      const auto reply = d.config->handle(search.data(), search.size(), kqsim::Transport::Udp);
      FUZZ_CHECK(reply && reply->frame.size() >= kqsim::kHeaderSize);
      FUZZ_CHECK(std::equal(p.mac.begin(), p.mac.end(), reply->frame.begin() + kqsim::hdr::Mac));
    });
  }
  return 0;
}
