// How requests and replies travel per link type: a checksum byte and SLIP on
// a serial line, plain datagrams on UDP, nothing for a link type the
// protocol cannot open.
#include <gtest/gtest.h>

#include <vector>

#include "modules/framework/core/protocol/link_framing.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(LinkFraming, SerialAppendsTheChecksumAndEscapesEndAndEsc) {
  const fw::LinkFraming& serial = fw::SerialSlipFraming();
  Bytes buffer{0x01, 0xC0, 0xDB, 0x02};
  // Framing is done in place, so the buffer needs room beyond its four data bytes. The result
  // takes nine: four data bytes, one checksum, two bytes added by escaping and an END on each
  // side.
  buffer.resize(16);
  // 0x01 + 0xC0 + 0xDB + 0x02 = 0x19E: the checksum byte 0x62 makes the sum 0.
  const std::size_t n = serial.Frame(buffer.data(), 4, buffer.size());
  buffer.resize(n);
  EXPECT_EQ(buffer, (Bytes{0xC0, 0x01, 0xDB, 0xDC, 0xDB, 0xDD, 0x02, 0x62, 0xC0}));
}

// Four END bytes double to eight, and with the checksum and the two framing ENDs the frame needs
// 11 bytes where there are 4. A return of 0 means there is nothing to send.
TEST(LinkFraming, SerialFrameThatDoesNotFitIsRefused) {
  Bytes buffer{0xC0, 0xC0, 0xC0, 0xC0};
  EXPECT_EQ(fw::SerialSlipFraming().Frame(buffer.data(), 4, buffer.size()), 0u);
}

TEST(LinkFraming, SerialReplyCountsItsChecksumAndIsCheckedByIt) {
  const fw::LinkFraming& serial = fw::SerialSlipFraming();
  Bytes good{0x55, 0xC0, 0x01, 0xDB, 0xDC, 0xFF, 0x40, 0xC0};  // noise, then 01 C0 FF 40
  const auto reply = serial.Unframe(good.data(), good.size());
  ASSERT_TRUE(reply);
  // The data length leaves out the checksum byte and the reply length includes it. 01 + C0 + FF +
  // 40 is 0x200, whose low byte is 0, so the reply is accepted.
  EXPECT_EQ(reply->dataLength, 3u);
  EXPECT_EQ(reply->replyLength, 4u);
  EXPECT_EQ(Bytes(good.begin(), good.begin() + 3), (Bytes{0x01, 0xC0, 0xFF}));

  Bytes bad{0xC0, 0x01, 0xC0, 0xFF, 0x41, 0xC0};
  EXPECT_FALSE(serial.Unframe(bad.data(), bad.size()));
  // A frame without any bytes has no checksum either and is no reply.
  Bytes empty{0xC0, 0xC0};
  EXPECT_FALSE(serial.Unframe(empty.data(), empty.size()));
}

TEST(LinkFraming, DatagramsTravelAsTheyAre) {
  const fw::LinkFraming& udp = fw::UdpDatagramFraming();
  Bytes buffer{0xC0, 0xDB, 0x00};
  // The capacity equals the data length, which suffices because a datagram gains neither a
  // checksum nor escapes.
  EXPECT_EQ(udp.Frame(buffer.data(), 3, 3), 3u);
  EXPECT_EQ(buffer, (Bytes{0xC0, 0xDB, 0x00}));
  const auto reply = udp.Unframe(buffer.data(), 3);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->dataLength, 3u);
  EXPECT_EQ(reply->replyLength, 3u);
}

TEST(LinkFraming, EachLinkTypeWaitsSearchesAndRetriesItsOwnWay) {
  struct Case {
    int linkType;
    const fw::LinkFraming* framing;
    bool polls, many, retries;
  };
  const Case cases[] = {
      {fw::kLinkSerial, &fw::SerialSlipFraming(), false, false, true},
      {fw::kLinkEthernet, &fw::UdpDatagramFraming(), true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.linkType);
    const fw::LinkFraming* framing = fw::FramingForLinkType(c.linkType);
    // Framings are compared by address, so each function must hand out the same object on every
    // call. The assertion also guards the calls through the pointer below.
    ASSERT_EQ(framing, c.framing);
    EXPECT_EQ(framing->PollsBeforeReceive(), c.polls);
    EXPECT_EQ(framing->CollectsManySearchReplies(), c.many);
    EXPECT_EQ(framing->RetriesSilentCommand(), c.retries);
  }
  // A null framing is the answer for a link type without one, so a caller has to test the pointer
  // before using it.
  EXPECT_EQ(fw::FramingForLinkType(fw::kLinkManager), nullptr);
}

}  // namespace
