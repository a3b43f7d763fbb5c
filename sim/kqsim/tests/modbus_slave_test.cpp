// The Modbus answers of a simulated device, PDU in and PDU out.
#include "sim/kqsim/modbus_slave.h"
#include "sim/kqsim/kq10_points.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Ask(kqsim::ModbusSlave& slave, const Bytes& pdu) { return slave.handlePdu(pdu.data(), pdu.size()); }

TEST(ModbusSlave, DiscreteInputsPackedLowBitFirst) {
    kqsim::ModbusSlave slave;
    slave.inputs[0x0C30] = true;
    slave.inputs[0x0C32] = true;
    slave.inputs[0x0C39] = true;
    // One input: byte count 1, the input in bit 0.
    EXPECT_EQ(Ask(slave, {0x02, 0x0C, 0x30, 0x00, 0x01}), (Bytes{0x02, 0x01, 0x01}));
    EXPECT_EQ(Ask(slave, {0x02, 0x0C, 0x31, 0x00, 0x01}), (Bytes{0x02, 0x01, 0x00}));
    // Ten inputs from 0x0C30: 0x0C30, 0x0C32 in the first byte, 0x0C39 in bit 1 of the second.
    EXPECT_EQ(Ask(slave, {0x02, 0x0C, 0x30, 0x00, 0x0A}), (Bytes{0x02, 0x02, 0x05, 0x02}));
}

TEST(ModbusSlave, DiscreteInputRequestsOutsideTheRulesGetExceptionThree) {
    kqsim::ModbusSlave slave;
    for (const Bytes& pdu : {Bytes{0x02, 0x00, 0x00, 0x00, 0x00},     // no inputs
                             Bytes{0x02, 0x00, 0x00, 0x07, 0xD1},     // 2001 inputs
                             Bytes{0x02, 0xFF, 0xFF, 0x00, 0x02},     // past 0xFFFF
                             Bytes{0x02, 0x00, 0x00, 0x00}}) {        // short
        EXPECT_EQ(Ask(slave, pdu), (Bytes{0x82, 0x03}));
    }
}

TEST(ModbusSlave, CountingRegistersAndTogglingInputsChangeAfterEachRead) {
    kqsim::ModbusSlave slave;
    slave.registers[0x1E03] = 0xFFFE;
    slave.counting[0x1E03] = 1;
    slave.toggling.insert(0x0405);
    EXPECT_EQ(Ask(slave, {0x03, 0x1E, 0x03, 0x00, 0x01}), (Bytes{0x03, 0x02, 0xFF, 0xFE}));
    EXPECT_EQ(Ask(slave, {0x03, 0x1E, 0x03, 0x00, 0x01}), (Bytes{0x03, 0x02, 0xFF, 0xFF}));
    EXPECT_EQ(Ask(slave, {0x03, 0x1E, 0x03, 0x00, 0x01}), (Bytes{0x03, 0x02, 0x00, 0x00}));
    EXPECT_EQ(Ask(slave, {0x02, 0x04, 0x05, 0x00, 0x01}), (Bytes{0x02, 0x01, 0x00}));
    EXPECT_EQ(Ask(slave, {0x02, 0x04, 0x05, 0x00, 0x01}), (Bytes{0x02, 0x01, 0x01}));
    EXPECT_EQ(Ask(slave, {0x02, 0x04, 0x05, 0x00, 0x01}), (Bytes{0x02, 0x01, 0x00}));
}

TEST(ModbusSlave, AMissingAddressGetsExceptionTwo) {
    kqsim::ModbusSlave slave;
    slave.missing.insert(0x0507);
    EXPECT_EQ(Ask(slave, {0x02, 0x05, 0x07, 0x00, 0x01}), (Bytes{0x82, 0x02}));
    EXPECT_EQ(Ask(slave, {0x03, 0x05, 0x00, 0x00, 0x08}), (Bytes{0x83, 0x02}));
    EXPECT_EQ(Ask(slave, {0x02, 0x05, 0x06, 0x00, 0x01}), (Bytes{0x02, 0x01, 0x00}));
}

// KQ-10's block 0x08: bit table tag 0x8010 at 4, entries (count, station,
// address) from 6; word table tag at 70, entries from 72.
TEST(Kq10Points, MappedPointsFromBlock08AndSilentStationsInvalid) {
    Bytes mapping(168, 0);
    mapping[4] = 0x80; mapping[5] = 0x10;
    const Bytes bits1{3, 1, 0x00, 0x10}, bits2{2, 9, 0x00, 0x21};
    std::copy(bits1.begin(), bits1.end(), mapping.begin() + 6);
    std::copy(bits2.begin(), bits2.end(), mapping.begin() + 10);
    mapping[70] = 0x80; mapping[71] = 0x10;
    const Bytes words{2, 1, 0x12, 0x34};
    std::copy(words.begin(), words.end(), mapping.begin() + 72);
    kqsim::ModbusSlave slave;
    kqsim::refreshKq10Points(slave, mapping, {9});
    // Bit points 0x10, 0x11, 0x12 valid with values 0, 1, 0; station 9's two invalid.
    EXPECT_EQ(Ask(slave, {0x03, 0x20, 0xD6, 0x00, 0x01}), (Bytes{0x03, 0x02, 0x00, 0x07}));
    EXPECT_EQ(Ask(slave, {0x03, 0x20, 0xC9, 0x00, 0x01}), (Bytes{0x03, 0x02, 0x00, 0x02}));
    EXPECT_EQ(Ask(slave, {0x03, 0x23, 0x2D, 0x00, 0x01}), (Bytes{0x03, 0x02, 0x00, 0x03}));
    EXPECT_EQ(Ask(slave, {0x03, 0x22, 0xC9, 0x00, 0x03}), (Bytes{0x03, 0x06, 0x12, 0x34, 0x12, 0x35, 0, 0}));
    const Bytes com{0, 0, 0, 0, 0, 17};
    EXPECT_EQ(kqsim::kq10Station(&com), std::optional<std::uint8_t>(17));
    const Bytes none{0, 0, 0, 0, 0, 0};
    EXPECT_FALSE(kqsim::kq10Station(&none));
}

}  // namespace
