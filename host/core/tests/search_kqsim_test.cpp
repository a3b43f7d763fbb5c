// The device search through the real communication libraries against the
// kqsim program: UDP to simulated KQ-40 and KQ-30, the controller's slot
// words over Modbus TCP, and the serial search over a pseudo-terminal.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <sstream>

#include "comm/ravlink.h"
#include "comm/zentlink_api.h"
#include "host/core/device_search.h"
#include "host/core/search_library_transport.h"

namespace qrv::host {
namespace {

constexpr const char* kDeviceNotFound = "Device not found! Please check the device connection.";

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// The kqsim program with its ready line parsed into key=value pairs.
class KqsimProcess {
 public:
  // Two pipes tie the test to the child: out carries its output, in its commands. The constructor
  // returns once the ready line is parsed or the output ends. When a pipe, the fork or the program
  // fails, m_ready stays empty, so tests check Ready() before they go on.
  explicit KqsimProcess(const std::vector<std::string>& args) {
    int out[2];
    int in[2];
    if (pipe(out) != 0 || pipe(in) != 0) return;
    m_pid = fork();
    if (m_pid == 0) {
      dup2(out[1], STDOUT_FILENO);
      dup2(in[0], STDIN_FILENO);
      close(out[0]);
      close(in[1]);
      std::vector<std::string> all{Env("QRV_BIN_DIR") + "/kqsim", "--time-limit", "60"};
      all.insert(all.end(), args.begin(), args.end());
      std::vector<char*> argv;
      // The pointers lead into the strings of all, so all must not change after this loop. execv
      // needs the null at the end.
      for (auto& a : all) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      // Reached only when execv fails. _exit skips the exit handlers and stdio buffers copied from
      // the test process.
      _exit(127);
    }
    // The parent gives up its copy of the write end; otherwise fgets would never see the end of
    // output after the child dies.
    close(out[1]);
    close(in[0]);
    m_control = in[1];
    m_out = fdopen(out[0], "r");
    char line[1024];
    while (m_out && fgets(line, sizeof line, m_out)) {
      std::string text(line);
      if (text.rfind("kqsim ready", 0) != 0) continue;
      std::istringstream words(text);
      std::string word;
      while (words >> word) {
        auto eq = word.find('=');
        if (eq != std::string::npos) m_ready[word.substr(0, eq)] = word.substr(eq + 1);
      }
      break;
    }
  }
  // A control command; waits for its answer so it applies before the search.
  void Command(const std::string& line) {
    const std::string text = line + "\n";
    ASSERT_EQ(write(m_control, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    char answer[1024];
    // Other output lines are passed over. An "ok", an "error" or the end of output ends the wait.
    while (fgets(answer, sizeof answer, m_out)) {
      if (std::string(answer).rfind("ok", 0) == 0 || std::string(answer).rfind("error", 0) == 0) break;
    }
  }
  ~KqsimProcess() {
    // The test for a positive pid matters: kill with -1 would signal every process the user may
    // signal. waitpid then reaps the child, so no zombie is left behind.
    if (m_pid > 0) {
      kill(m_pid, SIGTERM);
      waitpid(m_pid, nullptr, 0);
    }
    if (m_out) fclose(m_out);
    if (m_control >= 0) close(m_control);
  }
  std::string Ready(const std::string& key) const {
    auto it = m_ready.find(key);
    return it == m_ready.end() ? "" : it->second;
  }
  std::string Port(const std::string& key) const {
    const std::string v = Ready(key);
    return v.substr(v.rfind(':') + 1);
  }

 private:
  pid_t m_pid = -1;
  FILE* m_out = nullptr;
  int m_control = -1;
  std::map<std::string, std::string> m_ready;
};

// Fn is deduced from the field passed in, so the cast takes that field's own function type. A name
// the library lacks leaves the field null.
template <typename Fn>
void Bind(void* lib, const char* name, Fn& fn) {
  fn = reinterpret_cast<Fn>(dlsym(lib, name));
}

ZentlinkApi LoadZentlink() {
  ZentlinkApi api;
  // RTLD_NOW resolves the library's functions here, so an unresolved one fails the load and not a
  // later call.
  api.library = dlopen((Env("QRV_BIN_DIR") + "/libZentlink.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!api.library) return api;
  Bind(api.library, "OpenSocket", api.OpenSocket);
  Bind(api.library, "CloseSocket", api.CloseSocket);
  Bind(api.library, "SendData", api.SendData);
  Bind(api.library, "RecvData", api.RecvData);
  Bind(api.library, "ReadSelect", api.ReadSelect);
  return api;
}

// Records what the search asks of its host. OpenModule reports success each time, so these tests
// don't cover a module that fails to open.
struct Host : SearchHost {
  std::vector<std::string> opened, messages, output;
  bool OpenModule(const std::string& code) override {
    opened.push_back(code);
    return true;
  }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void AppendOutput(const std::string& text) override { output.push_back(text); }
};

class SearchKqsim : public ::testing::Test {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp, and the test body is then not run.
    if (Env("QRV_BIN_DIR").empty() || Env("QRV_SOURCE_DIR").empty()) GTEST_SKIP() << "run through ctest";
    m_zentlink = LoadZentlink();
    ASSERT_TRUE(m_zentlink.OpenSocket) << dlerror();
    setenv("QRV_MODBUS_TIMEOUT_MS", "300", 1);
    setenv("QRV_SERIAL_WAIT_MS", "50", 1);
  }
  std::string Profile(const std::string& name) {
    return Env("QRV_SOURCE_DIR") + "/sim/kqsim/profiles/" + name;
  }
  // Searches over Ethernet to 127.0.0.1 waiting replyWaitMs for replies,
  // reporting to host; *replies: the replies the search took.
  bool SearchEthernet(Host& host, int replyWaitMs, int* replies = nullptr) {
    LibrarySearchTransport transport(m_zentlink, m_ravlink);
    DeviceSearch search(transport, host);
    LinkSettings s;
    s.CommType = kLinkEthernet;
    // The address is a number with its first part in the highest byte: 7F 00 00 01 is 127.0.0.1.
    s.IPAddress = 0x7F000001;
    s.ReplyWaitMs = replyWaitMs;
    const bool found = search.SearchDevices(s);
    if (replies) *replies = search.ReplyCount();
    return found;
  }
  ZentlinkApi m_zentlink;
  CRavlink m_ravlink;
};

TEST_F(SearchKqsim, EthernetFindsEachModuleOnceAndReadsTheControllerSlots) {
  // Port 0 lets the system pick free ports, so parallel runs don't collide. The ready line tells
  // which ones, and the variables below pass them on before the search starts.
  KqsimProcess sim({"--udp", "127.0.0.1:0", "--modbus-tcp", "127.0.0.1:0", "--profile",
                    Profile("kq40-209.ini"), "--profile", Profile("kq30-153.ini"), "--profile",
                    Profile("kq30-152.ini")});
  ASSERT_FALSE(sim.Ready("udp").empty());
  setenv("QRV_CONFIG_PORT", sim.Port("udp").c_str(), 1);
  setenv("QRV_MODBUS_TCP_PORT", sim.Port("modbus-tcp").c_str(), 1);
  Host host;
  int replies = 0;
  EXPECT_TRUE(SearchEthernet(host, 200, &replies));
  EXPECT_EQ(replies, 3);
  std::vector<std::string> opened = host.opened;
  // Sorted because the order of opening is not part of this test. A module opened twice would
  // still show as an extra entry.
  std::sort(opened.begin(), opened.end());
  EXPECT_EQ(opened, (std::vector<std::string>{"0200", "0405", "4041"}));
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(SearchKqsim, RepliesWithForeignIdOrShortLengthAreIgnored) {
  KqsimProcess sim({"--udp", "127.0.0.1:0", "--profile", Profile("kq30-153.ini"), "--profile",
                    Profile("kq30-152.ini"), "--profile", Profile("kq40-209.ini")});
  ASSERT_FALSE(sim.Ready("udp").empty());
  // Devices are numbered from 0, as the silent test shows with its single profile. Faults on 1 and
  // 2 leave one of three devices answering properly, hence one reply and one module.
  sim.Command("fault 1 txid");
  sim.Command("fault 2 short 60");
  setenv("QRV_CONFIG_PORT", sim.Port("udp").c_str(), 1);
  Host host;
  int replies = 0;
  EXPECT_TRUE(SearchEthernet(host, 200, &replies));
  EXPECT_EQ(replies, 1);
  EXPECT_EQ(host.opened, std::vector<std::string>{"0200"});
}

TEST_F(SearchKqsim, SilentNetworkGivesNotFound) {
  KqsimProcess sim({"--udp", "127.0.0.1:0", "--profile", Profile("kq40-209.ini")});
  ASSERT_FALSE(sim.Ready("udp").empty());
  // The program keeps its port while silent, so the search runs its wait out against a real
  // address. The result is reported as output.
  sim.Command("fault 0 silent");
  setenv("QRV_CONFIG_PORT", sim.Port("udp").c_str(), 1);
  Host host;
  EXPECT_FALSE(SearchEthernet(host, 100));
  EXPECT_EQ(host.output, std::vector<std::string>{kDeviceNotFound});
}

TEST_F(SearchKqsim, SerialProbesTheControllerThenSearchesTheLine) {
  KqsimProcess sim({"--no-udp", "--profile", Profile("kq40-209.ini") + ",pty,modbus.serial=ascii"});
  const std::string pty = sim.Ready("pty");
  ASSERT_FALSE(pty.empty());
  setenv("QRV_COM7", pty.c_str(), 1);
  LibrarySearchTransport transport(m_zentlink, m_ravlink);
  Host host;
  DeviceSearch search(transport, host);
  LinkSettings s;
  // CommType is left at its default here. Port 7 is led to the pseudo-terminal by QRV_COM7.
  s.ComPortNum = 7;
  s.ReplyWaitMs = 500;
  EXPECT_TRUE(search.SearchDevices(s));
  // Compared unsorted, unlike the Ethernet test: the controller's probe comes before the line
  // search, so the order counts.
  EXPECT_EQ(host.opened, (std::vector<std::string>{"4041", "0405"}));
  EXPECT_TRUE(host.messages.empty());
  unsetenv("QRV_COM7");
}

}  // namespace
}  // namespace qrv::host
