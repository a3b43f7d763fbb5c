#pragma once
// A host-side client of our own for the tests: it builds and parses frames
// with its own code so that the simulator's codecs are checked, not reused.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kqtest {

using Bytes = std::vector<std::uint8_t>;

std::uint16_t be16(const Bytes& b, std::size_t at);
std::uint32_t be32(const Bytes& b, std::size_t at);
void setBe16(Bytes& b, std::size_t at, std::uint16_t v);
void setBe32(Bytes& b, std::size_t at, std::uint32_t v);

struct Request {
    std::uint16_t type = 0x0405;
    std::uint32_t transaction = 0x12345678;
    std::uint16_t command = 0;
    std::vector<std::uint8_t> mac = std::vector<std::uint8_t>(6, 0);
    std::uint16_t block = 0;
    std::uint16_t loginState = 0;
    std::string loginCode;
    Bytes payload;  // block of a write, change mask first
    Bytes encode() const;
};

Bytes macBytes(const std::string& text);

// UDP client on loopback.
class UdpClient {
public:
    explicit UdpClient(std::uint16_t port);
    ~UdpClient();
    void send(const Bytes& frame);
    std::optional<Bytes> receive(std::chrono::milliseconds wait = std::chrono::milliseconds(1000));
    std::vector<Bytes> receiveAll(std::chrono::milliseconds quiet = std::chrono::milliseconds(200));

private:
    int m_fd = -1;
    std::uint16_t m_port;
};

// Serial client on a pseudo-terminal, with SLIP and checksum of its own.
class PtyClient {
public:
    explicit PtyClient(const std::string& path);
    ~PtyClient();
    void sendRaw(const Bytes& bytes);
    void sendFrame(const Bytes& frame, const Bytes& noise = {});
    // One SLIP frame, unframed; checksum verified and stripped unless keepChecksum.
    std::optional<Bytes> receiveFrame(std::chrono::milliseconds wait = std::chrono::milliseconds(1000),
                                      bool* checksumOk = nullptr);
    Bytes receiveRaw(std::size_t atLeast, std::chrono::milliseconds wait = std::chrono::milliseconds(1000));

private:
    int m_fd = -1;
    Bytes m_pending;
};

// Modbus TCP client.
class ModbusTcpClient {
public:
    explicit ModbusTcpClient(std::uint16_t port);
    ~ModbusTcpClient();
    // Returns the reply PDU.
    std::optional<Bytes> request(std::uint8_t unit, const Bytes& pdu, std::uint16_t transaction = 7,
                                 std::chrono::milliseconds wait = std::chrono::milliseconds(1000));

private:
    int m_fd = -1;
};

std::uint16_t crc16Modbus(const Bytes& data);

} // namespace kqtest

namespace kqtest {
// A shipped profile by file name.
std::string profilePath(const std::string& name);
} // namespace kqtest
