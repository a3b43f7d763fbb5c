// The controller's run state before a write: the Modbus request it sends,
// which answers mean running, stopped or unknown, the Modbus mode kept, and
// what a page's write is then allowed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "family_harness.h"
#include "modules/controller/core/run_status.h"
#include "modules/controller/kq50/core/kq50_profile.h"

namespace {

using ctl::RunStatus;

TEST(RunStatus, EthernetAsksInput0C30OverModbusTcpAndKeepsTheMode) {
  ctltest::ScriptedPort port;
  fwtest::FakeProgress sink;
  port.replyByte = 0x31;
  EXPECT_EQ(ctl::ReadPlcRunStatus(port, fw::kLinkEthernet, 0x7F000002, sink), RunStatus::Running);
  EXPECT_EQ(port.calls, (std::vector<std::string>{"tcp 127.0.0.2", "connect select 3000", "connect 3000",
                                                  "request 1 5 0 2", "select 1500", "close 1 5"}));
  EXPECT_EQ(port.requestData, (std::vector<std::uint8_t>{0x0C, 0x30, 0x00, 0x01}));
  EXPECT_EQ(port.modes, (std::vector<int>{2, 1}));  // RTU for the request, then the saved mode
}

TEST(RunStatus, SerialUsesTheHostPortWithoutChangingTheMode) {
  ctltest::ScriptedPort port;
  fwtest::FakeProgress sink;
  port.openResult = 3;
  port.replyByte = 0x30;
  EXPECT_EQ(ctl::ReadPlcRunStatus(port, fw::kLinkSerial, 0x7F000002, sink), RunStatus::Stopped);
  EXPECT_EQ(port.calls, (std::vector<std::string>{"serial", "request 0 3 0 2", "close 0 3"}));
  EXPECT_EQ(port.modes, (std::vector<int>{1}));
}

TEST(RunStatus, TheWaitForASilentControllerServesTheWindows) {
  ctltest::ScriptedPort port;
  fwtest::FakeProgress sink;
  sink.pumpIntervalMs = 50;
  port.selectResult = 0;
  port.responseResult = -1;
  EXPECT_EQ(ctl::ReadPlcRunStatus(port, fw::kLinkEthernet, 0x7F000002, sink), RunStatus::Unreadable);
  // The 1500 ms wait in slices no longer than the window's interval, the
  // windows served between them.
  int waited = 0, longest = 0;
  for (const std::string& call : port.calls) {
    if (call.rfind("select ", 0) != 0) continue;
    const int ms = std::stoi(call.substr(7));
    waited += ms;
    longest = std::max(longest, ms);
  }
  EXPECT_EQ(waited, 1500);
  EXPECT_LE(longest, 50);
  EXPECT_GE(sink.serves, 29);
}

TEST(RunStatus, TheConnectToAnAddressThatDoesNotAnswerServesTheWindows) {
  ctltest::ScriptedPort port;
  port.connectTimeoutMs = 600;
  fwtest::FakeProgress sink;
  sink.pumpIntervalMs = 50;
  port.connectSelectResult = 0;
  port.connectResult = -1;
  EXPECT_EQ(ctl::ReadPlcRunStatus(port, fw::kLinkEthernet, 0x7F000002, sink), RunStatus::Unreadable);
  // The connect time-out in slices no longer than the window's interval,
  // the windows served between them; then one last look ends it. Nothing
  // is asked of a link that did not open, nor is it closed.
  int waited = 0, longest = 0;
  for (const std::string& call : port.calls) {
    if (call.rfind("connect select ", 0) != 0) continue;
    const int ms = std::stoi(call.substr(15));
    waited += ms;
    longest = std::max(longest, ms);
  }
  EXPECT_EQ(waited, 600);
  EXPECT_LE(longest, 50);
  EXPECT_GE(sink.serves, 11);
  ASSERT_FALSE(port.calls.empty());
  EXPECT_EQ(port.calls.front(), "tcp 127.0.0.2");
  EXPECT_EQ(port.calls.back(), "connect 1");
}

TEST(RunStatus, AnswersTable) {
  struct Case {
    int open, result, function, length;
    std::uint8_t byte;
    RunStatus expected;
  };
  const Case cases[] = {
      {5, 1, 2, 1, 0x31, RunStatus::Running},     // the controller's own running answer
      {5, 1, 2, 1, 0x01, RunStatus::Running},     // the input's bit alone
      {5, 1, 2, 1, 0x30, RunStatus::Stopped},
      {5, 1, 2, 1, 0x00, RunStatus::Stopped},
      {5, 1, 0x82, 1, 0x31, RunStatus::Unreadable},  // an exception answer
      {5, 1, 3, 1, 0x31, RunStatus::Unreadable},     // another function
      {5, -1, 2, 1, 0x31, RunStatus::Unreadable},    // no answer
      {5, 0, 2, 0, 0x31, RunStatus::Unreadable},     // no data byte
      {-1, 1, 2, 1, 0x31, RunStatus::Unreadable},    // no connection
  };
  for (const Case& c : cases) {
    ctltest::ScriptedPort port;
  fwtest::FakeProgress sink;
    port.openResult = c.open;
    port.responseResult = c.result;
    port.replyFunction = c.function;
    port.replyLength = c.length;
    port.replyByte = c.byte;
    EXPECT_EQ(ctl::ReadPlcRunStatus(port, fw::kLinkEthernet, 0x7F000001, sink), c.expected)
        << c.open << " " << c.result << " " << c.function << " " << int(c.byte);
    if (c.open < 0) {  // nothing sent, nothing to close
      EXPECT_EQ(port.calls.size(), 1u);
    }
  }
}

struct AnsweringUi : fwtest::FakeUi {
  fw::BoxAnswer answer = fw::BoxAnswer::No;
  fw::BoxAnswer MessageBox(int id, const std::string& text, fw::BoxStyle style) override {
    FakeUi::MessageBox(id, text, style);
    return style == fw::BoxStyle::YesNoQuestion ? answer : fw::BoxAnswer::Ok;
  }
};

TEST(RunStatus, WhatAWriteIsAllowed) {
  struct Case {
    std::uint8_t byte;
    int result;
    fw::BoxAnswer answer;
    bool allowed;
    int box;
  };
  const Case cases[] = {
      {0x30, 1, fw::BoxAnswer::No, true, -1},
      {0x31, 1, fw::BoxAnswer::Yes, false, 992},
      {0x31, -1, fw::BoxAnswer::No, false, 0},  // unknown: asked, No writes nothing
      {0x31, -1, fw::BoxAnswer::Yes, true, 0},
  };
  for (const Case& c : cases) {
    ctltest::ScriptedPort port;
  fwtest::FakeProgress sink;
    port.replyByte = c.byte;
    port.responseResult = c.result;
    fwtest::FakeLink link;
    fwtest::FakePacer pacer;
    fwtest::FakeProgress progress;
    AnsweringUi ui;
    ui.answer = c.answer;
    fwtest::FakeHost host;
    fwtest::MemoryStateBuffer state;
    fwtest::TempDir dir;
    ctl::FamilyDocumentCore doc(kq50::Profile(),
                                 fw::DocumentServices{link, pacer, progress, ui, host, state, dir.path()},
                                 nullptr, &port);
    link.devices = {ctltest::FamilyDevice(kq50::Profile(), 1, 0x7F000009)};
    doc.SearchModules();
    doc.Nodes().SetCurrentIndex(0);
    EXPECT_EQ(doc.MayWriteParameters(), c.allowed);
    EXPECT_EQ(port.calls.front(), "tcp 127.0.0.9");
    if (c.box < 0) {
      EXPECT_TRUE(ui.boxes.empty());
    } else {
      ASSERT_EQ(ui.boxes.size(), 1u);
      EXPECT_EQ(ui.boxes[0].id, c.box);
      if (c.box == 992)
        EXPECT_EQ(ui.boxes[0].text, "Please confirm the PLC is in STOP mode before modify the parameter.");
    }
  }
}

}  // namespace
