// A drive behind a KQ-20 card as the Modbus master sees it: holding
// registers (function 3), group names and 30-byte parameter records
// (function 99) and the identification answer (function 71), every reply in
// the byte-count form's data. Requests can be left unanswered or answered
// with another function.
#pragma once

#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "modules/framework/core/protocol/modbus_link.h"

namespace kq20test {

using DriveBytes = std::vector<std::uint8_t>;

// One parameter record, laid out as the drive sends it.
inline DriveBytes Record(std::uint16_t value, std::uint16_t maximum, std::uint16_t minimum,
                         std::uint16_t attributes, std::uint16_t defaultValue,
                         const std::string& description, const std::string& unit) {
  // Starting from zeros pads short texts. Five big-endian words fill bytes 0 to 9, the description
  // 10 to 25 and the unit 26 to 29; a value of 1234 is sent as 04 D2.
  DriveBytes r(30, 0);
  const std::uint16_t words[] = {value, maximum, minimum, attributes, defaultValue};
  for (int i = 0; i < 5; ++i) {
    r[2 * i] = static_cast<std::uint8_t>(words[i] >> 8);
    r[2 * i + 1] = static_cast<std::uint8_t>(words[i]);
  }
  // Longer text is cut at the field's end, and a full 16 characters leave no terminating zero.
  std::memcpy(r.data() + 10, description.data(), std::min<std::size_t>(16, description.size()));
  std::memcpy(r.data() + 26, unit.data(), std::min<std::size_t>(4, unit.size()));
  return r;
}

// The answer to the wrapped identification frame, objects 1 and 2 as given.
inline DriveBytes IdentificationAnswer(const std::vector<std::string>& objects) {
  DriveBytes pdu = {0x2B, 0x0E, 0x01, 0x01, 0x00, 0x00,
                    static_cast<std::uint8_t>(objects.size())};
  // Each object is its number, counted from 1, then a one-byte length and its text.
  for (std::size_t i = 0; i < objects.size(); ++i) {
    pdu.push_back(static_cast<std::uint8_t>(i + 1));
    pdu.push_back(static_cast<std::uint8_t>(objects[i].size()));
    pdu.insert(pdu.end(), objects[i].begin(), objects[i].end());
  }
  // The extra byte is the 0xFF sent just before the PDU. With the single object "AB" the PDU has
  // 11 bytes, this length is 12, and the leading word is 18, the count of all bytes after it.
  const std::size_t mbapLength = pdu.size() + 1;
  DriveBytes out = {static_cast<std::uint8_t>((mbapLength + 6) >> 8),
                    static_cast<std::uint8_t>(mbapLength + 6),
                    0x07, 0xD0, 0x00, 0x00,
                    static_cast<std::uint8_t>(mbapLength >> 8),
                    static_cast<std::uint8_t>(mbapLength), 0xFF};
  out.insert(out.end(), pdu.begin(), pdu.end());
  return out;
}

// Holds at most one reply: RequestData prepares it, ReadSelect reports it and ResponseData hands
// it over once.
struct ScriptedDrive : fw::ModbusLink {
  std::map<std::uint16_t, std::uint16_t> registers;
  std::map<int, std::string> groupNames;
  std::map<int, std::vector<DriveBytes>> records;  // by group, by position
  std::optional<DriveBytes> identification;
  std::set<std::uint16_t> unanswered;     // function 99 addresses left without a reply
  std::set<std::uint16_t> otherFunction;  // function 99 addresses answered as function 3
  std::vector<std::string> requests;      // "unit function hex data"

  int OpenModbusSerial(const char*, int, int, char, int, int) override { return 0; }
  int OpenModbusTCPSocket(std::uint32_t) override { return 0; }
  int CloseSerial() override { return 0; }
  int CloseSocket() override { return 0; }
  // Never waits, so a missing reply looks like an immediate timeout.
  int ReadSelect(int) override { return m_pending ? 1 : 0; }

  int RequestData(int unit, int function, const unsigned char* data, int length) override {
    std::string text = std::to_string(unit) + " " + std::to_string(function);
    for (int i = 0; i < length; ++i) {
      char hex[4];
      std::snprintf(hex, sizeof hex, " %02X", data[i]);
      text += hex;
    }
    // Recorded before the reply is chosen, so unanswered requests are listed too.
    requests.push_back(text);
    // Drops a reply nobody fetched, which could otherwise be taken for the answer to this request.
    m_pending.reset();
    m_function = function;
    const std::uint16_t address = length >= 2 ? static_cast<std::uint16_t>(data[0] << 8 | data[1]) : 0;
    const std::uint16_t count = length >= 4 ? static_cast<std::uint16_t>(data[2] << 8 | data[3]) : 0;
    if (function == 3) {
      DriveBytes out;
      for (std::uint16_t i = 0; i < count; ++i) {
        const auto it = registers.find(static_cast<std::uint16_t>(address + i));
        // Registers a test has not set read as 0.
        const std::uint16_t w = it == registers.end() ? 0 : it->second;
        out.push_back(static_cast<std::uint8_t>(w >> 8));
        out.push_back(static_cast<std::uint8_t>(w));
      }
      m_pending = out;
    } else if (function == 71) {
      if (identification) m_pending = *identification;
    } else if (function == 99) {
      // Sending still succeeds; the silence shows only in ReadSelect and ResponseData.
      if (unanswered.count(address)) return length;
      // Only the reported function changes; the data is still what function 99 would return.
      if (otherFunction.count(address)) m_function = 3;
      // Addresses from 0x3100 ask for names, so 0x3101 is group 1. A group without a name gets no
      // reply.
      if (address >= 0x3100) {
        const auto it = groupNames.find(address - 0x3100);
        if (it != groupNames.end()) m_pending = DriveBytes(it->second.begin(), it->second.end());
      } else {
        // The high byte is the group and the low byte the first position: 0x0163 is position 99 of
        // group 1.
        const int group = address >> 8, first = address & 0xFF;
        DriveBytes out;
        const auto& list = records[group];
        // Positions past the end are left out, so asking for 10 from position 95 of 100 returns 5
        // records, 150 bytes. An unscripted group gives an empty reply, not a missing one.
        for (int p = first; p < first + count; ++p)
          if (p < static_cast<int>(list.size())) out.insert(out.end(), list[p].begin(), list[p].end());
        m_pending = out;
      }
    }
    return length;
  }

  int ResponseData(int* length, int* function, unsigned char* buffer) override {
    // Length and function are left untouched when there is no reply.
    if (!m_pending) return -1;
    *function = m_function;
    *length = static_cast<int>(m_pending->size());
    // The buffer must have room for the whole reply, as its size is not passed in.
    if (!m_pending->empty()) std::memcpy(buffer, m_pending->data(), m_pending->size());
    const int n = *length;
    m_pending.reset();
    return n;
  }

 private:
  // No value means no reply, while an empty vector is a reply of length 0.
  std::optional<DriveBytes> m_pending;
  int m_function = 0;
};

}  // namespace kq20test
