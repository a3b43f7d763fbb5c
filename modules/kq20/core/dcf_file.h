// The device configuration file (.dcf) of a KQ-20 card: an XML text, one
// element per line with CR LF, holding the fields of the card's six blocks
// by name, sealed by a hash of every byte before its HashKey line. The hash
// tells an edited or damaged file; it protects nothing.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "modules/framework/core/document/node_record.h"

namespace kq20 {

inline constexpr const char* kDcfExtension = "dcf";
inline constexpr const char* kDcfFilter = "Device Config File (*.dcf)|*.dcf||";
// Our own files are some tens of kilobytes; anything far larger is not one.
inline constexpr std::size_t kDcfSizeLimit = 1024 * 1024;

enum DcfMessage : int {
  IDS_DCF_MODULE_TYPE = 3000,
  IDS_DCF_VERSION = 3001,
  IDS_DCF_MODIFIED = 3002,
  IDS_DCF_READ_OK = 3003,
  IDS_DCF_READ_FAILED = 3004,
  IDS_DCF_WRITE_OK = 3005,
  IDS_DCF_WRITE_FAILED = 3006,
};

// h = h * 33 + c over the bytes, each taken as a signed 8-bit value,
// modulo 2^32, as a signed 32-bit number.
std::int32_t DcfHash(std::string_view text);

// The card's firmware word as the file gives it: header bytes 32-33 read
// least significant byte first (1.07, bytes 01 07, is 1793).
std::uint16_t DcfFirmwareWord(const fw::RequestHeader& header);

// The whole file from the blocks of `record` (the work record).
std::string WriteDcf(const fw::NodeRecord& record, std::uint16_t firmwareWord);

struct DcfReadResult {
  int message = 0;  // 0, or the refusal's string id
  std::set<std::uint16_t> blocks;  // blocks whose packet the file holds
};
// Checks the hash on the bytes as they stand, then the module type and the
// firmware word, then reads every packet's fields by name into `record`.
// A refused file changes nothing.
DcfReadResult ReadDcf(std::string_view bytes, std::uint16_t firmwareWord, fw::NodeRecord& record);

}  // namespace kq20
