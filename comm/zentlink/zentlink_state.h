// Zentlink's process-wide settings and its one open link.
#pragma once

#include <cstdint>

#include "comm/io/single_link.h"

namespace comm::zentlink {

struct Settings {
  int commType = 0;
  int comPort = 1;
  int station = 0;
  int modbusMode = 1;  // 1 ASCII, 2 RTU
  int baudRate = 9600;
  int dataBits = 7;
  int parity = 2;
  int stopBits = 1;
  std::uint32_t remoteNet = 0xFFFFFFFFu;  // network order, as set
  std::uint32_t hostNet = 0xFFFFFFFFu;
};

struct State {
  Settings settings;
  io::SingleLink link;
};

State& TheState();

}  // namespace comm::zentlink
