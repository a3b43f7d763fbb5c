#include "host/core/device_search.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <thread>

#include "host/core/host_strings.h"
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
    m_host.AppendOutput(HostString(IDS_DEVICE_NOT_FOUND));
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
  m_host.BeginProgress(HostString(IDS_PROCESSING), HostString(IDS_MODULE_SEARCHING));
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
    m_host.ShowMessage(HostString(IDS_CANNOT_OPEN_LINK));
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
    m_host.ShowMessage(HostString(IDS_CANNOT_OPEN_LINK));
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

std::optional<Bytes> DeviceSearch::ReadExtensionSlots(const LinkSettings& s, int row) {
  const std::uint16_t code = comm::wire::GetBE16(m_table[row].data());
  const std::uint32_t address = comm::wire::GetBE32(m_table[row].data() + kReplyAddressOffset);
  auto modbus = m_transport.OpenModbusTcp(address, s.ModbusMode + 1);
  if (!modbus) return std::nullopt;
  // The controller's connection is not kept.
  return modbus->Request(3, SlotRequest(code == 0x0022 || code == 0x0023));
}

std::vector<std::optional<Bytes>> DeviceSearch::ReadAllExtensionSlots(const LinkSettings& s,
                                                                      int end) {
  std::vector<int> controllers;
  for (int row = 0; row < end; ++row) {
    // Only replies long enough to carry the node's address are scanned.
    if (IsController(comm::wire::GetBE16(m_table[row].data())) && m_lengths[row] >= kReplyAddressOffset + 4)
      controllers.push_back(row);
  }
  std::vector<std::optional<Bytes>> slots(static_cast<std::size_t>(end));
  // The controllers are asked at the same time, a bounded number at once:
  // one whose Modbus port stays silent costs its time-out once for all of
  // them, not once each.
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i = next++; i < controllers.size(); i = next++) {
      slots[static_cast<std::size_t>(controllers[i])] = ReadExtensionSlots(s, controllers[i]);
    }
  };
  const std::size_t workers = std::min(controllers.size(), kMaxConcurrentSlotScans);
  std::vector<std::thread> threads;
  for (std::size_t i = 1; i < workers; ++i) threads.emplace_back(work);
  if (workers > 0) work();
  for (std::thread& t : threads) t.join();
  return slots;
}

void DeviceSearch::SearchEthernet(const LinkSettings& s) {
  auto port = m_transport.OpenUdpSearch(s.IPAddress);
  if (!port) {
    m_host.ShowMessage(HostString(IDS_CANNOT_OPEN_LINK));
    return;
  }
  if (!CollectReplies(*port, false, s.ReplyWaitMs)) return;
  const int end = TableEnd();
  const std::vector<std::optional<Bytes>> slots = ReadAllExtensionSlots(s, end);
  // Modules open in the order of the rows, each controller's slot modules
  // right after its own.
  for (int row = 0; row < end; ++row) {
    Open(comm::wire::GetBE16(m_table[row].data()));
    if (!slots[static_cast<std::size_t>(row)]) continue;
    for (auto word : SlotWords(*slots[static_cast<std::size_t>(row)])) {
      if (IsSlotModule(word)) Open(word);
    }
  }
}

void DeviceSearch::SearchManager(LinkSettings& s) {
  if (s.TalvexInter != kManagerEthernet && s.TalvexInter != kManagerRs232 &&
      s.TalvexInter != kManagerUsb) {
    return;
  }
  s.TalvexPort = m_transport.QueryManagerPort();
  if (s.TalvexPort <= 0) {
    m_host.ShowMessage(HostString(IDS_CANNOT_OPEN_LINK));
    return;
  }
  auto port = m_transport.OpenManagerSearch(s.TalvexPort, s.TalvexDrvID, s.IPAddress);
  if (!port) {
    m_host.ShowMessage(HostString(IDS_CANNOT_OPEN_LINK));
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
    m_host.ShowMessage(HostString(IDS_CANNOT_OPEN_LINK));
  }
}

}  // namespace qrv::host
