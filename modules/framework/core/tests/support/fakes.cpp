/*
 * Stands in for the hardware side of the tests: scripted devices, the link that reaches them, and
 * a temporary directory. A request given to SendData is recorded, unframed on a serial link and
 * offered to each device in turn; the replies are framed again and queued, ReadSelect tells
 * whether one waits, and RecvData takes the oldest. A device keeps its blocks between requests, so
 * a read after a write shows the merged bytes.
 */
#include "support/fakes.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "comm/wire/byte_order.h"
#include "modules/kq40/core/kq40_profile.h"
#include "comm/wire/slip.h"
#include "modules/framework/core/protocol/shared_names.h"

namespace fwtest {

using fw::RequestHeader;

fw::RequestHeader FakeDevice::ReplyHeader(const RequestHeader& request,
                                          std::uint16_t status) const {
  // Starting from the request echoes the fields not set below, the block id among them. The login
  // code is cleared, so a reply never repeats the one sent.
  RequestHeader h = request;
  h.SetTypeCode(typeCode);
  h.SetCommand(status);
  h.SetMac(mac);
  h.SetLoginState(loginState);
  h.SetCode(fw::LoginCode{});
  fw::PutBE16(h.data() + RequestHeader::kSubtypeOffset, subtype);
  h.SetFirmwareVersion(firmware);
  if (nodeNumber) {
    fw::PutBE16(h.data() + 28, *nodeNumber);
  }
  return h;
}

// A block is made on first use and kept. Its size comes from the KQ40 profile whatever the
// device's type code, so a device of another module needs its blocks filled beforehand; an id that
// profile lacks gives an empty block.
Bytes FakeDevice::BlockBytes(std::uint16_t id) {
  auto it = blocks.find(id);
  if (it != blocks.end()) return it->second;
  const auto* layout = kq40::Profile().FindBlock(id);
  Bytes b(layout ? layout->size : 0);
  if (id == 0 && b.size() >= 40) {
    const std::string name = "node-" + std::to_string(mac[5]);
    std::memcpy(b.data() + 4, name.data(), name.size());
    fw::PutBE32(b.data() + 36, ip);
  }
  // The pattern wraps at a byte: block 45 holds 85 at offset 40 and 0 at offset 211.
  for (std::size_t i = 40; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(id + i);
  blocks[id] = b;
  return b;
}

// The payload opens with a big-endian mask that says which fields to take; the held block's own
// first four bytes never change. BlockBytes runs before the length check, so the block exists
// afterwards even when the payload is too short to hold a mask.
void FakeDevice::MergeWrite(std::uint16_t id, const std::uint8_t* payload, std::size_t length) {
  Bytes held = BlockBytes(id);
  if (length < 4) return;
  if (held.size() < length) held.resize(length, 0);  // a block this profile does not know
  const std::uint32_t mask = fw::GetBE32(payload);
  // Copying stops at the end of the payload, so a 50-byte payload changes only the first two bytes
  // of a field at 48.
  auto take = [&](std::size_t offset, std::size_t size) {
    for (std::size_t i = offset; i < offset + size && i < length && i < held.size(); ++i) {
      held[i] = payload[i];
    }
  };
  auto map = fields.find(id);
  if (map == fields.end()) {
    // Without a field map the mask's bits have no separate meaning: one set bit takes the whole
    // payload, a zero mask nothing.
    if (mask != 0) take(4, length - 4);
  } else {
    for (const MaskedField& f : map->second) {
      if (mask & f.bit) take(f.offset, f.size);
    }
  }
  blocks[id] = held;
}

// No value means silence, which the caller sees as a timeout. A search is answered whatever MAC
// address it names; the other commands need this device's own.
std::optional<Bytes> FakeDevice::Answer(const Bytes& request) {
  if (request.size() < RequestHeader::kSize) return std::nullopt;
  const RequestHeader req = RequestHeader::FromBytes(request.data());
  if (req.TypeCode() != typeCode && req.CommandOrStatus() == fw::kCmdSearch) {
    // Devices of another type still answer a search with their own type.
  }
  auto reply = [&](std::uint16_t status, const Bytes& body) {
    RequestHeader h = ReplyHeader(req, status);
    Bytes out(h.data(), h.data() + RequestHeader::kSize);
    out.insert(out.end(), body.begin(), body.end());
    return out;
  };
  const std::uint16_t block = req.BlockId();
  switch (req.CommandOrStatus()) {
    case fw::kCmdSearch:
      return reply(0, BlockBytes(0));
    case fw::kCmdRead:
      if (req.Mac() != mac) return std::nullopt;
      return reply(fw::kStatusReadOk, BlockBytes(block));
    case fw::kCmdWrite: {
      if (req.Mac() != mac) return std::nullopt;
      // A refused write still returns the block, unchanged, under status 0x8005.
      if (loginState == fw::kLoginRequired &&
          (req.LoginState() != fw::kLoginCarried ||
           req.Code() != fw::LoginCodeFromPassword(password)))
        return reply(0x8005, BlockBytes(block));
      MergeWrite(block, request.data() + RequestHeader::kSize,
                 request.size() - RequestHeader::kSize);
      return reply(fw::kStatusWriteOk, blocks[block]);
    }
    case fw::kCmdLogin:
      if (req.Mac() != mac) return std::nullopt;
      if (req.LoginState() == fw::kLoginCarried &&
          req.Code() == fw::LoginCodeFromPassword(password)) {
        // Cleared before the reply is built, so its header already shows the new state, and later
        // writes pass without a code.
        loginState = 0;
        return reply(7, {});
      }
      return reply(0x8007, {});
    case fw::kCmdFactoryReset:
      if (req.Mac() != mac) return std::nullopt;
      // Blocks a test filled in are dropped too; the next use builds the default pattern.
      blocks.clear();
      return reply(9, {});
    default:
      return std::nullopt;
  }
}

int FakeLink::OpenSerialEx(int port, int baud, int dataBits, char parity, int stopBits) {
  ++opens;
  lastOpen = "serial " + std::to_string(port) + " " + std::to_string(baud) + " " +
             std::to_string(dataBits) + parity + std::to_string(stopBits);
  return openResult;
}
int FakeLink::OpenSocket(int protocol, std::uint32_t addr, int localPort, int remotePort,
                         int options) {
  ++opens;
  // Network byte order: the address's bytes in memory read in dotted order.
  std::uint8_t b[4];
  std::memcpy(b, &addr, 4);
  char text[80];
  std::snprintf(text, sizeof text, "socket %d %u.%u.%u.%u %d %d %d", protocol, b[0], b[1], b[2],
                b[3], localPort, remotePort, options);
  lastOpen = text;
  return openResult;
}

Bytes FakeLink::ToWire(const Bytes& reply) const {
  if (commType != fw::kLinkSerial) return reply;
  Bytes b = reply;
  b.push_back(fw::ChecksumByte(b.data(), b.size()));
  // Encoding is done in place and escapes lengthen the data, so the buffer grows to the worst case
  // first and is then cut to the encoded length.
  b.resize(fw::SlipWorstCase(b.size()));
  b.resize(fw::SlipEncode(b.data(), reply.size() + 1, b.size()));
  return b;
}

int FakeLink::SendData(const std::uint8_t* data, int length) {
  Bytes wire(data, data + length);
  sentWire.push_back(wire);
  Bytes request = wire;
  if (commType == fw::kLinkSerial) {
    request.resize(fw::SlipDecode(request.data(), request.size()));
    if (!request.empty()) request.pop_back();  // the checksum
  }
  sentRequests.push_back(request);
  // Counted from 0 over the recorded requests, this one included: 0 fails the first. Clearing
  // sentRequests restarts the count.
  if (failingSends.count(sentRequests.size() - 1)) return 0;  // nothing reaches a device
  // A result below 1 keeps the request from the devices; a larger one is returned only after they
  // have answered.
  if (sendResult && *sendResult < 1) return *sendResult;
  for (auto& device : devices) {
    auto reply = device.Answer(request);
    if (!reply) continue;
    // Runs before framing, so a serial checksum matches the altered bytes. A reply left empty is
    // not queued.
    if (tamper) tamper(*reply, static_cast<int>(sentRequests.size()) - 1);
    if (!reply->empty()) pending.push_back(ToWire(*reply));
  }
  return sendResult ? *sendResult : length;
}

// Returns at once without sleeping. The hook runs before the queue is checked, so a reply it
// queues counts. Only waits that find nothing add to timedOutWaitMs.
int FakeLink::ReadSelect(int milliseconds) {
  readSelectWaits.push_back(milliseconds);
  if (beforeSelect) beforeSelect(milliseconds);
  if (pending.empty()) {
    timedOutWaitMs += milliseconds;
    return 0;
  }
  return 1;
}

int FakeLink::RecvData(std::uint8_t* buffer, int capacity) {
  if (onReceive) onReceive();
  if (pending.empty()) return 0;
  Bytes b = pending.front();
  pending.pop_front();
  // One call consumes one whole reply: with room for 256 bytes, a 300-byte reply loses its last
  // 44.
  const int n = std::min<int>(capacity, static_cast<int>(b.size()));
  std::memcpy(buffer, b.data(), n);
  return n;
}

int FakePacer::Total() const {
  int t = 0;
  for (int s : sleeps) t += s;
  return t;
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "fwtest.XXXXXX").string();
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  // mkdtemp writes the chosen name over the X's, hence the writable, null-terminated copy.
  m_path = mkdtemp(buf.data());
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code form reports a failed removal without throwing from the destructor.
  std::filesystem::remove_all(m_path, ec);
}

// Each row gives a mask bit, an offset and a size. Bytes 48 to 55 of block 0 are in no row, so
// writes leave them as held.
FakeDevice Kq40Device(std::uint8_t macLast, std::uint32_t ip, std::uint16_t firmware) {
  FakeDevice d;
  d.mac[5] = macLast;
  d.ip = ip;
  d.firmware = firmware;
  // Block 0: name, IP address, netmask, gateway, language, IP configuration,
  // protocol, network and station.
  d.fields[0] = {{0x80000000, 4, 32}, {0x40000000, 36, 4}, {0x20000000, 40, 4},
                 {0x10000000, 44, 4}, {0x04000000, 56, 2}, {0x02000000, 58, 2},
                 {0x01000000, 60, 2}, {0x00800000, 62, 2}};
  // Block 5: the enable flag, then row k's IP address and MAC address.
  auto& arp = d.fields[5];
  arp.push_back({0x80000000, 4, 2});
  for (int k = 1; k <= 8; ++k) {
    // Row 1 has bit 0x40000000 with bytes 8 and 40, row 8 bit 0x00800000 with bytes 36 and 82.
    arp.push_back({0x80000000u >> k, 8 + 4 * std::size_t(k - 1), 4});
    arp.push_back({0x80000000u >> k, 40 + 6 * std::size_t(k - 1), 6});
  }
  // Block 43: one bit for the whole page.
  d.fields[43] = {{0x80000000, 4, 268}};
  // Block 45: enable, listen port and mode, entry mask, condition, and the
  // fields of entries 0-9 (entry k at bit 28 - k).
  auto& melsec = d.fields[45];
  melsec = {{0x80000000, 4, 2}, {0x40000000, 6, 4}, {0x20000000, 12, 4}, {0x00040000, 10, 2}};
  for (std::size_t k = 0; k < 10; ++k) {
    // Entry 9 ends at bit 0x00080000, just above the condition's 0x00040000.
    const std::uint32_t bit = 0x10000000u >> k;
    melsec.push_back({bit, 16 + 4 * k, 4});
    for (std::size_t words : {80, 112, 144, 176, 208, 240, 272}) melsec.push_back({bit, words + 2 * k, 2});
    for (std::size_t types : {304, 320, 336, 352}) melsec.push_back({bit, types + k, 1});
  }
  return d;
}

// Fills each of the profile's blocks up front and sets no field map, so a write with a nonzero
// mask replaces everything after the mask. The profile must have a block 0 of at least 40 bytes.
FakeDevice PatternedDevice(const fw::ModuleProfile& profile, std::uint8_t family, std::uint8_t macLast,
                           const std::string& name, std::uint16_t firmware, std::uint16_t nodeNumber) {
  FakeDevice d;
  d.typeCode = profile.typeCode;
  d.mac = {0x00, 0x18, 0x23, family, 0x00, macLast};
  d.ip = 0x7F000000u | macLast;
  d.firmware = firmware;
  for (const auto& layout : profile.blocks) {
    Bytes b(layout.size);
    for (std::size_t i = 4; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(layout.id + i);
    d.blocks[layout.id] = b;
  }
  Bytes& b0 = d.blocks[0];
  // Clears the pattern so that zeros follow the name, which must fit the 32 bytes before the
  // address.
  std::fill(b0.begin() + 4, b0.begin() + 36, 0);
  std::copy(name.begin(), name.end(), b0.begin() + 4);
  fw::PutBE32(b0.data() + 36, d.ip);
  d.nodeNumber = nodeNumber;
  return d;
}

}  // namespace fwtest
