// Which yields hold the project commands and a module window's close back:
// the program's own work serving the windows (a progress window's pump, a
// wait on a device: OpenDuringSearchQuorvin), not a turn the tests take for
// the keys they sent.
#include <gtest/gtest.h>
#include <wx/app.h>

#include "common/ui/work_on_stack.h"
#include "support/wx_test_app.h"

namespace qrv {
namespace {

// What WorkOnStack said inside the turn that yield takes.
template <typename Yield>
bool SeenInside(Yield yield) {
  bool seen = false;
  bool ran = false;
  wxTheApp->CallAfter([&] {
    seen = WorkOnStack();
    ran = true;
  });
  for (int turn = 0; turn < 50 && !ran; ++turn) yield();
  EXPECT_TRUE(ran);
  return seen;
}

TEST(WorkOnStack, OnlyTheProgramsOwnServingHoldsBack) {
  test::EnsureWxApp();
  EXPECT_FALSE(WorkOnStack());
  EXPECT_FALSE(SeenInside([] { wxTheApp->Yield(true); })) << "a test's own yield is no work";
  EXPECT_TRUE(SeenInside([] {
    const WorkServesWindows serving;
    wxTheApp->Yield(true);
  })) << "the work's own serving";
  EXPECT_FALSE(WorkOnStack());
}

}  // namespace
}  // namespace qrv
