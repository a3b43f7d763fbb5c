/*
 * Reads settings from the environment at call time, with a fallback for numbers.
 */
#include "comm/io/knobs.h"

#include <cstdlib>

namespace comm::io {

int KnobValue(const NumberKnob& knob) {
  const char* v = std::getenv(knob.name);
  if (!v || !*v) return knob.fallback;
  char* end = nullptr;
  const long value = std::strtol(v, &end, 10);
  // "250ms" gives 250 for a wait, but the fallback for a port.
  if (knob.wholeText && *end != '\0') return knob.fallback;
  if (value < knob.min || value > knob.max) return knob.fallback;
  return static_cast<int>(value);
}

std::string KnobText(const std::string& name) {
  const char* v = std::getenv(name.c_str());
  return v ? v : "";
}

}  // namespace comm::io
