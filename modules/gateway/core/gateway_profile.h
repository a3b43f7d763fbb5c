// What every gateway variant shares on the framework: its timing, the
// search rules (98-byte replies, 80 bytes of block 0 kept, one listening
// pass of at most 253 replies), the UDP socket options and the node-file
// messages. A variant adds its name, type code, tries, blocks and read lists.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "modules/framework/core/protocol/gateway_block.h"
#include "modules/framework/core/protocol/module_profile.h"

namespace gw {

// Message ids of the gateway's node file.
inline constexpr int IDS_GW_TYPE_MISMATCH = 992;
inline constexpr int IDS_GW_FIRMWARE_MISMATCH = 993;

// The wait before each receive of a block read on a serial link.
inline constexpr int kSerialReadPauseMs = 400;

struct Variant {
  std::string name;  // "KQ-30": title, icon and library name
  std::uint16_t typeCode = 0;
  int tries = 5;
};

fw::ModuleProfile GatewayProfile(const Variant& variant);

// The family's blocks of these ids, in this order, as every variant holds
// them: 1, 2, 4, 6, 8, 9, 10 (the node file keeps its mask and three
// words), 11 and 13 (replies carry more than the record keeps) and 44.
std::vector<fw::BlockLayout> FamilyBlocks(std::initializer_list<std::uint16_t> ids);

// Block 0 with its IPv6 tail: 80 bytes from firmware 1.55 on; before, the
// device sends 64 bytes and the tail reads as zero.
fw::BlockLayout Block0WithIpv6Tail();

}  // namespace gw
