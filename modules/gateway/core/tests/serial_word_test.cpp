// The gateway's serial word read the way the pages read it.
#include <gtest/gtest.h>

#include "modules/framework/core/document/node_record.h"
#include "modules/gateway/core/serial_word.h"

namespace {

TEST(SerialWord, RolesProtocolsAndLineFormat) {
  struct Case {
    std::uint16_t word;
    int mode, modeAt154, modeAt155;
    gw::ComProtocol protocol;
    int port;
    gw::Parity parity;
  };
  const std::vector<Case> cases = {
      {0x0000, 0, 0, 0, gw::kProtocolModbusCom2, 2, gw::kParityNone},
      {0x0309, 0, 0, 0, gw::kProtocolModbusCom1, 1, gw::kParityNone},
      {0x0402, 1, 1, 1, gw::kProtocolModbusCom2, 2, gw::kParityOdd},
      {0x2806, 2, 0, 2, gw::kProtocolUserDefineCom1, 1, gw::kParityEven},
      {0xA404, 3, 1, 3, gw::kProtocolUserDefineCom2, 2, gw::kParityUnknown},
      // Both user-define bits: COM1 is taken.
      {0x8A00, 0, 0, 0, gw::kProtocolUserDefineCom1, 1, gw::kParityNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    const gw::SerialWord w(c.word);
    EXPECT_EQ(w.MasterMode(), c.mode);
    EXPECT_EQ(w.MasterModeFor(154), c.modeAt154);
    EXPECT_EQ(w.MasterModeFor(155), c.modeAt155);
    EXPECT_EQ(w.Protocol(), c.protocol);
    EXPECT_EQ(w.ProtocolPort(), c.port);
    EXPECT_EQ(w.LineParity(), c.parity);
    EXPECT_EQ(w.AnyUserDefine(), (c.word & 0x8800) != 0);
  }
  const gw::SerialWord rtu(0x0109);
  EXPECT_TRUE(rtu.Rtu());
  EXPECT_TRUE(rtu.EightDataBits());
  EXPECT_TRUE(rtu.TwoStopBits());
}

TEST(SerialWord, LivesBigEndianAtOffset12OfBlock11) {
  fw::ModuleProfile profile;
  profile.blocks = {{0, 80, 80}, {11, 128, 168}};
  fw::NodeRecord node(profile);
  gw::SetSerialWord(node, 0x8401);
  EXPECT_EQ(node.Block(11)[12], 0x84);
  EXPECT_EQ(node.Block(11)[13], 0x01);
  EXPECT_EQ(gw::SerialWordOf(node).Value(), 0x8401);
  fw::ModuleProfile without;
  without.blocks = {{0, 80, 80}};
  EXPECT_EQ(gw::SerialWordOf(fw::NodeRecord(without)).Value(), 0);
}

}  // namespace
