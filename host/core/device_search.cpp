#include "host/core/device_search.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "host/core/search_strings.h"
#include "comm/wire/byte_order.h"
#include "comm/wire/slip.h"

namespace qrv::host {
namespace {

// Type codes of controllers that can carry serial communication modules.
bool IsController(std::uint16_t code) {
  return code == 0x0405 || code == 0x0015 || code == 0xA002 || code == 0x0022 || code == 0x0023;
}

bool IsSlotModule(std::uint16_t word) { return word == 0x4041 || word == 0x4042; }

// The slot words lie at 0xC608 in the 0x0022/0x0023 controllers, else at 0x156A.
Bytes SlotRequest(bool atC608) {
  return atC608 ? Bytes{0xC6, 0x08, 0x00, 0x08} : Bytes{0x15, 0x6A, 0x00, 0x08};
}

// Up to eight big-endian words of a register reply, ending before the first 0.
std::vector<std::uint16_t> SlotWords(const Bytes& data) {
  std::vector<std::uint16_t> words;
  for (std::size_t i = 0; i + 1 < data.size() && words.size() < 8; i += 2) {
    const std::uint16_t w = comm::wire::GetBE16(&data[i]);
    if (w == 0) break;
    words.push_back(w);
  }
  return words;
}

// A flood of invalid datagrams must not keep the search listening forever.
constexpr int kMaxIgnoredReplies = 255;

}  // namespace

std::string FormatModuleCode(std::uint16_t code) {
  char text[8];
  std::snprintf(text, sizeof text, "%04X", code);
  return text;
}

bool DeviceSearch::SearchDevices(LinkSettings& s) {
  m_table = {};
  m_lengths = {};
  m_rows = 0;
  m_found = 0;
  m_asked.clear();
  switch (s.CommType) {
    case kLinkSerial: SearchSerial(s); break;
    case kLinkEthernet: SearchEthernet(s); break;
    case kLinkManager: SearchManager(s); break;
    default: break;
  }
  if (m_found == 0) {
    m_host.AppendOutput(kTextDeviceNotFound);
    return false;
  }
  return true;
}

void DeviceSearch::Open(std::uint16_t code) {
  // Each module is asked for once a search; a second reply of the same type
  // finds its document open already.
  if (!m_asked.insert(code).second) return;
  if (m_host.OpenModule(FormatModuleCode(code))) ++m_found;
}

void DeviceSearch::Store(const Bytes& reply) {
  m_lengths[m_rows] = reply.size();
  auto& row = m_table[m_rows++];
  std::memcpy(row.data(), reply.data(), std::min(reply.size(), row.size()));
}

bool DeviceSearch::CollectReplies(SearchPort& port, bool serial, int replyWaitMs) {
  m_host.BeginProgress(kTextProcessing, kTextModuleSearching);
  bool ok = false;
  if (port.Send(serial ? comm::wire::SlipFrameWithChecksum(BuildSearchRequest()) : BuildSearchRequest()) > 0) {
    if (serial) {
      // One device answers on a serial line; its first frame is the reply.
      Bytes raw = port.Receive();
      auto reply = comm::wire::SlipUnframe(raw.data(), raw.size());
      if (reply && IsValidSearchReply(reply->data(), reply->size(), true)) Store(*reply);
    } else {
      int ignored = 0;
      while (m_rows < kReplyRows && ignored < kMaxIgnoredReplies &&
             port.WaitForReply(replyWaitMs)) {
        Bytes reply = port.Receive();
        if (IsValidSearchReply(reply.data(), reply.size(), false)) {
          Store(reply);
        } else {
          ++ignored;
        }
      }
    }
    ok = m_rows > 0;
  }
  m_host.EndProgress();
  return ok;
}

void DeviceSearch::ProbeSerialController(const LinkSettings& s) {
  auto modbus = m_transport.OpenSerialModbus(s);
  if (!modbus) {
    m_host.ShowMessage(kTextCannotOpen);
    return;
  }
  std::uint16_t w0 = 0;
  std::uint16_t w1 = 0;
  auto id = modbus->Request(0x67, {0x00, 0x12, 0x00, 0x02});
  if (id && id->size() >= 4) {
    w0 = comm::wire::GetBE16(id->data());
    w1 = comm::wire::GetBE16(id->data() + 2);
    if (w0 == 1 && (w1 == 0x0015 || w1 == 0xA002)) Open(w1);
  }
  const bool atC608 = w0 == 1 && (w1 == 0x0022 || w1 == 0x0023);
  if (auto slots = modbus->Request(3, SlotRequest(atC608))) {
    for (auto word : SlotWords(*slots)) Open(word);
  }
}

void DeviceSearch::SearchSerial(const LinkSettings& s) {
  ProbeSerialController(s);
  auto port = m_transport.OpenSerialSearch(s.ComPortNum, s.ReplyWaitMs);
  if (!port) {
    m_host.ShowMessage(kTextCannotOpen);
    return;
  }
  if (CollectReplies(*port, true, s.ReplyWaitMs)) Open(comm::wire::GetBE16(m_table[0].data()));
}

int DeviceSearch::TableEnd() const {
  // A row whose type code is 0 ends the table; rows after it are not used.
  int row = 0;
  while (row < m_rows && comm::wire::GetBE16(m_table[row].data()) != 0) ++row;
  return row;
}

void DeviceSearch::OpenRowModules() {
  for (int row = 0, end = TableEnd(); row < end; ++row) Open(comm::wire::GetBE16(m_table[row].data()));
}

void DeviceSearch::ScanExtensionSlots(const LinkSettings& s, int row) {
  const std::uint16_t code = comm::wire::GetBE16(m_table[row].data());
  const std::uint32_t address = comm::wire::GetBE32(m_table[row].data() + kReplyAddressOffset);
  auto modbus = m_transport.OpenModbusTcp(address, s.ModbusMode + 1);
  if (!modbus) return;
  auto slots = modbus->Request(3, SlotRequest(code == 0x0022 || code == 0x0023));
  modbus.reset();  // the controller's connection is not kept
  if (!slots) return;
  for (auto word : SlotWords(*slots)) {
    if (IsSlotModule(word)) Open(word);
  }
}

void DeviceSearch::SearchEthernet(const LinkSettings& s) {
  auto port = m_transport.OpenUdpSearch(s.IPAddress);
  if (!port) {
    m_host.ShowMessage(kTextCannotOpen);
    return;
  }
  if (!CollectReplies(*port, false, s.ReplyWaitMs)) return;
  for (int row = 0, end = TableEnd(); row < end; ++row) {
    const std::uint16_t code = comm::wire::GetBE16(m_table[row].data());
    Open(code);
    // Only replies long enough to carry the node's address are scanned.
    if (IsController(code) && m_lengths[row] >= kReplyAddressOffset + 4) ScanExtensionSlots(s, row);
  }
}

void DeviceSearch::SearchManager(LinkSettings& s) {
  if (s.TalvexInter != kManagerEthernet && s.TalvexInter != kManagerRs232 &&
      s.TalvexInter != kManagerUsb) {
    return;
  }
  s.TalvexPort = m_transport.QueryManagerPort();
  if (s.TalvexPort <= 0) {
    m_host.ShowMessage(kTextCannotOpen);
    return;
  }
  auto port = m_transport.OpenManagerSearch(s.TalvexPort, s.TalvexDrvID, s.IPAddress);
  if (!port) {
    m_host.ShowMessage(kTextCannotOpen);
    return;
  }
  if (s.TalvexInter == kManagerEthernet) {
    if (CollectReplies(*port, false, s.ReplyWaitMs)) OpenRowModules();
    return;
  }
  {
    // What a search through the manager's serial drivers exchanges is not
    // known; the connection is closed unused and the user told so.
    port.reset();
    m_host.ShowMessage(kTextCannotOpen);
  }
}

}  // namespace qrv::host
