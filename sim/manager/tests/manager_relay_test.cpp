// The manager link end to end: port query, frames relayed to a UDP peer and
// to a serial line, replies and statuses back through CRavlink.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "comm/io/log.h"
#include "comm/io/manager_protocol.h"
#include "comm/manager_query.h"
#include "comm/ravlink.h"
#include "sim/manager/manager_relay.h"

namespace {

// Gives each test its own folder, socket path and pseudo-terminal, so tests do not meet each
// other's manager. The manager runs on m_thread while the test body plays the client. Tests start
// it themselves and not through SetUp, which lets one run without a manager, one choose its limits
// and one fork while no relay thread exists.
class ManagerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/qrvmgr.XXXXXX";
    ASSERT_TRUE(mkdtemp(pattern));
    m_dir = pattern;
    // StartManager passes no socket path in its arguments, so this variable is what brings the
    // manager and the clients to the same socket. It has to be set before either side looks for
    // it.
    setenv("QRV_MANAGER_SOCKET", (m_dir + "/talvex.sock").c_str(), 1);
    setenv("QRV_MANAGER_REPLY_MS", "1000", 1);
    char name[256] = {};
    ASSERT_EQ(openpty(&m_ptyMaster, &m_ptySlave, name, nullptr, nullptr), 0);
    termios tio{};
    tcgetattr(m_ptyMaster, &tio);
    // Raw mode stops the terminal layer from echoing, waiting for a line end or rewriting bytes.
    // Frames are binary: the serial tests send 0x0A, which output processing could turn into 0x0D
    // 0x0A.
    cfmakeraw(&tio);
    tcsetattr(m_ptyMaster, TCSANOW, &tio);
    m_ptyPath = name;
  }
  void TearDown() override {
    // The relay thread is joined first, so the line and the folder do not disappear under a
    // running manager.
    StopManager();
    close(m_ptyMaster);
    close(m_ptySlave);
    std::filesystem::remove_all(m_dir);
  }
  // Driver 3 is the UDP driver and driver 4 the serial line; ids such as 77, 78 and 99 in the
  // tests are deliberately not configured. A failed ASSERT in here returns from this helper only,
  // and the test body goes on. Start at most once per test: StopManager leaves m_stop set, so a
  // later thread would end at once.
  void StartManager(qrvmanager::Limits limits = {}, const std::string& serialDevice = "",
                    simcommon::RateLimitedLog::Clock logClock = {}) {
    std::string error;
    qrvmanager::Options options;
    std::vector<std::string> args = {"--driver", "3=udp", "--driver",
                                     "4=serial:" + (serialDevice.empty() ? m_ptyPath : serialDevice) + "@19200",
                                     "--port-file", m_dir + "/port"};
    ASSERT_TRUE(qrvmanager::ParseOptions(args, &options, &error)) << error;
    m_relay = std::make_unique<qrvmanager::ManagerRelay>(options, limits, std::move(logClock));
    ASSERT_TRUE(m_relay->Start(&error)) << error;
    // The 20 ms turn bounds how long an idle manager takes to notice m_stop.
    m_thread = std::thread([this] {
      while (!m_stop) m_relay->RunOnce(20);
    });
  }
  // May run twice: tests that replace the log function call it themselves, then TearDown calls it
  // again and finds no joinable thread and no relay. The join comes before the reset because the
  // thread uses m_relay until it ends.
  void StopManager() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
    m_relay.reset();
  }
  int ConnectManager(CRavlink& link) {
    int port = comm::QueryManagerPort();
    EXPECT_GT(port, 0);
    int conn = link.GetSocketConnNum();
    EXPECT_EQ(link.OpenSocket(conn, CRavlink::kSocketTcp, 0x7F000001, port, 0), conn);
    return conn;
  }

  // Receives one frame on the pseudo-terminal's device side.
  std::vector<std::uint8_t> ReadLine(int masterFd) {
    std::vector<std::uint8_t> bytes(1600);
    pollfd p{masterFd, POLLIN, 0};
    // An empty vector stands for two seconds of silence. A single read follows, so callers send
    // short frames that arrive in one piece.
    if (poll(&p, 1, 2000) != 1) return {};
    ssize_t n = read(masterFd, bytes.data(), bytes.size());
    bytes.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return bytes;
  }
  // The next data frame (or failure status) on conn: its length and status.
  std::pair<int, int> NextFromManager(CRavlink& link, int conn, unsigned char* buffer) {
    int status = 0, result = 0;
    // Zero means neither a frame nor a failure yet, so it asks again, up to 50 times. A positive
    // result is the frame's length; a negative one is a failure with its reason in status. If {0,
    // status} comes back, the tries ran out.
    for (int i = 0; i < 50 && result == 0; ++i) result = link.RecvCommMan(conn, &status, buffer);
    return {result, status};
  }

  std::string m_dir;
  int m_ptyMaster = -1, m_ptySlave = -1;
  std::string m_ptyPath;
  std::unique_ptr<qrvmanager::ManagerRelay> m_relay;
  // Atomic because the test thread sets it while the relay thread reads it between turns.
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};

// StartManager is not called, so nothing has made a socket in the fresh folder. The wait is 100
// ms; the limit of 300 ms leaves slack for a busy machine.
TEST_F(ManagerFixture, NoManagerAnswersMinusOneWithinTheWait) {
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(comm::QueryManagerPort(100), -1);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
}

TEST_F(ManagerFixture, FrameToUdpTargetAndItsReplyBack) {
  StartManager();
  int peer = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(peer, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  // The bind above asked for port 0, so the kernel picked a free one; this call fetches the
  // number, which the request then names as its target.
  getsockname(peer, reinterpret_cast<sockaddr*>(&a), &len);

  CRavlink link;
  int conn = ConnectManager(link);
  unsigned char request[36] = {0x04, 0x05, 0x00, 0x01};
  ASSERT_EQ(link.SendTalvex(conn, 257, 3, 0x7F000001, ntohs(a.sin_port), request, 36), 36);

  unsigned char got[64];
  sockaddr_in from{};
  socklen_t fromLen = sizeof from;
  // The sender's address is the manager's own UDP socket for this client. Sending the reply there
  // is what takes it back through the manager to the link.
  ASSERT_EQ(recvfrom(peer, got, sizeof got, 0, reinterpret_cast<sockaddr*>(&from), &fromLen), 36);
  EXPECT_EQ(got[1], 0x05);
  unsigned char reply[100] = {0x04, 0x05, 0x00, 0x01, 0x12};
  sendto(peer, reply, 100, 0, reinterpret_cast<sockaddr*>(&from), fromLen);

  unsigned char buffer[1500] = {};
  int length = 0;
  EXPECT_EQ(link.RecvTalvex(conn, &length, buffer), 100);
  EXPECT_EQ(length, 100);
  EXPECT_EQ(buffer[4], 0x12);
  close(peer);
  link.CloseSocket(conn);
}

// A serial frame is routed by its driver id alone, so address and port are given as 0.
TEST_F(ManagerFixture, FrameToSerialDriverDeliveredThenAnswered) {
  StartManager();
  CRavlink link;
  int conn = ConnectManager(link);
  const unsigned char frame[] = {0x01, 0x42, 0x54, 0x00, 0x0A};
  ASSERT_EQ(link.SendCommMan(conn, 4, 0, 0, frame, sizeof frame), 5);
  unsigned char line[16] = {};
  pollfd p{m_ptyMaster, POLLIN, 0};
  ASSERT_EQ(poll(&p, 1, 2000), 1);
  ASSERT_EQ(read(m_ptyMaster, line, sizeof line), 5);
  const unsigned char answer[] = {0x01, 0x42, 0x54, 0x00, 0x02, 0xAA, 0xBB};
  ASSERT_EQ(write(m_ptyMaster, answer, sizeof answer), 7);

  // One call passes over "delivered" and returns the frame.
  int status = 0;
  unsigned char buffer[1500] = {};
  const int result = link.RecvCommMan(conn, &status, buffer, comm::io::ReplyWait::Ms(2000));
  ASSERT_EQ(result, 7);
  // 0x100 is the status that goes with a delivered frame. The length of 7 and the last byte 0xBB
  // together show that the reply came back whole, after the line's silence ended it.
  EXPECT_EQ(status, 0x100);
  EXPECT_EQ(buffer[6], 0xBB);
}

TEST_F(ManagerFixture, UnknownDriverAndFarTargetsAreRefused) {
  StartManager();
  CRavlink link;
  int conn = ConnectManager(link);
  const unsigned char frame[] = {1, 2, 3};
  // Sending succeeds although no driver 99 exists: the link only hands the frame to the manager,
  // and the refusal comes back afterwards as a status.
  ASSERT_EQ(link.SendCommMan(conn, 99, 0x7F000001, 20006, frame, 3), 3);
  int status = 0;
  unsigned char buffer[1500];
  int result = 0;
  for (int i = 0; i < 50 && result == 0; ++i) result = link.RecvCommMan(conn, &status, buffer);
  EXPECT_LT(result, 0);
  EXPECT_EQ(status, 0x201);

  // Only this machine is reachable through the stand-in: nothing leaves it.
  ASSERT_EQ(link.SendTalvex(conn, 257, 3, 0x0A000001, 20006, frame, 3), 3);
  int length = 0;
  EXPECT_LT(link.RecvTalvex(conn, &length, buffer), 0);
}

}  // namespace

namespace {

// A raw connection to the manager's socket, as any local program could make.
int RawConnect(const std::string& path) {
  // The caller owns the descriptor and closes it; -1 means the connection failed. The path must
  // fit sun_path including its final zero: the fixture's "/tmp/qrvmgr.XXXXXX/talvex.sock" has 30
  // characters.
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  std::strcpy(a.sun_path, path.c_str());
  if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// The 1000-byte payload makes each message 1018 bytes with its 18-byte header, so a few dozen are
// enough to put real load on the socket buffers.
std::vector<std::uint8_t> SendMessage(std::uint16_t driver) {
  comm::io::ManagerMessage m;
  m.kind = comm::io::ManagerKind::Send;
  m.command = 257;
  m.driverId = driver;
  m.address = 0x7F000001;
  m.port = 9;
  m.payload.assign(1000, 0x55);
  return comm::io::EncodeManagerMessage(m);
}

TEST_F(ManagerFixture, TheRelayIsTheUsersPrivateSocketNotATcpPort) {
  StartManager();
  const std::string socketPath = m_dir + "/talvex.sock";
  struct stat st {};
  // lstat and not stat, so that a symbolic link to a socket would fail the check.
  ASSERT_EQ(lstat(socketPath.c_str(), &st), 0);
  EXPECT_TRUE(S_ISSOCK(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  const int number = comm::QueryManagerPort();
  ASSERT_GT(number, 0);
  // Nothing listens on TCP with that number: the socket above is the only way in.
  int tcp = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<std::uint16_t>(number));
  EXPECT_NE(connect(tcp, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  close(tcp);

  // A second manager on the same socket is refused and leaves the first alone.
  qrvmanager::Options options;
  // The options are filled in by hand and carry no drivers, since Start is expected to fail on the
  // socket before a driver could matter.
  options.socketPath = socketPath;
  qrvmanager::ManagerRelay second(options);
  std::string error;
  EXPECT_FALSE(second.Start(&error));
  EXPECT_NE(error.find("already listens"), std::string::npos) << error;
  // The first manager still answers with the same number, so the failed Start has not removed or
  // replaced its socket file.
  EXPECT_EQ(comm::QueryManagerPort(), number);
}

TEST_F(ManagerFixture, AFolderOthersCanReachIsRefused) {
  const std::string open = m_dir + "/open";
  ASSERT_EQ(mkdir(open.c_str(), 0700), 0);
  // mkdir's mode is cut by the process's umask, while chmod sets exactly the bits given. The
  // expected "mode 0755" in the error text depends on that.
  ASSERT_EQ(chmod(open.c_str(), 0755), 0);
  qrvmanager::Options options;
  options.socketPath = open + "/talvex.sock";
  qrvmanager::ManagerRelay relay(options);
  std::string error;
  EXPECT_FALSE(relay.Start(&error));
  EXPECT_NE(error.find("mode 0755"), std::string::npos) << error;
  // The refusal must come before a socket is made, so nothing may be left behind in the folder.
  EXPECT_FALSE(std::filesystem::exists(options.socketPath));
}

TEST_F(ManagerFixture, SerialRepliesGoToTheClientWhoseRequestTheyAnswer) {
  StartManager();
  CRavlink a, b;
  const int connA = ConnectManager(a);
  const int connB = ConnectManager(b);
  const unsigned char frameA[] = {0x0A, 0x01};
  const unsigned char frameB[] = {0x0B, 0x02};
  ASSERT_EQ(a.SendCommMan(connA, 4, 0, 0, frameA, 2), 2);
  // The two links are separate connections with no order between them; the pause lets A's frame
  // reach the manager first, which the reads below rely on.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  ASSERT_EQ(b.SendCommMan(connB, 4, 0, 0, frameB, 2), 2);
  // B's frame waits until the line has answered A's.
  EXPECT_EQ(ReadLine(m_ptyMaster), (std::vector<std::uint8_t>{0x0A, 0x01}));
  const unsigned char answerA[] = {0xA0, 0xA1, 0xA2};
  // The line is now silent, and after serialGapMs (50 ms) the manager takes A's reply as finished
  // and puts B's frame on the line. B's answer is written only after that frame was seen, so the
  // two replies cannot run together.
  ASSERT_EQ(write(m_ptyMaster, answerA, 3), 3);
  EXPECT_EQ(ReadLine(m_ptyMaster), (std::vector<std::uint8_t>{0x0B, 0x02}));
  const unsigned char answerB[] = {0xB0, 0xB1};
  ASSERT_EQ(write(m_ptyMaster, answerB, 2), 2);

  unsigned char buffer[1500] = {};
  auto [lengthA, statusA] = NextFromManager(a, connA, buffer);
  EXPECT_EQ(lengthA, 3);
  EXPECT_EQ(statusA, 0x100);
  EXPECT_EQ(buffer[0], 0xA0);
  auto [lengthB, statusB] = NextFromManager(b, connB, buffer);
  EXPECT_EQ(lengthB, 2);
  EXPECT_EQ(buffer[0], 0xB0);
}

// The stranger sends to the same manager socket as the real target and differs only in its source
// port, so the manager has to compare the sender with the targets this client addressed.
TEST_F(ManagerFixture, UdpRepliesComeOnlyFromTheTargetAddressed) {
  StartManager();
  auto bound = [] {
    int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    return fd;
  };
  const int target = bound(), stranger = bound();
  sockaddr_in t{};
  socklen_t len = sizeof t;
  getsockname(target, reinterpret_cast<sockaddr*>(&t), &len);

  CRavlink link;
  const int conn = ConnectManager(link);
  unsigned char request[36] = {0x04, 0x05};
  ASSERT_EQ(link.SendTalvex(conn, 257, 3, 0x7F000001, ntohs(t.sin_port), request, 36), 36);
  unsigned char got[64];
  sockaddr_in manager{};
  socklen_t managerLen = sizeof manager;
  ASSERT_EQ(recvfrom(target, got, sizeof got, 0, reinterpret_cast<sockaddr*>(&manager), &managerLen), 36);
  EXPECT_EQ(ntohl(manager.sin_addr.s_addr), INADDR_LOOPBACK);  // bound to the address it sends from

  const unsigned char forged[] = {0xEE, 0xEE};
  sendto(stranger, forged, 2, 0, reinterpret_cast<sockaddr*>(&manager), managerLen);
  // Gives the manager time to deal with the forged datagram on its own. Had it been passed on, it
  // would be the first frame received below, with length 2 instead of 3.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const unsigned char real[] = {0x04, 0x05, 0x01};
  sendto(target, real, 3, 0, reinterpret_cast<sockaddr*>(&manager), managerLen);
  unsigned char buffer[1500] = {};
  int length = 0;
  EXPECT_EQ(link.RecvTalvex(conn, &length, buffer), 3);
  EXPECT_EQ(buffer[0], 0x04);
  close(target);
  close(stranger);
}

TEST_F(ManagerFixture, AFloodingClientDoesNotDelayAnotherClientsQuery) {
  qrvmanager::Limits limits;
  // A smaller queue than the default lets the client that never reads reach its bound sooner, so
  // the test also covers the time around its being dropped.
  limits.maxQueuedBytes = 64 * 1024;
  StartManager(limits);
  const std::string socketPath = m_dir + "/talvex.sock";
  // One client sends without end and never reads; another streams and reads.
  // Each waits for its socket as a real client's loop does: spinning on a
  // full socket took the processors of a small machine from the manager, and
  // the test then timed the scheduler.
  std::atomic<bool> stop{false};
  std::thread flood([&] {
    const int fd = RawConnect(socketPath);
    const auto message = SendMessage(77);  // unknown driver: every message gets a status
    while (!stop) {
      pollfd writable{fd, POLLOUT, 0};
      // The 10 ms limit lets the thread see stop even while its socket stays full.
      if (poll(&writable, 1, 10) <= 0) continue;
      // Once the manager drops this client, send fails with EPIPE and the loop ends. Without
      // MSG_NOSIGNAL the same send would raise SIGPIPE and end the whole test process.
      if (send(fd, message.data(), message.size(), MSG_NOSIGNAL | MSG_DONTWAIT) < 0 && errno != EAGAIN) break;
    }
    close(fd);
  });
  std::thread stream([&] {
    const int fd = RawConnect(socketPath);
    const auto message = SendMessage(78);
    std::vector<std::uint8_t> scrap(65536);
    while (!stop) {
      send(fd, message.data(), message.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      pollfd answered{fd, POLLIN, 0};
      // The answers are read and thrown away so that this client keeps up and goes on loading the
      // manager.
      if (poll(&answered, 1, 10) > 0) recv(fd, scrap.data(), scrap.size(), MSG_DONTWAIT);
    }
    close(fd);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  std::vector<long> rounds;
  for (int i = 0; i < 20; ++i) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_GT(comm::QueryManagerPort(1000), 0);
    rounds.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                         .count());
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  stop = true;
  // Both threads refer to locals of this body, so they must be joined before it returns.
  flood.join();
  stream.join();
  std::sort(rounds.begin(), rounds.end());
  // With 20 rounds the index is 20 * 9 / 10 = 18, the 19th of the sorted times. One slow query may
  // therefore exceed 100 ms, and the check on the slowest below still bounds it.
  EXPECT_LT(rounds[rounds.size() * 9 / 10], 100) << "90th percentile query in ms";
  // A query held up behind the flooder waits out its 1 s timeout; a lone
  // late one on a loaded two-core machine, beside two spinning clients and
  // under the sanitizers, is the scheduler's, not the manager's.
  EXPECT_LT(rounds.back(), 500) << "slowest query in ms";
}

TEST_F(ManagerFixture, ClientsAreCappedAndSilentOnesLeave) {
  qrvmanager::Limits limits;
  limits.maxClients = 3;
  limits.helloMs = 200;
  StartManager(limits);
  const std::string socketPath = m_dir + "/talvex.sock";
  std::vector<int> silent;
  // The fourth connect succeeds too: the kernel completes it in the listen queue before the
  // manager accepts the connection and turns it away.
  for (int i = 0; i < 4; ++i) silent.push_back(RawConnect(socketPath));
  // The fourth is closed at once; the three others after saying nothing.
  char byte = 0;
  pollfd p{silent[3], POLLIN, 0};
  // The wait of 150 ms is shorter than helloMs (200 ms), so a close seen within it points to the
  // cap and not to the silence limit.
  ASSERT_EQ(poll(&p, 1, 150), 1);
  EXPECT_EQ(recv(silent[3], &byte, 1, 0), 0);
  p.fd = silent[0];
  ASSERT_EQ(poll(&p, 1, 1000), 1);
  EXPECT_EQ(recv(silent[0], &byte, 1, 0), 0);
  // The query needs a free place among the three, so an answer shows that the silent clients'
  // places were given back.
  EXPECT_GT(comm::QueryManagerPort(), 0);
  for (int fd : silent) close(fd);
}

// What the manager logs, gathered from its thread.
std::mutex g_logMutex;
// Appended to on the manager's thread and read on the test's, so it is touched only with
// g_logMutex held.
std::vector<std::string> g_logLines;
void GatherLog(const std::string& line) {
  std::lock_guard lock(g_logMutex);
  g_logLines.push_back(line);
}
std::vector<std::string> LoggedLines() {
  // Returns a copy, so callers can compare lines without the lock while the manager goes on
  // logging.
  std::lock_guard lock(g_logMutex);
  return g_logLines;
}

// A client that connects again as soon as it is refused, 500 times: the
// refusal is said once, then as a count once the interval has passed (on
// the test's clock, so no real seconds pass).
TEST_F(ManagerFixture, ALoopingRefusedClientLogsABoundedNumberOfLines) {
  // Read on the relay thread through the clock given to StartManager and advanced here. While it
  // stays 0 the log's clock stands still, however long the loop really takes.
  std::atomic<long long> offsetMs{0};
  const auto start = std::chrono::steady_clock::now();
  qrvmanager::Limits limits;
  limits.maxClients = 1;
  // The one allowed client never says anything; a minute's patience keeps it in its place through
  // the whole loop.
  limits.helloMs = 60000;
  {
    std::lock_guard lock(g_logMutex);
    g_logLines.clear();
  }
  // Set before the manager's thread starts, so its first line is already gathered.
  comm::io::SetLogFunction(&GatherLog);
  StartManager(limits, "", [&] { return start + std::chrono::milliseconds(offsetMs.load()); });
  const std::string socketPath = m_dir + "/talvex.sock";
  const int holder = RawConnect(socketPath);
  ASSERT_GE(holder, 0);
  constexpr int kLoops = 500;
  for (int i = 0; i < kLoops; ++i) {
    const int fd = RawConnect(socketPath);
    ASSERT_GE(fd, 0);
    // Refused: closed by the manager without a byte.
    pollfd p{fd, POLLIN, 0};
    ASSERT_EQ(poll(&p, 1, 2000), 1);
    char byte;
    EXPECT_EQ(recv(fd, &byte, 1, 0), 0);
    close(fd);
  }
  EXPECT_EQ(LoggedLines(), std::vector<std::string>{"refused a connection: 1 clients already"});
  // Moves the log's clock past its interval. The first of the 500 refusals was written in full,
  // which leaves 499 for the count.
  offsetMs = 5000;
  const std::string count = "refused a connection beyond the client limit: 499 more";
  // The count is written by the manager's own thread in a later turn, so this waits for it, up to
  // 100 times 10 ms.
  for (int i = 0; i < 100 && LoggedLines().size() < 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(LoggedLines(), (std::vector<std::string>{"refused a connection: 1 clients already", count}));
  // Stopped here and not left to TearDown: the log's clock refers to locals of this body, and the
  // manager should be silent before its log function is taken away.
  StopManager();
  comm::io::SetLogFunction(nullptr);
  close(holder);
}

// A client that sends frame after frame to targets beyond this machine:
// each frame is refused, the refusal is said once and then counted.
TEST_F(ManagerFixture, FramesToFarTargetsLogABoundedNumberOfLines) {
  std::atomic<long long> offsetMs{0};
  const auto start = std::chrono::steady_clock::now();
  {
    std::lock_guard lock(g_logMutex);
    g_logLines.clear();
  }
  comm::io::SetLogFunction(&GatherLog);
  StartManager({}, "", [&] { return start + std::chrono::milliseconds(offsetMs.load()); });
  CRavlink link;
  const int conn = ConnectManager(link);
  const unsigned char frame[] = {1, 2, 3};
  // The targets rotate to show that repeats are counted by kind of refusal and not by address: 300
  // frames to three addresses give one full line, naming the first, and a count of 299.
  const std::uint32_t targets[] = {0x0A000001, 0xC0A80001, 0x08080808};
  constexpr int kFrames = 300;
  unsigned char buffer[1500];
  for (int i = 0; i < kFrames; ++i) {
    ASSERT_EQ(link.SendTalvex(conn, 257, 3, targets[i % 3], 20006, frame, 3), 3);
    // Each refusal is read before the next frame goes out, which proves every frame is refused and
    // keeps answers from piling up in the manager's queue.
    int length = 0;
    ASSERT_LT(link.RecvTalvex(conn, &length, buffer), 0) << "frame " << i << " is refused";
  }
  EXPECT_EQ(LoggedLines(), std::vector<std::string>{"refusing to relay to 10.0.0.1 (loopback only)"});
  offsetMs = 5000;
  const std::string count = "refused to relay beyond loopback: 299 more";
  for (int i = 0; i < 100 && LoggedLines().size() < 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(LoggedLines(), (std::vector<std::string>{"refusing to relay to 10.0.0.1 (loopback only)", count}));
  StopManager();
  comm::io::SetLogFunction(nullptr);
}

// The process's CPU time in milliseconds.
long CpuMs() {
  // RUSAGE_SELF adds up all threads of the process, so the relay thread's work is included.
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000L +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000L;
}

TEST_F(ManagerFixture, RunningOutOfDescriptorsDoesNotSpin) {
  const std::string socketPath = m_dir + "/talvex.sock";
  // The child writes one byte here after Start has succeeded, so the parent does not connect
  // before the socket exists.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  // The manager runs in a child whose descriptor limit leaves room for two clients.
  const pid_t child = fork();
  if (child == 0) {
    close(ready[0]);
    int open = 0;
    // The listing itself holds a descriptor, which is counted and then closed. With no gaps in the
    // numbers, a limit of open + 2 thus leaves three free: one for the listening socket and two
    // for clients.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) open += entry.path().empty() ? 0 : 1;
    const rlimit limit{static_cast<rlim_t>(open + 2), static_cast<rlim_t>(open + 2)};
    qrvmanager::Options options;
    options.socketPath = socketPath;
    qrvmanager::ManagerRelay relay(options);
    std::string error;
    // The child leaves through _exit, which skips the exit handlers and the fixture's TearDown;
    // that one would delete the folder the parent still uses. Codes 1 and 2 stand for a failed
    // setup, 3 for the wrong number of log lines.
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0 || !relay.Start(&error)) _exit(1);
    if (write(ready[1], "r", 1) != 1) _exit(2);
    // The pause is said once, not ten times a second.
    static int lines = 0;
    // Installed after Start so that only lines from serving are counted. The counter is static
    // because a lambda without captures can still reach it.
    comm::io::SetLogFunction([](const std::string&) { ++lines; });
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1000);
    while (std::chrono::steady_clock::now() < end) relay.RunOnce(50);
    _exit(lines == 1 ? 0 : 3);
  }
  // With the parent's copy of the writing end closed, a child that dies early makes the read below
  // return 0 instead of blocking for good.
  close(ready[1]);
  char byte;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  close(ready[0]);
  std::vector<int> clients;
  // Eight connections against room for two keep some waiting in the listen queue, so the listening
  // socket stays readable for the child's whole second. They are closed only after the child has
  // ended.
  for (int i = 0; i < 8; ++i) {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::strcpy(a.sun_path, socketPath.c_str());
    connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    clients.push_back(fd);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "exit code 3: the pause was not logged exactly once";
  rusage usage{};
  // RUSAGE_CHILDREN covers only children already waited for, so this has to follow waitpid.
  getrusage(RUSAGE_CHILDREN, &usage);
  const long cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000L +
                     (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000L;
  EXPECT_LT(cpuMs, 300) << "a second of waiting for descriptors must not keep a core busy";
  for (int fd : clients) close(fd);
}

TEST_F(ManagerFixture, AVanishedSerialPortIsClosedReportedAndReopened) {
  // The manager is given a link inside the test's folder, because the test can remove and remake
  // that name at will, unlike the pseudo-terminal's own path.
  const std::string device = m_dir + "/ttyUSB0";
  ASSERT_EQ(symlink(m_ptyPath.c_str(), device.c_str()), 0);
  qrvmanager::Limits limits;
  limits.reopenMs = 100;
  StartManager(limits, device);
  CRavlink link;
  const int conn = ConnectManager(link);

  // Unplugged: the line hangs up and its device name goes (the pseudo-
  // terminal's own number may be handed to another program meanwhile).
  close(m_ptyMaster);
  close(m_ptySlave);
  // Marks both as closed, so if an assertion ends the test early, TearDown does not close
  // descriptor numbers that something else has taken over.
  m_ptyMaster = m_ptySlave = -1;
  ASSERT_EQ(unlink(device.c_str()), 0);
  // The test thread sleeps through the next 500 ms, so nearly all CPU time measured is the
  // manager's.
  const long before = CpuMs();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_LT(CpuMs() - before, 150) << "the manager must not spin on a dead port";
  const unsigned char frame[] = {0x01, 0x03};
  ASSERT_EQ(link.SendCommMan(conn, 4, 0, 0, frame, 2), 2);
  unsigned char buffer[1500] = {};
  auto [result, status] = NextFromManager(link, conn, buffer);
  EXPECT_EQ(result, -1);
  // 0x203 is the status for a serial driver whose line is away, distinct from 0x201 for a driver
  // that does not exist.
  EXPECT_EQ(status, 0x203);

  // Plugged in again: the same device name, a new line behind it.
  char name[256] = {};
  ASSERT_EQ(openpty(&m_ptyMaster, &m_ptySlave, name, nullptr, nullptr), 0);
  termios tio{};
  tcgetattr(m_ptyMaster, &tio);
  cfmakeraw(&tio);
  tcsetattr(m_ptyMaster, TCSANOW, &tio);
  ASSERT_EQ(symlink(name, device.c_str()), 0);
  // The manager tries the name again every 100 ms; until it has the line
  // back, a frame is refused as before. A loaded machine may take a while.
  std::vector<std::uint8_t> line;
  for (int i = 0; i < 10; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Sent anew in each round, since a frame refused while the line is away is not kept for later.
    ASSERT_EQ(link.SendCommMan(conn, 4, 0, 0, frame, 2), 2);
    line = ReadLine(m_ptyMaster);
    if (!line.empty()) break;
    // Takes this round's refusal off the link; left there, it would be read in a later round as
    // the answer to another frame.
    const auto [refused, why] = NextFromManager(link, conn, buffer);
    EXPECT_EQ(refused, -1);
    EXPECT_EQ(why, 0x203);
  }
  EXPECT_EQ(line, (std::vector<std::uint8_t>{0x01, 0x03}));
}

TEST_F(ManagerFixture, AHalfClosedClientIsAnsweredWhatItAskedThenClosed) {
  StartManager();
  // A UDP device that answers every frame with the frame itself.
  const int device = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(device, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
  socklen_t atLength = sizeof at;
  getsockname(device, reinterpret_cast<sockaddr*>(&at), &atLength);
  // With the default of 16 messages a turn, 4 of the 20 can still sit in the input buffer once the
  // client has ended its side. No new bytes will come to prompt the manager, so it must serve them
  // before it closes.
  constexpr int kFrames = 20;  // more than the manager serves of one client in a turn
  std::thread echo([device] {
    for (int i = 0; i < kFrames; ++i) {
      pollfd p{device, POLLIN, 0};
      // The 3 s limit ends the thread even if some frames never arrive, so the join below returns.
      if (poll(&p, 1, 3000) != 1) return;
      std::uint8_t frame[1500];
      sockaddr_in from{};
      socklen_t fromLength = sizeof from;
      const ssize_t n = recvfrom(device, frame, sizeof frame, 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
      if (n > 0) sendto(device, frame, static_cast<std::size_t>(n), 0, reinterpret_cast<sockaddr*>(&from), fromLength);
    }
  });

  const int fd = RawConnect(m_dir + "/talvex.sock");
  ASSERT_GE(fd, 0);
  std::vector<std::uint8_t> requests;
  for (int i = 0; i < kFrames; ++i) {
    // Send (kind 1), command 257, driver 3, 127.0.0.1, the device's port, frame 04 05 i.
    std::vector<std::uint8_t> m = {'Q', 'M', 1, 1, 0x01, 0x01, 0x00, 0x03, 127, 0, 0, 1,
                                   static_cast<std::uint8_t>(ntohs(at.sin_port) >> 8),
                                   static_cast<std::uint8_t>(ntohs(at.sin_port)), 0, 0, 0, 3, 0x04, 0x05,
                                   static_cast<std::uint8_t>(i)};
    requests.insert(requests.end(), m.begin(), m.end());
  }
  // Each message is 18 bytes of header and 3 of frame, so 20 of them make 420 bytes, sent in one
  // call.
  ASSERT_EQ(send(fd, requests.data(), requests.size(), MSG_NOSIGNAL), static_cast<ssize_t>(requests.size()));
  // Ends only the sending side: the manager reads an end of input while this socket can still
  // receive the answers.
  ASSERT_EQ(shutdown(fd, SHUT_WR), 0);

  std::vector<std::uint8_t> got;
  bool ended = false;
  const auto start = std::chrono::steady_clock::now();
  while (!ended && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 5000) != 1) break;
    std::uint8_t chunk[4096];
    const ssize_t n = recv(fd, chunk, sizeof chunk, 0);
    // Zero is the manager's orderly close, the one thing that sets ended; after an error it stays
    // false.
    if (n <= 0) ended = n == 0;
    if (n > 0) got.insert(got.end(), chunk, chunk + n);
  }
  echo.join();
  close(device);
  close(fd);
  EXPECT_TRUE(ended) << "the manager closes once it has answered";
  int delivered = 0;
  std::vector<int> echoed;
  std::size_t used = 0;
  comm::io::ManagerMessage m;
  std::size_t consumed = 0;
  // Stops at the first incomplete or invalid message. The check that used equals got.size() then
  // shows that the stream ended on a message boundary, with no answer cut short.
  while (comm::io::DecodeManagerMessage(got.data() + used, got.size() - used, &m, &consumed) ==
         comm::io::ManagerDecode::Complete) {
    used += consumed;
    if (m.kind == comm::io::ManagerKind::Status && m.status == 0x100) ++delivered;
    if (m.kind == comm::io::ManagerKind::Data && m.payload.size() == 3) echoed.push_back(m.payload[2]);
  }
  EXPECT_EQ(used, got.size());
  EXPECT_EQ(delivered, kFrames);
  // Sorted because the test asks that each number from 0 to 19 comes back exactly once, not in
  // which order.
  std::sort(echoed.begin(), echoed.end());
  std::vector<int> expected(kFrames);
  for (int i = 0; i < kFrames; ++i) expected[static_cast<std::size_t>(i)] = i;
  EXPECT_EQ(echoed, expected) << "every frame's reply reaches the client that asked";
}

}  // namespace
