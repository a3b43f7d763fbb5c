// The Modbus answers of a simulated device, PDU in and PDU out.
#include "sim/kqsim/modbus_slave.h"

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

}  // namespace
