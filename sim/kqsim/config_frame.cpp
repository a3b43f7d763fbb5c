/*
 * Prepares configuration frames for the log: one function returns a masked copy, the other a line
 * of text. Both take field positions from hdr, and maskSecrets also looks up the block layout by
 * the type and block id in the header.
 */
#include "sim/kqsim/config_frame.h"

#include <cstdio>

namespace kqsim {

Bytes maskSecrets(const std::uint8_t* frame, std::size_t len, const BlockTables& tables) {
    Bytes copy(frame, frame + len);
    if (len < kHeaderSize) return copy;
    for (std::size_t i = hdr::LoginCode; i < hdr::LoginCode + 4; ++i) copy[i] = '*';
    const auto* type = tables.find(getU16(frame + hdr::Type));
    const auto* block = type ? type->find(getU16(frame + hdr::Block)) : nullptr;
    if (!block) return copy;
    // Requests and replies alike carry the block's bytes after the header.
    for (const ByteRange& r : block->secrets)
        for (std::size_t i = kHeaderSize + r.offset; i < kHeaderSize + r.offset + r.length && i < len; ++i) copy[i] = '*';
    // A new password travels only in a write request; a reply has a status in this place, such as
    // 0x8005 for a refused write.
    if (getU16(frame + hdr::Command) != CmdWrite) return copy;
    if (block->passwordBit == 0 || len < kHeaderSize + 4) return copy;
    // Table offsets count from the first payload byte, so password offset 12 means frame bytes 48
    // to 51.
    const std::size_t at = kHeaderSize + block->passwordOffset;
    if ((getU32(frame + kHeaderSize) & block->passwordBit) && at + 4 <= len)
        for (std::size_t i = at; i < at + 4; ++i) copy[i] = '*';
    return copy;
}

std::string describeFrame(const std::uint8_t* frame, std::size_t len) {
    if (len < kHeaderSize) return "short frame of " + std::to_string(len) + " bytes";
    char buf[160];
    const std::uint16_t word = getU16(frame + hdr::Command);
    std::snprintf(buf, sizeof buf, "type 0x%04X txid 0x%08X cmd/status 0x%04X mac %s block %u login-state %u",
                  getU16(frame + hdr::Type), getU32(frame + hdr::Transaction), word,
                  formatMac(frame + hdr::Mac).c_str(), getU16(frame + hdr::Block), getU16(frame + hdr::LoginState));
    std::string out = buf;
    if (len > kHeaderSize + 4) {
        // buf can be reused because out already holds a copy of its text.
        std::snprintf(buf, sizeof buf, " mask 0x%08X", getU32(frame + kHeaderSize));
        if (word == CmdWrite) out += buf;
    }
    return out;
}

} // namespace kqsim
