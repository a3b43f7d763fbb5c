// The serial endpoint (SLIP, checksum, Modbus RTU) and Modbus TCP.
#include "sim/kqsim/kq_sim.h"
#include "support/test_client.h"

#include <gtest/gtest.h>

using namespace kqtest;
using namespace std::chrono_literals;

namespace {

// Drives one simulated device over its serial line, and over Modbus TCP in the last test. SetUp
// builds the simulator from a profile, starts it and opens a PtyClient on the device's pty, so
// each test begins with a fresh device and line. Tests build requests with to(), send them as SLIP
// frames or raw bytes, and check the reply at fixed offsets. Device state such as registers,
// faults or the password is changed through withDevice while the simulator runs.
struct PtyFixture : ::testing::Test {
    std::unique_ptr<kqsim::KqSim> sim;
    std::unique_ptr<PtyClient> line;
    Bytes mac = macBytes("00:18:23:30:15:50");

    void SetUp() override {
        kqsim::KqSimOptions o;
        o.udp = false;
        o.modbusTcp = true;
        // Port 0 lets the system choose a free port, which the Modbus TCP test then asks for with
        // modbusTcpPort().
        o.modbusTcpPort = 0;
        sim = std::make_unique<kqsim::KqSim>(o);
        sim->addDevice(kqsim::loadProfileFile(profilePath("kq30-155-master.ini"), {"modbus.serial=rtu"})[0], true);
        sim->start();
        line = std::make_unique<PtyClient>(sim->ptyPath(0));
    }
    Request to(std::uint16_t command, std::uint16_t block = 0) {
        Request r;
        r.type = 0x0200;
        r.mac = mac;
        r.command = command;
        r.block = block;
        return r;
    }
    // setFault returns an empty string on success and otherwise a message, which the assertion
    // prints.
    void fault(const std::string& name, const std::string& arg = "") {
        sim->withDevice(0, [&](kqsim::SimulatedDevice& d) { ASSERT_EQ(kqsim::setFault(d.faults, name, arg), ""); });
    }
};

TEST_F(PtyFixture, SearchReadWriteOverSlip) {
    line->sendFrame(to(0).encode());
    bool sumOk = false;
    auto found = line->receiveFrame(1000ms, &sumOk);
    ASSERT_TRUE(found);
    EXPECT_TRUE(sumOk);
    EXPECT_EQ(found->size(), 116u);

    // a name with bytes that must be escaped on the line
    Request w = to(4, 0);
    w.payload.assign(80, 0);
    setBe32(w.payload, 0, 0x80000000);
    // 0xC0 travels as DB DC and 0xDB as DB DD, while 0xDC goes out unchanged. Placed side by side
    // they show that the receiver takes 0xDC as part of an escape only after 0xDB.
    w.payload[4] = 0xC0;
    w.payload[5] = 0xDB;
    w.payload[6] = 0xDC;
    line->sendFrame(w.encode(), {0x11, 0x22});  // noise ahead of the frame is skipped
    auto ack = line->receiveFrame();
    ASSERT_TRUE(ack);
    // A reply carries the request's command plus one: 4 is answered by 5, and the login command 6
    // by 7.
    EXPECT_EQ(be16(*ack, 8), 5);
    line->sendFrame(to(2, 0).encode());
    auto back = line->receiveFrame();
    ASSERT_TRUE(back);
    // The payload starts at offset 36, after the header, so payload[4] is read back at 40.
    EXPECT_EQ(Bytes(back->begin() + 40, back->begin() + 44), (Bytes{0xC0, 0xDB, 0xDC, 0}));
}

TEST_F(PtyFixture, BadChecksumFromTheHostIsDropped) {
    Bytes frame = to(2, 11).encode();
    Bytes wire{0xC0};
    wire.insert(wire.end(), frame.begin(), frame.end());
    wire.push_back(0x00);  // wrong checksum
    wire.push_back(0xC0);
    line->sendRaw(wire);
    EXPECT_FALSE(line->receiveFrame(200ms));
    // The same frame with a right checksum is answered, so the earlier silence came from the
    // checksum and the line still works.
    line->sendFrame(frame);
    EXPECT_TRUE(line->receiveFrame());
}

TEST_F(PtyFixture, SerialFaults) {
    fault("checksum");
    line->sendFrame(to(2, 11).encode());
    // Starts as true so that the false expected below can only come from receiveFrame.
    bool sumOk = true;
    ASSERT_TRUE(line->receiveFrame(1000ms, &sumOk));
    EXPECT_FALSE(sumOk);

    // Clears the checksum fault first, so that the noise is tested alone.
    fault("clear");
    fault("noise", "AA 55");
    line->sendFrame(to(2, 11).encode());
    Bytes raw = line->receiveRaw(3 + 168);
    // receiveRaw may return fewer bytes than asked for once its time is up, so the length is
    // checked before the first three are cut out.
    ASSERT_GE(raw.size(), 3u);
    EXPECT_EQ(Bytes(raw.begin(), raw.begin() + 3), (Bytes{0xAA, 0x55, 0xC0}));
}

TEST_F(PtyFixture, LoginOverTheLine) {
    sim->withDevice(0, [](kqsim::SimulatedDevice& d) { d.config->setPassword({'1', '2', '3', '4'}); });
    Request login = to(6);
    login.loginState = 2;
    login.loginCode = "9999";
    line->sendFrame(login.encode());
    auto refused = line->receiveFrame();
    ASSERT_TRUE(refused);
    EXPECT_EQ(be16(*refused, 18), 1);
    login.loginCode = "1234";
    line->sendFrame(login.encode());
    auto ok = line->receiveFrame();
    ASSERT_TRUE(ok);
    EXPECT_EQ(be16(*ok, 8), 7);
}

TEST_F(PtyFixture, ModbusRtuOnTheSameLine) {
    sim->withDevice(0, [](kqsim::SimulatedDevice& d) { d.modbus.registers[0x156A] = 0x4041; });
    // The request names unit 0, and the device answers as unit 1. It reads two registers from
    // 0x156A; the second was not set and reads as 0.
    Bytes req{0x00, 0x03, 0x15, 0x6A, 0x00, 0x02};
    const auto crc = crc16Modbus(req);
    // Modbus RTU sends the CRC low byte first, unlike the big-endian fields before it.
    req.push_back(static_cast<std::uint8_t>(crc));
    req.push_back(static_cast<std::uint8_t>(crc >> 8));
    line->sendRaw(req);
    Bytes reply = line->receiveRaw(9);
    // Nine bytes: unit, function, byte count, two registers of two bytes each, and the CRC.
    ASSERT_EQ(reply.size(), 9u);
    EXPECT_EQ(Bytes(reply.begin(), reply.begin() + 7), (Bytes{0x01, 0x03, 0x04, 0x40, 0x41, 0x00, 0x00}));
    EXPECT_EQ(crc16Modbus(Bytes(reply.begin(), reply.begin() + 7)), reply[7] | reply[8] << 8);
}

TEST_F(PtyFixture, GatewayMonitorRegistersOverModbusTcp) {
    sim->withDevice(0, [](kqsim::SimulatedDevice& d) {
        d.modbus.setBitPoint(17, true, true);
        d.modbus.setWordPoint(3, 0xBEEF, true);
        d.modbus.setWordPoint(4, 0x1234, false);
    });
    ModbusTcpClient tcp(sim->modbusTcpPort());
    auto bits = tcp.request(1, {0x03, 0x20, 0xFB, 0x00, 0x07});
    ASSERT_TRUE(bits);
    ASSERT_EQ(bits->size(), 2u + 14u);
    // The first 2 skips the function code and the byte count, the second skips register 0.
    EXPECT_EQ(be16(*bits, 2 + 2), 0x0002);  // point 17: register 1, bit 1
    auto valid = tcp.request(1, {0x03, 0x21, 0x08, 0x00, 0x07});
    EXPECT_EQ(be16(*valid, 2 + 2), 0x0002);
    auto words = tcp.request(1, {0x03, 0x22, 0xFB, 0x00, 0x64});
    ASSERT_EQ(words->size(), 2u + 200u);
    // Word point 3 is the fourth register of the block, so it lies 3 * 2 = 6 bytes into the data.
    EXPECT_EQ(be16(*words, 2 + 6), 0xBEEF);
    auto wordValid = tcp.request(1, {0x03, 0x23, 0x5F, 0x00, 0x07});
    EXPECT_EQ(be16(*wordValid, 2), 0x0008) << "point 3 valid, point 4 not";
    // A read of zero registers is refused: function 0x03 comes back with its high bit set,
    // followed by exception code 3.
    auto bad = tcp.request(1, {0x03, 0x00, 0x00, 0x00, 0x00});
    EXPECT_EQ(*bad, (Bytes{0x83, 0x03}));
}

} // namespace
