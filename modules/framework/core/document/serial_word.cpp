/*
 * Decodes the role, protocol and parity from one 16-bit value, and reads or writes that value in a
 * node's block 11. A SerialWord is a copy: a changed value reaches the record only through
 * SetSerialWord.
 */
#include "modules/framework/core/document/serial_word.h"

#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/document/node_record.h"

namespace fw {

int SerialWord::MasterMode() const {
  return (SerialSlave() ? 1 : 0) + (Has(kDeviceServer) ? 2 : 0);
}

// With both role bits set (0x2400), firmware 155 gives 3 but 154 gives 1.
int SerialWord::MasterModeFor(int firmwareNumber) const {
  return (SerialSlave() ? 1 : 0) + (firmwareNumber > 154 && Has(kDeviceServer) ? 2 : 0);
}

// User-define bits win over the Modbus bit, and COM1 wins over COM2: 0x8200 yields
// kProtocolUserDefineCom2, hence port 2.
ComProtocol SerialWord::Protocol() const {
  if (!AnyUserDefine()) return Has(kModbusCom1) ? kProtocolModbusCom1 : kProtocolModbusCom2;
  return UserDefineCom1() ? kProtocolUserDefineCom1 : kProtocolUserDefineCom2;
}

int SerialWord::ProtocolPort() const {
  const ComProtocol p = Protocol();
  return p == kProtocolModbusCom1 || p == kProtocolUserDefineCom1 ? 1 : 2;
}

Parity SerialWord::LineParity() const {
  switch ((m_value & kParityBits) >> 1) {
    case 0: return kParityNone;
    case 1: return kParityOdd;
    case 3: return kParityEven;
    default: return kParityUnknown;  // bit 2 alone names no parity
  }
}

SerialWord SerialWordOf(const NodeRecord& node) {
  auto block = node.Block(kSerialBlock);
  if (block.size() < kSerialWordOffset + 2) return SerialWord(0);
  return SerialWord(GetBE16(block.data() + kSerialWordOffset));
}

// Without a long enough block 11 nothing is written.
void SetSerialWord(NodeRecord& node, std::uint16_t value) {
  auto block = node.Block(kSerialBlock);
  if (block.size() >= kSerialWordOffset + 2) PutBE16(block.data() + kSerialWordOffset, value);
}

}  // namespace fw
