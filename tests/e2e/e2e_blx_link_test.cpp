// The Brellix link calls of comm/ end to end against blxsim, with no Brellix
// code: the controller route (presence query, data-window frames with the
// 116/117 handshake) over Modbus TCP and over a pseudo-terminal mapped as a
// COM port, the manager route through qrvmanager's UDP driver and as serial
// frames on a pseudo-terminal, the serial extras (functions 17 and 100), the
// injected faults, preloaded images and the frame log. Frames are built here
// from the documented layouts.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "comm/manager_query.h"
#include "tests/e2e/manager_process.h"
#include "comm/ravlink.h"
#include "sim/blxsim/blx_profile.h"
#include "sim/blxsim/control_commands.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// The fallback to the working directory also keeps a null pointer out of std::string, which may
// not be built from one.
std::string Profile(const std::string& file) {
  const char* root = std::getenv("QRV_SOURCE_DIR");
  return std::string(root ? root : ".") + "/sim/blxsim/profiles/" + file;
}

// The process id keeps test processes that run side by side apart. Within one process each call
// gives the same path, and PreloadedImages depends on that when it calls this again to delete its
// files. A folder that already exists is no error.
fs::path TempFolder() {
  const fs::path p = fs::temp_directory_path() / ("blxlink-" + std::to_string(getpid()));
  fs::create_directories(p);
  fs::permissions(p, fs::perms::owner_all, fs::perm_options::replace);  // the manager's socket wants a private folder
  return p;
}

// High byte first. The casts drop everything above bit 15, so 0x12345 would go out as 23 45;
// callers keep fields within 16 bits or split them as Put32 does.
void Put16(Bytes& b, unsigned v) {
  b.push_back(static_cast<unsigned char>(v >> 8));
  b.push_back(static_cast<unsigned char>(v));
}
// High word first: 0x8014 becomes 00 00 80 14.
void Put32(Bytes& b, unsigned v) {
  Put16(b, v >> 16);
  Put16(b, v & 0xFFFF);
}

// ---- controller route ------------------------------------------------------

// Window frames: byte 0 zero, byte 1 the code, big-endian fields.
Bytes WinWrite(unsigned char code, unsigned address, const Bytes& data) {
  Bytes f = {0x00, code};
  Put16(f, address);
  // The size is given twice, in words and then in one byte, so data must have an even length of at
  // most 254 bytes. The 70-byte block to 0x0040 starts 00 10 00 40 00 23 46.
  Put16(f, static_cast<unsigned>(data.size() / 2));
  f.push_back(static_cast<unsigned char>(data.size()));
  f.insert(f.end(), data.begin(), data.end());
  return f;
}
// Same head as a write but without the byte count and data, so the frame is six bytes for any
// size: 35 words from 0x0040 give 00 03 00 40 00 23.
Bytes WinRead(unsigned char code, unsigned address, unsigned words) {
  Bytes f = {0x00, code};
  Put16(f, address);
  Put16(f, words);
  return f;
}
Bytes WinWriteGroups(unsigned offset, const Bytes& data) {
  Bytes f = {0x00, 0x6B};
  // The length counts what follows it: four offset bytes, two for the word count, then the data. A
  // 42-byte image gives 48 (00 30) and a word count of 21 (00 15).
  Put16(f, static_cast<unsigned>(data.size() + 6));
  Put32(f, offset);
  Put16(f, static_cast<unsigned>(data.size() / 2));
  f.insert(f.end(), data.begin(), data.end());
  return f;
}
Bytes WinReadGroups(unsigned offset, unsigned words) {
  // The length is fixed at 6, since only the offset and the word count follow.
  Bytes f = {0x00, 0x6A, 0x00, 0x06};
  Put32(f, offset);
  Put16(f, words);
  return f;
}

// The control-register calls of one link: linkType 0 serial, 1 TCP.
struct ControllerLink {
  CRavlink& r;
  int type;
  int handle;
  int position = 100;  // extension 1
  int wait = 0;         // passed with each receive

  // The frame is taken by value so that it can be padded here. The result is -1 when the request
  // could not be sent, otherwise what the receive returns; callers must check status as well,
  // because a refused request can still come back as a delivered reply.
  int Write(int reg, Bytes words, int* status) {
    // Registers are sent in pairs of bytes, and size / 2 would cut off an odd last byte. The
    // window write of 70 data bytes is 77 bytes long, so it is padded to 78 and sent as 39
    // registers.
    if (words.size() % 2) words.push_back(0);
    if (r.RequestKestoCR(type, handle, 1, 1, 36, position, reg, static_cast<int>(words.size() / 2), words.data()) <= 0)
      return -1;
    unsigned char buf[512];
    return r.ResponseKestoCR(type, handle, status, buf, comm::io::ReplyWait::Ms(wait));
  }
  // Returns the number of bytes received, two for each register: nine registers give 18. Function
  // 35 reads where Write passes 36.
  int Read(int reg, int count, Bytes* out, int* status) {
    if (r.RequestKestoCR(type, handle, 1, 1, 35, position, reg, count, nullptr) <= 0) return -1;
    unsigned char buf[512] = {};
    int n = r.ResponseKestoCR(type, handle, status, buf, comm::io::ReplyWait::Ms(wait));
    // The caller's buffer changes only when bytes arrived. After a failed read it still holds the
    // earlier content, so test the result before looking at it.
    if (n > 0) out->assign(buf, buf + n);
    return n;
  }
  // 117 := 0, 116 := 1, then poll 117 until its second byte is 2.
  bool Handshake(int polls) {
    int status = 0;
    // Clearing 117 before the start in 116 keeps a 2 left by the previous exchange from passing as
    // the answer to this one.
    if (Write(117, {0, 0}, &status) < 0 || status != 1) return false;
    if (Write(116, {0, 1}, &status) < 0 || status != 1) return false;
    // There is no pause between polls; each one is a full request and reply, so the line itself
    // sets the pace. A failed read uses up a poll and does not end the loop.
    for (int i = 0; i < polls; ++i) {
      Bytes state;
      // The size is tested before state[1] is read, and state is new in each round, so no old
      // value can satisfy the test.
      if (Read(117, 1, &state, &status) > 0 && status == 1 && state.size() == 2 && state[1] == 2) return true;
    }
    return false;
  }
  // One window exchange; the answer read back, or nothing when a step failed.
  std::optional<Bytes> Window(const Bytes& frame, int readBack) {
    // The order is fixed: the frame goes to register 120, the handshake has it processed, and only
    // then does 120 hold the answer. readBack counts registers, so 40 gives up to 80 bytes, enough
    // for the 3 head bytes and 70 data bytes of the largest read here.
    int status = 0;
    if (Write(120, frame, &status) < 0 || status != 1) return std::nullopt;
    if (!Handshake(5)) return std::nullopt;
    Bytes answer;
    if (Read(120, readBack, &answer, &status) < 0 || status != 1) return std::nullopt;
    return answer;
  }
};

// ---- manager route ---------------------------------------------------------

Bytes ManagerFrame(bool write, int rack, int slot, unsigned command, unsigned address, const Bytes& dataOrWords) {
  // For a read, dataOrWords holds no data but one byte with the word count, such as {21}. It must
  // not be empty, and a read can ask for at most 255 words.
  const unsigned words = write ? static_cast<unsigned>(dataOrWords.size() / 2) : dataOrWords[0];
  Bytes f = {0x00};
  Put16(f, write ? 0x4253 : 0x4254);
  // Ten bytes follow the length in a read: rack, slot, two of command, four of address and two of
  // word count. Writing four bytes to address 90 of rack 1 slot 2 therefore gives 00 42 53 00 0E
  // 01 02 00 04 00 00 00 5A 00 02 and then the data.
  Put16(f, 10 + (write ? 2 * words : 0));
  f.push_back(static_cast<unsigned char>(rack));
  f.push_back(static_cast<unsigned char>(slot));
  Put16(f, command);
  Put32(f, address);
  Put16(f, words);
  if (write) f.insert(f.end(), dataOrWords.begin(), dataOrWords.end());
  return f;
}

// The handle is either a socket to the manager or an open COM port. udpPort names the simulator's
// port behind the manager and stays 0 on a serial line.
struct ManagerLink {
  CRavlink& r;
  int handle;
  int udpPort = 0;
  int wait = 0;  // passed with each receive
  // One SendCommMan and one RecvCommMan: the result, the status and the reply.
  int Exchange(const Bytes& frame, int* status, Bytes* reply) {
    r.SendCommMan(handle, 3, 0x7F000001, udpPort, frame.data(), static_cast<int>(frame.size()));
    unsigned char buf[1500] = {};
    int n = r.RecvCommMan(handle, status, buf, comm::io::ReplyWait::Ms(wait));
    // A silent or failed exchange leaves the previous reply in place, so callers assert the
    // returned length before they look at the bytes.
    if (n > 0) reply->assign(buf, buf + n);
    return n;
  }
};

// Runs inside the test process on the simulator object itself, not over the link under test, so
// faults can be set and cleared while that link gives no answers.
std::string Control(blxsim::BlxSim& sim, const std::string& line) { return blxsim::runControlCommand(sim, line); }

std::string LogText(blxsim::BlxSim& sim) { return Control(sim, "log"); }

// ---- Kesto controller: Modbus TCP and a pty as COM9 ------------------------

enum class Line { Tcp, PtyRtu, PtyAscii };

// Each test body runs once per Line value. The simulator must be started before the link is
// opened, because its port number or pseudo-terminal path is asked from the running object.
class KestoRoute : public ::testing::TestWithParam<Line> {
 protected:
  bool serial() const { return GetParam() != Line::Tcp; }
  void SetUp() override {
    blxsim::BlxSimOptions o;
    // Exactly one line is offered, so a test cannot pass by reaching the simulator over another
    // one.
    o.udp = false;
    o.modbusTcp = !serial();
    o.pty = serial();
    blxsim::ControllerSetup setup = blxsim::loadProfileFile(Profile("kesto.ini"));
    // Both ends have to agree on the framing: the simulator is told here, the library through
    // SetModbusMode below.
    setup.serialAscii = GetParam() == Line::PtyAscii;
    sim_ = std::make_unique<blxsim::BlxSim>(setup, o);
    sim_->start();
    r_.SetModbusMode(GetParam() == Line::PtyAscii ? CRavlink::kModbusAscii : CRavlink::kModbusRtu);
    wait_ = 800;
    if (serial()) {
      // The variable ties COM9 to the pseudo-terminal and has to be set before OpenSerialEx looks
      // for the port.
      setenv("QRV_COM9", sim_->ptyPath().c_str(), 1);
      handle_ = r_.OpenSerialEx(9, 19200, 10);
    } else {
      handle_ = r_.OpenSocket(r_.GetSocketConnNum(), CRavlink::kSocketTcp, 0x7F000001, sim_->modbusTcpPort(), 0);
    }
    // A fatal failure in SetUp skips the test body, but TearDown still runs, so it can be called
    // with a handle that is not open.
    ASSERT_GT(handle_, 0);
  }
  void TearDown() override {
    if (serial()) {
      r_.CloseSerial(handle_);
      // Removed so that a later test in this process does not find COM9 pointing at a terminal
      // that is gone.
      unsetenv("QRV_COM9");
    } else {
      r_.CloseSocket(handle_);
    }
  }
  // The returned link refers to r_ of the fixture and copies the handle and wait, so it may be
  // used only while the fixture lives.
  ControllerLink Link() {
    ControllerLink link{r_, serial() ? 0 : 1, handle_};
    link.wait = wait_;
    return link;
  }

  // Declared ahead of r_ and therefore destroyed after it: the simulator outlives the library
  // object that talks to it.
  std::unique_ptr<blxsim::BlxSim> sim_;
  CRavlink r_;
  int wait_ = 0;  // passed with each receive
  int handle_ = -1;
};

TEST_P(KestoRoute, PresenceQueryFindsTheModules) {
  const int type = serial() ? 0 : 1;
  // Two words from 0x0012, which is why four bytes are expected back.
  const unsigned char probe[] = {0x00, 0x12, 0x00, 0x02};
  ASSERT_GT(r_.Request(type, handle_, 1, 0x67, probe, 4), 0);
  unsigned char buf[256] = {};
  int length = 0, function = 0;
  ASSERT_EQ(r_.Response(type, handle_, &length, &function, buf, comm::io::ReplyWait::Ms(wait_)), 4);
  EXPECT_EQ(Bytes(buf, buf + 4), (Bytes{0x00, 0x01, 0x00, 0x22}));  // A = 1, B = 0x22
  // Eight words from 0xC608, hence 16 bytes. Only the first eight are compared: the words 0x4041
  // and 0x4042 of two modules, each followed by a zero word.
  const unsigned char extensions[] = {0xC6, 0x08, 0x00, 0x08};
  ASSERT_GT(r_.Request(type, handle_, 1, 3, extensions, 4), 0);
  ASSERT_EQ(r_.Response(type, handle_, &length, &function, buf, comm::io::ReplyWait::Ms(wait_)), 16);
  EXPECT_EQ(Bytes(buf, buf + 8), (Bytes{0x40, 0x41, 0x00, 0x00, 0x40, 0x42, 0x00, 0x00}));
}

TEST_P(KestoRoute, WindowFramesWithTheHandshake) {
  ControllerLink link = Link();
  int status = 0;
  ASSERT_EQ(link.Write(118, {0x00, 0x00}, &status), 0);
  EXPECT_EQ(status, 1);
  Bytes firmware;
  ASSERT_EQ(link.Read(1, 1, &firmware, &status), 2);
  EXPECT_EQ(firmware, (Bytes{0x01, 0x08}));

  // 70 bytes to the data area, read back as 35 words from answer byte 3.
  Bytes block(70);
  // The largest value is 69 * 3 + 1 = 208, so all 70 bytes differ and data shifted by even one
  // byte fails the comparison.
  for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<unsigned char>(i * 3 + 1);
  auto answer = link.Window(WinWrite(0x10, 0x0040, block), 35);
  ASSERT_TRUE(answer);
  EXPECT_EQ((*answer)[1], 0x10);
  answer = link.Window(WinRead(0x03, 0x0040, 35), 40);
  ASSERT_TRUE(answer);
  EXPECT_EQ((*answer)[1], 0x03);
  // The read asked for 40 registers, more than the answer fills, so the 70 data bytes are cut out
  // at 3 to 72.
  EXPECT_EQ(Bytes(answer->begin() + 3, answer->begin() + 73), block);

  // Text area: the same address is another place.
  answer = link.Window(WinWrite(0x69, 0x0040, {'A', 'B', 'C', 'D'}), 35);
  ASSERT_TRUE(answer);
  answer = link.Window(WinRead(0x67, 0x0040, 2), 40);
  ASSERT_TRUE(answer);
  EXPECT_EQ(Bytes(answer->begin() + 3, answer->begin() + 7), (Bytes{'A', 'B', 'C', 'D'}));

  // Group list: length word, name part, CRC; read back from answer byte 6.
  Bytes image = {0x00, 0x00, 0x00, 0x24};
  image.resize(40, 0x20);
  // The image is 40 bytes plus two for the CRC, which InsertCRC puts behind the 40 it covers. The
  // length word 0x24 is 36, the bytes between itself and the CRC.
  image.resize(42);
  r_.InsertCRC(image.data(), 40);
  answer = link.Window(WinWriteGroups(0, image), 26);
  ASSERT_TRUE(answer);
  EXPECT_EQ((*answer)[1], 0x6B);
  answer = link.Window(WinReadGroups(0, 21), 40);
  ASSERT_TRUE(answer);
  // 21 words are 42 bytes, so the range 6 to 47 also covers the CRC.
  EXPECT_EQ(Bytes(answer->begin() + 6, answer->begin() + 48), image);
  // A good image clears bit 8 of both UD Link words (status words 2 and 3).
  Bytes statusWords;
  ASSERT_EQ(link.Read(11, 9, &statusWords, &status), 18);
  // Status word n starts at byte 2n with its high byte first, so bit 8 of word 2 is bit 0 of byte
  // 4, and that of word 3 is bit 0 of byte 6.
  EXPECT_EQ(statusWords[4] & 0x01, 0x00);
  EXPECT_EQ(statusWords[6] & 0x01, 0x00);
  // A wrong CRC in a finished image sets bit 8 of both UD Link words; the write is acknowledged.
  image[41] ^= 0xFF;
  ASSERT_TRUE(link.Window(WinWriteGroups(0, image), 26));
  ASSERT_EQ(link.Read(11, 9, &statusWords, &status), 18);
  EXPECT_EQ(statusWords[4] & 0x01, 0x01);
  EXPECT_EQ(statusWords[6] & 0x01, 0x01);

  // Command: the COM1 history switch; restore: echo 0x68 with its words.
  answer = link.Window({0x00, 0x06, 0x00, 0x09, 0x00, 0x01}, 1);
  ASSERT_TRUE(answer);
  EXPECT_EQ((*answer)[1], 0x06);
  answer = link.Window({0x00, 0x68, 0x00, 0x00, 0x00, 0x01}, 3);
  ASSERT_TRUE(answer);
  EXPECT_EQ(*answer, (Bytes{0x00, 0x68, 0x00, 0x00, 0x00, 0x01}));
  // The simulator's own state shows that both commands took effect, which their echoes alone do
  // not prove.
  const std::string state = Control(*sim_, "state");
  EXPECT_NE(state.find("ext 1 word=4041 history=10 restores=1"), std::string::npos) << state;

  // The log holds the frames as the simulator understood them, so this checks the decoded area,
  // address and size and not just the returned data.
  const std::string log = LogText(*sim_);
  EXPECT_NE(log.find("window 0x10 data 0x0040 bytes 70"), std::string::npos) << log;
  EXPECT_NE(log.find("read groups 0x0000 words 21"), std::string::npos);
  EXPECT_NE(log.find("return to default (window 0x68)"), std::string::npos);
}

TEST_P(KestoRoute, InjectedFaultsAreSeen) {
  ControllerLink link = Link();
  const Bytes frame = WinRead(0x03, 0, 4);
  struct Case {
    const char* fault;
    const char* expect;
  };
  // The second column names the step at which a fault shows. Silence, a short reply and an
  // exception all look the same to the caller: a result of -1.
  const Case cases[] = {
      {"fault 1 silent", "no answer"},  {"fault 1 status 4", "status"},   {"fault 1 echo", "echo"},
      {"fault 1 never-ready", "handshake"}, {"fault 1 short 2", "no answer"}, {"fault 1 exception 4", "no answer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    const std::string set = Control(*sim_, c.fault);
    // The control answer ends in "ok" when the fault was accepted; without this check a misspelt
    // fault would look like a link that works.
    ASSERT_EQ(set.substr(set.size() - 2), "ok") << set;
    int status = 0;
    Bytes out;
    const std::string what = c.expect;
    if (what == "status") {
      // The transport succeeds and still delivers two bytes; only the status tells that the module
      // refused.
      ASSERT_EQ(link.Read(1, 1, &out, &status), 2);
      EXPECT_EQ(status, 4);
    } else if (what == "echo") {
      auto answer = link.Window(frame, 40);
      ASSERT_TRUE(answer);
      EXPECT_NE((*answer)[1], 0x03);
    } else if (what == "handshake") {
      // The frame itself is accepted, with result 0. The fault appears only in the handshake,
      // which gives up after four polls.
      ASSERT_EQ(link.Write(120, frame, &status), 0);
      EXPECT_FALSE(link.Handshake(4));
    } else {
      EXPECT_EQ(link.Read(1, 1, &out, &status), -1);
    }
    Control(*sim_, "fault 1 clear");
    // A complete window exchange after each fault shows that nothing left over from the failed one
    // disturbs the next.
    ASSERT_TRUE(link.Window(frame, 40)) << "link recovers";
  }
  // For the next request only, and on the controller's own functions.
  Control(*sim_, "fault controller silent");
  Control(*sim_, "fault controller count 1");
  const int type = serial() ? 0 : 1;
  const unsigned char probe[] = {0x00, 0x12, 0x00, 0x02};
  unsigned char buf[256];
  int length = 0, function = 0;
  // The fault is limited to one request, so the first attempt gets no answer (-1) and the same
  // request then brings its four bytes.
  for (int expect : {-1, 4}) {
    ASSERT_GT(r_.Request(type, handle_, 1, 0x67, probe, 4), 0);
    EXPECT_EQ(r_.Response(type, handle_, &length, &function, buf, comm::io::ReplyWait::Ms(wait_)), expect);
  }
  // A reply later than the wait does not answer the next request.
  Control(*sim_, "fault 1 delay 1000");
  Control(*sim_, "fault 1 count 1");
  int status = 0;
  Bytes out;
  // On this route the wait is 800 ms, so the reply held back for 1000 ms comes too late.
  EXPECT_EQ(link.Read(1, 1, &out, &status), -1);
  // 800 + 300 = 1100 ms after the request, the late reply is already waiting when the next one is
  // sent. That next read asks for nine words, so the stale two-byte answer could not be mistaken
  // for its 18 bytes.
  usleep(300000);  // the late reply arrives
  ASSERT_EQ(link.Read(11, 9, &out, &status), 18);
  // An upload image with a wrong CRC.
  Bytes image = {0x00, 0x00, 0x00, 0x24};
  image.resize(42, 0x30);
  r_.InsertCRC(image.data(), 40);
  // The stored image has a correct CRC; the fault below is set afterwards and concerns only the
  // upload.
  ASSERT_TRUE(link.Window(WinWriteGroups(0, image), 26));
  Control(*sim_, "fault 1 image-crc");
  auto answer = link.Window(WinReadGroups(0, 21), 40);
  ASSERT_TRUE(answer);
  // The 40 image bytes arrive unchanged and only the two CRC bytes at 46 and 47 differ, so the
  // fault is visible to a caller that checks the CRC.
  EXPECT_EQ(Bytes(answer->begin() + 6, answer->begin() + 46), Bytes(image.begin(), image.begin() + 40));
  EXPECT_NE(Bytes(answer->begin() + 46, answer->begin() + 48), Bytes(image.begin() + 40, image.end()));
}

INSTANTIATE_TEST_SUITE_P(TcpAndPty, KestoRoute, ::testing::Values(Line::Tcp, Line::PtyRtu, Line::PtyAscii),
                         [](const auto& info) {
                           // The name becomes part of the test name, where googletest accepts
                           // letters, digits and underscores only.
                           return info.param == Line::Tcp ? "Tcp" : info.param == Line::PtyRtu ? "PtyRtu" : "PtyAscii";
                         });

// Function 17 is answered only at the device's speed and stop bits; function
// 100's code is recorded and switches the device's line.
TEST(KestoSerialExtras, ReportSlaveIdOnlyOnTheDevicesLine) {
  blxsim::BlxSimOptions o;
  o.udp = o.modbusTcp = false;
  o.pty = true;
  blxsim::BlxSim sim(blxsim::loadProfileFile(Profile("kesto.ini")), o);
  sim.start();
  setenv("QRV_COM9", sim.ptyPath().c_str(), 1);
  CRavlink r;
  r.SetModbusMode(CRavlink::kModbusRtu);
  const int wait = 600;
  // Opened at 9600 on purpose, which is not the device's speed. A serial port's handle is its COM
  // number, so 9 comes back.
  ASSERT_EQ(r.OpenSerialEx(9, 9600, 10), 9);
  auto answered = [&](int baud, int stop) {
    // Starts from a copy of the current settings, so only speed and stop bits change on the open
    // port. The line stays as the last call left it, and the code after the lambda builds on that.
    RavlinkLineSettings s = *r.GetDeviceCB(9);
    s.baudRate = baud;
    s.stopBits = stop;
    EXPECT_TRUE(r.SetDeviceCB(9, s));
    r.Request(0, 9, 0, 17, nullptr, 0);
    unsigned char buf[256];
    int length = 0, function = 0;
    return r.Response(0, 9, &length, &function, buf, comm::io::ReplyWait::Ms(wait)) > 0 && function == 17;
  };
  EXPECT_FALSE(answered(9600, 1));
  EXPECT_FALSE(answered(19200, 2));
  EXPECT_TRUE(answered(19200, 1));  // the profile's 19200, "8, None, 1"

  // 38400 with "8, None, 1" (format code 10): high nibble 10 + 1, low nibble 7.
  const unsigned char setup[] = {0x01, 0x00, 0x01, 0xB7};
  // Goes out at 19200 with one stop bit, as the last answered() call left the port. The echo is
  // received without changing the port, so the device answers on its old line and switches
  // afterwards.
  ASSERT_GT(r.Request(0, 9, 0, 100, setup, 4), 0);
  unsigned char buf[256];
  int length = 0, function = 0;
  ASSERT_EQ(r.Response(0, 9, &length, &function, buf, comm::io::ReplyWait::Ms(wait)), 4);
  EXPECT_EQ(Bytes(buf, buf + 4), Bytes(setup, setup + 4));
  EXPECT_NE(Control(sim, "state").find("speed-setup B7"), std::string::npos);
  // The old speed must now fail, and so must the new speed with the wrong stop bits.
  EXPECT_FALSE(answered(19200, 1));
  EXPECT_FALSE(answered(38400, 2));
  EXPECT_TRUE(answered(38400, 1));
  r.CloseSerial(9);
  unsetenv("QRV_COM9");
}

// ---- Orunel controller through qrvmanager ------------------------------------


TEST(OrunelThroughManager, ModulesByRackAndSlotInOneReceiveCall) {
  const fs::path folder = TempFolder();
  blxsim::BlxSimOptions o;
  o.modbusTcp = false;
  blxsim::BlxSim sim(blxsim::loadProfileFile(Profile("orunel.ini")), o);
  sim.start();
  // Created after the simulator and so stopped before it at the end of the test. A port above 0
  // shows that the manager came up.
  e2e::ManagerProcess manager(folder);
  const int port = manager.Port();
  ASSERT_GT(port, 0);
  CRavlink r;
  const int conn = r.OpenSocket(r.GetSocketConnNum(), CRavlink::kSocketTcp, 0x7F000001, port, 0);
  ASSERT_GT(conn, 0);
  ManagerLink link{r, conn, sim.udpPort(), 1000};
  int status = 0;
  Bytes reply;

  // Write the name registers 90-91 of rack 1 slot 2, read them back.
  ASSERT_EQ(link.Exchange(ManagerFrame(true, 1, 2, 4, 90, {'B', 'L', 'X', '1'}), &status, &reply), 9);
  EXPECT_EQ(status, 0x100);
  EXPECT_EQ(Bytes(reply.begin() + 1, reply.begin() + 3), (Bytes{0x42, 0x53}));
  ASSERT_EQ(link.Exchange(ManagerFrame(false, 1, 2, 4, 90, {2}), &status, &reply), 13);
  EXPECT_EQ(Bytes(reply.begin() + 1, reply.begin() + 7), (Bytes{0x42, 0x54, 0x00, 0x08, 0x01, 0x02}));
  EXPECT_EQ(Bytes(reply.begin() + 9, reply.end()), (Bytes{'B', 'L', 'X', '1'}));
  // Firmware at 0x101 and status words at 0x106 of the other module.
  ASSERT_EQ(link.Exchange(ManagerFrame(false, 2, 1, 4, 0x101, {1}), &status, &reply), 11);
  EXPECT_EQ(Bytes(reply.begin() + 9, reply.end()), (Bytes{0x10, 0x40}));
  // Group list (command 2), then return to default (command 1).
  Bytes image = {0x00, 0x00, 0x00, 0x24};
  image.resize(42, 0x41);
  r.InsertCRC(image.data(), 40);
  ASSERT_EQ(link.Exchange(ManagerFrame(true, 1, 2, 2, 0, image), &status, &reply), 9);
  // 9 + 42 = 51 bytes: the whole image comes back in one receive call.
  ASSERT_EQ(link.Exchange(ManagerFrame(false, 1, 2, 2, 0, {21}), &status, &reply), 51);
  EXPECT_EQ(Bytes(reply.begin() + 9, reply.end()), image);
  ASSERT_EQ(link.Exchange(ManagerFrame(true, 1, 2, 1, 0, {0x00, 0x01}), &status, &reply), 9);
  EXPECT_NE(Control(sim, "modules").find("rack 1 slot 2 word=4041 history=00 restores=1"), std::string::npos);
  // An empty position answers the profile's error word.
  ASSERT_EQ(link.Exchange(ManagerFrame(false, 3, 1, 4, 0x101, {1}), &status, &reply), 9);
  EXPECT_EQ(Bytes(reply.begin() + 7, reply.end()), (Bytes{0x80, 0x02}));

  // Faults: another tag; silence (the wait ends with 0); a late reply is not taken.
  Control(sim, "fault 1/2 tag");
  Control(sim, "fault 1/2 count 1");
  // The reply keeps its normal length of 11 and is delivered; only the tag differs, so comparing
  // it is left to the caller.
  ASSERT_EQ(link.Exchange(ManagerFrame(false, 1, 2, 4, 0x101, {1}), &status, &reply), 11);
  EXPECT_NE(Bytes(reply.begin() + 1, reply.begin() + 3), (Bytes{0x42, 0x54}));
  Control(sim, "fault 1/2 silent");
  Control(sim, "fault 1/2 count 1");
  // Shorter than the 900 ms delay used below, so that the delayed reply misses its own receive
  // call.
  link.wait = 600;
  EXPECT_EQ(link.Exchange(ManagerFrame(false, 1, 2, 4, 0x101, {1}), &status, &reply), 0);
  Control(sim, "fault 1/2 delay 900");
  Control(sim, "fault 1/2 count 1");
  EXPECT_EQ(link.Exchange(ManagerFrame(false, 1, 2, 4, 0x101, {1}), &status, &reply), 0);
  // 600 + 500 = 1100 ms after the request, later than the 900 ms delay, so the late reply has come
  // in before the next exchange starts.
  usleep(500000);  // the late reply arrives
  ASSERT_EQ(link.Exchange(ManagerFrame(false, 1, 2, 4, 0x101, {1}), &status, &reply), 11);
  EXPECT_EQ(Bytes(reply.begin() + 9, reply.end()), (Bytes{0x10, 0x42}));
  r.CloseSocket(conn);

  const std::string log = LogText(sim);
  EXPECT_NE(log.find("udp in  127.0.0.1:"), std::string::npos) << log;
  EXPECT_NE(log.find("write rack 1 slot 2 command 4 address 0x0005A words 2"), std::string::npos);
  EXPECT_NE(log.find("read rack 1 slot 2 command 2 address 0x00000 words 21"), std::string::npos);
  fs::remove_all(folder);
}

// ---- manager frames on a serial port ----------------------------------------

TEST(ManagerFramesOnAPty, IlkaraInAsciiAndOrunelInRtu) {
  // The two profiles differ in framing, speed, format and reaction to an empty position, so each
  // round opens its own simulator and port.
  for (const char* file : {"ilkara.ini", "orunel.ini"}) {
    SCOPED_TRACE(file);
    const bool ilkara = std::string(file) == "ilkara.ini";
    blxsim::BlxSimOptions o;
    o.udp = o.modbusTcp = false;
    o.pty = true;
    blxsim::BlxSim sim(blxsim::loadProfileFile(Profile(file)), o);
    sim.start();
    setenv("QRV_COM10", sim.ptyPath().c_str(), 1);
    CRavlink r;
    r.SetModbusMode(ilkara ? CRavlink::kModbusAscii : CRavlink::kModbusRtu);
    ASSERT_EQ(r.OpenSerialEx(10, ilkara ? 9600 : 19200, ilkara ? 2 : 10), 10);
    // No UDP port is given, as the frames go straight out on COM10.
    ManagerLink link{r, 10, 0, 800};
    int status = 0;
    Bytes reply;
    if (ilkara) {
      ASSERT_EQ(link.Exchange(ManagerFrame(false, 1, 1, 4, 0x601, {2}), &status, &reply), 13);
      EXPECT_EQ(Bytes(reply.begin() + 9, reply.end()), (Bytes{0x00, 0x01, 0x50, 0x01}));
      ASSERT_EQ(link.Exchange(ManagerFrame(false, 1, 1, 4, 0x506, {20}), &status, &reply), 49);
      EXPECT_EQ(Bytes(reply.begin() + 9, reply.begin() + 13), (Bytes{0x01, 0x01, 0x01, 0x02}));
      // Clear log (0x400) empties the error log.
      ASSERT_EQ(link.Exchange(ManagerFrame(true, 1, 1, 4, 0x400, {0x00, 0x01}), &status, &reply), 9);
      ASSERT_EQ(link.Exchange(ManagerFrame(false, 1, 1, 4, 0x506, {20}), &status, &reply), 49);
      // 20 words are 40 bytes, all zero once the log is cleared; the read before it showed entries
      // in the same place.
      EXPECT_EQ(Bytes(reply.begin() + 9, reply.end()), Bytes(40, 0));
      // Return to default, Ilkara form: 2 to 0x8014.
      ASSERT_EQ(link.Exchange(ManagerFrame(true, 1, 1, 4, 0x8014, {0x00, 0x02}), &status, &reply), 9);
      EXPECT_NE(Control(sim, "modules").find("rack 1 slot 1 word=4041 history=00 restores=1 clear-logs=1"),
                std::string::npos);
      // An empty position of this profile stays silent.
      EXPECT_EQ(link.Exchange(ManagerFrame(false, 1, 2, 4, 0x601, {2}), &status, &reply), 0);
    } else {
      // History of COM1: head, tail, count and the wrapped ring.
      ASSERT_EQ(link.Exchange(ManagerFrame(false, 1, 2, 4, 0xE000, {3}), &status, &reply), 15);
      // The three words are 2039, 11 and 3. The tail lies below the head because the recorded data
      // runs over the end of the ring.
      EXPECT_EQ(Bytes(reply.begin() + 9, reply.end()), (Bytes{0x07, 0xF7, 0x00, 0x0B, 0x00, 0x03}));
      Control(sim, "fault 1/2 short 6");
      Control(sim, "fault 1/2 count 1");
      // A reply that was cut off gives -1, unlike silence, which gives 0.
      EXPECT_EQ(link.Exchange(ManagerFrame(false, 1, 2, 4, 0x101, {1}), &status, &reply), -1);
    }
    EXPECT_EQ(status == 0x100 || status == 0, true);
    const std::string log = LogText(sim);
    EXPECT_NE(log.find("pty in  " + sim.ptyPath()), std::string::npos) << log;
    r.CloseSerial(10);
    unsetenv("QRV_COM10");
  }
}

// ---- preloaded images --------------------------------------------------------

TEST(PreloadedImages, DumpBackByteForByte) {
  const fs::path folder = TempFolder() / "preload";
  fs::create_directories(folder);
  // Both sizes are odd, so a preload or dump that worked in whole words would lose or add a byte.
  Bytes groups(1001), seq(99);
  for (std::size_t i = 0; i < groups.size(); ++i) groups[i] = static_cast<unsigned char>(i * 7 + 3);
  for (std::size_t i = 0; i < seq.size(); ++i) seq[i] = static_cast<unsigned char>(255 - i);
  // Each stream is a temporary that is closed at the end of its statement, so the files are
  // complete before the profile that names them is loaded.
  std::ofstream(folder / "groups.bin", std::ios::binary).write(reinterpret_cast<char*>(groups.data()), 1001);
  std::ofstream(folder / "seq.bin", std::ios::binary).write(reinterpret_cast<char*>(seq.data()), 99);
  // The image names carry no folder, though the files lie next to the profile and not in the
  // working directory.
  std::ofstream(folder / "p.ini") << "[controller]\nseries = 1\n[module]\nrack = 1\nslot = 1\n"
                                     "preload.groups.0 = groups.bin\npreload.data.0xD000 = seq.bin\n";
  blxsim::BlxSimOptions o;
  o.udp = o.modbusTcp = false;
  // The simulator is not started: preloading happens without a line, and control commands act on
  // the object directly.
  blxsim::BlxSim sim(blxsim::loadProfileFile((folder / "p.ini").string()), o);
  const std::string out1 = (folder / "groups.out").string(), out2 = (folder / "seq.out").string();
  EXPECT_EQ(Control(sim, "dump 1/1 groups 0 1001 " + out1), "ok");
  EXPECT_EQ(Control(sim, "dump 1/1 data 0xD000 99 " + out2), "ok");
  auto read = [](const std::string& p) {
    // A file that cannot be opened reads as empty and so fails the comparison with the preloaded
    // bytes.
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(read(out1), groups);
  EXPECT_EQ(read(out2), seq);
  fs::remove_all(TempFolder());
}

}  // namespace
