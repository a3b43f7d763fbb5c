// DeviceSearch against scripted links: which modules a search opens and
// which replies it refuses.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <utility>

#include "host/core/device_search.h"
#include "host/core/search_commands.h"
#include "comm/wire/byte_order.h"
#include "comm/wire/slip.h"

namespace qrv::host {
namespace {

constexpr const char* kDeviceNotFound = "Device not found! Please check the device connection.";
constexpr const char* kCannotOpen = "Cannot open the specified communication!";
// The search request as the protocol gives it: type code 0x0405, version 1,
// every other byte 0.
const Bytes kSearchRequest = {
    0x04, 0x05, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
// On a serial link: END, the 36 bytes, the checksum byte -(0x04 + 0x05 + 0x01)
// (nothing to escape), END: 39 bytes.
const Bytes kSerialSearchFrame = {
    0xC0, 0x04, 0x05, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0xF6, 0xC0};

Bytes Reply(std::uint16_t code, std::uint32_t address = 0x7F000001, std::size_t length = 100) {
  Bytes r(length, 0);
  r[0] = code >> 8;
  r[1] = code & 0xFF;
  r[3] = 1;
  if (length >= 76) {
    r[72] = address >> 24;
    r[73] = address >> 16;
    r[74] = address >> 8;
    r[75] = address;
  }
  return r;
}

Bytes WithChecksum(Bytes r) {
  std::uint8_t sum = 0;
  for (auto b : r) sum += b;
  r.push_back(static_cast<std::uint8_t>(-sum));
  return r;
}

Bytes Words(std::initializer_list<std::uint16_t> words) {
  Bytes b;
  for (auto w : words) b.insert(b.end(), {static_cast<std::uint8_t>(w >> 8), static_cast<std::uint8_t>(w)});
  return b;
}

// Called as each wait begins with its time and the replies waiting: a peer
// whose datagrams come on a clock.
using BeforeWait = std::function<void(int milliseconds, std::deque<Bytes>& replies)>;

struct ScriptedPort : SearchPort {
  std::deque<Bytes> replies;
  std::vector<Bytes>* sent;
  bool* closed;
  const BeforeWait* beforeWait = nullptr;
  ScriptedPort(std::deque<Bytes> r, std::vector<Bytes>* s, bool* c) : replies(std::move(r)), sent(s), closed(c) {}
  ~ScriptedPort() override { *closed = true; }
  int Send(const Bytes& frame) override {
    sent->push_back(frame);
    return static_cast<int>(frame.size());
  }
  bool WaitForReply(int milliseconds) override {
    if (beforeWait && *beforeWait) (*beforeWait)(milliseconds, replies);
    return !replies.empty();
  }
  Bytes Receive() override {
    if (replies.empty()) return {};
    Bytes r = replies.front();
    replies.pop_front();
    return r;
  }
};

// The search asks controllers from several threads at once.
std::mutex g_fakeLock;

struct ScriptedModbus : ModbusPort {
  std::map<int, std::optional<Bytes>> answers;  // by function
  std::vector<std::pair<int, Bytes>>* requests;
  explicit ScriptedModbus(std::vector<std::pair<int, Bytes>>* r) : requests(r) {}
  std::optional<Bytes> Request(int function, const Bytes& data) override {
    std::lock_guard<std::mutex> guard(g_fakeLock);
    requests->push_back({function, data});
    auto it = answers.find(function);
    return it == answers.end() ? std::nullopt : it->second;
  }
};

struct FakeTransport : SearchTransport {
  std::deque<Bytes> replies;
  bool linkOpens = true;
  std::optional<std::map<int, std::optional<Bytes>>> serialModbus;
  std::map<std::uint32_t, Bytes> slotWords;  // controller address -> register data
  int managerPort = -1;
  std::vector<Bytes> sent;
  std::vector<std::pair<int, Bytes>> modbusRequests;
  std::vector<std::uint32_t> tcpOpened;
  bool portClosed = false;
  // With a peer on a clock the search's clock is the test's.
  BeforeWait beforeWait;
  std::int64_t now = 0;
  std::int64_t NowMs() override { return beforeWait ? now : SearchTransport::NowMs(); }

  std::unique_ptr<ModbusPort> OpenSerialModbus(const LinkSettings&) override {
    if (!serialModbus) return nullptr;
    auto port = std::make_unique<ScriptedModbus>(&modbusRequests);
    port->answers = *serialModbus;
    return port;
  }
  std::unique_ptr<SearchPort> Port() {
    if (!linkOpens) return nullptr;
    auto port = std::make_unique<ScriptedPort>(replies, &sent, &portClosed);
    port->beforeWait = &beforeWait;
    return port;
  }
  std::unique_ptr<SearchPort> OpenSerialSearch(int, int) override { return Port(); }
  std::unique_ptr<SearchPort> OpenUdpSearch(std::uint32_t) override { return Port(); }
  // A controller listed in slotWords answers the slot read with them; any
  // other refuses the connection.
  std::vector<std::string>* events = nullptr;  // "ask" for each controller asked
  comm::slots::SlotAnswer AskController(std::uint32_t address, const std::array<std::uint8_t, 4>& data) {
    std::lock_guard<std::mutex> guard(g_fakeLock);
    tcpOpened.push_back(address);
    if (events) events->push_back("ask");
    auto it = slotWords.find(address);
    if (it == slotWords.end()) return {};
    modbusRequests.push_back({3, Bytes(data.begin(), data.end())});
    return {true, it->second};
  }
  // Links on which every exchange ends in the wait after it began.
  struct Links : comm::slots::SlotLinks {
    explicit Links(FakeTransport& t) : transport(t) {}
    FakeTransport& transport;
    std::vector<std::pair<std::size_t, comm::slots::SlotAnswer>> ended;
    std::size_t Capacity() const override { return kMaxConcurrentSlotScans; }
    void Begin(std::size_t index, const comm::slots::SlotTarget& target,
               const std::array<std::uint8_t, 4>& data) override {
      ended.push_back({index, transport.AskController(target.address, data)});
    }
    std::vector<std::pair<std::size_t, comm::slots::SlotAnswer>> Wait(int) override {
      return std::exchange(ended, {});
    }
  };
  std::unique_ptr<comm::slots::SlotLinks> OpenSlotLinks() override { return std::make_unique<Links>(*this); }
  int QueryManagerPort() override { return managerPort; }
  std::unique_ptr<SearchPort> OpenManagerSearch(int, int, std::uint32_t) override { return Port(); }
};

struct RecordingHost : SearchCommandHost {
  std::vector<std::string> opened, messages, output;
  bool refuse4041 = false;
  int prepared = 0, notified = 0;
  std::uint32_t remote = 0;
  bool OpenModule(const std::string& code) override {
    opened.push_back(code);
    return !(refuse4041 && code == "4041");
  }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void AppendOutput(const std::string& text) override { output.push_back(text); }
  void PrepareSearch() override { ++prepared; }
  void NotifyModulesAfterSearch() override { ++notified; }
  void SetRemoteAddress(std::uint32_t a) override { remote = a; }
  std::uint32_t ZentlinkRemoteAddress() override { return 0x0A000002; }
  int pumpIntervalMs = 0;
  int cancelAtPump = 0;  // 0: never
  int pumps = 0;
  void PumpProgress() override { ++pumps; }
  int PumpIntervalMs() const override { return pumpIntervalMs; }
  bool Cancelled() override { return cancelAtPump > 0 && pumps >= cancelAtPump; }
};

LinkSettings Ethernet() {
  LinkSettings s;
  s.CommType = kLinkEthernet;
  return s;
}

TEST(DeviceSearchEthernet, OpensEachCodeOnceInReplyOrder) {
  FakeTransport t;
  t.replies = {Reply(0x0300), Reply(0x0300), Reply(0x0204)};
  RecordingHost host;
  DeviceSearch search(t, host);
  LinkSettings s = Ethernet();
  EXPECT_TRUE(search.SearchDevices(s));
  EXPECT_EQ(host.opened, (std::vector<std::string>{"0300", "0204"}));
  EXPECT_EQ(search.ReplyCount(), 3);
  ASSERT_EQ(t.sent.size(), 1u);
  EXPECT_EQ(t.sent[0], kSearchRequest);
  EXPECT_TRUE(t.portClosed);
  EXPECT_TRUE(host.output.empty());
}

TEST(DeviceSearchReplyTable, RowWithCodeZeroEndsTheTable) {
  for (int link : {kLinkEthernet, kLinkManager}) {
    FakeTransport t;
    t.managerPort = 4711;
    t.replies = {Reply(0x0300), Reply(0x0000), Reply(0x0405, 0x7F000002)};
    t.slotWords[0x7F000002] = Words({0x4041});
    RecordingHost host;
    DeviceSearch search(t, host);
    LinkSettings s;
    s.CommType = link;
    s.TalvexInter = kManagerEthernet;
    EXPECT_TRUE(search.SearchDevices(s));
    EXPECT_EQ(host.opened, std::vector<std::string>{"0300"}) << link;
    EXPECT_TRUE(t.tcpOpened.empty()) << link;  // the controller after the end is not scanned
  }
}

TEST(DeviceSearchEthernet, RefusesShortAndForeignReplies) {
  FakeTransport t;
  Bytes foreignId = Reply(0x0300);
  foreignId[7] = 9;  // transaction id 9, but the request carried 0
  t.replies = {Reply(0x0204, 0, kMinSearchReply - 1), foreignId, Reply(0x0405, 0, kMinSearchReply)};
  RecordingHost host;
  DeviceSearch search(t, host);
  LinkSettings s = Ethernet();
  EXPECT_TRUE(search.SearchDevices(s));
  EXPECT_EQ(host.opened, (std::vector<std::string>{"0405"}));
  EXPECT_EQ(search.ReplyCount(), 1);
  // 62 bytes hold no address: no slot scan on that controller.
  EXPECT_TRUE(t.tcpOpened.empty());
}

// Each datagram used to start the 500 ms wait again: a host sending one
// every 400 ms held the search for 255 of them (102 s), valid-looking or
// not. The replies are taken for one reply wait after the request.
TEST(DeviceSearchEthernet, AFloodingHostCannotStretchTheSearchPastItsReplyWait) {
  struct Case {
    const char* name;
    Bytes datagram;
    std::vector<std::string> opened;
    int rows;
  } cases[] = {
      {"replies of another request", [] { Bytes r = Reply(0x0300); r[7] = 9; return r; }(), {}, 0},
      {"valid-looking replies", Reply(0x0300), {"0300"}, 2},
  };
  for (const auto& c : cases) {
    FakeTransport t;
    std::int64_t next = 10;
    t.beforeWait = [&](int ms, std::deque<Bytes>& replies) {
      if (!replies.empty()) return;
      if (next <= t.now + ms) {
        t.now = std::max(t.now, next);
        replies.push_back(c.datagram);
        next += 400;
      } else {
        t.now += ms;
      }
    };
    RecordingHost host;
    DeviceSearch search(t, host);
    LinkSettings s = Ethernet();
    search.SearchDevices(s);
    EXPECT_EQ(t.now, 500) << c.name;
    EXPECT_EQ(host.opened, c.opened) << c.name;
    EXPECT_EQ(search.ReplyCount(), c.rows) << c.name;
  }
}

// The window is served every 50 ms of the wait; its Cancel ends the wait.
TEST(DeviceSearchEthernet, TheWindowIsServedDuringTheWaitAndItsCancelEndsIt) {
  for (int cancelAt : {0, 3}) {
    FakeTransport t;
    std::vector<int> waits;
    t.beforeWait = [&](int ms, std::deque<Bytes>&) {
      waits.push_back(ms);
      t.now += ms;
    };
    RecordingHost host;
    host.pumpIntervalMs = 50;
    host.cancelAtPump = cancelAt;
    DeviceSearch search(t, host);
    LinkSettings s = Ethernet();
    EXPECT_FALSE(search.SearchDevices(s));
    if (cancelAt == 0) {
      std::vector<int> expected(10, 50);
      expected.push_back(0);  // one look at what waits
      EXPECT_EQ(waits, expected);
      EXPECT_EQ(t.now, 500);
    } else {
      EXPECT_EQ(waits, std::vector<int>(3, 50));
      EXPECT_EQ(t.now, 150);
    }
  }
}

// A Cancel ends the whole search, not only the wait it came in: the
// modules of the replies taken before it open, no controller is asked for
// its slots, and no module is asked for a search of its own. Without the
// Cancel the same replies bring the slot module and the modules' searches.
TEST(DeviceSearchEthernet, ACancelKeepsTheModulesFoundSoFarAndEndsTheWholeSearch) {
  struct Case {
    int cancelAtPump;  // 0: never
    std::vector<std::string> opened;
    std::vector<std::uint32_t> controllersAsked;
    int notified;
    std::int64_t endedAt;  // on the search's clock
  } cases[] = {
      {0, {"0405", "4041", "0300"}, {0x7F000002}, 1, 500},
      // Cancelled as the third slice of 50 ms after both replies ends.
      {3, {"0405", "0300"}, {}, 0, 170},
  };
  for (const Case& c : cases) {
    FakeTransport t;
    t.slotWords[0x7F000002] = Words({0x4041});
    // A controller answers at 10 ms, a KQ-30 at 20 ms, then nothing.
    std::deque<std::pair<std::int64_t, Bytes>> peer = {{10, Reply(0x0405, 0x7F000002)}, {20, Reply(0x0300)}};
    t.beforeWait = [&](int ms, std::deque<Bytes>& replies) {
      if (!replies.empty()) return;
      if (!peer.empty() && peer.front().first <= t.now + ms) {
        t.now = std::max(t.now, peer.front().first);
        replies.push_back(peer.front().second);
        peer.pop_front();
      } else {
        t.now += ms;
      }
    };
    RecordingHost host;
    host.pumpIntervalMs = 50;
    host.cancelAtPump = c.cancelAtPump;
    LinkSettings s = Ethernet();
    EXPECT_TRUE(SearchAndNotify(s, t, host)) << c.cancelAtPump;
    EXPECT_EQ(host.opened, c.opened) << c.cancelAtPump;
    EXPECT_EQ(t.tcpOpened, c.controllersAsked) << c.cancelAtPump;
    EXPECT_EQ(host.notified, c.notified) << c.cancelAtPump;
    EXPECT_EQ(t.now, c.endedAt) << c.cancelAtPump;
    EXPECT_TRUE(t.portClosed) << c.cancelAtPump;
  }
}

TEST(DeviceSearchEthernet, SilentNetworkGivesTheNotFoundRow) {
  FakeTransport t;
  RecordingHost host;
  LinkSettings s = Ethernet();
  EXPECT_FALSE(SearchAndNotify(s, t, host));
  EXPECT_EQ(host.output, std::vector<std::string>{kDeviceNotFound});
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(host.notified, 0);
  EXPECT_EQ(host.prepared, 1);
}

TEST(DeviceSearchEthernet, LinkThatDoesNotOpenShowsMessageAndNotFound) {
  FakeTransport t;
  t.linkOpens = false;
  RecordingHost host;
  DeviceSearch search(t, host);
  LinkSettings s = Ethernet();
  EXPECT_FALSE(search.SearchDevices(s));
  EXPECT_EQ(host.messages, std::vector<std::string>{kCannotOpen});
  EXPECT_EQ(host.output, std::vector<std::string>{kDeviceNotFound});
}

TEST(DeviceSearchEthernet, ControllerSlotsOpenOnlySerialModulesUpToFirstZero) {
  struct Case {
    std::uint16_t controller;
    Bytes words;
    Bytes expectedRequest;
    std::vector<std::string> opened;
  };
  const Bytes at156A{0x15, 0x6A, 0x00, 0x08}, atC608{0xC6, 0x08, 0x00, 0x08};
  const Case cases[] = {
      {0x0405, Words({0x4041, 0, 0x4042}), at156A, {"0405", "4041"}},
      {0x0022, Words({0x1234, 0x4042, 0x4041, 0x4042}), atC608, {"0022", "4042", "4041"}},
      {0xA002, Words({0}), at156A, {"A002"}},
      {0x0300, Words({0x4041}), {}, {"0300"}},  // not a controller: no scan
  };
  for (const auto& c : cases) {
    FakeTransport t;
    t.replies = {Reply(c.controller, 0x7F000002)};
    t.slotWords[0x7F000002] = c.words;
    RecordingHost host;
    DeviceSearch search(t, host);
    LinkSettings s = Ethernet();
    EXPECT_TRUE(search.SearchDevices(s));
    EXPECT_EQ(host.opened, c.opened) << std::hex << c.controller;
    if (c.expectedRequest.empty()) {
      EXPECT_TRUE(t.tcpOpened.empty());
    } else {
      ASSERT_EQ(t.modbusRequests.size(), 1u);
      EXPECT_EQ(t.modbusRequests[0].first, 3);
      EXPECT_EQ(t.modbusRequests[0].second, c.expectedRequest);
    }
  }
}

// Controllers whose slot reads wait for one another: they only finish when
// several are asked at the same time.
struct SlowControllers : FakeTransport {
  int most = 0;
  struct SlowLinks : comm::slots::SlotLinks {
    explicit SlowLinks(SlowControllers& t) : transport(t) {}
    SlowControllers& transport;
    std::vector<std::pair<std::size_t, comm::slots::SlotAnswer>> running;
    int waits = 0;
    std::size_t Capacity() const override { return kMaxConcurrentSlotScans; }
    void Begin(std::size_t index, const comm::slots::SlotTarget& target,
               const std::array<std::uint8_t, 4>& data) override {
      running.push_back({index, transport.AskController(target.address, data)});
      transport.most = std::max(transport.most, static_cast<int>(running.size()));
    }
    std::vector<std::pair<std::size_t, comm::slots::SlotAnswer>> Wait(int) override {
      // Each waits (bounded) until a second one is being asked.
      if (transport.most < 2 && ++waits < 50) return {};
      return std::exchange(running, {});
    }
  };
  std::unique_ptr<comm::slots::SlotLinks> OpenSlotLinks() override { return std::make_unique<SlowLinks>(*this); }
};

TEST(DeviceSearchEthernet, ControllersAreAskedTogetherAndOpenInRowOrder) {
  SlowControllers t;
  t.replies = {Reply(0x0405, 0x7F000002), Reply(0x0300), Reply(0x0022, 0x7F000003),
               Reply(0x0405, 0x7F000004)};
  t.slotWords[0x7F000002] = Words({0x4042});
  t.slotWords[0x7F000003] = Words({0x4041});
  t.slotWords[0x7F000004] = Words({0});
  RecordingHost host;
  DeviceSearch search(t, host);
  LinkSettings s = Ethernet();
  EXPECT_TRUE(search.SearchDevices(s));
  EXPECT_GE(t.most, 2);
  EXPECT_LE(t.most, static_cast<int>(kMaxConcurrentSlotScans));
  // Each row's module, then the modules its controller's slots name.
  EXPECT_EQ(host.opened, (std::vector<std::string>{"0405", "4042", "0300", "0022", "4041"}));
}

// What the frame sees of a search: its progress window and the modules.
struct ProgressHost : RecordingHost {
  std::vector<std::string> events;
  void BeginProgress(const std::string&, const std::string&) override { events.push_back("begin"); }
  void ShowProgress(int done, int total) override {
    events.push_back("progress " + std::to_string(done) + "/" + std::to_string(total));
  }
  void PumpProgress() override { events.push_back("pump"); }
  void EndProgress() override { events.push_back("end"); }
  bool OpenModule(const std::string& code) override {
    events.push_back("open " + code);
    return RecordingHost::OpenModule(code);
  }
};

TEST(DeviceSearchEthernet, ProgressStaysUpAndIsServedUntilTheLastControllerAnswered) {
  SlowControllers t;
  t.replies = {Reply(0x0405, 0x7F000002), Reply(0x0022, 0x7F000003)};
  t.slotWords[0x7F000002] = Words({0x4042});
  t.slotWords[0x7F000003] = Words({0x4041});
  ProgressHost host;
  t.events = &host.events;
  DeviceSearch search(t, host);
  LinkSettings s = Ethernet();
  EXPECT_TRUE(search.SearchDevices(s));
  const auto& e = host.events;
  ASSERT_FALSE(e.empty());
  EXPECT_EQ(e.front(), "begin");
  EXPECT_EQ(std::count(e.begin(), e.end(), "begin"), 1);
  EXPECT_EQ(std::count(e.begin(), e.end(), "end"), 1);
  const auto end = std::find(e.begin(), e.end(), "end");
  // Both controllers asked, and the window served while they were, before it closes.
  EXPECT_EQ(std::count(e.begin(), end, "ask"), 2);
  EXPECT_GE(std::count(std::find(e.begin(), e.end(), "ask"), end, "pump"), 1);
  // The modules open after it closed.
  EXPECT_EQ(std::vector<std::string>(end + 1, e.end()),
            (std::vector<std::string>{"open 0405", "open 4042", "open 0022", "open 4041"}));
}

// Controllers whose exchanges end one a wait, in the order they began, as
// connects answer or time out one after the other.
struct OneAtATimeControllers : FakeTransport {
  struct Links : comm::slots::SlotLinks {
    explicit Links(OneAtATimeControllers& t) : transport(t) {}
    OneAtATimeControllers& transport;
    std::deque<std::pair<std::size_t, comm::slots::SlotAnswer>> running;
    std::size_t Capacity() const override { return kMaxConcurrentSlotScans; }
    void Begin(std::size_t index, const comm::slots::SlotTarget& target,
               const std::array<std::uint8_t, 4>& data) override {
      running.push_back({index, transport.AskController(target.address, data)});
    }
    std::vector<std::pair<std::size_t, comm::slots::SlotAnswer>> Wait(int) override {
      if (running.empty()) return {};
      auto ended = std::move(running.front());
      running.pop_front();
      return {std::move(ended)};
    }
  };
  std::unique_ptr<comm::slots::SlotLinks> OpenSlotLinks() override { return std::make_unique<Links>(*this); }
};

TEST(DeviceSearchEthernet, TheBarMovesWithEachControllerThatAnsweredOrGaveUp) {
  OneAtATimeControllers t;
  // Three controllers; the second one's port takes no connection.
  t.replies = {Reply(0x0405, 0x7F000002), Reply(0x0405, 0x7F000003), Reply(0x0022, 0x7F000004)};
  t.slotWords[0x7F000002] = Words({0x4042});
  t.slotWords[0x7F000004] = Words({0});
  ProgressHost host;
  DeviceSearch search(t, host);
  LinkSettings s = Ethernet();
  EXPECT_TRUE(search.SearchDevices(s));
  std::vector<std::string> bar;
  for (const std::string& e : host.events) {
    if (e.rfind("progress", 0) == 0 || e == "end") bar.push_back(e);
  }
  // The replies are one step; each of the three controllers one more.
  EXPECT_EQ(bar, (std::vector<std::string>{"progress 1/4", "progress 2/4", "progress 3/4",
                                           "progress 4/4", "end"}));
}

TEST(DeviceSearchEthernet, FoundCountsOnlyModulesThatOpened) {
  FakeTransport t;
  t.replies = {Reply(0x4041)};
  RecordingHost host;
  host.refuse4041 = true;
  DeviceSearch search(t, host);
  LinkSettings s = Ethernet();
  EXPECT_FALSE(search.SearchDevices(s));
  EXPECT_EQ(host.output, std::vector<std::string>{kDeviceNotFound});
}

TEST(DeviceSearchSerial, ProbeThenProtocolSearchUsesFirstValidFrame) {
  FakeTransport t;
  t.serialModbus = std::map<int, std::optional<Bytes>>{{0x67, Words({1, 0x0022})},
                                                       {3, Words({0x4041, 0x4042, 0})}};
  t.replies = {comm::wire::SlipFrameWithChecksum(Reply(0x0300, 0, 99))};  // adds the checksum byte
  RecordingHost host;
  DeviceSearch search(t, host);
  LinkSettings s;
  EXPECT_TRUE(search.SearchDevices(s));
  EXPECT_EQ(host.opened, (std::vector<std::string>{"4041", "4042", "0300"}));
  ASSERT_EQ(t.modbusRequests.size(), 2u);
  EXPECT_EQ(t.modbusRequests[0].second, (Bytes{0x00, 0x12, 0x00, 0x02}));
  EXPECT_EQ(t.modbusRequests[1].second, (Bytes{0xC6, 0x08, 0x00, 0x08}));
  ASSERT_EQ(t.sent.size(), 1u);
  EXPECT_EQ(t.sent[0], kSerialSearchFrame);
}

TEST(DeviceSearchSerial, ControllerIdentityOpensItsOwnModule) {
  FakeTransport t;
  t.serialModbus = std::map<int, std::optional<Bytes>>{{0x67, Words({1, 0xA002})}};
  RecordingHost host;
  DeviceSearch search(t, host);
  LinkSettings s;
  EXPECT_TRUE(search.SearchDevices(s));
  EXPECT_EQ(host.opened, std::vector<std::string>{"A002"});
  EXPECT_EQ(t.modbusRequests[1].second, (Bytes{0x15, 0x6A, 0x00, 0x08}));
}

TEST(DeviceSearchSerial, BadChecksumIsIgnored) {
  FakeTransport t;
  Bytes reply = WithChecksum(Reply(0x0300, 0, 99));
  reply.back() ^= 1;
  // Frame it by hand so the checksum stays wrong.
  Bytes frame{0xC0};
  frame.insert(frame.end(), reply.begin(), reply.end());
  frame.push_back(0xC0);
  t.replies = {frame};
  RecordingHost host;
  DeviceSearch search(t, host);
  LinkSettings s;
  EXPECT_FALSE(search.SearchDevices(s));
  EXPECT_TRUE(host.opened.empty());
  // No Modbus port either: 503 once for the probe.
  EXPECT_EQ(host.messages, std::vector<std::string>{kCannotOpen});
}

TEST(DeviceSearchManager, SearchesThroughEthernetDriverAndClosesTheConnection) {
  FakeTransport t;
  t.managerPort = 4711;
  t.replies = {Reply(0x0300)};
  RecordingHost host;
  DeviceSearch search(t, host);
  LinkSettings s;
  s.CommType = kLinkManager;
  s.TalvexInter = kManagerEthernet;
  EXPECT_TRUE(search.SearchDevices(s));
  EXPECT_EQ(s.TalvexPort, 4711);
  EXPECT_EQ(host.opened, std::vector<std::string>{"0300"});
  EXPECT_TRUE(t.portClosed);
}

TEST(DeviceSearchManager, NoManagerOrSerialDriverShowsCannotOpen) {
  for (int inter : {kManagerEthernet, kManagerRs232}) {
    FakeTransport t;
    t.managerPort = inter == kManagerEthernet ? -1 : 4711;
    RecordingHost host;
    DeviceSearch search(t, host);
    LinkSettings s;
    s.CommType = kLinkManager;
    s.TalvexInter = inter;
    EXPECT_FALSE(search.SearchDevices(s));
    EXPECT_EQ(host.messages, std::vector<std::string>{kCannotOpen});
    EXPECT_TRUE(t.sent.empty());
  }
}

TEST(SearchFrame, SerialRequestIsChecksummedAndEscaped) {
  const Bytes request = BuildSearchRequest();
  EXPECT_EQ(request, kSearchRequest);
  Bytes frame = comm::wire::SlipFrameWithChecksum(request);
  EXPECT_EQ(frame, kSerialSearchFrame);
  EXPECT_EQ(frame.front(), 0xC0);
  EXPECT_EQ(frame.back(), 0xC0);
  auto body = comm::wire::SlipUnframe(frame.data(), frame.size());
  ASSERT_TRUE(body);
  EXPECT_EQ(body->size(), 37u);
  EXPECT_EQ(body->back(), static_cast<std::uint8_t>(-(0x04 + 0x05 + 0x01)));
  // END and ESC inside the data travel escaped.
  Bytes escapable{0xC0, 0xDB, 0x01};
  Bytes framed = comm::wire::SlipFrameWithChecksum(escapable);
  EXPECT_EQ(framed, (Bytes{0xC0, 0xDB, 0xDC, 0xDB, 0xDD, 0x01, 0x64, 0xC0}));
  EXPECT_FALSE(comm::wire::SlipUnframe(framed.data(), framed.size() - 1));
}

TEST(SearchCommands, SearchStoresBroadcastIPSearchDoesNot) {
  char dir[] = "/tmp/qrv-search-XXXXXX";
  ASSERT_TRUE(mkdtemp(dir));
  const std::string ini = std::string(dir) + "/Config/QRV.ini";
  LinkSettings s = Ethernet();
  s.IPAddress = 0xC0A80105;
  ASSERT_TRUE(SaveCommConf(ini, s));
  FakeTransport t;
  RecordingHost host;
  s.IPAddress = 0x0A000001;
  OnIPSearch(s, ini, false, t, host);
  EXPECT_EQ(s.IPAddress, 0xC0A80105u);  // the stored address, not the current one
  EXPECT_EQ(host.remote, 0xC0A80105u);
  OnIPSearch(s, ini, true, t, host);
  EXPECT_EQ(s.IPAddress, 0x0A000002u);
  LinkSettings stored;
  LoadCommConf(ini, stored);
  EXPECT_EQ(stored.IPAddress, 0xC0A80105u);
  OnSearch(s, ini, t, host);
  LoadCommConf(ini, stored);
  EXPECT_EQ(stored.IPAddress, kBroadcastAddress);
  EXPECT_EQ(host.remote, kBroadcastAddress);
}

// QRV.ini that cannot take the search's address (a file has its folder's
// name, which stops root too): the search goes on, and a box names the file.
TEST(SearchCommands, ASearchWhoseSettingsCannotBeStoredSaysSo) {
  char dir[] = "/tmp/qrv-search-XXXXXX";
  ASSERT_TRUE(mkdtemp(dir));
  const std::string config = std::string(dir) + "/Config";
  std::ofstream(config) << "a file, not a folder";
  LinkSettings s = Ethernet();
  FakeTransport t;
  RecordingHost host;
  OnSearch(s, config + "/QRV.ini", t, host);
  EXPECT_EQ(host.messages, std::vector<std::string>{"Could not write \"" + config + "/QRV.ini\": Not a directory."});
  EXPECT_EQ(host.remote, kBroadcastAddress);
  std::filesystem::remove_all(dir);
}

TEST(SearchCommands, EnablingFollowsDocumentsAndLink) {
  LinkSettings s = Ethernet();
  s.IPAddress = 0xC0A80105;
  EXPECT_TRUE(LinkCommandsEnabled(s, false).ipSearch);
  EXPECT_FALSE(LinkCommandsEnabled(s, true).ipSearch);
  EXPECT_FALSE(LinkCommandsEnabled(s, true).search);
  EXPECT_FALSE(LinkCommandsEnabled(s, true).commSetting);
  s.IPAddress = kBroadcastAddress;
  EXPECT_FALSE(LinkCommandsEnabled(s, false).ipSearch);
  s.IPAddress = 0xC0A80105;
  s.CommType = kLinkSerial;
  EXPECT_FALSE(LinkCommandsEnabled(s, false).ipSearch);
}

}  // namespace
}  // namespace qrv::host
