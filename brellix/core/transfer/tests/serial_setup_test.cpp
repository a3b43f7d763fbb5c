// Serial setting detection and speed setup against a fake serial line: the
// 60 trials in their order, the device found where its settings are, Cancel,
// a port that refuses a setting, and the speed setup's code byte.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "brellix/core/recording_services.h"
#include "brellix/core/transfer/serial_setup.h"
#include "brellix/core/transfer/tests/support/route_project.h"
#include "comm/ravlink.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A device that answers function 17 only at its own line settings.
class FakeLine : public blx::SerialSetupLink {
 public:
  RavlinkLineSettings device{};
  bool deviceAnswers = false;
  RavlinkLineSettings line{};
  int refuseOnTrial = -1;  // SetDeviceCB fails on that trial (from 1)
  std::vector<std::string> applied;
  std::vector<std::string> requests;
  int replyFunction = 100;  // what a function 100 request gets
  int replyLength = 4;

  bool GetDeviceCB(int, RavlinkLineSettings& s) override {
    s = line;
    return true;
  }
  bool SetDeviceCB(int, const RavlinkLineSettings& s) override {
    if (static_cast<int>(applied.size()) + 1 == refuseOnTrial) return false;
    line = s;
    applied.push_back(std::to_string(s.baudRate) + " " + std::to_string(s.dataBits) + " " + std::to_string(s.parity) +
                      " " + std::to_string(s.stopBits));
    return true;
  }
  int Request(int type, int handle, int station, int function, const std::uint8_t* d, int n) override {
    std::string text = std::to_string(type) + "/" + std::to_string(handle) + "/" + std::to_string(station) + " fn " +
                       std::to_string(function);
    for (int i = 0; i < n; ++i) text += " " + std::to_string(d[i]);
    requests.push_back(text);
    m_function = function;
    return 0;
  }
  // The time a wait spends moves the clock, when one is given.
  int ReadSelect(int, int milliseconds) override {
    selectWaits.push_back(milliseconds);
    if (clock) clock->nowMs += milliseconds;
    return m_function != 17 || Matches() ? 1 : 0;
  }
  int Response(int, int, int* length, int* function, std::uint8_t*, comm::io::ReplyWait replyWait) override {
    replyWaits.push_back(replyWait.LengthMs(0));
    if (m_function == 17) {
      const bool match = Matches();
      *function = match ? 17 : 0;
      *length = match ? 6 : 0;
      return match ? 6 : -1;
    }
    *function = replyFunction;
    *length = replyLength;
    return replyLength > 0 ? replyLength : -1;
  }
  int GetSerialFormat(int dataBits, int parity, int stopBits) override {
    return 1000 + 100 * dataBits + 10 * parity + stopBits;
  }
  std::vector<int> replyWaits;  // the wait passed with each Response
  std::vector<int> selectWaits;
  blx::RecordingClock* clock = nullptr;

 private:
  bool Matches() const {
    return deviceAnswers && line.baudRate == device.baudRate && line.dataBits == device.dataBits &&
           line.parity == device.parity && line.stopBits == device.stopBits;
  }

  int m_function = 0;
};

class SerialSetupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The link block of a new project without Brellix.ini, on COM4 in RTU.
    blx::CommParam& c = project.records.comm;
    c[blx::kIPPort] = 502;
    c[blx::kAutoRetry] = 3;
    c[blx::kTimeout] = 10;
    c[blx::kBaudRate] = 9600;
    c[blx::kFormat] = 8;
    c[blx::kTCPDelay] = 20;
    c[blx::kComPortNum] = 4;
    c[blx::kTransMode] = 1;
    notifier.uiTexts[177] = "Trying";
    setup = std::make_unique<blx::SerialSetup>(project, line);
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& l : progress.log)
      if (l.rfind("text ", 0) == 0) out.push_back(l.substr(5));
    return out;
  }

  FakeLine line;
  blxtest::RouteProject project{blx::kKesto};
  blx::RecordingNotifier& notifier = project.notifier;
  blx::RecordingProgress& progress = project.progress;
  std::unique_ptr<blx::SerialSetup> setup;
};

TEST_F(SerialSetupTest, SixtyTrialsInOrder) {
  int baud = -1, format = -1;
  EXPECT_FALSE(setup->ScanSerialPorts(4, baud, format));
  EXPECT_EQ(baud, -1);
  ASSERT_EQ(line.applied.size(), 60u);
  std::vector<std::string> expected;
  for (int b : {9600, 19200, 38400, 57600, 115200})
    for (int bits : {7, 8})
      for (int parity : {0, 1, 2})
        for (int stop : {1, 2})
          expected.push_back(std::to_string(b) + " " + std::to_string(bits) + " " + std::to_string(parity) + " " +
                             std::to_string(stop));
  EXPECT_EQ(line.applied, expected);
  EXPECT_EQ(line.requests.size(), 60u);
  EXPECT_EQ(line.requests[0], "0/4/0 fn 17");
  const std::vector<std::string> texts = Texts();
  EXPECT_EQ(texts[0], "Trying : COM4, 9600, 7, N, 1, RTU");
  EXPECT_EQ(texts[3], "Trying : COM4, 9600, 7, O, 2, RTU");
  EXPECT_EQ(texts[59], "Trying : COM4, 115200, 8, E, 2, RTU");
  EXPECT_EQ(progress.log[1], "range 0 60 1");
  EXPECT_EQ(progress.log[2], "cancel-button");
  EXPECT_EQ(progress.log.back(), "close");
}

// Each trial and the speed setup wait the project's Timeout for the answer.
TEST_F(SerialSetupTest, AnswersAreWaitedForTheProjectsTimeout) {
  project.records.comm[blx::kTimeout] = 100;
  int baud = 0, format = 0;
  EXPECT_FALSE(setup->ScanSerialPorts(4, baud, format));
  ASSERT_FALSE(line.replyWaits.empty());
  for (int wait : line.replyWaits) EXPECT_EQ(wait, 100);
  project.records.comm[blx::kTimeout] = 2000;
  line.replyWaits.clear();
  setup->SendCommSpeedSetup(4, 115200, 10);
  EXPECT_EQ(line.replyWaits, (std::vector<int>{2000}));
  // Brellix.ini without Timeout reads 10: the dialog's shortest choice applies.
  project.records.comm[blx::kTimeout] = 10;
  line.replyWaits.clear();
  setup->SendCommSpeedSetup(4, 115200, 10);
  EXPECT_EQ(line.replyWaits, (std::vector<int>{100}));
}

// With Timeout 5000 each silent trial held the window 5 s in the library's
// receive, and a Cancel waited for it. A trial's wait now goes in slices of
// the window's interval, serving it between them; the library then finds
// nothing at once. A Cancel during a wait stops the scan before the next trial.
TEST_F(SerialSetupTest, ASilentTrialsWaitServesTheWindow) {
  project.records.comm[blx::kTimeout] = 5000;
  progress.pumpIntervalMs = 50;
  line.clock = &project.clock;
  // Each trial: its own pump, a hundred during its wait, one after it.
  progress.cancelAfterPumps = 2 * 102 + 50;
  int baud = 0, format = 0;
  EXPECT_FALSE(setup->ScanSerialPorts(4, baud, format));
  EXPECT_EQ(line.requests.size(), 3u);
  std::vector<int> trial(100, 50);
  trial.push_back(0);
  ASSERT_GE(line.selectWaits.size(), trial.size());
  EXPECT_EQ(std::vector<int>(line.selectWaits.begin(), line.selectWaits.begin() + 101), trial);
  EXPECT_EQ(line.replyWaits, (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(project.clock.nowMs, 3 * 5000);
}

TEST_F(SerialSetupTest, FindsTheDeviceAtItsSettings) {
  struct Case {
    RavlinkLineSettings device;
    std::size_t trials;
    int format;
  };
  for (const Case& c : {Case{{9600, 7, 0, 1}, 1, 1701}, Case{{115200, 8, 2, 2}, 60, 1822},
                        Case{{19200, 8, 0, 1}, 19, 1801}}) {
    SCOPED_TRACE(c.trials);
    line.applied.clear();
    line.device = c.device;
    line.deviceAnswers = true;
    int baud = 0, format = 0;
    EXPECT_TRUE(setup->ScanSerialPorts(4, baud, format));
    EXPECT_EQ(line.applied.size(), c.trials);
    EXPECT_EQ(baud, c.device.baudRate);
    EXPECT_EQ(format, c.format);
    // The port keeps the settings found.
    EXPECT_EQ(line.line.baudRate, c.device.baudRate);
  }
}

TEST_F(SerialSetupTest, CancelStopsTheRequests) {
  progress.cancelAfterPumps = 5;  // two pumps a trial: during the third
  int baud = 0, format = 0;
  EXPECT_FALSE(setup->ScanSerialPorts(4, baud, format));
  EXPECT_EQ(line.requests.size(), 2u);
  int steps = 0;
  for (const auto& l : progress.log) steps += l == "step";
  EXPECT_EQ(steps, 60);
}

TEST_F(SerialSetupTest, RefusedSettingEndsTheScan) {
  line.refuseOnTrial = 4;
  int baud = 0, format = 0;
  EXPECT_FALSE(setup->ScanSerialPorts(4, baud, format));
  EXPECT_EQ(line.requests.size(), 3u);
  EXPECT_EQ(progress.log.back(), "close");
}

TEST(SpeedSetupCode, NibblesOfSpeedAndFormat) {
  struct Case {
    int baud, format;
    std::uint8_t code;
  };
  for (const Case& c : {Case{115200, 10, 0xB9}, Case{9600, 0, 0x15}, Case{4800, 10, 0xB0}, Case{19200, 9, 0x96},
                        Case{38400, 7, 0x87}, Case{57600, 11, 0xB8}, Case{38400, 12, 0x17}}) {
    SCOPED_TRACE(c.baud);
    EXPECT_EQ(blx::SpeedSetupCode(c.baud, c.format), c.code);
  }
}

TEST_F(SerialSetupTest, SpeedSetupAnswers) {
  struct Case {
    int function, length;
    bool result;
  };
  for (const Case& c : {Case{100, 4, true}, Case{0, 0, false}, Case{0xE4, 1, false}}) {
    SCOPED_TRACE(c.function);
    line.requests.clear();
    line.replyFunction = c.function;
    line.replyLength = c.length;
    EXPECT_EQ(setup->SendCommSpeedSetup(4, 115200, 10), c.result);
    EXPECT_EQ(line.requests, (std::vector<std::string>{"0/4/0 fn 100 1 0 1 185"}));
  }
}

}  // namespace
