// A kept walk's recorded steps as a replay reads them from the source tree
// (or a user's own file): refused text names a line and gives no walk; an
// accepted walk's steps are numbered one after another from its first run,
// and it survives a write and a read unchanged, the text written being the
// same again.
#include <string>

#include "automation/core/recorded_walk.h"
#include "fuzz/support/check.h"

namespace {

bool SameSteps(const qrv::explore::RecordedWalk& a, const qrv::explore::RecordedWalk& b) {
  if (a.seed != b.seed || a.runs != b.runs || a.steps.size() != b.steps.size()) return false;
  for (std::size_t i = 0; i < a.steps.size(); ++i) {
    const auto& x = a.steps[i];
    const auto& y = b.steps[i];
    if (x.number != y.number || x.window != y.window || x.control != y.control || x.action != y.action ||
        x.variant != y.variant || x.text != y.text || x.how != y.how || x.line != y.line)
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const qrv::explore::RecordedRead read = qrv::explore::ReadRecordedWalk(text);
  if (!read.walk) {
    FUZZ_CHECK(read.error.rfind("line ", 0) == 0 || read.error.rfind("at its end: ", 0) == 0);
    return 0;
  }
  const qrv::explore::RecordedWalk& walk = *read.walk;
  FUZZ_CHECK(read.error.empty());
  FUZZ_CHECK(!walk.steps.empty() && !walk.runs.empty());
  FUZZ_CHECK(walk.runs.front() == walk.steps.front().number);
  for (std::size_t i = 0; i < walk.steps.size(); ++i) {
    FUZZ_CHECK(walk.steps[i].number == walk.steps.front().number + static_cast<int>(i));
    FUZZ_CHECK(!walk.steps[i].window.empty());
    FUZZ_CHECK(walk.Find(walk.steps[i].number) == &walk.steps[i]);
  }
  const std::string written = qrv::explore::RecordedWalkText(walk);
  const qrv::explore::RecordedRead again = qrv::explore::ReadRecordedWalk(written);
  FUZZ_CHECK(again.walk && SameSteps(*again.walk, walk));
  FUZZ_CHECK(qrv::explore::RecordedWalkText(*again.walk) == written);
  return 0;
}
