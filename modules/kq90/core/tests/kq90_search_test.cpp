// KQ-90's search against a scripted network of Kesto controllers: which
// replies become nodes, where the slot words are read, the serial probe,
// the failures and the module state.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "modules/kq90/core/kq90_document_core.h"
#include "platform/file_util.h"
#include "modules/kq90/core/kq90_profile.h"
#include "platform/archive.h"
#include "support/document_harness.h"
#include "support/kq90_fakes.h"

namespace {

using kq90test::Bytes;
using kq90test::Controller;

Controller Kesto(std::uint16_t type, std::uint8_t last, std::array<std::uint16_t, 8> words) {
  Controller c;
  c.type = type;
  c.mac = {0x00, 0x18, 0x23, 0x90, 0x00, last};
  c.ip = 0x7F000000u | last;
  c.slotRegister = type == 0x0022 || type == 0x0023 ? 0xC608 : 0x156A;
  c.words = words;
  return c;
}

struct Kq90Harness : fwtest::DocumentHarness<kq90::CQRVDllDocCore> {
  kq90test::FakeNetwork net;

  Kq90Harness() {
    doc = std::make_unique<kq90::CQRVDllDocCore>(Services(), net, net);
    doc->Search().now = [this] { return clockMs; };
    doc->OnNewDocument();
  }
  std::int64_t clockMs = 0;  // the search's clock, moved only by a test
  std::vector<std::string> LogWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& l : net.log)
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }
  std::string IpList() const {
    std::ifstream in(dir.path() + "/Config/IPList.ini", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
};

TEST(Kq90Search, OneNodePerControllerHoldingTheModuleReadWhereItsTypeKeepsTheSlots) {
  Kq90Harness h;
  h.net.controllers = {
      Kesto(0x0022, 12, {0, 0, 0, 0x4042, 0, 0, 0, 0}),  // a node, words at 0xC608
      Kesto(0x0405, 11, {0x4041, 0x4042}),               // a node, words at 0x156A
      Kesto(0x0023, 13, {0x4041}),                       // the other model only: none
      Kesto(0x0200, 14, {0x4042}),                       // not a controller type: not asked
      Kesto(0x0015, 15, {}),                             // no module at all
  };
  h.net.repeated = {0};  // controller 12 answers twice
  h.doc->OnCommand(10900);

  ASSERT_EQ(h.nodes().Count(), 2);
  // Sorted by the address word as held: 127.0.0.11 before 127.0.0.12.
  EXPECT_EQ(h.nodes()[0].IpAddress(), 0x7F00000Bu);
  EXPECT_EQ(h.nodes()[1].IpAddress(), 0x7F00000Cu);
  for (int i = 0; i < 2; ++i) {
    const fw::NodeRecord& n = h.nodes()[i];
    EXPECT_EQ(n.NodeName(), "BLX Device");
    EXPECT_EQ(n.selected, 0);
    EXPECT_EQ(n.present, 1);
    EXPECT_EQ(n.Block(0)[63], 0x5A);  // the rest of block 0 as received
  }
  EXPECT_EQ(h.nodes()[1].header.data()[15], 12);  // MAC from the reply header
  EXPECT_EQ(h.LogWith("modbus-"),
            (std::vector<std::string>{
                "modbus-open 127.0.0.12", "modbus-request 0 fn 3 C6 08 00 08", "modbus-close",
                "modbus-open 127.0.0.11", "modbus-request 0 fn 3 15 6A 00 08", "modbus-close",
                "modbus-open 127.0.0.13", "modbus-request 0 fn 3 C6 08 00 08", "modbus-close",
                "modbus-open 127.0.0.15", "modbus-request 0 fn 3 15 6A 00 08", "modbus-close"}));
  // The search request: type 0x0405, version 1, command 0, the rest zero.
  ASSERT_EQ(h.net.sentRequests.size(), 1u);  // the first pass heard its replies
  Bytes request = h.net.sentRequests[0];
  ASSERT_EQ(request.size(), 36u);
  std::fill(request.begin() + 4, request.begin() + 8, 0);
  Bytes expected(36, 0);
  expected[0] = 0x04;
  expected[1] = 0x05;
  expected[3] = 0x01;
  EXPECT_EQ(request, expected);
  EXPECT_EQ(h.LogWith("udp-"), (std::vector<std::string>{"udp-open 1 255.255.255.255:20006", "udp-close 1"}));
  EXPECT_EQ(h.LogWith("set-remote"), std::vector<std::string>{"set-remote 255.255.255.255"});
  EXPECT_EQ(h.net.waits.front(), 300);
  EXPECT_TRUE(h.ui.boxes.empty());
  EXPECT_EQ(h.IpList(), "[IPList]\nIPCount=2\nIP1=127.0.0.11\nIP2=127.0.0.12\n");
  EXPECT_EQ(h.progress.title, "Processing...");
  EXPECT_EQ(h.progress.text, "\nKQ-90 searching...");
  EXPECT_FALSE(h.progress.open);

  // 10900 searches once only; the view's Refresh again at any time.
  h.net.log.clear();
  h.doc->OnCommand(10900);
  EXPECT_TRUE(h.net.log.empty());
  h.doc->OnCommand(kq90::ID_SEARCH_KQ90);
  EXPECT_EQ(h.nodes().Count(), 2);
}

TEST(Kq90Search, RepliesOfAnotherSearchOrTooShortAreIgnoredAndNinetyEightBytesAreEnough) {
  const struct {
    const char* name;
    std::size_t length;
    std::uint32_t otherId;
    int nodes;
  } cases[] = {
      {"97 bytes", 97, 0, 0},
      {"98 bytes", 98, 0, 1},
      {"99 bytes", 99, 0, 1},
      {"another transaction", 100, 0x12345678, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Kq90Harness h;
    Controller k = Kesto(0x0022, 12, {0x4042});
    k.replyLength = c.length;
    k.replyId = c.otherId;
    h.net.controllers = {k};
    h.doc->SearchModules();
    EXPECT_EQ(h.nodes().Count(), c.nodes);
    // A reply that is not this search's is not an answer: all three passes run.
    EXPECT_EQ(h.net.sentRequests.size(), c.nodes == 1 ? 1u : 3u);
    if (c.length == 98) {
      EXPECT_EQ(h.nodes()[0].Block(0)[62], 0);  // bytes the reply did not carry read as zero
      EXPECT_EQ(h.nodes()[0].IpAddress(), 0x7F00000Cu);
    }
  }
}

TEST(Kq90Search, FailuresSayWhyAndThatNothingWasFound) {
  const std::string nothing = "No KQ-90 module found";
  const struct {
    const char* name;
    int commType, udpOpen, serialOpen;
    bool modbusOpens;
    std::vector<int> boxes;
    std::vector<std::string> texts;
  } cases[] = {
      {"socket does not open", 1, -1, 3, true, {904, 906}, {"Cannot open the specified device", nothing}},
      {"serial port does not open", 0, 1, -1, true, {0, 906}, {"Cannot open the specified device!", nothing}},
      {"link type 2", 2, 1, 3, true, {906}, {nothing}},
      {"controller's Modbus does not open", 1, 1, 3, false, {904, 906},
       {"Cannot open the specified device", nothing}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Kq90Harness h;
    h.net.controllers = {Kesto(0x0022, 12, {0x4042})};
    h.net.controllers[0].modbusOpens = c.modbusOpens;
    h.net.commType = c.commType;
    h.net.udpOpen = c.udpOpen;
    h.net.serialOpen = c.serialOpen;
    h.net.serialController = 0;
    h.doc->OnCommand(10900);
    EXPECT_EQ(h.nodes().Count(), 0);
    std::vector<int> ids;
    std::vector<std::string> texts;
    for (const auto& b : h.ui.boxes) {
      ids.push_back(b.id);
      texts.push_back(b.text);
    }
    EXPECT_EQ(ids, c.boxes);
    EXPECT_EQ(texts, c.texts);
    EXPECT_EQ(h.host.lines, std::vector<std::string>{nothing});
    EXPECT_FALSE(h.progress.open);
    // A second 10900 after a search that found nothing does not search again.
    h.net.log.clear();
    h.doc->OnCommand(10900);
    EXPECT_TRUE(h.net.log.empty());
  }
}

TEST(Kq90Search, SerialProbeAsksTheControllersTypeThenItsSlotWordsAndGivesOneNode) {
  const struct {
    const char* name;
    std::uint16_t type;
    bool answersType;
    std::string slotRead;
  } cases[] = {
      {"0x0023 controller", 0x0023, true, "serial-request 0 fn 3 C6 08 00 08"},
      {"0x0405 controller", 0x0405, true, "serial-request 0 fn 3 15 6A 00 08"},
      {"no answer to the type query", 0x0022, false, "serial-request 0 fn 3 15 6A 00 08"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Kq90Harness h;
    Controller k = Kesto(c.type, 9, {0x4042, 0, 0x4042});
    if (!c.answersType) k.slotRegister = 0x156A;
    h.net.controllers = {k};
    h.net.commType = 0;
    h.net.serialController = 0;
    h.net.serialAnswersType = c.answersType;
    h.doc->OnCommand(10900);
    EXPECT_EQ(h.LogWith("serial-"),
              (std::vector<std::string>{"serial-open mode 2 COM3 9600 801", "serial-request 0 fn 103 00 12 00 02",
                                        c.slotRead, "serial-close COM3"}));
    ASSERT_EQ(h.nodes().Count(), 1);  // two slots hold the module: still one node
    EXPECT_EQ(h.nodes()[0].IpAddress(), 0u);
    EXPECT_EQ(h.nodes()[0].NodeName(), "BLX Device");
    EXPECT_EQ(h.nodes()[0].header, fw::RequestHeader());
  }
  // The serial node's address goes into the IP list once.
  Kq90Harness h;
  h.net.controllers = {Kesto(0x0022, 9, {0x4042})};
  h.net.commType = 0;
  h.net.serialController = 0;
  h.doc->SearchModules();
  h.doc->SearchModules();
  EXPECT_EQ(h.IpList(), "[IPList]\nIPCount=1\nIP1=0.0.0.0\n");
}

TEST(Kq90State, FlagHeaderAndBlockZeroPerNodeAndNoNodeHighlightedAfterALoad) {
  Kq90Harness h;
  h.net.controllers = {Kesto(0x0022, 12, {0x4042}), Kesto(0x0405, 11, {0, 0x4042})};
  h.doc->SearchModules();
  ASSERT_EQ(h.nodes().Count(), 2);
  h.nodes()[1].selected = 1;
  ASSERT_TRUE(h.doc->StoreToHost());
  // n, then per node: selected flag, 36 header bytes, 64 block bytes.
  ASSERT_EQ(h.state.bytes.size(), 4u + 104u * 2u);
  EXPECT_EQ(Bytes(h.state.bytes.begin(), h.state.bytes.begin() + 4), (Bytes{2, 0, 0, 0}));
  EXPECT_EQ(Bytes(h.state.bytes.begin() + 108, h.state.bytes.begin() + 112), (Bytes{1, 0, 0, 0}));
  EXPECT_EQ(Bytes(h.state.bytes.begin() + 8, h.state.bytes.begin() + 10), (Bytes{0x04, 0x05}));  // type
  EXPECT_EQ(h.state.bytes[8 + 15], 11);                                                       // MAC
  EXPECT_EQ(Bytes(h.state.bytes.begin() + 44 + 4, h.state.bytes.begin() + 54),
            (Bytes{'B', 'L', 'X', ' ', 'D', 'e'}));
  EXPECT_EQ(Bytes(h.state.bytes.begin() + 44 + 36, h.state.bytes.begin() + 84), (Bytes{127, 0, 0, 11}));

  Kq90Harness other;
  other.state.bytes = h.state.bytes;
  ASSERT_TRUE(other.doc->LoadFromHost());
  ASSERT_EQ(other.nodes().Count(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(other.nodes()[i].selected, 0);
    EXPECT_EQ(other.nodes()[i].present, 1);
    EXPECT_EQ(other.nodes()[i].header, h.nodes()[i].header);
  }
}

TEST(Kq90State, NoPasswordAControllerReportsIsKeptOrLoaded) {
  Kq90Harness h;
  Controller c = Kesto(0x0405, 11, {0x4042});
  c.password = {'1', '2', '3', '4'};
  c.loginCode = {'w', 'x', 'y', 'z'};
  h.net.controllers = {c};
  h.doc->SearchModules();
  ASSERT_EQ(h.nodes().Count(), 1);
  ASSERT_TRUE(h.doc->StoreToHost());
  Bytes state = h.state.bytes;
  ASSERT_EQ(state.size(), 108u);
  // n, flag, header (login code at 20), block 0 (password at 48).
  EXPECT_EQ(Bytes(state.begin() + 28, state.begin() + 32), (Bytes{0, 0, 0, 0}));
  EXPECT_EQ(Bytes(state.begin() + 92, state.begin() + 96), (Bytes{0, 0, 0, 0}));
  const std::string file = h.dir.path() + "/state.bin";
  ASSERT_TRUE(h.doc->SaveStateTo(file));
  EXPECT_EQ(platform::ReadFileBytes(file), state);

  for (int i = 0; i < 4; ++i) {
    state[28 + i] = static_cast<std::uint8_t>('w' + i);
    state[92 + i] = static_cast<std::uint8_t>('5' + i);
  }
  Kq90Harness other;
  other.state.bytes = state;
  ASSERT_TRUE(other.doc->LoadFromHost());
  ASSERT_EQ(other.nodes().Count(), 1);
  const auto header = other.nodes()[0].header;
  EXPECT_EQ(Bytes(header.data() + 20, header.data() + 24), (Bytes{0, 0, 0, 0}));
  const auto b0 = other.nodes()[0].Block(0);
  EXPECT_EQ(Bytes(b0.begin() + 48, b0.begin() + 52), (Bytes{0, 0, 0, 0}));
}

// Each datagram used to start the 300 ms wait again, up to 255 a pass: a
// host sending one every 250 ms held the search for 3 x 64 s. A pass now
// takes what comes within its reply wait, so the three end by 900 ms; the
// window is served meanwhile, and its Cancel ends the search.
TEST(Kq90Search, AFloodingHostCannotStretchTheSearchAndCancelEndsIt) {
  for (int cancelAt : {0, 2}) {
    Kq90Harness h;
    h.progress.pumpIntervalMs = cancelAt ? 50 : 0;
    h.progress.cancelAtPump = cancelAt;
    std::int64_t next = 100;
    h.net.beforeSelect = [&](int ms) -> std::optional<Bytes> {
      if (next <= h.clockMs + ms) {
        h.clockMs = std::max(h.clockMs, next);
        next += 250;
        Bytes other(100, 0);  // a reply of no search of ours
        other[0] = 0x04;
        other[1] = 0x05;
        return other;
      }
      h.clockMs += ms;
      return std::nullopt;
    };
    h.doc->SearchModules();
    EXPECT_EQ(h.nodes().Count(), 0);
    if (cancelAt) {
      // A slice, the datagram at 100 ms, a slice more: the second pump cancels.
      EXPECT_EQ(h.clockMs, 150);
      EXPECT_TRUE(h.progress.cancelShown);
    } else {
      EXPECT_EQ(h.clockMs, 3 * 300);
    }
  }
}

TEST(Kq90Search, AtMostTheTablesNodesHoweverManyAnswer) {
  Kq90Harness h;
  for (int i = 0; i < 260; ++i) {
    Controller c = Kesto(0x0405, static_cast<std::uint8_t>(i % 250 + 1), {0x4042});
    c.mac[4] = static_cast<std::uint8_t>(i / 250);
    c.ip = 0x7F010000u | static_cast<std::uint32_t>(i);
    h.net.controllers.push_back(c);
  }
  h.doc->SearchModules();
  EXPECT_EQ(h.nodes().Count(), fw::NodeTable::kMaxNodes);
}

}  // namespace
