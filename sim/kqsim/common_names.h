#pragma once
// What kqsim takes from the simulators' shared library (bytes, the profile
// text format, the frame log, Modbus framing) under its own namespace.
#include "sim/common/be_bytes.h"
#include "sim/common/text_config.h"

namespace kqsim {
using namespace simcommon;
} // namespace kqsim
