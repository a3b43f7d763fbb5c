// kqsim's block tables (sim/kqsim/profiles/blocks.conf): a malformed table
// is refused with ConfigError; in one that loads, every field, secret and
// password lies inside its block, and the log's copy of a write of each
// block keeps its length and hides the login code and a new password.
#include <cstdlib>
#include <string>

#include "fuzz/support/check.h"
#include "sim/common/text_config.h"
#include "sim/kqsim/config_frame.h"

namespace {

bool Inside(const kqsim::ByteRange& r, std::size_t size) { return r.offset + r.length <= size; }

void CheckType(const kqsim::BlockTables& tables, const kqsim::TypeLayout& type) {
  for (const auto& [id, b] : type.blocks) {
    FUZZ_CHECK(b.id == id && b.size >= 4);
    for (const auto& [bit, ranges] : b.fieldsByBit)
      for (const auto& r : ranges) FUZZ_CHECK(Inside(r, b.size));
    for (const auto& r : b.secrets) FUZZ_CHECK(Inside(r, b.size));
    if (b.passwordBit) FUZZ_CHECK(b.passwordOffset >= 4 && b.passwordOffset + 4 <= b.size);
    if (b.size > 4096) continue;  // bounds the work per input
    // A write of the block with every bit set.
    kqsim::Bytes frame(kqsim::kHeaderSize + b.size, 'x');
    kqsim::putU16(frame.data(), type.typeCode);
    kqsim::putU16(frame.data() + kqsim::hdr::Command, kqsim::CmdWrite);
    kqsim::putU16(frame.data() + kqsim::hdr::Block, id);
    kqsim::putU32(frame.data() + kqsim::kHeaderSize, 0xFFFFFFFF);
    const kqsim::Bytes logged = kqsim::maskSecrets(frame.data(), frame.size(), tables);
    FUZZ_CHECK(logged.size() == frame.size());
    for (std::size_t i = 0; i < 4; ++i) FUZZ_CHECK(logged[kqsim::hdr::LoginCode + i] == '*');
    if (b.passwordBit)
      for (std::size_t i = 0; i < 4; ++i) FUZZ_CHECK(logged[kqsim::kHeaderSize + b.passwordOffset + i] == '*');
    for (const auto& r : b.secrets)
      for (std::size_t i = 0; i < r.length; ++i) FUZZ_CHECK(logged[kqsim::kHeaderSize + r.offset + i] == '*');
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 65536) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  kqsim::BlockTables tables;
  try {
    tables.load(text);
  } catch (const simcommon::ConfigError&) {
    return 0;
  }
  // The types the text names in its "[type 0x....]" headers.
  for (std::size_t at = text.find("[type "); at != std::string::npos; at = text.find("[type ", at + 1)) {
    const unsigned long code = std::strtoul(text.c_str() + at + 6, nullptr, 0);
    if (code > 0xFFFF) continue;
    if (const kqsim::TypeLayout* type = tables.find(static_cast<std::uint16_t>(code))) CheckType(tables, *type);
  }
  return 0;
}
