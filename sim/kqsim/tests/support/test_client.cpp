/*
 * Provides the clients with which the tests talk to the simulator over UDP, a pty and Modbus TCP,
 * plus the byte helpers they share. A Request is encoded into a frame that goes out as it is over
 * UDP, or wrapped in SLIP with a checksum on the pty. Each client owns one descriptor from its
 * constructor to its destructor, and its receiving calls wait with poll so that a missing reply
 * ends in a timeout. PtyClient also keeps bytes it has read but not yet handed out, shared by its
 * raw and framed reads.
 */
#include "test_client.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace kqtest {

// Reads big-endian. at() throws when the bytes are not there, so a reply that is too short fails
// the test instead of reading past the end.
std::uint16_t be16(const Bytes& b, std::size_t at) { return static_cast<std::uint16_t>(b.at(at) << 8 | b.at(at + 1)); }
std::uint32_t be32(const Bytes& b, std::size_t at) { return std::uint32_t(be16(b, at)) << 16 | be16(b, at + 2); }
void setBe16(Bytes& b, std::size_t at, std::uint16_t v) {
    b.at(at) = static_cast<std::uint8_t>(v >> 8);
    b.at(at + 1) = static_cast<std::uint8_t>(v);
}
void setBe32(Bytes& b, std::size_t at, std::uint32_t v) {
    setBe16(b, at, static_cast<std::uint16_t>(v >> 16));
    setBe16(b, at + 2, static_cast<std::uint16_t>(v));
}

// Lays out a 36-byte header, big-endian, with the payload after it. Bytes not set here stay 0.
Bytes Request::encode() const {
    Bytes f(36, 0);
    setBe16(f, 0, type);
    setBe16(f, 2, 1);
    setBe32(f, 4, transaction);
    setBe16(f, 8, command);
    std::copy(mac.begin(), mac.end(), f.begin() + 10);
    setBe16(f, 16, block);
    setBe16(f, 18, loginState);
    // At most four characters are sent, at offsets 20 to 23; a shorter code is filled up with
    // zeros.
    for (std::size_t i = 0; i < loginCode.size() && i < 4; ++i) f[20 + i] = static_cast<std::uint8_t>(loginCode[i]);
    f.insert(f.end(), payload.begin(), payload.end());
    return f;
}

Bytes macBytes(const std::string& text) {
    Bytes out;
    // Steps by three to pass over the separator: "00:18:23" is read at 0, 3 and 6 and gives 0x00,
    // 0x18, 0x23.
    for (std::size_t i = 0; i + 1 < text.size(); i += 3) out.push_back(static_cast<std::uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
    return out;
}

namespace {
bool waitReadable(int fd, std::chrono::milliseconds wait) {
    pollfd p{fd, POLLIN, 0};
    // poll also reports a hangup or an error as a positive result, so callers still have to check
    // what their read returns.
    return poll(&p, 1, static_cast<int>(wait.count())) > 0;
}
} // namespace

UdpClient::UdpClient(std::uint16_t port) : m_port(port) {
    m_fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // sin_port is still 0, so the system assigns a free local port on loopback, to which the
    // replies come back.
    bind(m_fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
}

UdpClient::~UdpClient() { close(m_fd); }

void UdpClient::send(const Bytes& frame) {
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(m_port);
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    sendto(m_fd, frame.data(), frame.size(), 0, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
}

std::optional<Bytes> UdpClient::receive(std::chrono::milliseconds wait) {
    if (!waitReadable(m_fd, wait)) return std::nullopt;
    Bytes buf(4096);
    const ssize_t n = recv(m_fd, buf.data(), buf.size(), 0);
    if (n < 0) return std::nullopt;
    buf.resize(n);
    return buf;
}

// The quiet time starts again after each datagram, so the call lasts at least that long even when
// all the replies arrive at once.
std::vector<Bytes> UdpClient::receiveAll(std::chrono::milliseconds quiet) {
    std::vector<Bytes> out;
    while (auto r = receive(quiet)) out.push_back(*r);
    return out;
}

PtyClient::PtyClient(const std::string& path) {
    m_fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_fd < 0) throw std::runtime_error("cannot open " + path);
    termios t{};
    tcgetattr(m_fd, &t);
    // Without raw mode the terminal would echo input, translate carriage returns and newlines, and
    // hold bytes back until a line ends, which would spoil binary frames.
    cfmakeraw(&t);
    tcsetattr(m_fd, TCSANOW, &t);
}

PtyClient::~PtyClient() { close(m_fd); }

void PtyClient::sendRaw(const Bytes& bytes) { (void)!write(m_fd, bytes.data(), bytes.size()); }

void PtyClient::sendFrame(const Bytes& frame, const Bytes& noise) {
    Bytes body = frame;
    std::uint8_t sum = 0;
    for (auto b : body) sum = static_cast<std::uint8_t>(sum + b);
    // The checksum makes all bytes add up to 0 modulo 256: a sum of 0xF0 gets 0x10. It is taken
    // before escaping and is itself escaped like any other byte.
    body.push_back(static_cast<std::uint8_t>(-sum));
    Bytes wire = noise;
    wire.push_back(0xC0);
    for (auto b : body) {
        if (b == 0xC0) { wire.push_back(0xDB); wire.push_back(0xDC); }
        else if (b == 0xDB) { wire.push_back(0xDB); wire.push_back(0xDD); }
        else wire.push_back(b);
    }
    wire.push_back(0xC0);
    sendRaw(wire);
}

// Hands over everything pending, which can be more than atLeast, or less when time runs out or the
// read fails.
Bytes PtyClient::receiveRaw(std::size_t atLeast, std::chrono::milliseconds wait) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (m_pending.size() < atLeast) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !waitReadable(m_fd, left)) break;
        std::uint8_t buf[4096];
        const ssize_t n = read(m_fd, buf, sizeof buf);
        if (n <= 0) break;
        m_pending.insert(m_pending.end(), buf, buf + n);
    }
    Bytes out;
    out.swap(m_pending);
    return out;
}

std::optional<Bytes> PtyClient::receiveFrame(std::chrono::milliseconds wait, bool* checksumOk) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        // Find END ... END with data between.
        auto start = std::find(m_pending.begin(), m_pending.end(), 0xC0);
        if (start != m_pending.end()) {
            // Skips a run of ENDs, so that the closing END of one frame and the opening END of the
            // next don't count as an empty frame.
            auto first = start;
            while (first != m_pending.end() && *first == 0xC0) ++first;
            auto end = std::find(first, m_pending.end(), 0xC0);
            if (end != m_pending.end()) {
                Bytes data;
                for (auto it = first; it != end; ++it) {
                    // After 0xDB, 0xDC stands for 0xC0, and any other byte is taken as 0xDB. A
                    // 0xDB right before the END has no partner and is kept as it is.
                    if (*it == 0xDB && it + 1 != end) {
                        ++it;
                        data.push_back(*it == 0xDC ? 0xC0 : 0xDB);
                    } else {
                        data.push_back(*it);
                    }
                }
                // Drops the frame with its closing END and any noise ahead of it. Bytes after it
                // stay for the next call, so two frames that arrive in one read are both
                // delivered.
                m_pending.erase(m_pending.begin(), end + 1);
                std::uint8_t sum = 0;
                for (auto b : data) sum = static_cast<std::uint8_t>(sum + b);
                // A wrong checksum is only reported, and the frame is still returned, so that
                // tests can look at damaged replies. On a timeout the flag is left as it was.
                if (checksumOk) *checksumOk = sum == 0;
                if (!data.empty()) data.pop_back();
                return data;
            }
        }
        // The deadline is fixed on entry, so a steady trickle of bytes can't stretch the wait.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !waitReadable(m_fd, left)) return std::nullopt;
        std::uint8_t buf[4096];
        const ssize_t n = read(m_fd, buf, sizeof buf);
        if (n <= 0) return std::nullopt;
        m_pending.insert(m_pending.end(), buf, buf + n);
    }
}

ModbusTcpClient::ModbusTcpClient(std::uint16_t port) {
    m_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(m_fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) throw std::runtime_error("connect failed");
}

ModbusTcpClient::~ModbusTcpClient() { close(m_fd); }

std::optional<Bytes> ModbusTcpClient::request(std::uint8_t unit, const Bytes& pdu, std::uint16_t transaction,
                                              std::chrono::milliseconds wait) {
    Bytes adu(7, 0);
    setBe16(adu, 0, transaction);
    // The length field counts the unit byte and the PDU: a 5-byte PDU gives 6. Bytes 2 and 3, the
    // protocol identifier, stay 0.
    setBe16(adu, 4, static_cast<std::uint16_t>(pdu.size() + 1));
    adu[6] = unit;
    adu.insert(adu.end(), pdu.begin(), pdu.end());
    (void)!::send(m_fd, adu.data(), adu.size(), MSG_NOSIGNAL);
    Bytes in;
    // TCP may deliver the reply in pieces. The size test comes first because be16 would throw on a
    // short header; after that, a length of 17 means waiting for 6 + 17 = 23 bytes. The wait
    // applies to each read, not to the whole reply.
    while (in.size() < 7 || in.size() < 6u + be16(in, 4)) {
        if (!waitReadable(m_fd, wait)) return std::nullopt;
        std::uint8_t buf[512];
        const ssize_t n = recv(m_fd, buf, sizeof buf, 0);
        if (n <= 0) return std::nullopt;
        in.insert(in.end(), buf, buf + n);
    }
    if (be16(in, 0) != transaction) return std::nullopt;
    // Cuts off the seven header bytes, unit included, so the result starts with the function code.
    return Bytes(in.begin() + 7, in.end());
}

std::uint16_t crc16Modbus(const Bytes& data) {
    std::uint16_t crc = 0xFFFF;
    for (auto b : data) {
        crc ^= b;
        // Works from the low bit up, with 0xA001 as the bit-reversed form of the Modbus polynomial
        // 0x8005.
        for (int i = 0; i < 8; ++i) crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
    }
    return crc;
}

} // namespace kqtest

namespace kqtest {
std::string profilePath(const std::string& name) {
    const char* root = std::getenv("QRV_SOURCE_DIR");
    // When the variable is not set, the path is relative, so the tests then have to run from the
    // source root.
    return std::string(root ? root : ".") + "/sim/kqsim/profiles/" + name;
}
} // namespace kqtest
