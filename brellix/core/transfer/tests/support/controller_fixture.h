// The controller route's test bench: a project of parts with recording
// services and a fake Kesto module as the route's link (and the ports its
// link settings open), the link block set per test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "brellix/core/recording_services.h"
#include "brellix/core/transfer/controller_route.h"
#include "brellix/core/transfer/tests/support/fake_kesto_module.h"
#include "brellix/core/transfer/tests/support/route_project.h"

namespace blxtest {

constexpr int kHandle = 1;
constexpr int kStation = 1;
constexpr int kPosition = 102;  // extension 3

class ControllerRouteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The link block of a new project without Brellix.ini.
    blx::CommParam& c = project.records.comm;
    c[blx::kIPPort] = 502;
    c[blx::kComPortNum] = 1;
    c[blx::kBaudRate] = 9600;
    c[blx::kFormat] = 8;
    project.otherClock = &clock;
    project.side.projectLinks = true;
    UseLink(1, 3, 500, 20);
    route = std::make_unique<blx::ControllerRoute>(project, module);
  }
  void UseLink(int commType, int autoRetry, int timeout, int tcpDelay) {
    blx::CommParam& c = project.records.comm;
    c[blx::kCommType] = commType;
    c[blx::kAutoRetry] = autoRetry;
    c[blx::kTimeout] = timeout;
    c[blx::kTCPDelay] = tcpDelay;
    c[blx::kPLCSeries] = 0;
  }
  std::vector<std::string> Waits() const {
    std::vector<std::string> out;
    for (const auto& t : module.timeline)
      if (t.rfind("select", 0) == 0 || t.rfind("sleep", 0) == 0) out.push_back(t);
    return out;
  }
  int Count(int function, int reg) const {
    int n = 0;
    for (const auto& r : module.requests) n += r.function == function && r.reg == reg;
    return n;
  }

  FakeKestoModule module;
  blxtest::TimelineClock clock{module};
  RouteProject project{blx::kKesto, &module};
  blx::RecordingDialogs& dialogs = project.dialogs;
  blx::RecordingNotifier& notifier = project.notifier;
  blx::RecordingProgress& progress = project.progress;
  blx::RecordingTree& tree = project.tree;
  blx::RecordingShell& shell = project.shell;
  std::unique_ptr<blx::ControllerRoute> route;
};

}  // namespace blxtest
