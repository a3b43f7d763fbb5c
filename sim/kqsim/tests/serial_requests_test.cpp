// Cutting a serial line's bytes into requests: an RTU request that arrives
// in pieces is taken whole, even when a piece holds a SLIP END (0xC0).
#include "sim/kqsim/serial_requests.h"
#include "support/test_client.h"

#include <gtest/gtest.h>

namespace {

TEST(SerialRequests, AnRtuRequestHoldingASlipEndWaitsForItsRest) {
    // Read one holding register at 0x00C0 of unit 1.
    kqtest::Bytes request{0x01, 0x03, 0x00, 0xC0, 0x00, 0x01};
    const std::uint16_t crc = kqtest::crc16Modbus(request);
    request.push_back(static_cast<std::uint8_t>(crc));
    request.push_back(static_cast<std::uint8_t>(crc >> 8));

    kqsim::Bytes in(request.begin(), request.begin() + 4);  // up to the 0xC0
    EXPECT_TRUE(kqsim::takeSerialRequests(in, kqsim::ModbusSerialMode::Rtu).empty());
    EXPECT_EQ(in, kqsim::Bytes(request.begin(), request.begin() + 4)) << "kept for the rest";

    in.insert(in.end(), request.begin() + 4, request.end());
    const auto pieces = kqsim::takeSerialRequests(in, kqsim::ModbusSerialMode::Rtu);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].kind, kqsim::SerialPiece::Kind::ModbusRtu);
    ASSERT_TRUE(pieces[0].adu);
    EXPECT_EQ(pieces[0].adu->unit, 0x01);
    EXPECT_EQ(pieces[0].adu->pdu, (kqsim::Bytes{0x03, 0x00, 0xC0, 0x00, 0x01}));
    EXPECT_TRUE(in.empty());
}

} // namespace
