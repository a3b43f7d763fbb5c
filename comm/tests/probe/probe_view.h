// What the probe module reports of the link settings and the serialize
// buffer it sees; one type, at global scope, for the probe and the test
// that calls it through a pointer.
#pragma once

#include <cstdint>

struct ProbeView {
  int ravlinkCommType;
  int ravlinkSerialNum;
  std::uint32_t ravlinkRemoteNet;
  int zentlinkCommType;
  int zentlinkComPort;
  std::uint32_t zentlinkRemoteHost;
  int serializeLength;
  unsigned char serializeFirst;
};
