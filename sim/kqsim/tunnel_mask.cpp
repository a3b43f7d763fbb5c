#include "sim/kqsim/tunnel_mask.h"

#include "sim/kqsim/config_frame.h"
#include "sim/kqsim/register_tunnel.h"

#include <algorithm>

namespace kqsim {
namespace {

// fn, unit, position, register, words, then the data: command, first register, count.
constexpr std::size_t kCommandAt = 8, kFirstAt = 10, kCountAt = 12;
constexpr std::size_t kWriteBytesAt = 15;  // after the byte count of a write
constexpr std::size_t kReadBytesAt = 6;    // fn, byte count, status, 0, command, count

bool isTransfer(const Bytes& pdu) { return pdu.size() > kCountAt + 1 && (pdu[0] == 35 || pdu[0] == 36); }

// Indices of the secret bytes among pdu[at...], which hold an area's bytes
// from register first on.
std::vector<std::size_t> secretsAt(const Bytes& pdu, std::size_t at, std::uint16_t first, const BlockTables& tables) {
    std::vector<std::size_t> found;
    const TunnelArea* area = tunnelAreaOf(first, 1);
    if (!area || at >= pdu.size()) return found;
    std::vector<ByteRange> secrets;
    if (area->block == kTunnelHeaderArea) secrets.push_back({hdr::LoginCode, 4});
    else secrets = tables.secretsOfAnyType(area->block);
    const std::size_t offset = (first - area->firstRegister) * 2u;
    for (std::size_t i = at; i < pdu.size(); ++i) {
        const std::size_t inArea = offset + (i - at);
        if (std::any_of(secrets.begin(), secrets.end(),
                        [&](const ByteRange& r) { return inArea >= r.offset && inArea < r.offset + r.length; }))
            found.push_back(i);
    }
    return found;
}

std::vector<std::size_t> requestSecrets(const Bytes& pdu, const BlockTables& tables) {
    if (!isTransfer(pdu) || getU16(pdu.data() + kCommandAt) != kTunnelWrite) return {};
    return secretsAt(pdu, kWriteBytesAt, getU16(pdu.data() + kFirstAt), tables);
}

std::vector<std::size_t> replySecrets(const Bytes& request, const Bytes& reply, const BlockTables& tables) {
    if (!isTransfer(request) || getU16(request.data() + kCommandAt) != kTunnelRead) return {};
    return secretsAt(reply, kReadBytesAt, getU16(request.data() + kFirstAt), tables);
}

int hexDigit(std::uint8_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Overwrites the secret bytes of a PDU inside a serial frame: at first
// (the unit before it) in an RTU frame, as hex pairs in an ASCII line. The
// check after the PDU goes too, when there is one and anything was masked.
Bytes maskInRtu(const Bytes& frame, std::size_t pduLength, const std::vector<std::size_t>& secrets) {
    Bytes out = frame;
    if (secrets.empty()) return out;
    for (std::size_t k : secrets) out[1 + k] = '*';
    std::fill(out.begin() + static_cast<long>(std::min(out.size(), 1 + pduLength)), out.end(), '*');
    return out;
}

Bytes maskInAscii(const Bytes& line, std::size_t pduLength, const std::vector<std::size_t>& secrets) {
    Bytes out = line;
    if (secrets.empty()) return out;
    for (std::size_t k : secrets) out[3 + 2 * k] = out[4 + 2 * k] = '*';
    // The LRC's pair, when the line has one.
    const std::size_t lrc = 3 + 2 * pduLength;
    if (lrc + 1 < out.size() && hexDigit(out[lrc]) >= 0 && hexDigit(out[lrc + 1]) >= 0) out[lrc] = out[lrc + 1] = '*';
    return out;
}

// The PDU of a serial frame: RTU without unit and CRC (when long enough to
// have one); ASCII from its hex pairs without unit and LRC (when whole).
Bytes rtuPdu(const Bytes& frame) {
    if (frame.size() < 2) return {};
    const std::size_t end = frame.size() >= 4 ? frame.size() - 2 : frame.size();
    return Bytes(frame.begin() + 1, frame.begin() + static_cast<long>(end));
}

Bytes asciiPdu(const Bytes& line) {
    if (line.empty() || line[0] != ':') return {};
    Bytes bytes;
    std::size_t i = 1;
    for (; i + 1 < line.size(); i += 2) {
        const int hi = hexDigit(line[i]), lo = hexDigit(line[i + 1]);
        if (hi < 0 || lo < 0) break;
        bytes.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
    }
    const bool whole = i + 1 < line.size() && line[i] == '\r' && line[i + 1] == '\n';
    if (whole && !bytes.empty()) bytes.pop_back();
    if (bytes.size() < 2) return {};
    return Bytes(bytes.begin() + 1, bytes.end());
}

Bytes starred(Bytes bytes, const std::vector<std::size_t>& at) {
    for (std::size_t k : at) bytes[k] = '*';
    return bytes;
}

} // namespace

Bytes maskTunnelRequest(const Bytes& pdu, const BlockTables& tables) {
    return starred(pdu, requestSecrets(pdu, tables));
}

Bytes maskTunnelReply(const Bytes& request, const Bytes& reply, const BlockTables& tables) {
    return starred(reply, replySecrets(request, reply, tables));
}

Bytes maskRtuRequest(const Bytes& frame, const BlockTables& tables) {
    const Bytes pdu = rtuPdu(frame);
    return maskInRtu(frame, pdu.size(), requestSecrets(pdu, tables));
}

Bytes maskAsciiRequest(const Bytes& line, const BlockTables& tables) {
    const Bytes pdu = asciiPdu(line);
    return maskInAscii(line, pdu.size(), requestSecrets(pdu, tables));
}

Bytes maskRtuReply(const Bytes& request, const Bytes& frame, const BlockTables& tables) {
    const Bytes pdu = rtuPdu(frame);
    return maskInRtu(frame, pdu.size(), replySecrets(request, pdu, tables));
}

Bytes maskAsciiReply(const Bytes& request, const Bytes& line, const BlockTables& tables) {
    const Bytes pdu = asciiPdu(line);
    return maskInAscii(line, pdu.size(), replySecrets(request, pdu, tables));
}

} // namespace kqsim
