// Replies that must be refused before a byte reaches the caller: each case
// answers a "read 2 holding registers at 0x0010 from station 5" request.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "comm/io/byte_link.h"
#include "comm/io/modbus_frame.h"
#include "comm/io/modbus_master.h"

namespace {

using comm::io::ModbusFraming;
using Bytes = std::vector<std::uint8_t>;

// A link that hands out scripted chunks and then stays silent; an empty
// chunk is a read that found nothing before its time was up.
class ScriptedLink : public comm::io::ByteLink {
 public:
  ScriptedLink(bool stream, std::deque<Bytes> chunks) : m_stream(stream), m_chunks(std::move(chunks)) {}
  int Send(const std::uint8_t* data, std::size_t length) override {
    sent.assign(data, data + length);
    return static_cast<int>(length);
  }
  // The time-out is ignored and the call returns at once, so any waiting a test measures is done
  // by the caller. The chunk is popped before the copy: bytes past the capacity are lost with it,
  // so a scripted chunk must fit the caller's buffer.
  int Receive(std::uint8_t* buffer, std::size_t capacity, int) override {
    if (m_chunks.empty()) return 0;
    Bytes c = m_chunks.front();
    m_chunks.pop_front();
    std::size_t n = std::min(capacity, c.size());
    if (n > 0) std::memcpy(buffer, c.data(), n);  // an empty chunk: a read that found nothing
    return static_cast<int>(n);
  }
  // An empty chunk at the front still counts as readable, which plays a poll that wakes for
  // nothing.
  int WaitReadable(int) override { return m_chunks.empty() ? 0 : 1; }
  // The replies are queued before the request goes out, so clearing the script here would leave
  // the test with silence.
  void DiscardInput() override {}
  bool IsStream() const override { return m_stream; }
  int Descriptor() const override { return -1; }
  Bytes sent;

 private:
  bool m_stream;
  std::deque<Bytes> m_chunks;
};

// Modbus RTU sends the low CRC byte first. The 7 bytes of kGoodPdu become 9, with the CRC at
// indexes 7 and 8.
Bytes WithCrc(Bytes b) {
  std::uint16_t crc = comm::io::Crc16Modbus(b.data(), b.size());
  b.push_back(crc & 0xFF);
  b.push_back(crc >> 8);
  return b;
}

// The LRC is taken over the raw bytes and then written as hex like the rest, so a 7-byte body
// gives 1 + 16 + 2 = 19 characters. A non-zero lrcDelta shifts the checksum alone and keeps the
// frame's shape.
Bytes AsciiFrame(Bytes body, int lrcDelta = 0) {
  body.push_back(static_cast<std::uint8_t>(comm::io::Lrc(body.data(), body.size()) + lrcDelta));
  std::string text = ":";
  char hex[3];
  for (auto b : body) {
    std::snprintf(hex, sizeof hex, "%02X", b);
    text += hex;
  }
  text += "\r\n";
  return Bytes(text.begin(), text.end());
}

// pdu starts with the unit number, which the MBAP length counts: kGoodPdu gives length 7 and 13
// bytes in all. The length's high byte is fixed at 0, so pdu may hold at most 255 bytes.
Bytes Mbap(std::uint16_t tid, Bytes pdu) {
  Bytes b = {static_cast<std::uint8_t>(tid >> 8), static_cast<std::uint8_t>(tid), 0, 0, 0,
             static_cast<std::uint8_t>(pdu.size())};
  b.insert(b.end(), pdu.begin(), pdu.end());
  return b;
}

const Bytes kGoodPdu = {5, 0x03, 0x04, 0x12, 0x34, 0x56, 0x78};

// name becomes part of the test's name, so it must be unique in the suite and made of letters,
// digits or underscores. Each element of reply is what one Receive hands out.
struct ReplyCase {
  const char* name;
  ModbusFraming framing;
  std::deque<Bytes> reply;
  bool accepted;
};

class ReplyCheck : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(ReplyCheck, OnlyAWellFormedAnswerIsUsed) {
  const ReplyCase& c = GetParam();
  ScriptedLink link(true, c.reply);
  comm::io::ModbusMaster master;
  const std::uint8_t request[] = {0x00, 0x10, 0x00, 0x02};
  ASSERT_GT(master.SendRequest(link, c.framing, 5, 3, request, 4), 0);
  comm::io::ModbusReply reply;
  std::string error;
  int n = master.ReadReply(link, 10, &reply, &error);
  if (c.accepted) {
    ASSERT_EQ(n, 4) << error;
    EXPECT_EQ(reply.data, (Bytes{0x12, 0x34, 0x56, 0x78}));
  } else {
    EXPECT_LT(n, 0);
    EXPECT_FALSE(error.empty());
    unsigned char untouched[8] = {0xEE, 0xEE, 0xEE, 0xEE};
    // EXPECT_LT does not end the test, so a reply taken by mistake still gets here and is copied
    // over the marker bytes. After a refusal n is negative and nothing is copied.
    if (n > 0) comm::io::CopyReplyData(reply, untouched);
    EXPECT_EQ(untouched[0], 0xEE);
  }
}

Bytes Cut(Bytes b, std::size_t n) { return Bytes(b.begin(), b.begin() + static_cast<long>(n)); }
Bytes Tail(Bytes b, std::size_t from) { return Bytes(b.begin() + static_cast<long>(from), b.end()); }
// Inverts one bit and leaves the checksum as it was. In the RTU reply index 4 turns data 0x34 into
// 0x35, and index 8 is the high CRC byte. i must lie inside the frame.
Bytes Flip(Bytes b, std::size_t i) {
  b[i] ^= 0x01;
  return b;
}

// Where station, function, byte count or exception is the point, the checksum is computed over the
// altered bytes, so it cannot be the reason for the refusal. TcpLengthDisagrees has an MBAP length
// of 7 that fits the frame, but a byte count of 6 with 4 data bytes behind it. The accepted TCP
// case relies on a new master numbering its first request 1.
INSTANTIATE_TEST_SUITE_P(
    Framings, ReplyCheck,
    ::testing::Values(
        ReplyCase{"RtuGood", ModbusFraming::Rtu, {WithCrc(kGoodPdu)}, true},
        ReplyCase{"RtuGoodInPieces", ModbusFraming::Rtu, {Cut(WithCrc(kGoodPdu), 3), Tail(WithCrc(kGoodPdu), 3)}, true},
        ReplyCase{"RtuBadCrc", ModbusFraming::Rtu, {Flip(WithCrc(kGoodPdu), 8)}, false},
        ReplyCase{"RtuCorruptData", ModbusFraming::Rtu, {Flip(WithCrc(kGoodPdu), 4)}, false},
        ReplyCase{"RtuWrongStation", ModbusFraming::Rtu, {WithCrc({6, 0x03, 0x04, 0x12, 0x34, 0x56, 0x78})}, false},
        ReplyCase{"RtuWrongFunction", ModbusFraming::Rtu, {WithCrc({5, 0x04, 0x04, 0x12, 0x34, 0x56, 0x78})}, false},
        ReplyCase{"RtuShort", ModbusFraming::Rtu, {Cut(WithCrc(kGoodPdu), 6)}, false},
        ReplyCase{"RtuFewerRegistersThanAsked", ModbusFraming::Rtu, {WithCrc({5, 0x03, 0x02, 0x12, 0x34})}, false},
        ReplyCase{"RtuException", ModbusFraming::Rtu, {WithCrc({5, 0x83, 0x02})}, false},
        ReplyCase{"RtuSilence", ModbusFraming::Rtu, {}, false},
        ReplyCase{"AsciiGood", ModbusFraming::Ascii, {AsciiFrame(kGoodPdu)}, true},
        ReplyCase{"AsciiBadLrc", ModbusFraming::Ascii, {AsciiFrame(kGoodPdu, 1)}, false},
        ReplyCase{"AsciiWrongStation", ModbusFraming::Ascii, {AsciiFrame({7, 0x03, 0x04, 0x12, 0x34, 0x56, 0x78})}, false},
        ReplyCase{"AsciiNoCrLf", ModbusFraming::Ascii, {Cut(AsciiFrame(kGoodPdu), AsciiFrame(kGoodPdu).size() - 2)}, false},
        ReplyCase{"AsciiException", ModbusFraming::Ascii, {AsciiFrame({5, 0x83, 0x02})}, false},
        ReplyCase{"TcpGood", ModbusFraming::Tcp, {Mbap(1, kGoodPdu)}, true},
        ReplyCase{"TcpWrongTransaction", ModbusFraming::Tcp, {Mbap(9, kGoodPdu)}, false},
        ReplyCase{"TcpWrongUnit", ModbusFraming::Tcp, {Mbap(1, {8, 0x03, 0x04, 0x12, 0x34, 0x56, 0x78})}, false},
        ReplyCase{"TcpLengthDisagrees", ModbusFraming::Tcp, {Mbap(1, {5, 0x03, 0x06, 0x12, 0x34, 0x56, 0x78})}, false},
        ReplyCase{"TcpShort", ModbusFraming::Tcp, {Cut(Mbap(1, kGoodPdu), 10)}, false},
        ReplyCase{"TcpException", ModbusFraming::Tcp, {Mbap(1, {5, 0x83, 0x02})}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReplyCheck, VendorFunctionRepliesUseTheByteCountForm) {
  // Function 0x67 (controller type query) answers like a register read.
  ScriptedLink link(true, {WithCrc({0, 0x67, 0x04, 0x00, 0x01, 0x00, 0x15})});
  comm::io::ModbusMaster master;
  const std::uint8_t request[] = {0x00, 0x12, 0x00, 0x02};
  ASSERT_GT(master.SendRequest(link, ModbusFraming::Rtu, 0, 0x67, request, 4), 0);
  EXPECT_EQ(link.sent, WithCrc({0, 0x67, 0x00, 0x12, 0x00, 0x02}));
  comm::io::ModbusReply reply;
  EXPECT_EQ(master.ReadReply(link, 10, &reply, nullptr), 4);
  EXPECT_EQ(reply.data, (Bytes{0x00, 0x01, 0x00, 0x15}));
}

TEST(ReplyCheck, AReplyIsReadOncePerRequest) {
  // The second copy matches the request as well as the first does, so its refusal shows that a
  // request is used up by its answer, not that the frame was bad.
  ScriptedLink link(true, {WithCrc(kGoodPdu), WithCrc(kGoodPdu)});
  comm::io::ModbusMaster master;
  const std::uint8_t request[] = {0x00, 0x10, 0x00, 0x02};
  ASSERT_GT(master.SendRequest(link, ModbusFraming::Rtu, 5, 3, request, 4), 0);
  EXPECT_EQ(master.ReadReply(link, 10, nullptr, nullptr), 4);
  EXPECT_LT(master.ReadReply(link, 10, nullptr, nullptr), 0);  // no stale second answer
}

// A controller that answered the probe (function 0x67 to station 0) just
// after its wait, and answers the next request, a read of 8 holding
// registers at 0xC608, at once: the late answer arrives first and must not
// fail the read. Each case gives the late answer and the read's answer
// together (one chunk) or one after the other.
struct LateCase {
  const char* name;
  ModbusFraming framing;
  bool together;
};

class LateReply : public ::testing::TestWithParam<LateCase> {};

TEST_P(LateReply, TheNextRequestStillGetsItsAnswer) {
  const LateCase& c = GetParam();
  // Station 1 answers although the probe went to station 0. The read that follows also goes to
  // station 1, so the station does not tell this answer from the awaited one; the function and the
  // byte count do.
  const Bytes probeAnswer = {1, 0x67, 0x04, 0x00, 0x01, 0x00, 0x22};
  const Bytes listAnswer = {1,    0x03, 0x10, 0x40, 0x41, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                            0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
  // Only the TCP header carries tid; RTU and ASCII frames have no transaction number.
  auto wire = [&](std::uint16_t tid, const Bytes& pdu) {
    switch (c.framing) {
      case ModbusFraming::Rtu: return WithCrc(pdu);
      case ModbusFraming::Ascii: return AsciiFrame(pdu);
      case ModbusFraming::Tcp: return Mbap(tid, pdu);
    }
    return Bytes{};
  };
  const Bytes late = wire(1, probeAnswer);
  const Bytes own = wire(2, listAnswer);
  Bytes both = late;
  both.insert(both.end(), own.begin(), own.end());
  // The leading empty chunk is for the probe's read, which must find silence and leave the rest
  // queued. Together in RTU, 9 late bytes and 21 awaited ones arrive as one run of 30 with no mark
  // between them, so the reader has to find the frame border itself.
  ScriptedLink link(true, c.together ? std::deque<Bytes>{{}, both} : std::deque<Bytes>{{}, late, own});
  comm::io::ModbusMaster master;
  const std::uint8_t probe[] = {0x00, 0x12, 0x00, 0x02};
  ASSERT_GT(master.SendRequest(link, c.framing, 0, 0x67, probe, 4), 0);
  EXPECT_LT(master.ReadReply(link, 0, nullptr, nullptr), 0);  // the probe's wait ends in silence
  const std::uint8_t list[] = {0xC6, 0x08, 0x00, 0x08};
  ASSERT_GT(master.SendRequest(link, c.framing, 1, 3, list, 4), 0);
  comm::io::ModbusReply reply;
  std::string error;
  ASSERT_EQ(master.ReadReply(link, 200, &reply, &error), 16) << error;
  EXPECT_EQ(reply.data[0], 0x40);
  EXPECT_EQ(reply.data[1], 0x41);
}

INSTANTIATE_TEST_SUITE_P(Framings, LateReply,
                         ::testing::Values(LateCase{"Rtu", ModbusFraming::Rtu, false},
                                           LateCase{"RtuTogether", ModbusFraming::Rtu, true},
                                           LateCase{"Ascii", ModbusFraming::Ascii, false},
                                           LateCase{"AsciiTogether", ModbusFraming::Ascii, true},
                                           LateCase{"Tcp", ModbusFraming::Tcp, false},
                                           LateCase{"TcpTogether", ModbusFraming::Tcp, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A read that comes back empty before the deadline (a poll that woke for
// nothing) does not end the wait: the reply after it is taken, and silence
// is reported only when the time is up.
TEST(ReplyCheck, AnEmptyReadBeforeTheDeadlineDoesNotEndTheWait) {
  ScriptedLink link(true, {{}, {}, WithCrc(kGoodPdu)});
  comm::io::ModbusMaster master;
  const std::uint8_t request[] = {0x00, 0x10, 0x00, 0x02};
  ASSERT_GT(master.SendRequest(link, ModbusFraming::Rtu, 5, 3, request, 4), 0);
  std::string error;
  EXPECT_EQ(master.ReadReply(link, 200, nullptr, &error), 4) << error;

  // This link returns 0 at once each time, so the 80 ms can only pass in the master's own wait.
  // The clock starts after the send, so the bound measures the read alone.
  ScriptedLink silent(true, {});
  ASSERT_GT(master.SendRequest(silent, ModbusFraming::Rtu, 5, 3, request, 4), 0);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_LT(master.ReadReply(silent, 80, nullptr, nullptr), 0);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(80));
}

}  // namespace
