// Our Modbus master against an independent peer: a libmodbus server over
// TCP on loopback and over RTU on a pseudo-terminal; ASCII against a small
// slave written here from the protocol's rules.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <modbus.h>
#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "comm/io/modbus_frame.h"
#include "comm/library_binding.h"
#include "comm/ravlink.h"
#include "support/test_env.h"

namespace {

using commtest::LibmodbusServer;

constexpr int kStation = LibmodbusServer::kStation;

// Sends one read request and returns exactly the data bytes the reply brought, or an empty vector
// when Response reports failure or nothing. It also serves coils: with function 1 the count is in
// bits and the result is packed bytes.
std::vector<unsigned char> ReadRegisters(CRavlink& link, int linkType, int handle, int function, int start,
                                         int count, int* result) {
  // Start and count go high byte first: start 10 and count 7 give 00 0A 00 07.
  unsigned char request[4] = {static_cast<unsigned char>(start >> 8), static_cast<unsigned char>(start),
                              static_cast<unsigned char>(count >> 8), static_cast<unsigned char>(count)};
  EXPECT_GT(link.Request(linkType, handle, kStation, function, request, 4), 0);
  std::vector<unsigned char> buffer(256, 0xEE);
  int length = -1, fn = -1;
  *result = link.Response(linkType, handle, &length, &fn, buffer.data());
  // A refused read reports another function code (0x83 for function 3), so the code is compared
  // only on success.
  if (*result > 0) { EXPECT_EQ(fn, function); }
  buffer.resize(*result > 0 ? *result : 0);
  return buffer;
}

// Expects each register to hold base plus its own address, so a shifted start or swapped bytes
// show up. With base 0x1000 and start 10 the data begins 10 0A. The size is asserted first because
// the loop indexes without a check.
void ExpectRegisterRun(const std::vector<unsigned char>& data, int base, int start, int count) {
  ASSERT_EQ(data.size(), static_cast<std::size_t>(count * 2));
  for (int i = 0; i < count; ++i) {
    EXPECT_EQ(data[2 * i], ((base + start + i) >> 8) & 0xFF) << i;  // big-endian, high byte first
    EXPECT_EQ(data[2 * i + 1], (base + start + i) & 0xFF) << i;
  }
}

// Reads, writes and reads back through one open link.
void ExerciseServer(CRavlink& link, int linkType, int handle, LibmodbusServer& server) {
  int result = 0;
  ExpectRegisterRun(ReadRegisters(link, linkType, handle, 3, 10, 7, &result), 0x1000, 10, 7);
  // 125 registers is the most one Modbus read may ask for; their 250 data bytes still fit the
  // helper's 256.
  ExpectRegisterRun(ReadRegisters(link, linkType, handle, 4, 0, 125, &result), 0x2000, 0, 125);

  // Start 0x0020, two registers, four data bytes, then the two words.
  const unsigned char writeMany[] = {0x00, 0x20, 0x00, 0x02, 0x04, 0xAB, 0xCD, 0x12, 0x34};
  ASSERT_GT(link.Request(linkType, handle, kStation, 16, writeMany, sizeof writeMany), 0);
  unsigned char echo[256] = {};
  int length = 0, fn = 0;
  // A write is answered with its address and count only, hence 4 bytes. The server's registers are
  // looked at after this reply, when the write has been carried out.
  EXPECT_EQ(link.Response(linkType, handle, &length, &fn, echo), 4);
  EXPECT_EQ(server.Mapping()->tab_registers[0x20], 0xABCD);
  EXPECT_EQ(server.Mapping()->tab_registers[0x21], 0x1234);

  const unsigned char writeOne[] = {0x00, 0x05, 0xBE, 0xEF};
  ASSERT_GT(link.Request(linkType, handle, kStation, 6, writeOne, 4), 0);
  EXPECT_EQ(link.Response(linkType, handle, &length, &fn, echo), 4);
  EXPECT_EQ(server.Mapping()->tab_registers[5], 0xBEEF);

  // Coils: 10 bits from 0 alternate 0,1 -> 0xAA 0x02.
  std::vector<unsigned char> bits = ReadRegisters(link, linkType, handle, 1, 0, 10, &result);
  ASSERT_EQ(bits.size(), 2u);
  // Coils are packed lowest bit first: 1, 3, 5 and 7 make 0xAA, and coil 9 is bit 1 of the second
  // byte.
  EXPECT_EQ(bits[0], 0xAA);
  EXPECT_EQ(bits[1], 0x02);

  // An address beyond the map: the server's exception is a failure and the
  // caller's buffer keeps its bytes.
  const unsigned char beyond[] = {0x02, 0x00, 0x00, 0x10};  // 512: past the 300 registers
  ASSERT_GT(link.Request(linkType, handle, kStation, 3, beyond, 4), 0);
  std::vector<unsigned char> untouched(256, 0x5A);
  EXPECT_LT(link.Response(linkType, handle, &length, &fn, untouched.data()), 0);
  // The function code is handed out even on failure: 3 with the exception bit 0x80 set.
  EXPECT_EQ(fn, 0x83);
  EXPECT_EQ(untouched, std::vector<unsigned char>(256, 0x5A));
}

TEST(ModbusPeer, TcpAgainstLibmodbusServer) {
  LibmodbusServer server(true);
  setenv("QRV_MODBUS_TCP_PORT", std::to_string(server.Port()).c_str(), 1);
  CRavlink link;
  int conn = link.GetSocketConnNum();
  // The address is passed in network order here, hence htonl; the port comes from the variable set
  // above, which must be in place before the link opens.
  ASSERT_EQ(link.OpenModbusTCPSocket(conn, htonl(0x7F000001)), conn);
  ExerciseServer(link, 1, conn, server);
  link.CloseSocket(conn);
}

TEST(ModbusPeer, HalvoPollsLikeTheMonitorPages) {
  LibmodbusServer server(true);
  setenv("QRV_MODBUS_TCP_PORT", std::to_string(server.Port()).c_str(), 1);
  comm::SetLibraryFolderForTesting(std::getenv("QRV_BIN_DIR"));
  std::string fatal;
  auto halvo = comm::BindHalvo(comm::HalvoBinding::Full, &fatal);
  ASSERT_TRUE(halvo) << fatal;
  ASSERT_EQ(halvo->OpenModbusTCPSocket(htonl(0x7F000001)), 0);
  // Seven registers from 8 on, so the 14 data bytes fill the buffer below exactly.
  const unsigned char request[] = {0x00, 0x08, 0x00, 0x07};
  ASSERT_GT(halvo->RequestData(kStation, 3, request, 4), 0);
  // Waits up to three seconds for the reply, so that ResponseData is called with one already
  // there.
  EXPECT_EQ(halvo->ReadSelect(3000), 1);
  unsigned char buffer[14] = {};
  int a = 0, b = 0;
  EXPECT_EQ(halvo->ResponseData(&a, &b, buffer), 14);
  EXPECT_EQ(buffer[0], 0x10);
  EXPECT_EQ(buffer[13], 0x0E);  // register 14 = 0x100E
  EXPECT_EQ(halvo->CloseSocket(), 0);
  EXPECT_LT(halvo->RequestData(kStation, 3, request, 4), 0);  // no link
}

TEST(ModbusPeer, RtuAgainstLibmodbusServerOnPty) {
  commtest::PtyPair pty;
  LibmodbusServer server(false, pty.MasterFd());
  // The 7 in the variable's name is the port number opened below; it leads to the slave end while
  // the server holds the master end.
  setenv("QRV_COM7", pty.SlavePath().c_str(), 1);
  CRavlink link;
  link.SetModbusMode(CRavlink::kModbusRtu);
  ASSERT_EQ(link.OpenSerial(7, 115200, 8, 0, 1), 7);
  ExerciseServer(link, 0, 7, server);
  link.CloseSerial(7);
}

// A minimal ASCII slave: answers function 3 with registers 0x3000 + address.
void ServeAsciiOnce(int fd, int station) {
  std::string line;
  char c;
  pollfd p{fd, POLLIN, 0};
  // Each byte may take up to two seconds; after that the loop gives up, so a request that never
  // comes cannot keep the thread from being joined.
  while (::poll(&p, 1, 2000) > 0 && ::read(fd, &c, 1) == 1) {
    line += c;
    if (c == '\n') break;
  }
  // The shortest full request: a colon, seven bytes as 14 hex digits (six of request, one LRC),
  // then CR and LF. It also makes the body indexes below valid.
  ASSERT_GE(line.size(), 17u);
  ASSERT_EQ(line[0], ':');
  std::vector<uint8_t> body;
  // Starts after the colon and stops before CR LF, turning each pair of digits into one byte.
  for (std::size_t i = 1; i + 1 < line.size() - 2; i += 2) body.push_back(std::stoi(line.substr(i, 2), nullptr, 16));
  ASSERT_EQ(comm::io::Lrc(body.data(), body.size() - 1), body.back());
  ASSERT_EQ(body[0], station);
  int start = (body[2] << 8) | body[3], count = (body[4] << 8) | body[5];
  std::vector<uint8_t> reply = {static_cast<uint8_t>(station), 3, static_cast<uint8_t>(count * 2)};
  for (int i = 0; i < count; ++i) {
    reply.push_back(static_cast<uint8_t>((0x3000 + start + i) >> 8));
    reply.push_back(static_cast<uint8_t>(0x3000 + start + i));
  }
  // The LRC covers the binary bytes, so it is added before they are spelled out as hex.
  reply.push_back(comm::io::Lrc(reply.data(), reply.size()));
  std::string out = ":";
  char hex[3];
  for (uint8_t b : reply) {
    std::snprintf(hex, sizeof hex, "%02X", b);
    out += hex;
  }
  out += "\r\n";
  ASSERT_EQ(::write(fd, out.data(), out.size()), static_cast<ssize_t>(out.size()));
}

TEST(ModbusPeer, AsciiAgainstOwnSlaveOnPty) {
  commtest::PtyPair pty;
  setenv("QRV_COM8", pty.SlavePath().c_str(), 1);
  CRavlink link;
  link.SetModbusMode(CRavlink::kModbusAscii);
  ASSERT_EQ(link.OpenSerialEx(8, 9600, 6), 8);  // 8E1, as the ASCII slaves often run
  // The slave needs its own thread because Response blocks this one until the answer arrives.
  std::thread slave([&] { ServeAsciiOnce(pty.MasterFd(), 9); });
  const unsigned char request[] = {0x00, 0x40, 0x00, 0x03};
  ASSERT_GT(link.Request(0, 8, 9, 3, request, 4), 0);
  unsigned char buffer[256] = {};
  int length = 0, fn = 0;
  EXPECT_EQ(link.Response(0, 8, &length, &fn, buffer), 6);
  // Joined before the pty, which the thread uses by reference, goes away.
  slave.join();
  EXPECT_EQ(std::vector<unsigned char>(buffer, buffer + 6),
            (std::vector<unsigned char>{0x30, 0x40, 0x30, 0x41, 0x30, 0x42}));
  link.CloseSerial(8);
}

TEST(ModbusPeer, GetCRC16MatchesModbusCheckValue) {
  CRavlink link;
  const unsigned char text[] = "123456789";
  EXPECT_EQ(link.GetCRC16(text, 9), 0x4B37);  // the CRC-16/MODBUS check value
  // Six bytes of request, with two left free at the end for InsertCRC to fill; it returns the new
  // length, 8.
  unsigned char frame[8] = {0x11, 0x03, 0x00, 0x6B, 0x00, 0x03};
  EXPECT_EQ(link.InsertCRC(frame, 6), 8);
  // The CRC's low byte goes first: the value 0x8776 is stored as 76 87.
  EXPECT_EQ(frame[6], 0x76);  // the textbook request 11 03 006B 0003 7687
  EXPECT_EQ(frame[7], 0x87);
}

}  // namespace
