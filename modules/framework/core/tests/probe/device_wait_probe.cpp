// Built like a device module (the framework linked in statically, hidden
// symbols, loaded with RTLD_LOCAL): one turn of a transaction's serving
// between two receives, with the windows' serving handed in by the caller.
#include <string>

#include "modules/framework/core/protocol/deadline_wait.h"

namespace {

class CallingSink : public fw::ProgressSink {
 public:
  explicit CallingSink(void (*served)()) : m_served(served) {}
  void Begin(const std::string&, const std::string&, int, int, int, const std::string&) override {}
  void StepIt() override {}
  void SetPos(int) override {}
  void End() override {}
  int PumpIntervalMs() const override { return 10; }
  void Serve() override { m_served(); }

 private:
  void (*m_served)();
};

}  // namespace

extern "C" __attribute__((visibility("default"))) void ProbeServeBetweenReceives(void (*served)()) {
  CallingSink sink(served);
  fw::ServeBetweenReceives(sink);
}
