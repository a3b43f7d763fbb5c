// The gateway's serial word: block 11, offset 12, big-endian. It names the
// serial role (master, slave, device server), the protocol of each port and
// the line format. A gateway's Basic page edits it, its other pages and the
// device monitor lock their controls by it; a module without block 11 reads
// its COM format byte with the same line-format bits.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fw {

class NodeRecord;

inline constexpr std::uint16_t kSerialBlock = 11;
inline constexpr std::size_t kSerialWordOffset = 12;

enum SerialWordBit : std::uint16_t {
  kEightDataBits = 0x0001,
  kParityBits = 0x0006,  // 00 none, 01 odd, 11 even (bits 1-2)
  kTwoStopBits = 0x0008,
  kModeRtu = 0x0100,
  kModbusCom1 = 0x0200,
  kSerialSlave = 0x0400,
  kUserDefineCom1 = 0x0800,
  kDeviceServer = 0x2000,
  kUserDefineCom2 = 0x8000,
};

// "COM Protocol Setup" choices.
enum ComProtocol : int {
  kProtocolModbusCom1 = 0,
  kProtocolModbusCom2 = 1,
  kProtocolUserDefineCom1 = 2,
  kProtocolUserDefineCom2 = 3,
};

enum Parity : int { kParityNone = 0, kParityOdd = 1, kParityEven = 2, kParityUnknown = -1 };

class SerialWord {
 public:
  explicit SerialWord(std::uint16_t value) : m_value(value) {}
  std::uint16_t Value() const { return m_value; }

  bool Has(std::uint16_t bits) const { return (m_value & bits) != 0; }
  bool SerialSlave() const { return Has(kSerialSlave); }
  bool UserDefineCom1() const { return Has(kUserDefineCom1); }
  bool UserDefineCom2() const { return Has(kUserDefineCom2); }
  // A port framed by "User Define" (COM1 or COM2).
  bool AnyUserDefine() const { return Has(kUserDefineCom1 | kUserDefineCom2); }
  // Bit 10 + 2 x bit 13: 0 master, 1 slave, 2 device server, 3 both bits.
  int MasterMode() const;
  // The Master Configuration choice as a firmware shows it: bit 13 counts
  // only above 1.54.
  int MasterModeFor(int firmwareNumber) const;
  ComProtocol Protocol() const;
  // The port whose baud code goes with the protocol: 1 or 2.
  int ProtocolPort() const;
  Parity LineParity() const;
  bool Rtu() const { return Has(kModeRtu); }
  bool EightDataBits() const { return Has(kEightDataBits); }
  bool TwoStopBits() const { return Has(kTwoStopBits); }

 private:
  std::uint16_t m_value;
};

// The serial word of a gateway node's record (0 for a record without block 11).
SerialWord SerialWordOf(const NodeRecord& node);
void SetSerialWord(NodeRecord& node, std::uint16_t value);

}  // namespace fw
