// The controller route's test bench: a document with recording services
// and a fake Kesto module as the route's link, the link block set per test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "brellix/core/brellix_doc.h"
#include "brellix/core/recording_services.h"
#include "brellix/core/tests/support/recording_project.h"
#include "brellix/core/transfer/controller_route.h"
#include "brellix/core/transfer/tests/support/fake_kesto_module.h"

namespace blxtest {

constexpr int kHandle = 1;
constexpr int kStation = 1;
constexpr int kPosition = 102;  // extension 3

class ControllerRouteTest : public RecordingProjectTest {
 protected:
  ControllerRouteTest() : RecordingProjectTest("blxctl") {}
  void SetUp() override {
    blx::DocServices s = Services();
    s.clock = &clock;
    s.dialogs = &dialogs;
    s.ports = &module;
    doc = NewDoc(s);
    ASSERT_TRUE(doc);
    UseLink(1, 3, 500, 20);
    route = std::make_unique<blx::ControllerRoute>(*doc, module);
  }
  void UseLink(int commType, int autoRetry, int timeout, int tcpDelay) {
    auto& c = doc->Records().comm;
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
  blx::RecordingDialogs dialogs;
  std::unique_ptr<blx::CBrellixDoc> doc;
  std::unique_ptr<blx::ControllerRoute> route;
};

}  // namespace blxtest
