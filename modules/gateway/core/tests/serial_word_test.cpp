// The gateway's serial word read the way the pages read it.
#include <gtest/gtest.h>

#include "modules/framework/core/document/node_record.h"
#include "modules/framework/core/document/serial_word.h"

namespace {

// Checks decoding of the 16-bit serial word into mode, protocol, port and parity, then its storage
// in a node record's block 11, where reading and writing must agree on byte order.
TEST(SerialWord, RolesProtocolsAndLineFormat) {
  struct Case {
    std::uint16_t word;
    int mode, modeAt154, modeAt155;
    fw::ComProtocol protocol;
    int port;
    fw::Parity parity;
  };
  // Bit 10 adds 1 to the mode and bit 13 adds 2, but firmware 154 ignores bit 13: 0xA404 has both,
  // so it gives 3, and 1 at 154.
  const std::vector<Case> cases = {
      {0x0000, 0, 0, 0, fw::kProtocolModbusCom2, 2, fw::kParityNone},
      {0x0309, 0, 0, 0, fw::kProtocolModbusCom1, 1, fw::kParityNone},
      {0x0402, 1, 1, 1, fw::kProtocolModbusCom2, 2, fw::kParityOdd},
      {0x2806, 2, 0, 2, fw::kProtocolUserDefineCom1, 1, fw::kParityEven},
      {0xA404, 3, 1, 3, fw::kProtocolUserDefineCom2, 2, fw::kParityUnknown},
      // Both user-define bits: COM1 is taken.
      {0x8A00, 0, 0, 0, fw::kProtocolUserDefineCom1, 1, fw::kParityNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    const fw::SerialWord w(c.word);
    EXPECT_EQ(w.MasterMode(), c.mode);
    EXPECT_EQ(w.MasterModeFor(154), c.modeAt154);
    EXPECT_EQ(w.MasterModeFor(155), c.modeAt155);
    EXPECT_EQ(w.Protocol(), c.protocol);
    EXPECT_EQ(w.ProtocolPort(), c.port);
    EXPECT_EQ(w.LineParity(), c.parity);
    // 0x8800 joins bit 15 (COM2) and bit 11 (COM1); either one is enough.
    EXPECT_EQ(w.AnyUserDefine(), (c.word & 0x8800) != 0);
  }
  const fw::SerialWord rtu(0x0109);
  EXPECT_TRUE(rtu.Rtu());
  EXPECT_TRUE(rtu.EightDataBits());
  EXPECT_TRUE(rtu.TwoStopBits());
}

TEST(SerialWord, LivesBigEndianAtOffset12OfBlock11) {
  fw::ModuleProfile profile;
  profile.blocks = {{0, 80, 80}, {11, 128, 168}};
  fw::NodeRecord node(profile);
  // The two bytes differ, so a swapped order would fail the checks below.
  fw::SetSerialWord(node, 0x8401);
  EXPECT_EQ(node.Block(11)[12], 0x84);
  EXPECT_EQ(node.Block(11)[13], 0x01);
  EXPECT_EQ(fw::SerialWordOf(node).Value(), 0x8401);
  // With no block 11 in the profile the word reads as 0, which decodes as Modbus on COM2, mode 0.
  fw::ModuleProfile without;
  without.blocks = {{0, 80, 80}};
  EXPECT_EQ(fw::SerialWordOf(fw::NodeRecord(without)).Value(), 0);
}

}  // namespace
