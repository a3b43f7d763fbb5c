/*
 * Wraps bytes in END-delimited frames and finds such frames again in a received stream. Sending
 * appends the checksum and then escapes; receiving unescapes first, and the sum is checked in a
 * separate call, so a complete scan says nothing about the checksum. No state survives a call: the
 * caller drops the consumed bytes and scans the rest again together with newly arrived ones.
 */
#include "sim/kqsim/slip_codec.h"

namespace kqsim {

std::uint8_t checksumByte(const std::uint8_t* data, std::size_t len) {
    std::uint8_t sum = 0;
    for (std::size_t i = 0; i < len; ++i) sum = static_cast<std::uint8_t>(sum + data[i]);
    // For {1, 2} this gives 0x100 - 3 = 0xFD; a sum of 0 gives 0x100, which the cast wraps to 0.
    return static_cast<std::uint8_t>(0x100 - sum);
}

Bytes slipEncode(const std::uint8_t* data, std::size_t len) {
    Bytes out;
    // Worst case: every byte is escaped to two, plus both ENDs.
    out.reserve(2 * len + 2);
    out.push_back(kSlipEnd);
    for (std::size_t i = 0; i < len; ++i) {
        if (data[i] == kSlipEnd) {
            out.push_back(kSlipEsc);
            out.push_back(kSlipEscEnd);
        } else if (data[i] == kSlipEsc) {
            out.push_back(kSlipEsc);
            out.push_back(kSlipEscEsc);
        } else {
            out.push_back(data[i]);
        }
    }
    out.push_back(kSlipEnd);
    return out;
}

Bytes slipFrameWithChecksum(const std::uint8_t* data, std::size_t len) {
    Bytes body(data, data + len);
    // Added before escaping, since the checksum itself can be 0xC0 or 0xDB.
    body.push_back(checksumByte(data, len));
    return slipEncode(body.data(), body.size());
}

SlipScan slipScan(const std::uint8_t* data, std::size_t len) {
    SlipScan scan;
    std::size_t i = 0;
    while (i < len && data[i] != kSlipEnd) ++i;
    scan.noise = i;
    if (i == len) {
        // Only noise so far: drop it, a frame must start with END.
        scan.consumed = len;
        return scan;
    }
    bool escaped = false;
    for (++i; i < len; ++i) {
        const std::uint8_t b = data[i];
        if (b == kSlipEnd) {
            if (scan.payload.empty()) continue;  // END END: (re)start
            scan.complete = true;
            scan.consumed = i + 1;
            return scan;
        }
        if (escaped) {
            escaped = false;
            if (b == kSlipEscEnd) scan.payload.push_back(kSlipEnd);
            else if (b == kSlipEscEsc) scan.payload.push_back(kSlipEsc);
            else {
                // An unknown escape keeps both bytes: DB 41 stays DB 41.
                scan.payload.push_back(kSlipEsc);
                scan.payload.push_back(b);
            }
        } else if (b == kSlipEsc) {
            escaped = true;
        } else {
            scan.payload.push_back(b);
        }
    }
    // Incomplete: keep everything from the opening END for the next read.
    scan.payload.clear();
    // The next scan decodes the frame again from its opening END, so partial payload must not leak
    // out.
    scan.consumed = scan.noise;
    return scan;
}

std::optional<Bytes> stripChecksum(const Bytes& payload) {
    // An empty payload sums to zero too, and end() - 1 below needs at least one byte.
    if (payload.empty()) return std::nullopt;
    std::uint8_t sum = 0;
    for (auto b : payload) sum = static_cast<std::uint8_t>(sum + b);
    if (sum != 0) return std::nullopt;
    return Bytes(payload.begin(), payload.end() - 1);
}

} // namespace kqsim
