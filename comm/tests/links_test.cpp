// Serial ports, the COM map and UDP/TCP links on this machine only.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "comm/comm_log.h"
#include "comm/io/com_map.h"
#include "comm/io/serial_port.h"
#include "comm/io/sockets.h"
#include "comm/library_binding.h"
#include "comm/ravlink.h"
#include "support/test_env.h"

namespace {

// Holds just the latest log line, since each call overwrites it; a test has to look before
// something else is logged.
std::string g_lastLog;
void CaptureLog(const std::string& line) { g_lastLog = line; }

// The sources in falling precedence are QRV_COM3, commap.ini in the QRV_CONFIG_HOME folder, and
// the default, which counts from 0 and so makes COM3 /dev/ttyS2.
TEST(ComMap, EnvironmentThenMapFileThenDefault) {
  commtest::TempDir config;
  setenv("QRV_CONFIG_HOME", config.Path().c_str(), 1);
  unsetenv("QRV_COM3");
  EXPECT_EQ(comm::io::ComPortDevice(3), "/dev/ttyS2");
  // The temporary stream closes at the end of this statement, so the text is on file before the
  // next lookup. COM3 was already looked up without the file, so a result kept from then would
  // fail below. The two entries also differ in letter case and in spaces around the equals sign.
  std::ofstream(config.Path() + "/commap.ini") << "# serial adapters\n[COM]\ncom3 = /dev/ttyUSB0\nCOM4=/dev/ttyACM1\n";
  EXPECT_EQ(comm::io::ComPortDevice(3), "/dev/ttyUSB0");
  EXPECT_EQ(comm::io::ComPortDevice(4), "/dev/ttyACM1");
  setenv("QRV_COM3", "/dev/pts/9", 1);
  EXPECT_EQ(comm::io::ComPortDevice(3), "/dev/pts/9");
  unsetenv("QRV_COM3");
  // 0 and 256 are the nearest numbers outside COM1 to COM255; both give an empty path.
  EXPECT_EQ(comm::io::ComPortDevice(0), "");
  EXPECT_EQ(comm::io::ComPortDevice(256), "");
}

TEST(ComMap, PortNames) {
  // Letter case does not matter; a number outside 1 to 255, a missing number or another prefix
  // gives -1.
  const std::pair<const char*, int> cases[] = {{"COM1", 1}, {"com12", 12}, {"COM255", 255}, {"COM0", -1},
                                               {"COM256", -1}, {"COMx", -1}, {"LPT1", -1}, {"", -1}};
  for (auto [name, port] : cases) EXPECT_EQ(comm::io::ComPortNumber(name), port) << name;
}

TEST(SerialPort, EveryOfferedFormatMapsToTermios) {
  // A pseudo-terminal ignores size and parity, so the mapping is checked on
  // the termios record itself and the opening on a pty.
  for (int dataBits : {5, 6, 7, 8}) {
    for (int parity : {0, 1, 2}) {
      for (int stopBits : {1, 2}) {
        termios tio{};
        comm::io::FillTermios({19200, dataBits, parity, stopBits}, &tio);
        static const tcflag_t sizes[] = {CS5, CS6, CS7, CS8};
        // The table starts at CS5, so 8 data bits pick sizes[3], which is CS8.
        EXPECT_EQ(tio.c_cflag & CSIZE, sizes[dataBits - 5]);
        EXPECT_EQ((tio.c_cflag & PARENB) != 0, parity != 0);
        // Parity 0 is none, 1 odd and 2 even; even parity shows as PARENB set with PARODD clear.
        EXPECT_EQ((tio.c_cflag & PARODD) != 0, parity == 1);
        EXPECT_EQ((tio.c_cflag & CSTOPB) != 0, stopBits == 2);
        EXPECT_EQ(cfgetospeed(&tio), B19200);
      }
    }
  }
  commtest::PtyPair pty;
  const std::pair<int, speed_t> rates[] = {{9600, B9600}, {19200, B19200}, {38400, B38400},
                                           {57600, B57600}, {115200, B115200}};
  for (auto [baud, code] : rates) {
    std::string error;
    auto port = comm::io::SerialPort::Open(pty.SlavePath(), {baud, 8, 0, 1}, &error);
    ASSERT_TRUE(port) << error;
    termios tio{};
    // The speed, unlike size and parity, can be read back from the pseudo-terminal, so this checks
    // what Open really set.
    ASSERT_EQ(tcgetattr(port->Descriptor(), &tio), 0);
    EXPECT_EQ(cfgetospeed(&tio), code);
  }
}

TEST(SerialPort, BadSettingsAndMissingDevicesFail) {
  commtest::PtyPair pty;
  std::string error;
  // Each of these calls spoils one setting and keeps the others valid: the rate, then data bits,
  // parity and stop bits. A failure therefore points to that one check.
  EXPECT_FALSE(comm::io::SerialPort::Open(pty.SlavePath(), {12345, 8, 0, 1}, &error));
  EXPECT_NE(error.find("baud"), std::string::npos);
  EXPECT_FALSE(comm::io::SerialPort::Open(pty.SlavePath(), {9600, 9, 0, 1}, &error));
  EXPECT_FALSE(comm::io::SerialPort::Open(pty.SlavePath(), {9600, 8, 3, 1}, &error));
  EXPECT_FALSE(comm::io::SerialPort::Open(pty.SlavePath(), {9600, 8, 0, 3}, &error));

  // Through CRavlink: the failure value, and the reason in the log.
  comm::SetLogSink(&CaptureLog);
  setenv("QRV_COM9", "/nonexistent/ttyQ", 1);
  CRavlink link;
  EXPECT_EQ(link.OpenSerial(9, 9600, 8, 0, 1), -1);
  EXPECT_NE(g_lastLog.find("/nonexistent/ttyQ"), std::string::npos);
  EXPECT_EQ(link.OpenSerialEx(9, 19200, 12), -1);  // no such format code
  // Without this, log lines of later tests would still go to CaptureLog.
  comm::SetLogSink(nullptr);
}

TEST(SerialPort, ReadWaitsOnlyItsTimeOutAndKeepsFrames) {
  commtest::PtyPair pty;
  setenv("QRV_COM10", pty.SlavePath().c_str(), 1);
  // Keeps the empty read below to about 30 ms instead of the default of a second.
  setenv("QRV_SERIAL_WAIT_MS", "30", 1);
  CRavlink link;
  ASSERT_EQ(link.OpenSerialEx(10, 19200, 10), 10);
  unsigned char buffer[64];
  EXPECT_LT(link.RecvData(0, 10, buffer, sizeof buffer), 1);  // nothing came
  EXPECT_EQ(link.ReadSelect(10, 10), 0);
  const unsigned char frame[] = {0xC0, 1, 2, 3, 0xC0};
  // The master end plays the device: what is written to it arrives at the port, and what the port
  // sends is read from it.
  ASSERT_EQ(write(pty.MasterFd(), frame, sizeof frame), 5);
  // ReadSelect reports waiting data without taking it, so RecvData still gets all five bytes.
  EXPECT_EQ(link.ReadSelect(10, 500), 1);
  EXPECT_EQ(link.RecvData(0, 10, buffer, sizeof buffer), 5);
  EXPECT_EQ(link.SendData(0, 10, frame, 5), 5);
  unsigned char echo[8] = {};
  EXPECT_EQ(read(pty.MasterFd(), echo, sizeof echo), 5);
  link.CloseSerial(10);
  EXPECT_EQ(link.SendData(0, 10, frame, 5), -1);  // closed
  unsetenv("QRV_SERIAL_WAIT_MS");
}

// A UDP peer on 127.0.0.1 that answers every datagram with two.
struct UdpPeer {
  // Opened by the initializer, before the constructor body binds it.
  int fd = socket(AF_INET, SOCK_DGRAM, 0);
  int port = 0;
  UdpPeer() {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    // The bind asked for port 0, which lets the system choose a free one; getsockname tells which
    // it was.
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
  }
  ~UdpPeer() { close(fd); }
  // Blocks until a datagram arrives, so the request has to be sent first. The answers are 5 and 7
  // bytes long, which lets a test tell them apart by length.
  std::string AnswerTwice() {
    char buffer[256];
    sockaddr_in from{};
    socklen_t len = sizeof from;
    ssize_t n = recvfrom(fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &len);
    sendto(fd, "first", 5, 0, reinterpret_cast<sockaddr*>(&from), len);
    sendto(fd, "second!", 7, 0, reinterpret_cast<sockaddr*>(&from), len);
    return std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
  }
};

TEST(Zentlink, UdpGivesOneDatagramPerRecv) {
  comm::SetLibraryFolderForTesting(std::getenv("QRV_BIN_DIR"));
  std::string fatal;
  auto z = comm::BindZentlink(comm::ZentlinkBinding::All, &fatal);
  ASSERT_TRUE(z) << fatal;
  UdpPeer peer;
  z->SetHostIPAddr(htonl(INADDR_LOOPBACK));
  // The configuration port 20006 is redirected for tests.
  setenv("QRV_CONFIG_PORT", std::to_string(peer.port).c_str(), 1);
  ASSERT_EQ(z->OpenSocket(2, htonl(INADDR_LOOPBACK), 0, 20006, 3), 1);
  // The link keeps the port it was opened with, so the redirection is not needed for the traffic
  // below.
  unsetenv("QRV_CONFIG_PORT");
  EXPECT_EQ(z->ReadSelect(20), 0);
  const unsigned char request[] = "search";
  ASSERT_EQ(z->SendData(request, 6), 6);
  EXPECT_EQ(peer.AnswerTwice(), "search");
  ASSERT_EQ(z->ReadSelect(500), 1);
  unsigned char buffer[256] = {};
  // The buffer has room for both answers, so getting 5 and then 7 bytes shows that one read does
  // not join two datagrams.
  EXPECT_EQ(z->RecvData(buffer, sizeof buffer), 5);
  EXPECT_EQ(z->RecvData(buffer, sizeof buffer), 7);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 7), "second!");
  EXPECT_EQ(z->CloseSerial(), 0);  // the open link is a socket: left alone
  EXPECT_EQ(z->SendData(request, 6), 6);
  z->CloseSocket();
  EXPECT_EQ(z->SendData(request, 6), -1);
  // A closed link gives -1, as distinct from the 0 of an open link on which nothing came.
  EXPECT_EQ(z->ReadSelect(0), -1);
}

TEST(Zentlink, RefusedTcpConnectFailsAndRecordsTheError) {
  comm::SetLibraryFolderForTesting(std::getenv("QRV_BIN_DIR"));
  std::string fatal;
  auto z = comm::BindZentlink(comm::ZentlinkBinding::All, &fatal);
  ASSERT_TRUE(z) << fatal;
  UdpPeer unused;  // a port number nobody listens on with TCP
  // Cleared first, so that an error found below comes from this connect and not from an earlier
  // one.
  z->ResetSocketErr();
  EXPECT_LT(z->OpenSocket(1, htonl(INADDR_LOOPBACK), 0, unused.port, 0), 0);
  EXPECT_NE(z->GetLastSocketErr(), 0);
  z->ResetSocketErr();
  EXPECT_EQ(z->GetLastSocketErr(), 0);
}

}  // namespace

namespace {

// The port in host order, which for a socket bound to port 0 is the one the system picked.
int BoundPort(int fd) {
  sockaddr_in a{};
  socklen_t len = sizeof a;
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  return ntohs(a.sin_port);
}

}  // namespace

// Other programs on the machine (a simulator, another tool) may hold
// any-port sockets with SO_REUSEADDR; a link asking for any port must still
// get one of its own, or the device's replies go to the other socket.
TEST(UdpLinkPort, AnyPortIsNeverSharedWithAnotherSocket) {
  // Enough sockets to make a clash likely if links took ports without regard to others: with some
  // 28000 ports to draw from, 300 links against 300 taken ports would meet about 300 * 300 /
  // 28000, or three, times.
  constexpr int kOthers = 300;
  std::vector<int> others;
  std::set<int> taken;
  for (int i = 0; i < kOthers; ++i) {
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    others.push_back(fd);
    taken.insert(BoundPort(fd));
  }
  std::vector<std::unique_ptr<comm::io::UdpLink>> links;
  int shared = 0;
  for (int i = 0; i < kOthers; ++i) {
    std::string error;
    auto link = comm::io::UdpLink::Open(htonl(INADDR_LOOPBACK), 9, 0, 0, &error);
    ASSERT_TRUE(link) << error;
    // insert reports false for a port already in the set. The links' own ports go in as well, so
    // two links sharing one port are counted too.
    if (!taken.insert(link->LocalPort()).second) ++shared;
    // The links stay open until the end; a closed one would free its port, and a later link could
    // then rightly get the same number and be counted as shared.
    links.push_back(std::move(link));
  }
  EXPECT_EQ(shared, 0);
  for (int fd : others) close(fd);
}
