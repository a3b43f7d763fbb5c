// The module configuration protocol end to end: requests built by the test's
// own encoder go out through libZentlink (bound by name, as the host and the
// modules bind it) to the simulated devices, over UDP on 127.0.0.1 and over a
// pseudo-terminal mapped as a COM port; the replies are decoded by the test.
// Each scenario runs over both transports.
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "comm/library_binding.h"
#include "config_frames.h"
#include "sim/kqsim/kq_sim.h"

namespace {

using namespace e2e;

enum class Transport { Udp, Serial };

std::string Name(Transport t) { return t == Transport::Udp ? "Udp" : "Serial"; }

std::string ProfilePath(const std::string& file) {
  const char* root = std::getenv("QRV_SOURCE_DIR");
  return std::string(root ? root : ".") + "/sim/kqsim/profiles/" + file;
}

const ZentlinkApi& Zentlink() {
  static const std::optional<ZentlinkApi> api = [] {
    if (const char* bin = std::getenv("QRV_BIN_DIR")) comm::SetLibraryFolderForTesting(bin);
    std::string fatal;
    auto z = comm::BindZentlink(comm::ZentlinkBinding::All, &fatal);
    if (!z) ADD_FAILURE() << fatal;
    return z;
  }();
  if (!api) throw std::runtime_error("libZentlink.so not bound");
  return *api;
}

struct Reply {
  Bytes frame;         // header and block; on a serial line without the checksum byte
  bool sumOk = true;   // serial: request bytes and checksum add up to 0
};

Mac ToMac(const std::array<std::uint8_t, 6>& a) { return Mac{a[0], a[1], a[2], a[3], a[4], a[5]}; }

constexpr int kFirstCom = 5;  // COM5, COM6 ... are the devices' pseudo-terminals
constexpr char kPassword[] = "K7q4";
// Devices: 0 an open KQ-40 2.09, 1 a KQ-40 2.08 locked with a password, 2 a KQ-30.
constexpr std::size_t kOpen = 0, kLocked = 1, kOther = 2;

class ConfigWire : public ::testing::TestWithParam<Transport> {
 protected:
  void SetUp() override {
    setenv("QRV_SERIAL_WAIT_MS", "400", 1);
    kqsim::KqSimOptions o;
    o.udp = serial() ? false : true;
    o.udpPort = 0;
    // Broadcasts are heard only inside the private network namespace.
    if (!serial() && std::getenv("QRV_TEST_NETNS")) o.udpAddress = "0.0.0.0";
    sim_ = std::make_unique<kqsim::KqSim>(o);
    profiles_ = {kqsim::loadProfileFile(ProfilePath("kq40-209.ini"), {"password="})[0],
                 kqsim::loadProfileFile(ProfilePath("kq40-208.ini"), {std::string("password=") + kPassword})[0],
                 kqsim::loadProfileFile(ProfilePath("kq30-155-master.ini"), {"password="})[0]};
    for (const auto& p : profiles_) sim_->addDevice(p, serial());
    sim_->start();
  }
  void TearDown() override {
    if (serial()) {
      Zentlink().CloseSerial();
      for (std::size_t i = 0; i < profiles_.size(); ++i) unsetenv(("QRV_COM" + std::to_string(kFirstCom + i)).c_str());
    } else {
      Zentlink().CloseSocket();
    }
    sim_->stop();
  }

  bool serial() const { return GetParam() == Transport::Serial; }

  // Opens the link that reaches device dev: the one UDP socket, or the
  // device's pseudo-terminal as a COM port.
  void Use(std::size_t dev) {
    const auto& z = Zentlink();
    if (serial()) {
      if (serialDevice_ == static_cast<int>(dev)) return;
      z.CloseSerial();
      const int port = kFirstCom + static_cast<int>(dev);
      setenv(("QRV_COM" + std::to_string(port)).c_str(), sim_->ptyPath(dev).c_str(), 1);
      ASSERT_EQ(z.OpenSerialEx(port, 19200, 8, 'N', 1), port) << sim_->ptyPath(dev);
      serialDevice_ = static_cast<int>(dev);
    } else if (!udpOpen_) {
      setenv("QRV_CONFIG_PORT", std::to_string(sim_->udpPort()).c_str(), 1);
      ASSERT_EQ(z.OpenSocket(2, htonl(INADDR_LOOPBACK), 0, 20006, 0), 1);
      unsetenv("QRV_CONFIG_PORT");
      udpOpen_ = true;
    }
  }

  Request To(std::size_t dev, std::uint16_t command, std::uint16_t block = 0) {
    Request r;
    r.type = profiles_[dev].typeCode;
    r.transaction = 0xA5000000u | (++counter_ << 8) | 0x3C;  // every byte distinct from its neighbours
    r.command = command;
    r.mac = ToMac(profiles_[dev].mac);
    r.block = block;
    return r;
  }

  void Send(const Request& r) {
    const Bytes plain = r.Encode();
    const Bytes wire = serial() ? SerialFrame(plain) : plain;
    ASSERT_EQ(Zentlink().SendData(wire.data(), static_cast<int>(wire.size())), static_cast<int>(wire.size()));
  }

  // Everything that arrives: waits up to firstWaitMs for the first reply, then
  // takes whatever follows within a short quiet time.
  std::vector<Reply> ReceiveAll(int firstWaitMs = 1000) {
    const auto& z = Zentlink();
    std::vector<Reply> replies;
    unsigned char buffer[4096];
    if (!serial()) {
      int wait = firstWaitMs;
      while (z.ReadSelect(wait) == 1) {
        const int n = z.RecvData(buffer, sizeof buffer);
        if (n < 1) break;
        replies.push_back({Bytes(buffer, buffer + n), true});
        wait = 200;
      }
      return replies;
    }
    Bytes stream;
    for (;;) {
      const int n = z.RecvData(buffer, sizeof buffer);  // waits QRV_SERIAL_WAIT_MS for the first byte
      if (n < 1) break;
      stream.insert(stream.end(), buffer, buffer + n);
    }
    for (Bytes& f : SlipFrames(stream)) {
      Reply r{f, SumsToZero(f)};
      if (!r.frame.empty()) r.frame.pop_back();
      replies.push_back(std::move(r));
    }
    return replies;
  }

  // One request, exactly one reply with the request's transaction id.
  Bytes Exchange(const Request& r) {
    Send(r);
    auto replies = ReceiveAll();
    EXPECT_EQ(replies.size(), 1u) << "command " << r.command << " block " << r.block;
    if (replies.empty()) return Bytes(kHeaderSize, 0);
    EXPECT_TRUE(replies[0].sumOk);
    EXPECT_GE(replies[0].frame.size(), kHeaderSize);
    if (replies[0].frame.size() < kHeaderSize) replies[0].frame.resize(kHeaderSize, 0);
    EXPECT_EQ(Get32(replies[0].frame, field::Transaction), r.transaction);
    return replies[0].frame;
  }

  Bytes ReadBlock(std::size_t dev, std::uint16_t block) {
    Bytes reply = Exchange(To(dev, kRead, block));
    EXPECT_EQ(Get16(reply, field::Command), 3);
    return Bytes(reply.begin() + kHeaderSize, reply.end());
  }

  void Fault(std::size_t dev, const std::string& name, const std::string& arg = "") {
    sim_->withDevice(dev, [&](kqsim::SimulatedDevice& d) { ASSERT_EQ(kqsim::setFault(d.faults, name, arg), ""); });
  }

  std::string WireName(std::size_t dev) const { return serial() ? "pty" + std::to_string(dev) : "udp"; }

  std::unique_ptr<kqsim::KqSim> sim_;
  std::vector<kqsim::DeviceProfile> profiles_;
  std::uint32_t counter_ = 0;
  int serialDevice_ = -1;
  bool udpOpen_ = false;
};

// The header fields a device fills from its identity.
void ExpectIdentity(const Bytes& reply, const kqsim::DeviceProfile& p) {
  EXPECT_EQ(Get16(reply, field::Type), p.typeCode);
  EXPECT_EQ(Get16(reply, field::Version), 1);
  EXPECT_EQ(MacOf(reply), ToMac(p.mac));
  EXPECT_EQ(Get16(reply, field::Subtype), p.subtype);
  EXPECT_EQ(Get16(reply, field::Firmware), p.firmware);
}

TEST_P(ConfigWire, SearchGetsOneReplyPerDeviceWithTypeCodeAndMac) {
  Use(kOpen);
  Request search = To(kOpen, kSearch);
  search.mac = Mac{};  // a search addresses nobody in particular
  Send(search);
  auto replies = ReceiveAll();
  // UDP reaches every device behind the one port; a serial line only its own.
  const std::set<std::size_t> expected = serial() ? std::set<std::size_t>{kOpen} : std::set<std::size_t>{kOpen, kLocked, kOther};
  ASSERT_EQ(replies.size(), expected.size());
  std::set<std::size_t> seen;
  for (const auto& r : replies) {
    ASSERT_GE(r.frame.size(), kHeaderSize);
    EXPECT_TRUE(r.sumOk);
    std::size_t dev = profiles_.size();
    for (std::size_t i = 0; i < profiles_.size(); ++i)
      if (MacOf(r.frame) == ToMac(profiles_[i].mac)) dev = i;
    ASSERT_LT(dev, profiles_.size()) << "reply from an unknown MAC";
    EXPECT_TRUE(seen.insert(dev).second) << "two replies from device " << dev;
    SCOPED_TRACE(profiles_[dev].name);
    ExpectIdentity(r.frame, profiles_[dev]);
    EXPECT_EQ(Get16(r.frame, field::Command), 1);
    EXPECT_EQ(Get32(r.frame, field::Transaction), search.transaction);
    EXPECT_EQ(Get16(r.frame, field::LoginState), dev == kLocked ? 1 : 0);
    // block 0 follows: its size, the name at offset 4 and the address at 36
    EXPECT_EQ(r.frame.size(), kHeaderSize + profiles_[dev].blocks.at(0).size());
    const std::string name(r.frame.begin() + kHeaderSize + 4, r.frame.begin() + kHeaderSize + 4 + profiles_[dev].name.size());
    EXPECT_EQ(name, profiles_[dev].name);
    EXPECT_EQ(Get32(r.frame, kHeaderSize + 36), profiles_[dev].ip);
  }
  EXPECT_EQ(seen, expected);
}

TEST_P(ConfigWire, BroadcastSearchReachesEveryDevice) {
  if (serial()) GTEST_SKIP() << "a serial line has no broadcast";
  if (!std::getenv("QRV_TEST_NETNS")) GTEST_SKIP() << "needs the private network namespace";
  const auto& z = Zentlink();
  z.SetHostIPAddr(htonl(INADDR_LOOPBACK));
  setenv("QRV_CONFIG_PORT", std::to_string(sim_->udpPort()).c_str(), 1);
  ASSERT_EQ(z.OpenSocket(2, 0xFFFFFFFFu, 0, 20006, 0), 1);
  unsetenv("QRV_CONFIG_PORT");
  udpOpen_ = true;
  Send(To(kOpen, kSearch));
  std::set<Mac> macs;
  for (const auto& r : ReceiveAll()) macs.insert(MacOf(r.frame));
  EXPECT_EQ(macs, (std::set<Mac>{ToMac(profiles_[0].mac), ToMac(profiles_[1].mac), ToMac(profiles_[2].mac)}));
  z.SetHostIPAddr(0);
}

TEST_P(ConfigWire, ReadsABlockWithStatusAndLength) {
  struct Case {
    std::size_t dev;
    std::uint16_t block;
    std::uint16_t status;
    std::size_t length;    // whole reply, header included
    bool profileBytes;     // the block is the profile's as written
  };
  const std::vector<Case> cases = {
      {kOpen, 4, 3, 36 + 20, true},
      {kOpen, 41, 3, 36 + 80, true},
      {kOpen, 43, 3, 36 + 272, true},
      {kOpen, 32, 3, 36 + 492, false},
      {kOpen, 3, 0x8003, 36, false},  // not among the blocks of this firmware: header only
      {kOther, 11, 3, 168, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("device " + std::to_string(c.dev) + " block " + std::to_string(c.block));
    Use(c.dev);
    const Request r = To(c.dev, kRead, c.block);
    const Bytes reply = Exchange(r);
    EXPECT_EQ(Get16(reply, field::Command), c.status);
    EXPECT_EQ(Get16(reply, field::Block), c.block);
    EXPECT_EQ(reply.size(), c.length);
    ExpectIdentity(reply, profiles_[c.dev]);
    if (c.profileBytes && reply.size() == c.length) {
      EXPECT_EQ(Bytes(reply.begin() + kHeaderSize, reply.end()), profiles_[c.dev].blocks.at(c.block));
    }
  }
}

TEST_P(ConfigWire, WriteMergesOnlyMaskedFieldsAndIsReadBackAndLogged) {
  Use(kOpen);
  const Bytes before = ReadBlock(kOpen, 4);
  ASSERT_EQ(before.size(), 20u);
  Request w = To(kOpen, kWrite, 4);
  w.payload.assign(20, 0);
  Put32(w.payload, 0, 0x80000000u | 0x10000000u);  // flag at 4, server address at 8..11
  w.payload[4] = 1;
  Put16(w.payload, 6, 0x1234);                      // bit 0x20000000 not set: stays
  w.payload[8] = 0xC0;                              // bytes that SLIP escapes
  w.payload[9] = 0xDB;
  w.payload[10] = 0xDC;
  w.payload[11] = 0xDD;
  Put32(w.payload, 16, 0xFFFFFFFFu);                // not set: stays
  Bytes merged = before;
  merged[4] = 1;
  std::copy(w.payload.begin() + 8, w.payload.begin() + 12, merged.begin() + 8);

  const Bytes ack = Exchange(w);
  EXPECT_EQ(Get16(ack, field::Command), 5);
  EXPECT_EQ(Bytes(ack.begin() + kHeaderSize, ack.end()), merged) << "the reply carries the merged block";
  EXPECT_EQ(ReadBlock(kOpen, 4), merged) << "the next read has the merged fields";

  bool requestLogged = false, mergeLogged = false;
  Bytes sent = w.Encode();
  std::fill(sent.begin() + field::LoginCode, sent.begin() + field::LoginCode + 4, '*');  // the log masks the code field
  for (const auto& e : sim_->log().entries()) {
    if (e.transport != WireName(kOpen)) continue;
    if (e.incoming && e.bytes.size() >= sent.size() && std::equal(sent.begin(), sent.end(), e.bytes.begin()))
      requestLogged = true;
    mergeLogged |= e.note.find("write block 4 mask 0x90000000 merged 0x90000000") != std::string::npos;
  }
  EXPECT_TRUE(requestLogged) << "the log holds the write as the test built it";
  EXPECT_TRUE(mergeLogged);
}

TEST_P(ConfigWire, LoginOnALockedDevice) {
  Use(kLocked);
  const Bytes original = ReadBlock(kLocked, 4);
  struct Step {
    std::string what;
    std::uint16_t command;
    std::string code;         // empty: LoginState 0, no code
    std::uint16_t status;
    std::uint16_t loginState; // in the reply
    bool written;             // the step's write changed block 4
  };
  const std::vector<Step> steps = {
      {"write without the code is refused", kWrite, "", 0x8005, 1, false},
      {"login with a wrong code", kLogin, "nope", 0x8007, 1, false},
      {"write with a wrong code is refused", kWrite, "K7q5", 0x8005, 1, false},
      {"write carrying the right code", kWrite, kPassword, 5, 1, true},
      {"login with the right code", kLogin, kPassword, 7, 0, false},
      {"after the login a write needs no code", kWrite, "", 5, 0, true},
  };
  std::uint8_t flag = original[4];
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    Request r = To(kLocked, s.command, s.command == kWrite ? 4 : 0);
    if (!s.code.empty()) {
      r.loginState = 2;
      r.loginCode = s.code;
    }
    if (s.command == kWrite) {
      r.payload.assign(20, 0);
      Put32(r.payload, 0, 0x80000000u);
      r.payload[4] = static_cast<std::uint8_t>(flag ^ 1);  // always a change of the flag
    }
    const Bytes reply = Exchange(r);
    EXPECT_EQ(Get16(reply, field::Command), s.status);
    EXPECT_EQ(Get16(reply, field::LoginState), s.loginState);
    const Bytes now = ReadBlock(kLocked, 4);
    ASSERT_EQ(now.size(), original.size());
    EXPECT_EQ(now[4] != flag, s.written);
    flag = now[4];
  }
  // The code never reaches the frame log in clear.
  const std::string code = kPassword;
  for (const auto& e : sim_->log().entries())
    EXPECT_EQ(std::search(e.bytes.begin(), e.bytes.end(), code.begin(), code.end()), e.bytes.end())
        << kqsim::formatLogEntry(e);
}

TEST_P(ConfigWire, FactoryResetRestoresTheProfileBlock) {
  struct Case {
    std::string what;
    std::size_t dev;
    std::string code;              // carried in the reset request
    std::uint16_t udpStatus, serialStatus;
  };
  const std::vector<Case> cases = {
      {"open device", kOpen, "", 9, 9},
      // over the network a locked device wants its code; at the serial port it does not
      {"locked device without the code", kLocked, "", 0x8009, 9},
      {"locked device with the code", kLocked, kPassword, 9, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.dev == kLocked)  // each case starts locked, whatever the case before did
      sim_->withDevice(kLocked, [](kqsim::SimulatedDevice& d) { d.config->setPassword({'K', '7', 'q', '4'}); });
    Use(c.dev);
    // change block 4 first (the code makes the write pass on the locked device)
    Request w = To(c.dev, kWrite, 4);
    if (c.dev == kLocked) {
      w.loginState = 2;
      w.loginCode = kPassword;
    }
    w.payload.assign(20, 0);
    Put32(w.payload, 0, 0x10000000u);
    Put32(w.payload, 8, 0x0A0B0C0Du);
    ASSERT_EQ(Get16(Exchange(w), field::Command), 5);
    ASSERT_NE(ReadBlock(c.dev, 4), profiles_[c.dev].blocks.at(4));

    Request reset = To(c.dev, kReset);
    if (!c.code.empty()) {
      reset.loginState = 2;
      reset.loginCode = c.code;
    }
    const std::uint16_t status = serial() ? c.serialStatus : c.udpStatus;
    const Bytes reply = Exchange(reset);
    EXPECT_EQ(Get16(reply, field::Command), status);
    EXPECT_EQ(reply.size(), kHeaderSize);
    const Bytes after = ReadBlock(c.dev, 4);
    if (status == 9) {
      EXPECT_EQ(after, profiles_[c.dev].blocks.at(4)) << "the profile's block is back";
      Bytes probe = Exchange(To(c.dev, kRead, 0));
      EXPECT_EQ(Get16(probe, field::LoginState), 0) << "a reset clears the password";
    } else {
      EXPECT_NE(after, profiles_[c.dev].blocks.at(4)) << "a refused reset changes nothing";
    }
  }
}

TEST_P(ConfigWire, InjectedFaultsShowOnTheWire) {
  struct Case {
    std::string fault, arg;
    bool serialOnly;
    std::function<void(const std::vector<Reply>&, const Request&, const Mac&)> check;
  };
  const std::vector<Case> cases = {
      {"silent", "", false, [](const auto& r, const auto&, const auto&) { EXPECT_TRUE(r.empty()) << "no reply within the wait"; }},
      {"txid", "", false,
       [](const auto& r, const Request& q, const auto&) {
         ASSERT_EQ(r.size(), 1u);
         EXPECT_NE(Get32(r[0].frame, field::Transaction), q.transaction);
         EXPECT_EQ(Get16(r[0].frame, field::Command), 3) << "only the id is off";
       }},
      {"short", "40", false,
       [](const auto& r, const auto&, const auto&) {
         ASSERT_EQ(r.size(), 1u);
         EXPECT_EQ(r[0].frame.size(), 40u);
         EXPECT_TRUE(r[0].sumOk) << "cut before the checksum is added";
       }},
      {"checksum", "", true,
       [](const auto& r, const Request& q, const auto&) {
         ASSERT_EQ(r.size(), 1u);
         EXPECT_FALSE(r[0].sumOk);
         EXPECT_EQ(Get32(r[0].frame, field::Transaction), q.transaction);
       }},
      {"foreign-mac", "", false,
       [](const auto& r, const Request& q, const Mac& mac) {
         ASSERT_EQ(r.size(), 1u);
         EXPECT_NE(MacOf(r[0].frame), mac);
         EXPECT_EQ(Get32(r[0].frame, field::Transaction), q.transaction);
       }},
      {"duplicate", "", false,
       [](const auto& r, const Request& q, const auto&) {
         ASSERT_EQ(r.size(), 2u);
         EXPECT_EQ(r[0].frame, r[1].frame);
         EXPECT_EQ(Get32(r[1].frame, field::Transaction), q.transaction);
       }},
      {"status", "0xC003", false,
       [](const auto& r, const auto&, const auto&) {
         ASSERT_EQ(r.size(), 1u);
         EXPECT_EQ(Get16(r[0].frame, field::Command), 0xC003);
       }},
  };
  Use(kOpen);
  const Mac mac = ToMac(profiles_[kOpen].mac);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    Fault(kOpen, "clear");
    Fault(kOpen, c.fault, c.arg);
    const Request r = To(kOpen, kRead, 4);
    Send(r);
    const auto replies = ReceiveAll(c.fault == "silent" ? 500 : 1000);
    if (c.serialOnly && !serial()) {
      // the checksum exists only on the serial line: a datagram is unchanged
      ASSERT_EQ(replies.size(), 1u);
      EXPECT_EQ(replies[0].frame.size(), 36u + 20u);
      EXPECT_EQ(Get32(replies[0].frame, field::Transaction), r.transaction);
    } else {
      c.check(replies, r, mac);
    }
  }
  // Cleared, the device answers normally again.
  Fault(kOpen, "clear");
  EXPECT_EQ(ReadBlock(kOpen, 4).size(), 20u);
}

// A reply to another MAC's request never comes: requests are addressed.
TEST_P(ConfigWire, RequestForAnUnknownMacGetsNoReply) {
  Use(kOpen);
  Request r = To(kOpen, kRead, 4);
  r.mac = Mac{0x00, 0x18, 0x23, 0x99, 0x99, 0x99};
  Send(r);
  EXPECT_TRUE(ReceiveAll(400).empty());
}

INSTANTIATE_TEST_SUITE_P(Transports, ConfigWire, ::testing::Values(Transport::Udp, Transport::Serial),
                         [](const auto& info) { return Name(info.param); });

}  // namespace
