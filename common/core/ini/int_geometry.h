// A point and a rectangle of 32-bit integers, as the settings files (INI
// and the machine's settings) store window places.
#pragma once

#include <cstdint>

namespace qrv {

struct IntPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

struct IntRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
};

}  // namespace qrv
