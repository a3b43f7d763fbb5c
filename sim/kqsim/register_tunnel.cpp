/*
 * Carries configuration requests through transfers to one control register. A transfer names a
 * register area: reads copy from the stored header or straight from a device block, while writes
 * collect a request header and block data and hand the finished request to SimDevice::handle.
 * m_request remembers the announced command, m_pending gathers the block for it, and m_header
 * holds what a header read returns. The request header therefore has to be written before the data
 * of its block.
 */
#include "sim/kqsim/register_tunnel.h"

#include <algorithm>
#include <cstring>

namespace kqsim {
namespace {

constexpr std::uint8_t kUnit = 1;
constexpr std::uint16_t kPosition = 108, kControlRegister = 254;
constexpr std::uint16_t kHeaderArea = kTunnelHeaderArea;
constexpr std::uint8_t kDone = 1, kNoModule = 2, kRefusedWrite = 3;

Bytes status(std::uint8_t fn, std::uint8_t code, const Bytes& payload = {}) {
    // The length byte counts the status code as well, so a payload of 3 bytes gives 4.
    Bytes out{fn, static_cast<std::uint8_t>(1 + payload.size()), code};
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

} // namespace

const TunnelArea* tunnelAreaOf(std::uint16_t reg, std::size_t length) {
    static const TunnelArea areas[] = {{0x0000, kHeaderArea, 36}, {0x1000, 0, 64}, {0x2000, 6, 72},
                                 {0x3000, 32, 492},         {0x4000, 41, 80}};
    for (const TunnelArea& a : areas) {
        // Register 0x2004 with 8 bytes gives offset 8 in the area at 0x2000, and 16 <= 72 fits.
        // For a register below the area the offset is meaningless, and the reg test rejects it.
        const std::size_t offset = (reg - a.firstRegister) * 2u;
        if (reg >= a.firstRegister && offset + length <= a.bytes) return &a;
    }
    return nullptr;
}

void RegisterTunnel::ensureHeader(SimDevice& device) {
    // Runs once: after that only commands and block reads change the header.
    if (!m_header.empty()) return;
    // Before any command: the device's identity, as a search would answer.
    Bytes search(kHeaderSize, 0);
    putU16(search.data(), device.profile().typeCode);
    putU16(search.data() + 2, 1);
    if (auto reply = device.handle(search.data(), search.size(), Transport::Serial))
        m_header.assign(reply->frame.begin(), reply->frame.begin() + kHeaderSize);
    else
        m_header.assign(kHeaderSize, 0);
}

Bytes RegisterTunnel::handle(SimDevice& device, const std::uint8_t* pdu, std::size_t len) {
    const std::uint8_t fn = pdu[0];
    // Eight bytes hold the function, unit, position, register and word count. Only a shorter PDU
    // gets a Modbus exception; later refusals travel as a status byte.
    if (len < 8) return {static_cast<std::uint8_t>(fn | 0x80), 3};
    const std::uint8_t unit = pdu[1];
    const std::uint16_t position = getU16(pdu + 2), reg = getU16(pdu + 4), words = getU16(pdu + 6);
    if (unit != kUnit || position != kPosition || reg != kControlRegister) return status(fn, kNoModule);
    // Three words are the least that hold command, first register and count, which makes a PDU of
    // 14 bytes.
    if (fn != 36 || len != 8u + 2u * words || words < 3) return status(fn, kRefusedWrite);
    ensureHeader(device);
    const std::uint8_t* data = pdu + 8;
    const std::uint16_t command = getU16(data), first = getU16(data + 2), count = getU16(data + 4);
    const std::size_t length = count * 2u;
    // The third byte is the number of data bytes, filled in once the transfer has succeeded.
    Bytes payload{0, static_cast<std::uint8_t>(command), 0};
    if (command == kTunnelRead) {
        if (count == 0) return status(fn, kDone, payload);  // an empty exchange
        // The whole span must lie in one area. The limit of 250 keeps the length byte of the reply
        // in range: 1 + 3 + 250 = 254.
        const Area* area = tunnelAreaOf(first, length);
        if (!area || length > 250) return status(fn, kRefusedWrite);
        const Bytes bytes = read(device, *area, (first - area->firstRegister) * 2u, length);
        payload[2] = static_cast<std::uint8_t>(bytes.size());
        payload.insert(payload.end(), bytes.begin(), bytes.end());
        return status(fn, kDone, payload);
    }
    if (command == kTunnelWrite) {
        if (count == 0) return status(fn, kDone, payload);
        // Four words guarantee that the byte count at data[6] exists. Data starts at the odd
        // offset 7, so one register needs 9 bytes and thus 5 words, the last byte being padding.
        if (words < 4 || 7u + length > 2u * words || data[6] != length) return status(fn, kRefusedWrite);
        const Area* area = tunnelAreaOf(first, length);
        if (!area || !write(device, *area, (first - area->firstRegister) * 2u, data + 7, length))
            return status(fn, kRefusedWrite);
        payload[2] = static_cast<std::uint8_t>(length);
        return status(fn, kDone, payload);
    }
    return status(fn, kRefusedWrite);
}

Bytes RegisterTunnel::read(SimDevice& device, const Area& area, std::size_t offset, std::size_t length) {
    if (area.block == kHeaderArea)
        return Bytes(m_header.begin() + static_cast<std::ptrdiff_t>(offset),
                     m_header.begin() + static_cast<std::ptrdiff_t>(offset + length));
    // Bytes past the end of the block, or of a block the device lacks, read 0.
    Bytes out(length, 0);
    if (const Bytes* block = device.block(area.block)) {
        for (std::size_t i = 0; i < length && offset + i < block->size(); ++i) out[i] = (*block)[offset + i];
    }
    // After an area read the header says "read": status 3, that block.
    putU16(m_header.data() + hdr::Command, CmdRead + 1);
    putU16(m_header.data() + hdr::Block, area.block);
    return out;
}

bool RegisterTunnel::write(SimDevice& device, const Area& area, std::size_t offset, const std::uint8_t* data,
                           std::size_t length) {
    if (area.block == kHeaderArea) {
        // A header may arrive in pieces, so bytes from earlier writes are kept and overwritten in
        // place.
        if (m_request.size() != kHeaderSize) m_request.assign(kHeaderSize, 0);
        std::memcpy(m_request.data() + offset, data, length);
        // Only the piece that reaches the end of the header sets off its command; earlier ones are
        // just stored.
        if (offset + length < kHeaderSize) return true;
        const std::uint16_t command = getU16(m_request.data() + hdr::Command);
        if (command == CmdLogin || command == CmdReset) {
            run(device, m_request);
        } else if (command == CmdWrite) {
            // A write command runs nothing yet. It drops any half-collected block so that the new
            // one starts empty.
            m_pending.clear();
            m_filled = 0;
        }
        return true;
    }
    // A block area takes the block of the write the header announced.
    if (m_request.size() != kHeaderSize || getU16(m_request.data() + hdr::Command) != CmdWrite ||
        getU16(m_request.data() + hdr::Block) != area.block)
        return false;
    if (m_pending.size() != area.bytes) {
        m_pending.assign(area.bytes, 0);
        m_filled = 0;
    }
    std::memcpy(m_pending.data() + offset, data, length);
    m_filled += length;
    // The 80-byte area at 0x4000, sent as two pieces of 40, runs the write on the second piece.
    // m_request stays, so the same block can be sent again without a new header.
    if (m_filled >= area.bytes) {
        Bytes request = m_request;
        request.insert(request.end(), m_pending.begin(), m_pending.end());
        run(device, request);
        m_pending.clear();
        m_filled = 0;
    }
    return true;
}

void RegisterTunnel::run(SimDevice& device, const Bytes& request) {
    // A refusal replaces the header too, which is how the client learns of it. Without a reply, as
    // for a foreign MAC, the old header stays.
    if (auto reply = device.handle(request.data(), request.size(), Transport::Serial))
        m_header.assign(reply->frame.begin(), reply->frame.begin() + kHeaderSize);
}

} // namespace kqsim
