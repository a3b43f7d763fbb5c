// Block 0's name and IPv4 settings as the Basic pages of the modules with a
// Modbus side (the gateway family, KQ-10, KQ-20) store them, and the one-shot refresh of
// block 0 that their Refresh button runs while DHCP has given no address.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace fw {

class ModuleDocumentCore;

namespace network_bits {
inline constexpr std::uint32_t kName = 0x80000000, kIp = 0x40000000, kNetmask = 0x20000000,
                               kGateway = 0x10000000, kIpConfig = 0x02000000;
// What a change of the IP configuration marks: the three addresses with it.
inline constexpr std::uint32_t kIpConfigChoice = 0x72000000;
}  // namespace network_bits

struct NetworkValues {
  std::string name;  // at most 31 characters are stored
  int ipConfig = 0;  // 0 static, 1 DHCP
  std::uint32_t ip = 0, netmask = 0, gateway = 0;  // first octet in the top byte
};

// The values into a zeroed block 0 (at least 60 bytes). A value equal to
// the node's stored one drops its bit, and so does an empty name (the
// device keeps its name). Returns the mask that remains.
std::uint32_t StoreNetworkFields(const NetworkValues& values, std::span<const std::uint8_t> stored,
                                 std::span<std::uint8_t> block, std::uint32_t mask);

// One read of block 0 and one look for its answer 200 ms later, no tries:
// the answer updates the current node. False when the link did not open.
bool RefreshBlock0(ModuleDocumentCore& doc);

}  // namespace fw
