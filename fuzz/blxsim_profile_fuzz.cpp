// blxsim's controller profiles (sim/blxsim/profiles): a malformed one is
// refused with ConfigError; one that parses makes a controller that answers
// a Modbus read of its first holding register. A profile that preloads a
// memory area from a file is left out: the file would be any on the machine.
#include <algorithm>
#include <cctype>
#include <string>

#include "fuzz/support/check.h"
#include "fuzz/support/temp_files.h"
#include "sim/blxsim/blx_controller.h"
#include "sim/blxsim/blx_profile.h"
#include "sim/common/text_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 16384) return 0;  // profiles are a few hundred bytes
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string lower = text;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower.find("preload") != std::string::npos) return 0;
  blxsim::ControllerSetup setup;
  try {
    setup = blxsim::parseProfile(text, fuzz::TempFolder());
  } catch (const simcommon::ConfigError&) {
    return 0;
  }
  blxsim::BlxController controller(setup);
  const simcommon::PtyLine line;
  const blxsim::Answer a = controller.handleModbus(setup.station, {0x03, 0x00, 0x00, 0x00, 0x01}, &line);
  if (a.bytes && !a.bytes->empty()) FUZZ_CHECK((*a.bytes)[0] == 0x03 || (*a.bytes)[0] == 0x83);
  return 0;
}
