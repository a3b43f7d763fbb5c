// The Modbus session of a document: opened to the current node by link type,
// and reads whose values are taken only from a reply that answers them.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "modules/framework/core/document/node_record.h"
#include "modules/framework/core/protocol/modbus_session.h"
#include "support/fakes.h"
#include "modules/kq40/core/kq40_profile.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Answers as the Modbus master library does: the checked reply's data, its
// length and its function, as the test sets them.
class ScriptedModbus : public fw::ModbusLink {
 public:
  // The defaults make one good exchange for function 3 once replyData is filled, so a test changes
  // just the field whose failure it wants to see.
  int openResult = 0;
  int sendResult = 8;
  int selectResult = 1;
  int replyFunction = 3;
  Bytes replyData;
  std::vector<std::string> calls;

  // The unnamed parameters stay out of the log, so a test sees the port, the baud rate and the
  // mode, but no change in the others.
  int OpenModbusSerial(const char* port, int baud, int, char, int, int mode) override {
    calls.push_back(std::string("serial ") + port + " " + std::to_string(baud) + " " + std::to_string(mode));
    return openResult;
  }
  int OpenModbusTCPSocket(std::uint32_t addr) override {
    std::uint8_t b[4];
    std::memcpy(b, &addr, 4);
    calls.push_back("tcp " + std::to_string(b[0]) + "." + std::to_string(b[3]));
    return openResult;
  }
  int CloseSerial() override { calls.push_back("close serial"); return 0; }
  int CloseSocket() override { calls.push_back("close socket"); return 0; }
  int ReadSelect(int ms) override {
    calls.push_back("select " + std::to_string(ms));
    return selectResult;
  }
  // Decodes the first four data bytes as two big-endian words, start and count, so a caller must
  // pass at least four bytes. 01 00 00 02 is logged as "256 2".
  int RequestData(int station, int function, const unsigned char* data, int length) override {
    calls.push_back("request " + std::to_string(station) + " " + std::to_string(function) + " " +
                    std::to_string(data[0] << 8 | data[1]) + " " + std::to_string(data[2] << 8 | data[3]) +
                    " " + std::to_string(length));
    return sendResult;
  }
  int ResponseData(int* length, int* function, unsigned char* buffer) override {
    *length = static_cast<int>(replyData.size());
    *function = replyFunction;
    // Copies the whole reply without knowing the size of the buffer, so the caller's buffer must
    // have room for replyData as the test set it.
    std::memcpy(buffer, replyData.data(), replyData.size());
    return replyData.empty() ? -1 : static_cast<int>(replyData.size());
  }
};

struct Session : ::testing::Test {
  fwtest::FakeLink link;
  fwtest::FakeUi ui;
  ScriptedModbus modbus;
  std::vector<std::uint32_t> remotes;
  // Members are initialised in declaration order, and this initialiser uses the ones above, so
  // session has to stay last.
  fw::ModbusSession session{fw::ModbusServices{modbus, [this](std::uint32_t a) { remotes.push_back(a); }},
                            link, ui, fw::ModuleMessage{904, "cannot open"}};
};

TEST_F(Session, TcpGoesToTheNodeAndLendsItTheLibraryRemoteAddress) {
  link.commType = fw::kLinkEthernet;
  link.remote = 0x7F000001;
  fw::NodeRecord node(kq40::Profile());
  // Bytes 36 and 39 of block 0 come back as the first and last byte of the opened address, which
  // shows that the target is taken from the node's block and not from link.remote.
  node.Block(0)[36] = 127;
  node.Block(0)[39] = 9;
  ASSERT_TRUE(session.Open(&node));
  ASSERT_TRUE(session.Close());
  EXPECT_EQ(modbus.calls, (std::vector<std::string>{"tcp 127.9", "close socket"}));
  EXPECT_EQ(session.SavedRemoteIPAddr(), 0x7F000001u);
  // One Open and one Close hand over a remote address twice. The count is taken before the refused
  // Open below, which therefore cannot affect it.
  EXPECT_EQ(remotes.size(), 2u);
  EXPECT_FALSE(session.Open(nullptr));  // no node to go to
}

TEST_F(Session, SerialIsRtuOnTheConfiguredPortAndAFailedOpenTellsWhy) {
  link.commType = fw::kLinkSerial;
  link.comPort = 12;
  // A serial line needs no address from a node, so a null node is accepted here, while the
  // Ethernet case refuses it.
  ASSERT_TRUE(session.Open(nullptr));
  EXPECT_EQ(modbus.calls, (std::vector<std::string>{"serial COM12 19200 1"}));
  EXPECT_TRUE(ui.boxes.empty());
  // A library that refuses the port: the module's own words for it, once.
  modbus.openResult = -1;
  EXPECT_FALSE(session.Open(nullptr));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].id, 904);
  EXPECT_EQ(ui.boxes[0].text, "cannot open");
  // A link type without Modbus opens nothing and says nothing.
  link.commType = fw::kLinkManager;
  // openResult is still -1, so a session that tried the library here would add a second box. The
  // count stays at the one from the refused port.
  EXPECT_FALSE(session.Open(nullptr));
  EXPECT_FALSE(session.Close());
  EXPECT_EQ(ui.boxes.size(), 1u);
}

TEST_F(Session, RegistersComeOnlyFromAReplyThatAnswersTheRequest) {
  link.commType = fw::kLinkEthernet;
  struct Case {
    const char* what;
    int sendResult, selectResult, function;
    Bytes data;
    fw::ModbusRead expected;
    Bytes out;
  };
  // Each row after the first spoils one condition and leaves the others good, so the result can be
  // traced to that condition. Two registers need four bytes, which is why two bytes count as
  // short.
  const Case cases[] = {
      {"answered", 8, 1, 3, {0x12, 0x34, 0x56, 0x78}, fw::ModbusRead::Ok, {0x12, 0x34, 0x56, 0x78}},
      {"not sent", 0, 1, 3, {0x12, 0x34, 0x56, 0x78}, fw::ModbusRead::NotSent, {0xEE, 0xEE, 0xEE, 0xEE}},
      {"silent", 8, 0, 3, {0x12, 0x34, 0x56, 0x78}, fw::ModbusRead::NoValidReply, {0xEE, 0xEE, 0xEE, 0xEE}},
      {"other function", 8, 1, 4, {0x12, 0x34, 0x56, 0x78}, fw::ModbusRead::NoValidReply, {0xEE, 0xEE, 0xEE, 0xEE}},
      {"short", 8, 1, 3, {0x12, 0x34}, fw::ModbusRead::NoValidReply, {0xEE, 0xEE, 0xEE, 0xEE}},
      {"no reply", 8, 1, 3, {}, fw::ModbusRead::NoValidReply, {0xEE, 0xEE, 0xEE, 0xEE}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    modbus.sendResult = c.sendResult;
    modbus.selectResult = c.selectResult;
    modbus.replyFunction = c.function;
    modbus.replyData = c.data;
    // The 0xEE filler occurs in no reply, so finding it afterwards proves that a refused reply
    // wrote nothing to the caller's buffer.
    Bytes out(4, 0xEE);
    EXPECT_EQ(session.ReadRegisters(7, 0x0100, 2, out.data(), 3000), c.expected);
    EXPECT_EQ(out, c.out);
  }
  // The log grows over the cases, so its first two entries belong to the answered one. Without a
  // progress object the 3000 ms wait is a single select.
  EXPECT_EQ(modbus.calls.front(), "request 7 3 256 2 4");
  EXPECT_EQ(modbus.calls[1], "select 3000");
}

// A monitor's read of a silent device held the window for its 3 s wait.
// With the document's windows to serve, the wait goes in slices of their
// interval, serving them between, and still lasts the 3 s.
TEST(SessionServed, ASilentDevicesWaitServesTheWindows) {
  fwtest::FakeLink link;
  link.commType = fw::kLinkEthernet;
  fwtest::FakeUi ui;
  fwtest::FakeProgress progress;
  progress.pumpIntervalMs = 50;
  ScriptedModbus modbus;
  modbus.selectResult = 0;
  fw::ModbusSession session{fw::ModbusServices{modbus, [](std::uint32_t) {}, &progress}, link, ui,
                            fw::ModuleMessage{904, "cannot open"}};
  Bytes out(4, 0xEE);
  EXPECT_EQ(session.ReadRegisters(7, 0x0100, 2, out.data(), 3000), fw::ModbusRead::NoValidReply);
  std::vector<std::string> calls = {"request 7 3 256 2 4"};
  // 3000 ms in slices of 50 ms makes 60 selects, followed by a last one of 0 ms when no time is
  // left. The windows are served 60 times, so that last poll adds no serve.
  calls.insert(calls.end(), 60, "select 50");
  calls.push_back("select 0");
  EXPECT_EQ(modbus.calls, calls);
  EXPECT_EQ(progress.serves, 60);
  EXPECT_EQ(out, Bytes(4, 0xEE));
}

TEST_F(Session, BitsArePackedEightToAByteAndASerialLineIsNotPolled) {
  link.commType = fw::kLinkSerial;
  modbus.replyFunction = 2;
  modbus.replyData = {0xA5, 0x01};
  Bytes out(2, 0);
  // Nine bits take two bytes: eight in 0xA5 and the ninth in the lowest bit of 0x01. The reply
  // must carry function 2, as requested.
  EXPECT_EQ(session.ReadBits(1, 2, 0, 9, out.data(), 3000), fw::ModbusRead::Ok);
  EXPECT_EQ(out, (Bytes{0xA5, 0x01}));
  // The request is the sole entry: on a serial link the session goes straight to the reply without
  // a select.
  EXPECT_EQ(modbus.calls, (std::vector<std::string>{"request 1 2 0 9 4"}));
}

}  // namespace
