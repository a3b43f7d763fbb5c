/*
 * Plays one device of the configuration protocol on its own copy of the profile's blocks. handle
 * answers a search whatever MAC it carries, stays silent on requests for another MAC and
 * dispatches the rest by command. Each reply header is built from the profile, fields echoed from
 * the request and the lock state of that moment, so a login or reset changes the state before it
 * builds its reply. The password and m_unlocked together decide whether a write or a network reset
 * needs the code.
 */
#include "sim/kqsim/sim_device.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace kqsim {
namespace {

std::string hex32(std::uint32_t v) {
    char buf[12];
    std::snprintf(buf, sizeof buf, "0x%08X", v);
    return buf;
}

} // namespace

// The layout is kept by reference, so it must outlive the device.
SimDevice::SimDevice(DeviceProfile profile, const TypeLayout& layout)
    : m_profile(std::move(profile)), m_layout(layout) {
    factoryReset();
    m_password = m_profile.password;  // the profile's password survives start-up, not a reset
}

void SimDevice::factoryReset() {
    m_blocks = m_profile.blocks;
    m_password = {};
    m_unlocked = false;
}

// The pointer leads into m_blocks, whose contents a factory reset replaces; do not keep it across
// one.
const Bytes* SimDevice::block(std::uint16_t id) const {
    auto it = m_blocks.find(id);
    return it == m_blocks.end() ? nullptr : &it->second;
}

bool SimDevice::setBlockBytes(std::uint16_t id, std::size_t offset, const Bytes& bytes) {
    auto it = m_blocks.find(id);
    // Comparing with size - offset, after checking the offset, cannot overflow as offset + size
    // could. A 10-byte block at offset 8 takes at most 2 bytes.
    if (it == m_blocks.end() || offset > it->second.size() || bytes.size() > it->second.size() - offset) return false;
    std::copy(bytes.begin(), bytes.end(), it->second.begin() + offset);
    return true;
}

void SimDevice::setPassword(const std::array<std::uint8_t, 4>& password) {
    m_password = password;
    // A new password locks the device again until the next login; four zero bytes mean no password
    // and so no lock.
    m_unlocked = false;
}

// The code counts only when the request's login state is 2, whatever its code bytes hold.
bool SimDevice::codeMatches(const std::uint8_t* request) const {
    return getU16(request + hdr::LoginState) == 2 &&
           std::memcmp(request + hdr::LoginCode, m_password.data(), 4) == 0;
}

Bytes SimDevice::header(const std::uint8_t* request, std::uint16_t status) const {
    Bytes h(kHeaderSize, 0);
    putU16(h.data() + hdr::Type, m_profile.typeCode);
    putU16(h.data() + hdr::Version, 1);
    // Echoing the transaction lets the client match the reply to its request.
    std::memcpy(h.data() + hdr::Transaction, request + hdr::Transaction, 4);
    putU16(h.data() + hdr::Command, status);
    std::memcpy(h.data() + hdr::Mac, m_profile.mac.data(), 6);
    std::memcpy(h.data() + hdr::Block, request + hdr::Block, 2);
    putU16(h.data() + hdr::LoginState, locked() ? 1 : 0);
    putU16(h.data() + hdr::NodeNumber, m_profile.nodeNumber);
    putU16(h.data() + hdr::Subtype, m_profile.subtype);
    putU16(h.data() + hdr::Firmware, m_profile.firmware);
    return h;
}

Bytes SimDevice::withBlock(Bytes head, std::uint16_t id) const {
    // at() throws for an unknown block, and the layout must know the id too. Callers check the id
    // first, except that a search relies on block 0 being there.
    const Bytes& b = m_blocks.at(id);
    std::size_t size = m_layout.find(id)->replySize;
    // A size given by the profile wins over the layout's.
    if (auto it = m_profile.replySize.find(id); it != m_profile.replySize.end()) size = it->second;
    const std::size_t copied = std::min(size, b.size());
    head.insert(head.end(), b.begin(), b.begin() + copied);
    // Pads a short block with zeros: 40 bytes with a reply size of 64 get 24 of them.
    head.resize(kHeaderSize + size, 0);
    return head;
}

std::optional<DeviceReply> SimDevice::handle(const std::uint8_t* request, std::size_t len, Transport transport) {
    if (len < kHeaderSize) return std::nullopt;
    const std::uint16_t command = getU16(request + hdr::Command);
    // Comes before the MAC test because a searching client need not know any address yet.
    if (command == CmdSearch) {
        return DeviceReply{withBlock(header(request, CmdSearch + 1), 0), "search answered"};
    }
    if (std::memcmp(request + hdr::Mac, m_profile.mac.data(), 6) != 0) return std::nullopt;
    switch (command) {
    case CmdRead: return read(request);
    case CmdWrite: return write(request, len);
    case CmdLogin: return login(request);
    case CmdReset: return reset(request, transport);
    // An unknown command is echoed as sent, without the + 1 that replies to known ones carry.
    default: return DeviceReply{header(request, kRefused | command), "unknown command refused"};
    }
}

DeviceReply SimDevice::read(const std::uint8_t* request) {
    // Reading does not look at the lock, so a locked device still shows its blocks.
    const std::uint16_t id = getU16(request + hdr::Block);
    if (!m_blocks.count(id)) return {header(request, kRefused | (CmdRead + 1)), "no block " + std::to_string(id)};
    return {withBlock(header(request, CmdRead + 1), id), "read block " + std::to_string(id)};
}

DeviceReply SimDevice::write(const std::uint8_t* request, std::size_t len) {
    const std::uint16_t id = getU16(request + hdr::Block);
    const auto refused = static_cast<std::uint16_t>(kRefused | (CmdWrite + 1));
    auto it = m_blocks.find(id);
    if (it == m_blocks.end()) return {header(request, refused), "write of unknown block " + std::to_string(id) + " refused"};
    const BlockLayout& layout = *m_layout.find(id);
    // Must precede the copies below, which take up to layout.size bytes from the payload.
    if (len < kHeaderSize + layout.size)
        return {header(request, refused), "write of block " + std::to_string(id) + " too short (" +
                                              std::to_string(len - kHeaderSize) + " of " + std::to_string(layout.size) + " bytes) refused"};
    // A matching code lets this one write through but does not unlock the device for the next.
    if (locked() && !codeMatches(request))
        return {withBlock(header(request, refused), id), "write of block " + std::to_string(id) + " refused: locked"};

    const std::uint8_t* payload = request + kHeaderSize;
    Bytes& block = it->second;
    if (layout.wholeWrite) {
        std::copy(payload, payload + layout.size, block.begin());
        return {withBlock(header(request, CmdWrite + 1), id), "write block " + std::to_string(id) + " whole"};
    }
    // The payload starts with the change mask, and field offsets count from that same start. With
    // mask 0x5 and a layout that knows bits 0x1 and 0x2, applied is 0x1 and 0x4 is reported as
    // ignored.
    const std::uint32_t mask = getU32(payload);
    std::uint32_t applied = 0;
    for (const auto& [bit, ranges] : layout.fieldsByBit) {
        if (!(mask & bit)) continue;
        applied |= bit;
        for (const auto& r : ranges) std::copy(payload + r.offset, payload + r.offset + r.length, block.begin() + r.offset);
    }
    std::string note = "write block " + std::to_string(id) + " mask " + hex32(mask) + " merged " + hex32(applied);
    if (layout.passwordBit && (mask & layout.passwordBit)) {
        std::array<std::uint8_t, 4> fresh{};
        std::memcpy(fresh.data(), payload + layout.passwordOffset, 4);
        m_password = fresh;
        // Locks before the reply is built, so its header already shows the new state.
        m_unlocked = false;
        applied |= layout.passwordBit;
        note += hasPassword() ? ", password changed" : ", password cleared";
    }
    if (mask & ~applied) note += ", ignored bits " + hex32(mask & ~applied);
    return {withBlock(header(request, CmdWrite + 1), id), note};
}

DeviceReply SimDevice::login(const std::uint8_t* request) {
    if (hasPassword() && !codeMatches(request)) {
        // A wrong code also ends an earlier login.
        m_unlocked = false;
        return {header(request, kRefused | (CmdLogin + 1)), "login refused"};
    }
    m_unlocked = true;
    return {header(request, CmdLogin + 1), "login accepted"};
}

DeviceReply SimDevice::reset(const std::uint8_t* request, Transport transport) {
    // Someone at the serial port has the device in hand; over the network a
    // locked device wants its password first.
    if (transport == Transport::Udp && locked() && !codeMatches(request))
        return {header(request, kRefused | (CmdReset + 1)), "factory reset refused: locked"};
    // Clears the password first, so the reply reports an unlocked device.
    factoryReset();
    return {header(request, CmdReset + 1), "factory reset"};
}

} // namespace kqsim
